#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace fdx {

class TGridManager;

// A weld as a point for GIS programs: its position in signed decimal degrees (WGS 84) and what
// a user of the map wants to know about it, as UTF-8 texts.
struct GisWeld {
    QString longitude; // "-19.512345": the packed degrees without leading zeros
    QString latitude;
    QString number;
    QString date;
    QString time;
    std::optional<QDateTime> when; // date and time together, the welder's local time
    QString operatorName;
    QString location;
    QString reference;
    QString fitting;
    std::optional<double> diameter1; // mm
    std::optional<double> diameter2;
    std::optional<double> voltage; // the set welding voltage, V
    std::optional<double> averageVoltage;
    std::optional<int> errorCode;
    QString error;   // the code's text
    QString fixTime; // "dd-mm-yyyy hh:mm:ss" in UTC, or "-"
    std::optional<int> satellites;
    std::optional<double> hdop;
    int markerClass = 0;
    bool manual = false; // the position was entered by hand on the welder
};

// One property of a weld for a GIS program, typed so that it can filter by date or colour by
// precision; value is null where the weld has no such value.
struct GisProperty {
    enum class Type { Text, Integer, Real, DateTime };
    const char* name;
    Type type;
    QVariant value;
};

// Every weld has the same properties in the same order, so the first weld's names and types are
// the file's schema.
std::vector<GisProperty> gisProperties(const GisWeld& weld);

// A date-time property as GIS files write it: ISO 8601 without a zone ("2026-05-12T08:14:00").
QString isoDateTime(const QDateTime& when);

struct GisWelds {
    std::vector<GisWeld> welds;
    // Welds without GPS data in Traceability 3, or with coordinates off the globe.
    int leftOut = 0;
};

// The welds of the records, in the given order, in the interface language (error and fitting
// names).
GisWelds gisWelds(const TGridManager& manager, const std::vector<int>& records, int language);
// Every record of the manager, in record order.
std::vector<int> allRecords(const TGridManager& manager);

} // namespace fdx
