/*
 * Chooses the map format from the file name's suffix and passes the welds to the KML or GeoJSON
 * writer.
 */
#include "core/gps/mapfile.h"

#include "core/gps/geojsonwriter.h"
#include "core/gps/kmlwriter.h"

#include <QFileInfo>

namespace fdx {

QByteArray mapFile(const std::vector<GisWeld>& welds, const QString& fileName) {
    const QFileInfo file(fileName);
    // The suffix is the text after the last dot, so "welds.old.KML" gives KML and "welds.kml.txt"
    // gives GeoJSON; the KML name drops the folder.
    if (file.suffix().compare(QLatin1String("kml"), Qt::CaseInsensitive) == 0)
        return kml(welds, file.fileName());
    return geoJson(welds);
}

} // namespace fdx
