/*
 * Drives the map panel under the weld table. Clicks, content switches, resizes and pool changes
 * all lead to refresh, which builds marker data from the grid manager and hands it to the load
 * scheduler. A single-shot timer then calls serveRequest when the scheduler says a load is due,
 * and DoWork and loadMap post the request to the lazily made browser. The browser's loadStarted
 * and loadFinished drive a one-second timer that shows the loading banner. The open state is the
 * fixed height itself, so every opening path sets a height above 1 before calling refresh.
 */
#include "ui/map/mappanel.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/files/filestexts.h"
#include "core/files/filewriteerror.h"
#include "core/files/savefile.h"
#include "core/gps/mapfile.h"
#include "core/online/markerdata.h"
#include "core/online/onlinetexts.h"
#include "core/online/weldnetaddress.h"
#include "core/welds/gridmanager.h"
#include "ui/common/filedialogs.h"
#include "ui/common/lazywebview.h"
#include "ui/common/messageboxes.h"
#include "ui/common/webpost.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <algorithm>

namespace fdx {
namespace {

// Zoom range: both the stored value and each click are clamped to it.
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 19;
// Used when the MapZoom setting is missing or is not a number.
constexpr int kDefaultZoom = 18;
constexpr int kLoadingTickMs = 1000;

QToolButton* panelButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

QCheckBox* contentSwitch(QWidget* parent, const char* name, bool checked) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

} // namespace

TMapPanel::TMapPanel(MapPanelSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)), scheduler_([this] { return tick_.elapsed(); }) {
    setObjectName(QStringLiteral("PanelMap"));
    tick_.start();
    bool zoomOk = false;
    const int stored =
        sources_.settings.valueOr(QStringLiteral("MapZoom"), QString::number(kDefaultZoom)).toInt(&zoomOk);
    // A stored "abc" fails toInt and gives 18; a stored 25 is clamped to 19.
    zoom_ = std::clamp(zoomOk ? stored : kDefaultZoom, kMinZoom, kMaxZoom);

    // Made without a parent, because it is handed out through SBShowMap for the main window to
    // place.
    SBShowMap_ = new QToolButton;
    SBShowMap_->setObjectName(QStringLiteral("SBShowMap"));
    SBShowMap_->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    SBShowMap_->setAutoRaise(true);
    SBShowMap_->setMinimumSize(36, 32);
    SBShowMap_->setIconSize(QSize(24, 24));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    SBMapZoomIn = panelButton(bar, "SBMapZoomIn", QStyle::SP_ArrowUp);
    SBMapZoomOut = panelButton(bar, "SBMapZoomOut", QStyle::SP_ArrowDown);
    SBExpandMap = panelButton(bar, "SBExpandMap", QStyle::SP_TitleBarMaxButton);
    SBCollapseMap = panelButton(bar, "SBCollapseMap", QStyle::SP_TitleBarNormalButton);
    SBCloseMap = panelButton(bar, "SBCloseMap", QStyle::SP_TitleBarCloseButton);
    CBGPSShowFitting = contentSwitch(bar, "CBGPSShowFitting", true);
    CBGPSShowGPS = contentSwitch(bar, "CBGPSShowGPS", true);
    CBGPSShowParams = contentSwitch(bar, "CBGPSShowParams", true);
    CBLinie = contentSwitch(bar, "CBLinie", false);
    CBOdleglosci = contentSwitch(bar, "CBOdleglosci", false);
    LabelMapLat = new QLabel(QString::fromUtf8(txt::kNoCoordinate), bar);
    LabelMapLat->setObjectName(QStringLiteral("LabelMapLat"));
    LabelMapLon = new QLabel(QString::fromUtf8(txt::kNoCoordinate), bar);
    LabelMapLon->setObjectName(QStringLiteral("LabelMapLon"));
    EditURL = new QLineEdit(bar);
    EditURL->setObjectName(QStringLiteral("EditURL"));
    SBCopyURL = panelButton(bar, "SBCopyURL", QStyle::SP_FileDialogContentsView);
    ButtonSendURL = new QPushButton(QStringLiteral("GO"), bar);
    ButtonSendURL->setObjectName(QStringLiteral("ButtonSendURL"));
    SBExportMap = panelButton(bar, "SBExportMap", QStyle::SP_DialogSaveButton);
    SBExportMap->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             SBMapZoomIn, SBMapZoomOut, SBExpandMap, SBCollapseMap, SBCloseMap, CBGPSShowFitting,
             CBGPSShowGPS, CBGPSShowParams, CBLinie, CBOdleglosci, LabelMapLat, LabelMapLon})
        barLayout->addWidget(widget);
    barLayout->addWidget(EditURL, 1);
    barLayout->addWidget(SBCopyURL);
    barLayout->addWidget(ButtonSendURL);
    barLayout->addWidget(SBExportMap);
    layout->addWidget(bar);
    // The zoom buttons stay hidden until a map has finished loading; loadFinished shows them.
    SBMapZoomIn->hide();
    SBMapZoomOut->hide();

    // The loading banner lies over the top of the map, as wide as the browser.
    auto* area = new QWidget(this);
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    // The callback receives the browser when LazyWebView makes it, so the load signals are
    // connected to that browser whenever it comes into being.
    WebBrowserMap_ = new LazyWebView(
        QStringLiteral("WebBrowserMap"),
        [this](QWebEngineView& browser) {
            connect(&browser, &QWebEngineView::loadStarted, this, &TMapPanel::loadStarted);
            connect(&browser, &QWebEngineView::loadFinished, this, &TMapPanel::loadFinished);
        },
        area);
    stack->addWidget(WebBrowserMap_, 0, 0);
    PanelMapLoading = new QLabel(area);
    PanelMapLoading->setObjectName(QStringLiteral("PanelMapLoading"));
    PanelMapLoading->setAlignment(Qt::AlignCenter);
    PanelMapLoading->setFixedHeight(28);
    PanelMapLoading->hide();
    // Same grid cell as the browser, aligned to the top, so the banner covers the map's top edge.
    stack->addWidget(PanelMapLoading, 0, 0, Qt::AlignTop);
    layout->addWidget(area, 1);

    // Single-shot: refresh and serveRequest rearm it with the scheduler's delay, so only one load
    // timer is ever pending.
    worker_ = new QTimer(this);
    worker_->setSingleShot(true);
    connect(worker_, &QTimer::timeout, this, &TMapPanel::serveRequest);
    loadingTimer_ = new QTimer(this);
    loadingTimer_->setInterval(kLoadingTickMs);
    connect(loadingTimer_, &QTimer::timeout, this, &TMapPanel::loadingTick);

    connect(SBShowMap_, &QToolButton::clicked, this, &TMapPanel::SBShowMapClick);
    connect(SBCloseMap, &QToolButton::clicked, this, &TMapPanel::SBCloseMapClick);
    connect(SBExpandMap, &QToolButton::clicked, this, &TMapPanel::expand);
    connect(SBCollapseMap, &QToolButton::clicked, this, &TMapPanel::collapse);
    connect(SBMapZoomIn, &QToolButton::clicked, this, &TMapPanel::SBMapZoomInClick);
    connect(SBMapZoomOut, &QToolButton::clicked, this, &TMapPanel::SBMapZoomOutClick);
    connect(SBCopyURL, &QToolButton::clicked, this, &TMapPanel::SBCopyURLClick);
    connect(ButtonSendURL, &QPushButton::clicked, this, &TMapPanel::ButtonSendURLClick);
    connect(SBExportMap, &QToolButton::clicked, this, &TMapPanel::SBExportMapClick);
    // Any switch change reloads the map with the new content flags in the request.
    for (QCheckBox* box : {CBGPSShowFitting, CBGPSShowGPS, CBGPSShowParams, CBLinie, CBOdleglosci})
        connect(box, &QCheckBox::toggled, this, &TMapPanel::refresh);

    // A height of 1 makes isOpen false, because setFixedHeight also sets the maximum height that
    // isOpen checks.
    setPanelHeight(1);
    hide();
    applyLanguage(sources_.language());
}

