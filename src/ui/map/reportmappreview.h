#pragma once
#include "ui/common/wizardmapview.h"

class QWebEngineView;

namespace fdx {

class LazyWebView;
class TGridManager;
class TMapPanel;
class TSettings;

// The protocol wizard's map: the service's map page of the protocol's welds in a browser of its
// own, with the map panel's zoom and content switches, centred on the most recently marked of
// those welds. It is loaded only by the wizard, so a late refresh of the panel's map never puts
// other welds on the protocol's map.
class TReportMapPreview final : public WizardMapView {
    Q_OBJECT
  public:
    TReportMapPreview(const TMapPanel& panel, const TGridManager& manager, const TSettings& settings);

    void showWelds(const std::vector<int>& records) override;
    QImage picture() override;
    QWebEngineView* browser() const;

  private:
    const TMapPanel& panel_;
    const TGridManager& manager_;
    const TSettings& settings_;
    LazyWebView* WBReportMapPreview;
};

} // namespace fdx
