#pragma once
// The drawn area of the map page: a Web-Mercator view of the markers fitted into the page.
#include "markerdata.h"

#include <QList>
#include <QString>

namespace fdx::stub {

struct ScreenPoint {
    double x = 0;
    double y = 0;
};

class MapView {
  public:
    // Shows every point with a margin around them, centred on them, never closer than the map
    // zoom (the scale of a 256-pixel tile map at that level) and never wider than the world. No
    // points: the whole world.
    MapView(const QList<GeoPoint>& points, int zoom, int width, int height);

    ScreenPoint toScreen(GeoPoint point) const;
    GeoPoint toGeo(ScreenPoint point) const;
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
    double centreX_ = 0; // Mercator units: radians of longitude, stretched latitude
    double centreY_ = 0;
    double scale_ = 1; // pixels per unit
};

// A grid line of constant longitude (x position) or latitude (y position) and its label.
struct GridLine {
    double position = 0;
    QString label;
};
QList<GridLine> meridians(const MapView& view);
QList<GridLine> parallels(const MapView& view);

// The great-circle distance in metres.
double distanceMetres(GeoPoint from, GeoPoint to);

} // namespace fdx::stub
