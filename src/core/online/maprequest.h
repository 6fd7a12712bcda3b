#pragma once
#include <QString>

#include <string_view>

namespace fdx {

class TSettings;

// The user name the map is drawn for when no login (or one of fewer than 5 characters) is stored:
// the setting WeldnetPlaceholderUser, by default the address the service takes as "not logged in".
inline constexpr const char* kDefaultPlaceholderUser = "nobody@weldnet.invalid";
QString placeholderUser(const TSettings& settings);
// The form-encoded `user` field: WeldnetLogin (missing counts as empty), or the placeholder.
QString mapUser(const TSettings& settings);

// The weld shown in the GPS panel as the map's centre: its coordinates as the panel shows them
// (upper case) and in map format; all empty when its Traceability 3 is not GPS data.
struct MapCentre {
    QString latitude;
    QString longitude;
    QString latitudeMap;
    QString longitudeMap;
};
MapCentre mapCentreOf(std::string_view packedGps);

// What the markers' popups show, and whether the service joins them with lines and distances.
struct MapContent {
    bool fitting = true;
    bool gps = true;
    bool params = true;
    bool lines = false;
    bool distances = false;
    // The `MS` field: "X" and then F, G, P, L, D for each switch that is on, in that order.
    QString code() const;
};

// The fields of one map request.
struct MapRequest {
    QString latitude; // of the weld shown in the GPS panel, map format; empty when none
    QString longitude;
    int zoom = 1;
    int browserWidth = 0;
    int browserHeight = 0;
    MapContent content;
    int language = 0;
    QString user;       // already form-encoded (mapUser)
    QString markerData; // the one-line marker data; the field is left out when empty

    // lat, lon, zoom, h (height - 10), w (width - 20), MS, lang, user, welds: the form body.
    QString body() const;
};

} // namespace fdx
