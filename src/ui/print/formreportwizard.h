#pragma once
#include "core/print/wizardswitches.h"
#include "ui/common/languageaware.h"

#include <QDialog>
#include <QImage>
#include <array>

class QLabel;
class QPushButton;
class QToolButton;

namespace fdx {

class TSettings;

// The protocol wizard: which welds go into the protocol (all, or the selected ones only) and
// whether the map page is added. Each switch is a button with its picture (in colour when on, in
// grey when off) and a label (black when on, grey when off); a click on either toggles it. The
// map page needs the program's map view, which does not exist yet: its switch stays unavailable,
// with the note why. The window keeps its switches between runs; "Generuj" ends it with the request
// to generate, any other way out (Anuluj, Escape, closing) cancels.
class TFormReportWizard final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFormReportWizard(QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // Restores the size and position the window had when it was made, shows step 1 and runs it
    // modally; true when "Generuj" ended it. A missing MapOrientation setting is created as "0".
    bool run(TSettings& settings);
    bool printSelected() const { return switches_.printSelected() == SwitchState::On; }
    const WizardSwitches& switches() const { return switches_; }

    enum class Switch { All = 0, Selected = 1, Map = 2 };
    QToolButton* switchButton(Switch which) const { return buttons_[index(which)]; }
    QLabel* switchLabel(Switch which) const { return labels_[index(which)]; }
    // The switch's picture in colour.
    const QImage& picture(Switch which) const { return pictures_[index(which)]; }
    QLabel* noGpsNote() const { return LNoGps; }
    QPushButton* generateButton() const { return BGeneruj; }
    QPushButton* cancelButton() const { return BAnuluj; }

    void SBPrintAllClick();
    void SBPrintSelectedClick();
    void SBPrintMapClick();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::size_t index(Switch which) { return static_cast<std::size_t>(which); }
    void FormShow(TSettings& settings);
    // Shows every switch and the step's button as the switches stand.
    void evaluate();
    void showSwitch(Switch which, SwitchState state);

    int language_ = 0;
    WizardSwitches switches_;
    QRect savedGeometry_;
    std::array<QImage, 3> pictures_;
    std::array<QToolButton*, 3> buttons_{};
    std::array<QLabel*, 3> labels_{};
    QLabel* LTitle;
    QLabel* LNoGps;
    QPushButton* BGeneruj;
    QPushButton* BAnuluj;
};

} // namespace fdx
