/*
 * Loads the protocol wizard's map preview. showWelds takes the centre from the COL_TRACE3 value of
 * the last record, builds the request body with the map panel's mapRequest from the markers of
 * just those records, and posts it to its own lazily made browser. picture grabs the widget as
 * drawn, so it shows whatever has loaded by then.
 */
#include "ui/map/reportmappreview.h"

#include "core/online/markerdata.h"
#include "core/online/weldnetaddress.h"
#include "core/welds/gridmanager.h"
#include "ui/common/lazywebview.h"
#include "ui/common/webpost.h"
#include "ui/map/mappanel.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace fdx {

TReportMapPreview::TReportMapPreview(const TMapPanel& panel, const TGridManager& manager,
                                     const TSettings& settings)
    : panel_(panel), manager_(manager), settings_(settings),
      WBReportMapPreview(new LazyWebView(QStringLiteral("WBReportMapPreviewBrowser"), {}, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WBReportMapPreview);
}

void TReportMapPreview::showWelds(const std::vector<int>& records) {
    MapCentre centre;
    // With no records the centre stays default-made and the marker data is empty.
    if (!records.empty())
        centre = mapCentreOf(manager_.getRecordVal(manager_.getColumnIndex(COL_TRACE3), records.back()));
    const QString body =
        panel_.mapRequest(centre, MarkerData::fromRecords(manager_, records).sent(), size()).body();
    WebPostData(*WBReportMapPreview->view(),
                QUrl(weldnetAddress(settings_, WeldnetPage::Map).toString() + u'?'), body);
}

QWebEngineView* TReportMapPreview::browser() const {
    return WBReportMapPreview->view();
}

QImage TReportMapPreview::picture() {
    return WBReportMapPreview->grab().toImage();
}

} // namespace fdx
