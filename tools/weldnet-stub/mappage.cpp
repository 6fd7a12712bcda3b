/*
 * Builds the offline map page: mapRequest reads the posted fields into a MapRequest with sizes and
 * zoom clamped, and mapPage hands it, with the texts of its language, to PageBuilder. PageBuilder
 * uses one MapView for all projection and appends the grid, track, centre cross and markers to an
 * SVG string and the popups to a second string. It then wraps both, with the info box and the
 * popup script, through htmlDocument. Text taken from the request goes through escaped before it
 * enters the markup.
 */
#include "mappage.h"

#include "htmltext.h"
#include "mapview.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>

namespace fdx::stub {
namespace {
// Upper bound for the posted width and height, in pixels.
constexpr int kLargestSide = 10000;

// Labels for one page language; fieldNames maps marker field keys to display names, and a key not
// listed is shown as the key itself.
struct PageTexts {
    const char* language;
    const char* title;
    const char* user;
    const char* nobody;
    const char* markers;
    const char* noMarkers;
    const char* zoom;
    const char* unreadable;
    const char* withoutPosition;
    const char* record;
    std::map<QString, QString> fieldNames;
};

const PageTexts& textsFor(bool english) {
    // Both tables are static locals, built on first use and returned by reference, so PageBuilder
    // may keep a reference to them.
    static const PageTexts polishTexts{"pl",
                                       "Mapa Weldnet",
                                       "Użytkownik",
                                       "Nie zalogowano",
                                       "Znaczniki",
                                       "Brak znaczników",
                                       "Powiększenie",
                                       "Nieczytelne dane znaczników",
                                       "Bez pozycji",
                                       "Rekord",
                                       {{"1", "Nr zgrzewu"},
                                        {"2", "Data"},
                                        {"3", "Czas"},
                                        {"4", "Operator"},
                                        {"5", "Lokalizacja"},
                                        {"6", "Nr referencyjny"},
                                        {"7", "Nastawa"},
                                        {"8", "Producent"},
                                        {"9", "Typ"},
                                        {"10", "Średnica 1"},
                                        {"11", "Średnica 2"},
                                        {"23", "Kod błędu"},
                                        {"lat", "Szerokość"},
                                        {"lon", "Długość"},
                                        {"sig", "Klasa GPS"}}};
    static const PageTexts englishTexts{"en",
                                        "Weldnet map",
                                        "User",
                                        "Not logged in",
                                        "Markers",
                                        "No markers",
                                        "Zoom",
                                        "Unreadable marker data",
                                        "Without position",
                                        "Record",
                                        {{"1", "Weld no."},
                                         {"2", "Date"},
                                         {"3", "Time"},
                                         {"4", "Operator"},
                                         {"5", "Location"},
                                         {"6", "Reference no."},
                                         {"7", "Setting mode"},
                                         {"8", "Fitting maker"},
                                         {"9", "Fitting type"},
                                         {"10", "Diameter 1"},
                                         {"11", "Diameter 2"},
                                         {"23", "Error code"},
                                         {"lat", "Latitude"},
                                         {"lon", "Longitude"},
                                         {"sig", "GPS class"}}};
    return english ? englishTexts : polishTexts;
}

// Which content switch shows a field; fields of no switch are always shown.
std::optional<QChar> switchOf(const QString& key) {
    // Field "8" appears only when the MS switches contain "F", and "23" only with "P"; the letter
    // check in shows is case-sensitive.
    static const std::map<QString, QChar> switches{{"8", 'F'},   {"9", 'F'},   {"10", 'F'},
                                                   {"11", 'F'},  {"7", 'G'},   {"lat", 'G'},
                                                   {"lon", 'G'}, {"sig", 'G'}, {"23", 'P'}};
    if (const auto it = switches.find(key); it != switches.end()) return it->second;
    return std::nullopt;
}

// Dot colours by GPS marker class: none, unknown precision, by hand, low, medium, high.
QString classColour(const QString& sig) {
    static const std::array<const char*, 6> colours{"#8a8a8a", "#808000", "#1f5fa8",
                                                    "#d42020", "#ffb300", "#008000"};
    // sig is trimmed and read as an integer; non-numeric text or an index outside 0–5 falls back
    // to the first colour, so " 3 " gives #d42020 and "9" gives #8a8a8a.
    bool ok = false;
    const int index = sig.trimmed().toInt(&ok);
    return ok && index >= 0 && index < int(colours.size()) ? colours[std::size_t(index)] : colours[0];
}

int boundedNumber(const std::optional<QString>& text, int fallback, int low, int high) {
    bool ok = false;
    // Missing or non-integer text yields the fallback, and a number is clamped: with the range
    // 1–19, zoom "25" becomes 19, "0" becomes 1 and "x" keeps the default.
    const int value = text ? text->trimmed().toInt(&ok) : 0;
    return ok ? std::clamp(value, low, high) : fallback;
}

QString number(double value) {
    // One decimal for every SVG coordinate keeps the markup short.
    return QString::number(value, 'f', 1);
}

QString distanceText(double metres) {
    // The unit is chosen before rounding: 1500 gives "1.50 km", while 999.6 prints as "1000 m".
    return metres < 1000 ? QString::number(metres, 'f', 0) + " m"
                         : QString::number(metres / 1000, 'f', 2) + " km";
}

// Inserted unescaped into the style element. The class names match those the builder writes, and
// #map is positioned so that #info and the popups can be placed absolutely inside it.
const char* kStyle = "body{margin:0;font:12px \"Liberation Sans\",Arial,sans-serif}\n"
                     "#map{position:relative;overflow:hidden;background:#eef3f7}\n"
                     "svg{display:block}\n"
                     ".grid{stroke:#b8c4cf;stroke-width:1}\n"
                     ".label{fill:#52606d;font-size:10px}\n"
                     ".track{fill:none;stroke:#1f5fa8;stroke-width:2}\n"
                     ".distance{fill:#1f3550;font-size:10px}\n"
                     ".marker{cursor:pointer}\n"
                     ".number{fill:#111;font-size:11px;font-weight:bold}\n"
                     ".centre{stroke:#c00000;stroke-width:1.5}\n"
                     "#info{position:absolute;left:4px;top:4px;background:rgba(255,255,255,.85);"
                     "border:1px solid #99a;padding:2px 6px}\n"
                     ".popup{position:absolute;display:none;z-index:2;background:#fff;border:1px solid #556;"
                     "padding:3px 5px;white-space:nowrap}\n"
                     ".popup td{padding:0 4px}\n";

// Shows one popup (closing the others) or hides it when it is open; popups hold only escaped text.
const char* kScript =
    "<script>\n"
    "function fdxPopup(id){var p=document.getElementById(id);var open=p.style.display==='block';"
    "var all=document.getElementsByClassName('popup');"
    "for(var i=0;i<all.length;i++)all[i].style.display='none';"
    "p.style.display=open?'none':'block';}\n"
    "</script>\n";

// Assembles one page: svg_ and popups_ only grow as the draw steps run, so mapPage makes a fresh
// builder for each request and calls page once.
class PageBuilder {
  public:
    // The view is fitted to every marker position and to the centre, so all of them land on the
    // page.
    PageBuilder(const MapRequest& request, const PageTexts& texts)
        : request_(request), texts_(texts),
          view_(points(request), request.zoom, request.width, request.height) {}

