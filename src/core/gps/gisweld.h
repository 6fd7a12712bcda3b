#pragma once
#include <QString>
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
    QString operatorName;
    QString location;
    QString reference;
    QString fitting;
    QString error;
    QString fixTime; // "dd-mm-yyyy hh:mm:ss" in UTC, or "-"
    std::optional<int> satellites;
    QString hdop; // "1.2", or "?"
    int markerClass = 0;
    bool manual = false; // the position was entered by hand on the welder
};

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