QWebEngineView* TMapPanel::WebBrowserMap() const {
    return WebBrowserMap_->view();
}

void TMapPanel::applyLanguage(int language) {
    SBShowMap_->setToolTip(txt::ShowMapHint[language]);
    CBGPSShowFitting->setText(txt::MapShowFitting[language]);
    CBGPSShowGPS->setText(txt::MapShowGps[language]);
    CBGPSShowParams->setText(txt::MapShowParams[language]);
    CBLinie->setText(txt::MapShowLines[language]);
    CBOdleglosci->setText(txt::MapShowDistances[language]);
    SBMapZoomIn->setToolTip(txt::MapZoomIn[language]);
    SBMapZoomOut->setToolTip(txt::MapZoomOut[language]);
    SBExpandMap->setToolTip(txt::MapExpand[language]);
    SBCollapseMap->setToolTip(txt::MapCollapse[language]);
    SBCloseMap->setToolTip(txt::MapClose[language]);
    SBCopyURL->setToolTip(txt::MapCopyUrl[language]);
    SBExportMap->setText(txt::MapExport[language]);
}

int TMapPanel::reportPageHeight() const {
    // Without a parent the result is 2, and open's half of it is 1, so the panel still counts as
    // closed.
    return parentWidget() ? parentWidget()->height() : 2;
}