    QByteArray page() {
        const QString size = QString("width=\"%1\" height=\"%2\"").arg(request_.width).arg(request_.height);
        svg_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " viewBox=\"0 0 " +
                QString::number(request_.width) + ' ' + QString::number(request_.height) + "\">\n";
        // Later SVG elements paint over earlier ones, so the grid lies under the track, then the
        // centre cross, with the markers on top.
        drawGrid();
        drawTrack();
        drawCentre();
        drawMarkers();
        svg_ += "</svg>\n";
        // The popups follow the SVG inside the #map div, so as positioned HTML they sit above the
        // drawing. The script only defines fdxPopup, which the markers' onclick handlers call.
        const QString body = QString("<div id=\"map\" style=\"width:%1px;height:%2px\">\n")
                                 .arg(request_.width)
                                 .arg(request_.height) +
                             svg_ + info() + popups_ + "</div>\n" + kScript;
        return htmlDocument(texts_.language, texts_.title, kStyle, body);
    }

  private:
    // Markers without a position are left out of the fit.
    static QList<GeoPoint> points(const MapRequest& request) {
        QList<GeoPoint> points;
        for (const auto& marker : request.markers.markers)
            if (marker.position) points.append(*marker.position);
        if (request.centre) points.append(*request.centre);
        return points;
    }

    // True when the MS text contains the letter.
    bool shows(QChar contentSwitch) const { return request_.switches.contains(contentSwitch); }

