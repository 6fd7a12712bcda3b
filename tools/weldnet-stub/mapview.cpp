/*
 * Projects latitude and longitude onto the page with a Mercator projection: longitude in radians
 * is x, ln(tan(π/4 + lat/2)) is y, and one centre and one scale turn both into pixels. The
 * constructor fits the given points, and toScreen and toGeo are inverses. meridians and parallels
 * read the visible edges back through toGeo to place grid lines at round steps. distanceMetres
 * gives great-circle distance without using the view.
 */
#include "mapview.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fdx::stub {
namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kWorld = 2 * kPi; // the world's width (and height) in Mercator units
// The fit scale divides by the span times 1.3, so the points' bounding box takes at most about 77%
// of each side.
constexpr double kMargin = 1.3;    // the markers and their numbers fill at most this part of the page
constexpr double kTileSize = 256;
constexpr double kEarthRadius = 6371008.8;
constexpr int kMostLines = 60;

double radians(double degrees) {
    return degrees * kPi / 180;
}
double degrees(double radians) {
    return radians * 180 / kPi;
}
double mercatorY(double lat) {
    return std::log(std::tan(kPi / 4 + radians(lat) / 2));
}
double latitudeOf(double y) {
    return degrees(2 * std::atan(std::exp(y)) - kPi / 2);
}

// The round step (1, 2 or 5 times a power of ten) at least as long as the span.
double roundStep(double span) {
    // Example: a span of 0.0037 gives power 0.001; the factors 1 and 2 fall short, so the step is
    // 0.005. The 1e-7 floor keeps log10 away from zero.
    const double power = std::pow(10.0, std::floor(std::log10(std::max(span, 1e-7))));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= span) return factor * power;
    return 10 * power;
}

QString degreeLabel(double value, double step) {
    // Step 0.005 needs 3 decimals, while step 1 or 10 needs none; the 1e-9 stops an exact power
    // such as 0.01 from gaining an extra digit. Values within half a step of zero print as 0, so
    // no "-0.0°" appears.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    return QString::number(std::abs(value) < step / 2 ? 0.0 : value, 'f', decimals) + QChar(0x00B0);
}

// Lines at the multiples of a round step between the two ends, about count of them.
template <typename Place> QList<GridLine> gridLines(double low, double high, int count, Place place) {
    QList<GridLine> lines;
    const double step = roundStep((high - low) / count);
    for (double k = std::ceil(low / step); k * step <= high && lines.size() < kMostLines; ++k)
        lines.append({place(k * step), degreeLabel(k * step, step)});
    return lines;
}
} // namespace

MapView::MapView(const QList<GeoPoint>& points, int zoom, int width, int height)
    : width_(width), height_(height) {
    const double worldScale = std::min(width, height) / kWorld;
    if (points.isEmpty()) {
        scale_ = worldScale;
        return;
    }
    double west = radians(points.front().lon);
    double east = west;
    double south = mercatorY(points.front().lat);
    double north = south;
    for (const auto& point : points) {
        west = std::min(west, radians(point.lon));
        east = std::max(east, radians(point.lon));
        south = std::min(south, mercatorY(point.lat));
        north = std::max(north, mercatorY(point.lat));
    }
    centreX_ = (west + east) / 2;
    centreY_ = (south + north) / 2;
    // zoomScale is pixels per radian when the whole world is 256·2^zoom px wide. The smaller of it
    // and fitScale keeps every point on the page, and worldScale is the floor. A single point
    // gives a zero span, so fitScale becomes infinite and zoomScale wins.
    const double zoomScale = kTileSize * std::pow(2.0, zoom) / kWorld;
    const double fitScale = std::min(width / ((east - west) * kMargin), height / ((north - south) * kMargin));
    scale_ = std::max(std::min(zoomScale, fitScale), worldScale);
}

ScreenPoint MapView::toScreen(GeoPoint point) const {
    // Screen y grows downward, so the Mercator offset is subtracted and points north of the centre
    // land above it.
    return {width_ / 2.0 + (radians(point.lon) - centreX_) * scale_,
            height_ / 2.0 - (mercatorY(point.lat) - centreY_) * scale_};
}

GeoPoint MapView::toGeo(ScreenPoint point) const {
    return {latitudeOf(centreY_ - (point.y - height_ / 2.0) / scale_),
            degrees(centreX_ + (point.x - width_ / 2.0) / scale_)};
}

QList<GridLine> meridians(const MapView& view) {
    const double west = std::max(view.toGeo({0, 0}).lon, -180.0);
    const double east = std::min(view.toGeo({double(view.width()), 0}).lon, 180.0);
    return gridLines(west, east, 6, [&](double lon) { return view.toScreen({0, lon}).x; });
}

QList<GridLine> parallels(const MapView& view) {
    // Clamped to ±85° because Mercator y grows without bound toward the poles.
    const double north = std::min(view.toGeo({0, 0}).lat, 85.0);
    const double south = std::max(view.toGeo({0, double(view.height())}).lat, -85.0);
    return gridLines(south, north, 5, [&](double lat) { return view.toScreen({lat, 0}).y; });
}

double distanceMetres(GeoPoint from, GeoPoint to) {
    const double dLat = radians(to.lat - from.lat);
    const double dLon = radians(to.lon - from.lon);
    const double a = std::pow(std::sin(dLat / 2), 2) + std::cos(radians(from.lat)) *
                                                           std::cos(radians(to.lat)) *
                                                           std::pow(std::sin(dLon / 2), 2);
    // Haversine formula; min(1, …) keeps rounding from pushing asin out of its domain.
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace fdx::stub
