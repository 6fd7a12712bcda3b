/*
 * Turns weld records into points for GIS programs. gisWelds reads each chosen record's fields
 * through the manager and decodes its Traceability 3 and 4 fields with a TGPSManager. It then
 * checks the coordinates with degrees and fills a GisWeld, counting records it cannot place in
 * leftOut. gisProperties lays a GisWeld out as a fixed list of named, typed properties, and
 * isoDateTime formats its date-time.
 */
#include "core/gps/gisweld.h"

#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/gps/gpsmanager.h"
#include "core/welds/codetexts.h"
#include "core/welds/gridmanager.h"
#include "core/welds/weldvalues.h"

#include <QRegularExpression>
#include <cmath>
#include <numeric>

namespace fdx {
namespace {

// "-019.512345" -> "-19.512345"; nothing when the text is no decimal number within the limit.
std::optional<QString> degrees(const std::string& mapText, int limit) {
    // The groups capture the sign, the integer digits after any leading zeros, and the fraction. A
    // fraction is required and at most three integer digits may remain; "000.5" keeps one zero and
    // gives "0.5".
    static const QRegularExpression number(QStringLiteral("^(-?)0*(\\d+)\\.(\\d+)$"));
    const QRegularExpressionMatch match = number.match(QString::fromLatin1(mapText));
    if (!match.hasMatch() || match.captured(2).size() > 3) return std::nullopt;
    const QString text = match.captured(1) + match.captured(2) + u'.' + match.captured(3);
    // The limit is inclusive: 180.0 passes for longitude, but 180.5 does not.
    if (std::abs(text.toDouble()) > limit) return std::nullopt;
    return text;
}

} // namespace

std::vector<GisProperty> gisProperties(const GisWeld& weld) {
    using Type = GisProperty::Type;
    // An empty optional becomes a null QVariant, which jsonValue writes as null.
    const auto optional = [](const auto& value) { return value ? QVariant(*value) : QVariant(); };
    return {
        {"number", Type::Text, weld.number},
        {"datetime", Type::DateTime, weld.when ? QVariant(*weld.when) : QVariant()},
        {"date", Type::Text, weld.date},
        {"time", Type::Text, weld.time},
        {"operator", Type::Text, weld.operatorName},
        {"location", Type::Text, weld.location},
        {"reference", Type::Text, weld.reference},
        {"fitting", Type::Text, weld.fitting},
        {"diameter1", Type::Real, optional(weld.diameter1)},
        {"diameter2", Type::Real, optional(weld.diameter2)},
        {"voltage", Type::Real, optional(weld.voltage)},
        {"averageVoltage", Type::Real, optional(weld.averageVoltage)},
        {"errorCode", Type::Integer, optional(weld.errorCode)},
        {"error", Type::Text, weld.error},
        {"fixTime", Type::Text, weld.fixTime},
        {"satellites", Type::Integer, optional(weld.satellites)},
        {"hdop", Type::Real, optional(weld.hdop)},
        {"markerClass", Type::Integer, weld.markerClass},
        {"source", Type::Text, weld.manual ? QStringLiteral("manual") : QStringLiteral("receiver")},
    };
}

QString isoDateTime(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

std::vector<int> allRecords(const TGridManager& manager) {
    // The indices run from 0 to RecordCount() - 1, so an empty manager gives an empty list.
    std::vector<int> records(static_cast<std::size_t>(manager.RecordCount()));
    std::iota(records.begin(), records.end(), 0);
    return records;
}

GisWelds gisWelds(const TGridManager& manager, const std::vector<int>& records, int language) {
    GisWelds result;
    // The view is empty when the record has no field at the column's index, so a short record
    // gives empty texts instead of reading past its end.
    const auto field = [&manager](ColumnRole role, int record) -> std::string_view {
        const TGridManager::Record& fields = manager.GetRecord(record);
        const auto position = static_cast<std::size_t>(manager.getColumnIndex(role));
        return position < fields.size() ? std::string_view(fields[position]) : std::string_view();
    };
    const auto text = [&field](ColumnRole role, int record) {
        return fromCp1250(trimmed(field(role, record)));
    };
    for (const int record : records) {
        const std::string_view packed = field(COL_TRACE3, record);
        TGPSManager gps;
        // Only kDecodeNotGps drops the record; a record whose settings or status cannot be read
        // still keeps its position.
        if (gps.Decode(packed, field(COL_TRACE4, record)) == TGPSManager::kDecodeNotGps) {
            ++result.leftOut;
            continue;
        }
        const SGPSData& data = gps.Data();
        const auto longitude = degrees(data.longitudeMapText, 180);
        const auto latitude = degrees(data.latitudeMapText, 90);
        // Both coordinates must parse within range, so a latitude of 95 drops the weld; such welds
        // count in leftOut like those without GPS data.
        if (!longitude || !latitude) {
            ++result.leftOut;
            continue;
        }
        GisWeld weld;
        weld.longitude = *longitude;
        weld.latitude = *latitude;
        weld.number = text(COL_NR_ZGRZEWU, record);
        weld.date = text(COL_DATA, record);
        weld.time = text(COL_CZAS, record);
        weld.when = weldDateTime(field(COL_DATA, record), field(COL_CZAS, record));
        weld.diameter1 = fieldNumber(field(COL_SREDNICA1, record));
        weld.diameter2 = fieldNumber(field(COL_SREDNICA2, record));
        weld.voltage = fieldNumber(field(COL_NAP_ZADANE, record));
        weld.averageVoltage = fieldNumber(field(COL_NAP_SREDNIE, record));
        weld.operatorName = text(COL_OPERATOR, record);
        weld.location = text(COL_LOKALIZACJA, record);
        weld.reference = text(COL_NR_REF, record);
        const std::string_view type = trimmed(field(COL_TYP, record));
        const FittingDetail fitting = fittingDetail(type, language);
        // A type that fittingDetail does not know (code 0) keeps the record's own text.
        weld.fitting = fitting.code != 0 ? fitting.name : fromCp1250(type);
        const std::string_view error = trimmed(field(COL_BLAD, record));
        weld.errorCode = errorCodeOfField(error, manager.GetLayout());
        // XLS records already hold the error's text; in other layouts, ErrorCodeToTxt turns the
        // code into text in the interface language.
        weld.error =
            fromCp1250(trimmed(manager.GetLayout() == Layout::Xls ? error : ErrorCodeToTxt(error, language)));
        weld.fixTime = QString::fromStdString(data.timeText);
        // 255 means no satellite count, as ParseWeldGPSData also treats it; in that case the
        // property stays null.
        if (data.satellites != 255) weld.satellites = data.satellites;
        weld.hdop = fieldNumber(data.hdopText);
        // This is the class the map markers use: MarkerClass gives a digit text from "1" to "5",
        // and IconIndex turns it into the number.
        weld.markerClass = TGPSManager::IconIndex(TGPSManager::MarkerClass(packed));
        weld.manual = !data.fromReceiver;
        result.welds.push_back(std::move(weld));
    }
    return result;
}

} // namespace fdx