    void drawGrid() {
        // Each meridian is a full-height line labelled 2 px to its right and 3 px above the bottom
        // edge.
        for (const auto& line : meridians(view_)) {
            svg_ += QString("<line class=\"grid\" x1=\"%1\" y1=\"0\" x2=\"%1\" y2=\"%2\"/>")
                        .arg(number(line.position), QString::number(request_.height));
            svg_ += QString("<text class=\"label\" x=\"%1\" y=\"%2\">%3</text>\n")
                        .arg(number(line.position + 2), QString::number(request_.height - 3), line.label);
        }
        // Each parallel is a full-width line labelled at the left edge, 2 px above it.
        for (const auto& line : parallels(view_)) {
            svg_ += QString("<line class=\"grid\" x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\"/>")
                        .arg(number(line.position), QString::number(request_.width));
            svg_ += QString("<text class=\"label\" x=\"2\" y=\"%1\">%2</text>\n")
                        .arg(number(line.position - 2), line.label);
        }
    }

    // The markers with a position in marking order: joined by lines (L), distances written (D).
    void drawTrack() {
        QList<GeoPoint> track;
        for (const auto& marker : request_.markers.markers)
            if (marker.position) track.append(*marker.position);
        // Markers without a position are skipped, so the track joins the neighbours on either
        // side; with fewer than two points there is nothing to draw.
        if (track.size() < 2) return;
        if (shows('L')) {
            QStringList corners;
            for (const auto& point : track) {
                const auto at = view_.toScreen(point);
                corners.append(number(at.x) + ',' + number(at.y));
            }
            svg_ += "<polyline class=\"track\" points=\"" + corners.join(' ') + "\"/>\n";
        }
        if (shows('D'))
            for (qsizetype k = 1; k < track.size(); ++k) {
                // The label sits at the segment's midpoint, moved 4 px right and 4 px up. It shows
                // the great-circle distance between the positions, not the length on screen.
                const auto from = view_.toScreen(track[k - 1]);
                const auto to = view_.toScreen(track[k]);
                svg_ += QString("<text class=\"distance\" x=\"%1\" y=\"%2\">%3</text>\n")
                            .arg(number((from.x + to.x) / 2 + 4), number((from.y + to.y) / 2 - 4),
                                 distanceText(distanceMetres(track[k - 1], track[k])));
            }
    }

    void drawCentre() {
        if (!request_.centre) return;
        const auto at = view_.toScreen(*request_.centre);
        // A 12 px cross: a horizontal stroke from x−6 to x+6 and a vertical one from y−6 to y+6.
        svg_ += QString("<path class=\"centre\" d=\"M%1 %2h12M%3 %4v12\"/>\n")
                    .arg(number(at.x - 6), number(at.y), number(at.x), number(at.y - 6));
    }

    void drawMarkers() {
        // Only positioned markers are counted, so the ids run p1, p2, … without gaps and match the
        // popup that each marker opens.
        int index = 0;
        for (const auto& marker : request_.markers.markers) {
            if (!marker.position) continue;
            const QString id = "p" + QString::number(++index);
            const auto at = view_.toScreen(*marker.position);
            // Field "1" trimmed, or the record name when that field is blank.
            const QString label =
                marker.field("1").trimmed().isEmpty() ? marker.name : marker.field("1").trimmed();
            // The title tooltip holds the same lines as the popup, escaped as one text.
            svg_ += QString("<g class=\"marker%1\" onclick=\"fdxPopup('%2')\"><title>%3</title>")
                        .arg(marker.last ? " last" : "", id, escaped(fieldLines(marker).join('\n')));
            // The last marker gets an extra ring of radius 11 around its dot.
            if (marker.last)
                svg_ += QString("<circle cx=\"%1\" cy=\"%2\" r=\"11\" fill=\"none\" stroke=\"#111\"/>")
                            .arg(number(at.x), number(at.y));
            svg_ += QString("<circle cx=\"%1\" cy=\"%2\" r=\"7\" fill=\"%3\" stroke=\"#fff\"/>")
                        .arg(number(at.x), number(at.y), classColour(marker.field("sig")));
            svg_ += QString("<text class=\"number\" x=\"%1\" y=\"%2\">%3</text></g>\n")
                        .arg(number(at.x + 12), number(at.y + 4), escaped(label));
            addPopup(id, marker, at);
        }
    }

