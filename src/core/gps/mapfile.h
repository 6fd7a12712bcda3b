#pragma once
#include "core/gps/gisweld.h"

#include <QByteArray>

namespace fdx {

// The map file a file name asks for: KML for a name ending in .kml (any letter case), GeoJSON for
// any other; a KML document is named after the file.
QByteArray mapFile(const std::vector<GisWeld>& welds, const QString& fileName);

} // namespace fdx
