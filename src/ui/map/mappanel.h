#pragma once
#include "core/online/maploadscheduler.h"
#include "core/online/maprequest.h"
#include "ui/common/languageaware.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QWebEngineView;

namespace fdx {

class LazyWebView;
class TGridManager;
class TSettings;

// What the map panel reads from the rest of the main window.
struct MapPanelSources {
    TGridManager& manager;
    TSettings& settings;
    std::function<MapCentre()> centre; // the weld of the GPS panel
    std::function<int()> language;
    std::function<bool()> closing;
    std::function<void(const QString&)> serviceLog;
};

// The map panel under the weld table: the service's map page drawn for the welds marked for the
// map, centred on the weld shown in the GPS panel, with zoom, content switches, the loading banner
// and the address of the last map request. Refreshes are rate-limited: a load starts only 1501 ms
// after the previous one, and a burst of refreshes collapses into one load with the latest data.
// The panel counts as closed while its height is 1 pixel.
class TMapPanel final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    explicit TMapPanel(MapPanelSources sources, QWidget* parent = nullptr);

    // The main window's tool button that opens and closes the panel.
    QToolButton* SBShowMap() const { return SBShowMap_; }
    // The map's browser, made now if the panel was never opened.
    QWebEngineView* WebBrowserMap() const;

    bool isOpen() const { return maximumHeight() > 1; }
    int zoom() const { return zoom_; }

    void SBShowMapClick();
    void open();
    void SBCloseMapClick();
    void expand();
    void collapse();
    void SBMapZoomInClick();
    void SBMapZoomOutClick();
    void SBCopyURLClick();
    void ButtonSendURLClick();
    // "Eksportuj mapę...": the pooled welds as a GeoJSON or KML file for GIS programs.
    void SBExportMapClick();
    // Hands the marker data of the pool to the map worker when the panel is open.
    void refresh();
    // The request for a map of that size and centre with the panel's zoom and content switches.
    MapRequest mapRequest(const MapCentre& centre, const QString& markerData, QSize browser) const;
    // After a table command changed the pool: opens the panel when asked, then refreshes.
    void poolChanged(bool openPanel);
    // The coordinate labels show the weld of the GPS panel.
    void showCentre();
    void applyLanguage(int language) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void serveRequest();
    void DoWork(const QString& markerData);
    void loadMap(const QString& markerData);
    void setPanelHeight(int height);
    void setZoom(int zoom);
    void loadStarted();
    void loadFinished();
    void loadingTick();
    void showBanner(const QString& text, const QString& style);
    void showCentre(const MapCentre& centre);
    int reportPageHeight() const;

    MapPanelSources sources_;
    QElapsedTimer tick_;
    MapLoadScheduler scheduler_;
    QTimer* worker_;
    QTimer* loadingTimer_;
    int loadingTicks_ = 0;
    int zoom_ = 0;

    QToolButton* SBShowMap_;
    QToolButton* SBMapZoomIn;
    QToolButton* SBMapZoomOut;
    QToolButton* SBExpandMap;
    QToolButton* SBCollapseMap;
    QToolButton* SBCloseMap;
    QCheckBox* CBGPSShowFitting;
    QCheckBox* CBGPSShowGPS;
    QCheckBox* CBGPSShowParams;
    QCheckBox* CBLinie;
    QCheckBox* CBOdleglosci;
    QLabel* LabelMapLat;
    QLabel* LabelMapLon;
    QLineEdit* EditURL;
    QToolButton* SBCopyURL;
    QPushButton* ButtonSendURL;
    QToolButton* SBExportMap;
    LazyWebView* WebBrowserMap_;
    QLabel* PanelMapLoading;
};

} // namespace fdx
