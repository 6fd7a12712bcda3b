#pragma once
#include "core/gps/gisweld.h"

#include <QByteArray>

namespace fdx {

// A GeoJSON FeatureCollection (RFC 7946: WGS 84, longitude first, no "crs" member) with one Point
// feature per weld, its texts as properties; UTF-8.
QByteArray geoJson(const std::vector<GisWeld>& welds);

} // namespace fdx
