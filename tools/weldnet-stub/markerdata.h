#pragma once
// The marker data the program posts with the map: a JSON object whose members are the marked
// welds in the order they were marked, each named by the weld's record index ("*" after the
// index of the last one marked) and holding the weld's fields as strings: "1".."11" and "23" by
// column role, "lat" and "lon" in signed decimal degrees, "sig" the GPS marker class digit.
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace fdx::stub {

struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

// Signed decimal degrees ("52.123456", "-019.512345") within the map's range; nothing for an
// empty, unreadable or out-of-range text.
std::optional<GeoPoint> geoPoint(const QString& lat, const QString& lon);

struct Marker {
    QString name; // the member name without the "*"
    bool last = false;
    QList<std::pair<QString, QString>> fields; // in the order sent
    std::optional<GeoPoint> position;

    QString field(const QString& key) const;
};

struct MarkerSet {
    QList<Marker> markers;
    std::optional<QString> error; // why the text could not be read; no markers then
};

// Reads the members in the order they were written (a JSON object reader that sorts its keys
// would lose the marking order the lines and distances follow).
MarkerSet readMarkers(const QString& json);

} // namespace fdx::stub