void TMapPanel::setPanelHeight(int height) {
    // Kept at least 1, so a zero or negative height still gives a valid fixed height that reads as
    // closed.
    setFixedHeight(std::max(1, height));
}

void TMapPanel::SBShowMapClick() {
    if (isOpen())
        SBCloseMapClick();
    else
        open();
}

void TMapPanel::open() {
    show();
    // Half the report page: on a 600-pixel page the panel gets 300 pixels, and only then does
    // refresh see it open.
    setPanelHeight(reportPageHeight() / 2);
    refresh();
}

void TMapPanel::SBCloseMapClick() {
    hide();
    // The height of 1 is what makes isOpen false; hiding alone would leave refresh working.
    setPanelHeight(1);
}

void TMapPanel::expand() {
    setPanelHeight(reportPageHeight());
    refresh();
}

void TMapPanel::collapse() {
    setPanelHeight(reportPageHeight() / 2);
    refresh();
}

void TMapPanel::setZoom(int zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    // Clamping before comparing means that zooming in at 19 gives 19 again, so the method returns
    // without saving or reloading.
    if (zoom == zoom_) return;
    zoom_ = zoom;
    // Saved at once, so the constructor reads the new zoom at the next start.
    sources_.settings.SetValue(QStringLiteral("MapZoom"), QString::number(zoom_));
    refresh();
}

void TMapPanel::SBMapZoomInClick() {
    setZoom(zoom_ + 1);
}

void TMapPanel::SBMapZoomOutClick() {
    setZoom(zoom_ - 1);
}

void TMapPanel::SBCopyURLClick() {
    QApplication::clipboard()->setText(EditURL->text());
}

void TMapPanel::ButtonSendURLClick() {
    // GO only writes the shown address to the service log; it loads nothing.
    sources_.serviceLog(EditURL->text());
}

