#pragma once
#include "core/print/protocolmap.h"
#include "core/print/wizardswitches.h"
#include "ui/common/languageaware.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace fdx {

class TSettings;
class WizardMapView;

// The map attachment the wizard made: its orientation and the map's picture (JPEG bytes).
struct ProtocolMapPicture {
    MapOrientation orientation = MapOrientation::Horizontal;
    QByteArray jpeg;
};

// The pooled welds the protocol would hold: of the selected rows, or of the whole table.
using ProtocolMapWelds = std::function<std::vector<int>(bool selectedOnly)>;

// The protocol wizard: which welds go into the protocol (all, or the selected ones only) and
// whether the map page is added. Each switch is a button with its picture (in colour when on, in
// grey when off) and a label (black when on, grey when off); a click on either toggles it. The
// map page is unavailable, with the note why, while none of the protocol's welds is on the map
// (or the program has no map view). With the map page on, step 2 shows the map of those welds in
// the shape of the attachment page's picture, in the orientation chosen there; "Generuj" then
// draws it into "MapImage.jpg" in the working folder. The window keeps its switches between runs;
// "Generuj" ends it with the request to generate, any other way out (Anuluj, Escape, closing)
// cancels.
class TFormReportWizard final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFormReportWizard(QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // The map view of step 2; the wizard owns it from then on.
    void setMapView(WizardMapView* view);

    // Restores the size and position the window had when it was made, shows step 1 and runs it
    // modally; true when "Generuj" ended it. A missing MapOrientation setting is created as "0".
    bool run(TSettings& settings, ProtocolMapWelds mapWelds = {});
    bool printSelected() const { return switches_.printSelected() == SwitchState::On; }
    // The map attachment of the last run that ended with "Generuj" and the map page on.
    const std::optional<ProtocolMapPicture>& mapPicture() const { return mapPicture_; }
    bool onMapStep() const;
    const WizardSwitches& switches() const { return switches_; }

    enum class Switch { All = 0, Selected = 1, Map = 2 };
    QToolButton* switchButton(Switch which) const { return buttons_[index(which)]; }
    QLabel* switchLabel(Switch which) const { return labels_[index(which)]; }
    // The switch's picture in colour.
    const QImage& picture(Switch which) const { return pictures_[index(which)]; }
    QLabel* noGpsNote() const { return LNoGps; }
    QPushButton* generateButton() const { return BGeneruj; }
    QPushButton* cancelButton() const { return BAnuluj; }
    QPushButton* verticalButton() const { return BPionowa; }
    QPushButton* horizontalButton() const { return BPozioma; }
    QPushButton* contentsButton() const { return BZawartosc; }
    WizardMapView* mapView() const { return mapView_; }

    void SBPrintAllClick();
    void SBPrintSelectedClick();
    void SBPrintMapClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::size_t index(Switch which) { return static_cast<std::size_t>(which); }
    void FormShow(TSettings& settings);
    // The map page is available while the protocol holds a weld that is on the map.
    void checkMapAvailable();
    // Shows every switch and the step's button as the switches stand.
    void evaluate();
    void showSwitch(Switch which, SwitchState state);
    void BGenerujClick();
    // Step 2 in the stored orientation: the window's size and the map's, then the map of the welds.
    void showMapStep();
    void orientationClick(MapOrientation orientation);
    void contentsClick();
    // The map into "MapImage.jpg" and the attachment; false (and told) when it cannot be drawn.
    bool MakePreview();

    int language_ = 0;
    TSettings* settings_ = nullptr;
    ProtocolMapWelds mapWelds_;
    std::optional<ProtocolMapPicture> mapPicture_;
    WizardSwitches switches_;
    QRect savedGeometry_;
    std::array<QImage, 3> pictures_;
    std::array<QToolButton*, 3> buttons_{};
    std::array<QLabel*, 3> labels_{};
    QStackedWidget* steps_;
    QLabel* LTitle;
    QLabel* LNoGps;
    QLabel* LMapTitle;
    QWidget* mapArea_;
    WizardMapView* mapView_ = nullptr;
    QPushButton* BPionowa;
    QPushButton* BPozioma;
    QPushButton* BZawartosc;
    QPushButton* BGeneruj;
    QPushButton* BAnuluj;
};

} // namespace fdx
