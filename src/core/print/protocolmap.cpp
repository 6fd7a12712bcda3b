/*
 * Picks which map attachment of the protocol is used and which welds its map shows. The
 * orientation is stored in the settings. suffix and pageName turn it into the object and page
 * names that makeProtocolTemplate creates. mapPictureRatio measures the picture on a freshly built
 * template. applyProtocolMap fills in the picture and swaps which page is visible.
 */
#include "core/print/protocolmap.h"

#include "core/app/settings.h"
#include "core/print/protocoltemplate.h"
#include "core/print/reporttemplate.h"
#include "core/welds/gridmanager.h"

#include <algorithm>

namespace fdx {
namespace {
const QString kOrientationKey = QStringLiteral("MapOrientation");

QString suffix(MapOrientation orientation) {
    return orientation == MapOrientation::Vertical ? QStringLiteral("V") : QStringLiteral("H");
}
QString pageName(MapOrientation orientation) {
    return orientation == MapOrientation::Vertical ? QStringLiteral("Page3") : QStringLiteral("Page2");
}
} // namespace

MapOrientation mapOrientation(const TSettings& settings) {
    // Only "1", after trimming, gives Vertical, so " 1 " counts too, while an empty or any other
    // value gives Horizontal.
    return settings.GetValue(kOrientationKey).trimmed() == QStringLiteral("1") ? MapOrientation::Vertical
                                                                               : MapOrientation::Horizontal;
}

void setMapOrientation(TSettings& settings, MapOrientation orientation) {
    settings.SetValue(kOrientationKey,
                      orientation == MapOrientation::Vertical ? QStringLiteral("1") : QStringLiteral("0"));
}

std::vector<int> protocolMapWelds(const TGridManager& manager, std::optional<std::pair<int, int>> rows) {
    std::vector<int> shown;
    if (manager.RecordCount() > 0) {
        // Rows counted from 1 become row indexes from 0, clamped to the visible rows: with rows
        // (3, 10) and 6 visible rows the range is 2..5.
        const int first = rows ? std::max(rows->first - 1, 0) : 0;
        const int last =
            rows ? std::min(rows->second - 1, manager.VisibleCount() - 1) : manager.VisibleCount() - 1;
        for (int row = first; row <= last; ++row)
            shown.push_back(manager.RecordIndexOfRow(row));
    }
    // Sorting lets binary_search test each pooled weld, so the result follows pool order and not
    // row order.
    std::sort(shown.begin(), shown.end());
    std::vector<int> welds;
    for (const int record : manager.Pool())
        if (std::binary_search(shown.begin(), shown.end(), record)) welds.push_back(record);
    return welds;
}

double mapPictureRatio(MapOrientation orientation) {
    ReportTemplate report = makeProtocolTemplate();
    const ReportPageTemplate* page = report.findPage(pageName(orientation));
    const ReportObject* picture = report.findObject(QStringLiteral("MapPicture") + suffix(orientation));
    // Without the page or picture the ratio falls back to 1.0, a square.
    if (!page || !picture) return 1.0;
    // The picture is aligned to the band's width, so its width is the page width minus both side
    // margins.
    const double width = page->width() - page->marginLeft - page->marginRight;
    return picture->height / width;
}

void applyProtocolMap(ReportTemplate& report, MapOrientation orientation, const QByteArray& picture) {
    ReportObject* image = report.findObject(QStringLiteral("MapPicture") + suffix(orientation));
    ReportBand* title = report.findBand(QStringLiteral("MapPageTitle") + suffix(orientation));
    ReportPageTemplate* page = report.findPage(pageName(orientation));
    ReportPageTemplate* other = report.findPage(pageName(
        orientation == MapOrientation::Vertical ? MapOrientation::Horizontal : MapOrientation::Vertical));
    // The title band is looked up only to check that it exists; it is never changed.
    if (!image || !title || !page || !other)
        throw ProtocolMapError("203MakePreview: MapImage || MapPageTitle || MapPage missing! ");
    // Only the chosen page is made visible and the other hidden, so exactly one attachment prints.
    image->picture = picture;
    page->visible = true;
    other->visible = false;
}

} // namespace fdx
