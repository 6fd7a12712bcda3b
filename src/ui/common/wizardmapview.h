#pragma once
#include <QImage>
#include <QWidget>
#include <vector>

namespace fdx {

// The protocol wizard's map: a browser that shows the service's map of the given welds, and the
// picture of what it shows for the protocol's attachment page. The program's map view provides
// it; the wizard places it on its second step and owns it from then on.
class WizardMapView : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    // Loads the map of the records (record indexes, in pool order) at the view's present size.
    virtual void showWelds(const std::vector<int>& records) = 0;
    // The map as it is drawn now; a null image when the browser cannot draw it.
    virtual QImage picture() = 0;
};

} // namespace fdx
