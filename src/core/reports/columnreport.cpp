/*
 * Builds the 80-column weld report as text lines in one report language. buildColumnReport walks
 * the visible rows in order, opens a group heading whenever the reference number changes, and
 * turns each weld into one line of 16 bar-separated cells. One OperatorNumbers lives for a single
 * call, so operator numbers restart from 1 in each report. The language's legend block ends the
 * list.
 */
#include "core/reports/columnreport.h"

#include "core/app/settings.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/reports/reportstexts.h"
#include "core/reports/reportweld.h"

#include <array>
#include <map>
#include <span>
#include <string>

namespace fdx {
namespace {

constexpr qsizetype kWidth = 80;
// The widths add up to 63; with 17 bars a weld line is 80 characters, which is kWidth.
// rightJustified keeps a longer cell whole, so that cell widens its line.
constexpr std::array<qsizetype, 16> kCellWidths = {10, 5, 2, 4, 1, 4, 10, 4, 4, 3, 3, 2, 2, 3, 4, 2};

// Polish, Czech and Romanian have their own texts; kReportEnglish, kReportEnglishToo and any other
// value take English.
QString reportText(const txt::ReportText& text, int reportLanguage) {
    switch (reportLanguage) {
    case kReportPolish:
        return QString::fromUtf8(text.pl);
    case kReportCzech:
        return QString::fromUtf8(text.cs);
    case kReportRomanian:
        return QString::fromUtf8(text.ro);
    default:
        return QString::fromUtf8(text.en);
    }
}

std::span<const char* const> legendLines(int reportLanguage) {
    switch (reportLanguage) {
    case kReportPolish:
        return txt::kColumnLegendPl;
    case kReportCzech:
        return txt::kColumnLegendCs;
    case kReportRomanian:
        return txt::kColumnLegendRo;
    default:
        return txt::kColumnLegendEn;
    }
}

QString cellText(std::string_view field) {
    return fromCp1250(trimmed(field));
}

// Numbers the operators in the order they first appear.
class OperatorNumbers {
  public:
    QString numberOf(std::string_view field) {
        const std::string name(trimmed(field));
        // A name that is empty after trimming leaves the cell empty and takes no number.
        if (name.empty()) return {};
        // The offered number is the count before insertion plus one; try_emplace keeps an existing
        // name's number, so "Jan", "Ewa", "Jan" get 1, 2, 1.
        const auto [it, added] = numbers_.try_emplace(name, static_cast<int>(numbers_.size()) + 1);
        return QString::number(it->second);
    }

  private:
    std::map<std::string, int> numbers_;
};

QString evaluation(const ReportWeld& weld) {
    const auto code = weld.errorCode();
    if (!code) return QStringLiteral("?");
    return *code == 0 ? QStringLiteral("+") : QString::number(*code);
}

QString weldLine(const ReportWeld& weld, OperatorNumbers& operators, int reportLanguage) {
    // Only a Polish report takes Polish short fitting names; every other report language takes
    // English ones.
    const int shortNameLanguage = reportLanguage == kReportPolish ? kPolish : kEnglish;
    const std::array<QString, 16> cells = {
        cellText(weld.field(COL_DATA)),
        cellText(weld.field(COL_CZAS)),
        operators.numberOf(weld.field(COL_OPERATOR)),
        cellText(weld.field(COL_NR_ZGRZEWU)),
        cellText(weld.field(COL_NASTAWA)),
        cellText(weld.field(COL_PRODUCENT)),
        cellText(fittingShortName(weld.fittingType(), shortNameLanguage)),
        cellText(weld.field(COL_NAP_ZADANE)),
        cellText(weld.field(COL_NAP_SREDNIE)),
        cellText(weld.field(COL_CZAS_ZGRZ_ZADANY)),
        cellText(weld.field(COL_CZAS_ZGRZ_WYKONANY)),
        cellText(weld.field(COL_CZAS_STUDZ_ZADANY)),
        cellText(weld.field(COL_CZAS_STUDZ_WYKONANY)),
        cellText(weld.field(COL_TEMP_OTOCZENIA)),
        cellText(weld.field(COL_REZYSTANCJA)),
        evaluation(weld),
    };
    QString line;
    line.reserve(kWidth);
    for (std::size_t k = 0; k < cells.size(); ++k)
        line += u'|' + cells[k].rightJustified(kCellWidths[k], u' ');
    return line + u'|';
}

void appendGroupHeader(QStringList& lines, const QString& group, int reportLanguage) {
    // The group line is the prefix with the reference number directly after it, or the bare prefix
    // when the weld has none, then an 80-character underscore line.
    lines << reportText(txt::ColumnReportGroup, reportLanguage) + group << QString(kWidth, u'_');
    const auto& header = reportLanguage == kReportPolish ? txt::kColumnHeaderPl : txt::kColumnHeaderOther;
    for (const char* line : header)
        lines << QString::fromLatin1(line);
    lines << QString::fromLatin1(txt::kColumnEmptyTableLine) << QString(kWidth, u'-');
}

void appendLegend(QStringList& lines, int reportLanguage) {
    lines << QString::fromLatin1(txt::kColumnLegendRuler);
    for (const char* text : legendLines(reportLanguage))
        lines << QString::fromLatin1(text).leftJustified(kWidth - 1, u' ') + u'|';
    lines << QString::fromLatin1(txt::kColumnLegendRuler);
}

} // namespace

QStringList buildColumnReport(const TGridManager& manager, int reportLanguage, const QString& welderPanel) {
    QStringList lines;
    lines << reportText(txt::ColumnReportTitle, reportLanguage) << QString() << welderPanel.trimmed()
          << QString() << QString() << QString();
    OperatorNumbers operators;
    QString group;
    for (int row = 0; row < manager.VisibleCount(); ++row) {
        const ReportWeld weld(manager, row);
        const QString site = cellText(weld.field(COL_NR_REF));
        // The first weld opens a group even without a reference number, so that no weld is
        // printed without the table's header.
        if (row == 0 || site != group) {
            // A dashed line closes the previous group first: sites A, A, B give heading A, two
            // weld lines, dashes, heading B, one weld line.
            if (row > 0) lines << QString(kWidth, u'-');
            group = site;
            appendGroupHeader(lines, group, reportLanguage);
        }
        lines << weldLine(weld, operators, reportLanguage);
    }
    appendLegend(lines, reportLanguage);
    return lines;
}

int reportLanguageFromSettings(const TSettings& settings, int interfaceLanguage) {
    bool number = false;
    const int setting =
        settings.valueOr(QStringLiteral("ReportLanguage"), QString()).trimmed().toInt(&number);
    // Only a number from 0 to 4 is taken; an empty, non-numeric or out-of-range value such as "7"
    // falls back to Polish for a Polish interface and English otherwise.
    if (number && setting >= kReportPolish && setting <= kReportEnglishToo) return setting;
    return interfaceLanguage == kPolish ? kReportPolish : kReportEnglish;
}

} // namespace fdx
