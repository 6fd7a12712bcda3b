#pragma once
#include "core/gps/gisweld.h"

#include <QByteArray>
#include <optional>

namespace fdx {

// A GeoJSON FeatureCollection (RFC 7946: WGS 84, longitude first, no "crs" member) with one Point
// feature per weld, its properties typed (numbers as numbers, "datetime" in ISO 8601, null for a
// value the weld lacks); UTF-8. The welds of a file read only up to a damage
// make a collection with the foreign members "complete": false and "reason": incomplete (as the
// weld JSON marks them).
QByteArray geoJson(const std::vector<GisWeld>& welds,
                   const std::optional<QString>& incomplete = std::nullopt);

} // namespace fdx
