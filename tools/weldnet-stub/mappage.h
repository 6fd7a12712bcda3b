#pragma once
// The map page: draws the posted markers on a latitude/longitude grid, offline (no tiles), in a
// page of the posted size.
#include "formfields.h"
#include "markerdata.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace fdx::stub {

// The user name the program sends when nobody is logged in.
inline constexpr char kPlaceholderUser[] = "nobody@weldnet.invalid";

struct MapRequest {
    std::optional<GeoPoint> centre; // the weld shown in the program's GPS panel
    int zoom = 18;
    int width = 640;
    int height = 480;
    QString switches; // "X" and the letters of the shown contents: F, G, P, L, D
    bool english = false;
    QString user;
    MarkerSet markers;
};

// The request from the posted (or queried) fields: lat, lon, zoom, h, w, MS, lang, user, welds.
// Sizes and zoom out of range are brought into it; missing ones take the defaults above.
MapRequest mapRequest(const FormFields& fields);

QByteArray mapPage(const MapRequest& request);

} // namespace fdx::stub