    // "name: value" of the fields the content switches show, the record first.
    QList<std::pair<QString, QString>> shownFields(const Marker& marker) const {
        // The record line always comes first, even with no switches set; the fields then follow in
        // the order marker.fields yields them.
        QList<std::pair<QString, QString>> shown{{texts_.record, marker.name}};
        for (const auto& [key, value] : marker.fields) {
            const auto contentSwitch = switchOf(key);
            if (contentSwitch && !shows(*contentSwitch)) continue;
            const auto name = texts_.fieldNames.find(key);
            shown.append({name != texts_.fieldNames.end() ? name->second : key, value});
        }
        return shown;
    }

    // Plain text: drawMarkers escapes the joined lines, and addPopup calls shownFields itself, so
    // the tooltip and the popup list the same fields.
    QStringList fieldLines(const Marker& marker) const {
        QStringList lines;
        for (const auto& [name, value] : shownFields(marker))
            lines.append(name + ": " + value);
        return lines;
    }

    void addPopup(const QString& id, const Marker& marker, ScreenPoint at) {
        // Keeps a box taken as 200 by 40 px inside the page: with width 640 and a marker at x 630,
        // left is clamp(640, 0, 440) = 440. On pages narrower than 200 px it is pinned to 0.
        const int left = std::clamp(int(at.x) + 10, 0, std::max(0, request_.width - 200));
        const int top = std::clamp(int(at.y) + 10, 0, std::max(0, request_.height - 40));
        popups_ += QString("<div class=\"popup\" id=\"%1\" style=\"left:%2px;top:%3px\"><table>")
                       .arg(id, QString::number(left), QString::number(top));
        // Names and values come from the request, so both are escaped.
        for (const auto& [name, value] : shownFields(marker))
            popups_ += "<tr><td>" + escaped(name) + "</td><td>" + escaped(value) + "</td></tr>";
        popups_ += "</table></div>\n";
    }

    QString info() const {
        QStringList lines;
        // An empty user and the program's placeholder address both read as not logged in.
        lines.append(request_.user.isEmpty() || request_.user == kPlaceholderUser
                         ? QString(texts_.nobody)
                         : QString(texts_.user) + ": " + escaped(request_.user));
        const auto& markers = request_.markers.markers;
        // The count includes markers without a position; those are listed by name further down.
        lines.append(markers.isEmpty() ? QString(texts_.noMarkers)
                                       : QString(texts_.markers) + ": " + QString::number(markers.size()));
        lines.append(QString(texts_.zoom) + ": " + QString::number(request_.zoom));
        // The marker-reading error is shown escaped.
        if (request_.markers.error)
            lines.append(QString(texts_.unreadable) + ": " + escaped(*request_.markers.error));
        QStringList unplaced;
        for (const auto& marker : markers)
            if (!marker.position) unplaced.append(escaped(marker.name));
        if (!unplaced.isEmpty()) lines.append(QString(texts_.withoutPosition) + ": " + unplaced.join(", "));
        return "<div id=\"info\">" + lines.join("<br>") + "</div>\n";
    }

    // These are references, so the builder must not outlive the request; the texts are static.
    const MapRequest& request_;
    const PageTexts& texts_;
    MapView view_;
    QString svg_;
    QString popups_;
};
} // namespace

MapRequest mapRequest(const FormFields& fields) {
    MapRequest request;
    // A missing lat or lon is passed as empty text, and geoPoint decides whether a centre results.
    request.centre =
        geoPoint(fieldValue(fields, u"lat").value_or(""), fieldValue(fields, u"lon").value_or(""));
    // Each fallback is the fresh MapRequest's default, so missing or unreadable values keep 18,
    // 640 and 480.
    request.zoom = boundedNumber(fieldValue(fields, u"zoom"), request.zoom, 1, 19);
    request.width = boundedNumber(fieldValue(fields, u"w"), request.width, 1, kLargestSide);
    request.height = boundedNumber(fieldValue(fields, u"h"), request.height, 1, kLargestSide);
    request.switches = fieldValue(fields, u"MS").value_or("");
    // English unless lang is exactly "0", so a missing lang also gives English.
    request.english = fieldValue(fields, u"lang").value_or("") != "0";
    request.user = fieldValue(fields, u"user").value_or("");
    // Without a welds field the marker set keeps its default.
    if (const auto welds = fieldValue(fields, u"welds")) request.markers = readMarkers(*welds);
    return request;
}

QByteArray mapPage(const MapRequest& request) {
    // The builder lives only for this expression, while request is still in scope.
    return PageBuilder(request, textsFor(request.english)).page();
}

} // namespace fdx::stub