void TMapPanel::SBExportMapClick() {
    const int language = sources_.language();
    // An empty pool gives a notice and no file dialog.
    if (sources_.manager.Pool().empty()) {
        msg::information(this, txt::MapExportNothing[language]);
        return;
    }
    const QString fileName =
        chooseFileToSave(this, txt::MapExportFilter[language], 1, QStringLiteral("mapa.geojson"));
    if (fileName.isEmpty()) return;
    // An existing file is replaced only on an explicit Yes. No, the default, keeps it.
    if (QFile::exists(fileName) &&
        msg::ask(this,
                 txt::ReplaceFileBefore[language] + QFileInfo(fileName).fileName() +
                     txt::ReplaceFileAfter[language],
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The GIS data is built from the pooled welds in the current language.
    const GisWelds map = gisWelds(sources_.manager, sources_.manager.Pool(), language);
    try {
        // A FileWriteError is logged and shown in the current language. Other exceptions are not
        // caught here.
        saveWholeFile(fileName, mapFile(map.welds, fileName).toStdString(), txt::FileOpenForWriteFailed,
                      txt::FileWriteFailed);
    } catch (const FileWriteError& e) {
        EventLog::line(e.what());
        msg::error(this, e.message(language));
    }
}

void TMapPanel::poolChanged(bool openPanel) {
    // Opens the panel only when asked and it is closed. refresh runs either way, and it returns
    // early when the panel stays closed.
    if (openPanel && !isOpen()) open();
    refresh();
}

void TMapPanel::refresh() {
    // Nothing is built while the application is closing or while the panel is closed; opening
    // calls refresh again.
    if (sources_.closing() || !isOpen()) return;
    try {
        const MarkerData markers = MarkerData::fromPool(sources_.manager);
        sources_.serviceLog(markers.totalCharsText());
        scheduler_.request(markers.sent());
    } catch (const std::exception&) {
        // A failure while building the markers shows the red banner and queues nothing.
        showBanner(txt::MapLoadError[sources_.language()], QStringLiteral("background: red; color: white;"));
        return;
    }
    // When the timer is already running, its earlier due time stands, and the queued data is taken
    // when it fires.
    if (!worker_->isActive()) worker_->start(static_cast<int>(scheduler_.msUntilDue()));
}

void TMapPanel::serveRequest() {
    // take yields data only when a request is due. loadEnded is reported right after DoWork has
    // posted it.
    if (const auto markerData = scheduler_.take()) {
        DoWork(*markerData);
        scheduler_.loadEnded();
    }
    // A request that is still waiting rearms the timer with the scheduler's remaining delay.
    if (scheduler_.pending()) worker_->start(static_cast<int>(scheduler_.msUntilDue()));
}

void TMapPanel::DoWork(const QString& markerData) {
    sources_.serviceLog(QStringLiteral("TMapThread::DoWork:"));
    try {
        loadMap(markerData);
    } catch (const std::exception&) {
        showBanner(txt::MapLoadError[sources_.language()], QStringLiteral("background: red; color: white;"));
    }
}

void TMapPanel::loadMap(const QString& markerData) {
    const MapCentre centre = sources_.centre();
    showCentre(centre);
    // Without both centre coordinates and without markers there is nothing to request.
    if ((centre.latitudeMap.isEmpty() || centre.longitudeMap.isEmpty()) && markerData.isEmpty()) {
        // Nothing to draw: no map of an earlier table stays in view.
        if (WebBrowserMap_->made()) WebBrowserMap_->view()->setHtml(QString());
        EditURL->clear();
        return;
    }
    // The body carries the centre, zoom, browser size, content switches, language, user and
    // markers, as set out in mapRequest.
    const QString body = mapRequest(centre, markerData, WebBrowserMap_->size()).body();
    const QString address = weldnetAddress(sources_.settings, WeldnetPage::Map).toString() + u'?';
    WebPostData(*WebBrowserMap_->view(), QUrl(address), body);
    sources_.serviceLog(body);
    // The address field holds the service address, a question mark and the posted body as one
    // line, for the copy and GO buttons.
    EditURL->setText(address + body);
}

// Also used by the protocol wizard's preview, so both maps share this panel's zoom and switches.
MapRequest TMapPanel::mapRequest(const MapCentre& centre, const QString& markerData, QSize browser) const {
    MapRequest request;
    request.latitude = centre.latitudeMap;
    request.longitude = centre.longitudeMap;
    request.zoom = zoom_;
    request.browserWidth = browser.width();
    request.browserHeight = browser.height();
    request.content = {CBGPSShowFitting->isChecked(), CBGPSShowGPS->isChecked(), CBGPSShowParams->isChecked(),
                       CBLinie->isChecked(), CBOdleglosci->isChecked()};
    request.language = sources_.language();
    request.user = mapUser(sources_.settings);
    request.markerData = markerData;
    return request;
}

void TMapPanel::showCentre() {
    showCentre(sources_.centre());
}

void TMapPanel::showCentre(const MapCentre& centre) {
    // Coordinates are shown only when both are present; if one is missing, both labels show the
    // placeholder.
    const bool known = !centre.latitude.isEmpty() && !centre.longitude.isEmpty();
    LabelMapLat->setText(known ? centre.latitude : QString::fromUtf8(txt::kNoCoordinate));
    LabelMapLon->setText(known ? centre.longitude : QString::fromUtf8(txt::kNoCoordinate));
}

void TMapPanel::loadStarted() {
    // The count restarts on each load, and the timer ticks once a second.
    loadingTicks_ = 0;
    loadingTimer_->start();
}

void TMapPanel::loadingTick() {
    // The first tick at one second passes silently, so a load that finishes within two seconds
    // never shows the banner.
    if (++loadingTicks_ >= 2)
        showBanner(txt::MapLoading[sources_.language()], QStringLiteral("background: yellow; color: black;"));
}

void TMapPanel::loadFinished() {
    loadingTimer_->stop();
    // Hides the banner whatever it shows, including a red error banner from an earlier failure.
    PanelMapLoading->hide();
    SBMapZoomIn->show();
    SBMapZoomOut->show();
}

void TMapPanel::showBanner(const QString& text, const QString& style) {
    PanelMapLoading->setText(text);
    // The style text is wrapped in a QLabel selector, for example "QLabel { background: yellow;
    // color: black; }".
    PanelMapLoading->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style));
    PanelMapLoading->show();
    // Raised so the banner stays above the browser in their shared grid cell.
    PanelMapLoading->raise();
}

void TMapPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizing asks for a new map at the new browser size; the scheduler spaces out the loads of a
    // drag.
    refresh();
}

} // namespace fdx
