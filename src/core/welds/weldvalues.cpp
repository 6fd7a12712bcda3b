/*
 * Turns a welder's text fields into typed values: a decimal number, a local date-time, and a test
 * of which column roles hold numbers. Each parser trims the field and checks its whole shape with
 * an anchored regular expression before converting it. It returns nothing rather than a partial
 * value.
 */
#include "core/welds/weldvalues.h"

#include "core/common/textutil.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace fdx {

std::optional<double> fieldNumber(std::string_view field) {
    // Accepts "12", "12.", "12,5", ",5" and a leading sign; rejects "1e3", "1.2.3", "12abc" and an
    // empty field, because the pattern is anchored at both ends.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString text = QString::fromLatin1(trimmed(field));
    if (!decimal.match(text).hasMatch()) return std::nullopt;
    text.replace(u',', u'.');
    bool read = false;
    const double value = text.toDouble(&read);
    return read ? std::optional(value) : std::nullopt;
}

std::optional<QDateTime> weldDateTime(std::string_view date, std::string_view time) {
    // Any single non-digit separates the date parts, so dd-mm-yyyy, dd.mm.yyyy and dd/mm/yyyy all
    // match.
    static const QRegularExpression dateForm(QStringLiteral("^(\\d{2})\\D(\\d{2})\\D(\\d{4})$"));
    static const QRegularExpression timeForm(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const auto dateMatch = dateForm.match(QString::fromLatin1(trimmed(date)));
    const auto timeMatch = timeForm.match(QString::fromLatin1(trimmed(time)));
    if (!dateMatch.hasMatch() || !timeMatch.hasMatch()) return std::nullopt;
    // QDate takes year, month, day, so the captures are used in reverse: group 3 is the year and
    // group 1 is the day.
    const QDate day(dateMatch.captured(3).toInt(), dateMatch.captured(2).toInt(),
                    dateMatch.captured(1).toInt());
    // A time without seconds gets zero seconds.
    const QTime clock(timeMatch.captured(1).toInt(), timeMatch.captured(2).toInt(),
                      timeMatch.captured(3).isEmpty() ? 0 : timeMatch.captured(3).toInt());
    // The patterns check only digit counts, so day 31 of a 30-day month or hour 25 pass them; the
    // invalid QDate or QTime is caught here.
    if (!day.isValid() || !clock.isValid()) return std::nullopt;
    // Local time without a zone: a spreadsheet or a GIS program shows it as the welder did.
    return QDateTime(day, clock, Qt::LocalTime);
}

bool isMeasuredValue(ColumnRole role) {
    static constexpr std::array kMeasured = {
        COL_SREDNICA1,           COL_SREDNICA2,          COL_NAP_ZADANE,
        COL_NAP_SREDNIE,         COL_PRAD_MIN,           COL_PRAD_MAX,
        COL_CZAS_ZGRZ_ZADANY,    COL_CZAS_ZGRZ_WYKONANY, COL_CZAS_STUDZ_ZADANY,
        COL_CZAS_STUDZ_WYKONANY, COL_REZYSTANCJA,        COL_TEMP_OTOCZENIA,
        COL_NAP_ZASIL_MIN,       COL_NAP_ZASIL_MAX,      COL_NAP_ZASIL_AVR,
        COL_CZEST_ZASIL_MIN,     COL_CZEST_ZASIL_MAX,    COL_CZEST_ZASIL_AVR,
        COL_TEMP_TRAFA};
    // A linear search over the 19 listed roles; any other role, such as a weld number or code,
    // gives false.
    return std::find(kMeasured.begin(), kMeasured.end(), role) != kMeasured.end();
}

} // namespace fdx
