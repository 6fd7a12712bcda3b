#pragma once
#include "core/service/diagnosticvalues.h"
#include "core/service/serviceterminal.h"
#include "ui/service/servicepage.h"

#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace fdx {

// The "Triak" page: the triac's firing value, drive per mille and pulse generator, each from its
// track bar (sent at once with "Auto", by "Wyślij", and after each "+"/"-" step), the two
// controllers' range presets, the relays, the automatic triac run and the twin-triac board.
class TTriacPage final : public TServicePage {
    Q_OBJECT
  public:
    explicit TTriacPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    // "Set Triac Max"/"Min" move the firing bar to the connected controller's ends.
    void setArm(bool arm) { arm_ = arm; }
    void applyLanguage(int language) override;

    void applyPreset(const TriacRange& range); // "Ustaw domyślny zakres" / "PWM Ustaw domyślny zakres"
    void sendFiring(bool purge = true);        // "Wyślij" of the firing value
    void sendPerMille();                       // "Wyślij" of the drive per mille
    void sendGenerator();                      // "Wyślij" of the generator
    void triacRelayOn();                       // "Włącz przekaźnik triaka"
    void toggleAutoTriac();                    // "Start auto triak" / "Stop auto triak"
    void TimerTriakTimer();
    bool autoTriacRunning() const { return TimerTriak.isActive(); }
    const QTimer& autoTriacTimer() const { return TimerTriak; }

  Q_SIGNALS:
    void clearTerminal();
    // The automatic triac run's end: the terminal's text to the clipboard.
    void copyTerminal();
    void terminalLine(TerminalKind kind, const QString& text);

  private:
    QWidget* buildFiring();
    QWidget* buildPerMille();
    QWidget* buildGenerator();
    QWidget* buildRelays();
    QWidget* buildDoubleTriacBoard();
    // The labels of the three values, nothing sent.
    void showValues();
    void firingMoved();
    void perMilleMoved();
    void setFiringRange();
    void step(QSlider* slider, int by, const std::function<void()>& send);
    int perMille() const;

    bool arm_ = true;
    bool perCentReady_ = false;
    QSlider* TrackBar1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label21 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QGroupBox* PanelTriacPercent = nullptr;
    QSlider* TBTriacPercent = nullptr;
    QLabel* LTriacPercentVal = nullptr;
    QLabel* LTriacPercentMax = nullptr;
    QLabel* LTriacPercentMin = nullptr;
    QCheckBox* CBConsoleOutput = nullptr;
    QCheckBox* CBTriacPercentAuto = nullptr;
    QSlider* TBGenFreq = nullptr;
    QLabel* LGenFreq = nullptr;
    QCheckBox* CBGenAuto = nullptr;
    QCheckBox* CBTrcRlyOn = nullptr;
    QPushButton* BAutoTriak = nullptr;
    QTimer TimerTriak;
};

} // namespace fdx
