#pragma once
#include "core/service/gpssimulator.h"
#include "ui/service/servicepage.h"

#include <QTimer>
#include <array>

class QButtonGroup;
class QComboBox;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTextEdit;

namespace fdx {

class TSettings;

// The "GPS" page: the GPS simulator with its parameter fields ("Ustawienia lokalizacji"), its
// five sentence sets ("Pakiety"), and its own port. The simulator keeps running while the panel
// is closed; the chosen set's pane is green while it runs and the page is shown.
//
// "Konfiguracja domowa" and "Konfiguracja firmowa" each remember the port last opened with them
// (settings GpsSimPortHome and GpsSimPortWork; by default /dev/ttyUSB0 and /dev/ttyUSB1) and which
// of them was chosen (GpsSimConfiguration, 0 home, 1 work).
class TGpsPage final : public TServicePage {
    Q_OBJECT
  public:
    TGpsPage(ServiceCommandRunner& runner, TerminalLog& terminal, TSettings& settings, QWidget* parent);
    void applyLanguage(int language) override;

    // When the panel is shown: the port list as the system has it now, and the chosen
    // configuration's port.
    void applyPortDefaults();
    // "GPS port open" / "GPS port close".
    void BOpenComPortClick();
    void BCloseComPortClick();
    // One second of the simulator (TimerGPSSimulator).
    void TimerGPSSimulatorTimer();

    TGPSSim& simulator() { return sim_; }
    const QTimer& timer() const { return TimerGPSSimulator; }
    QTextEdit* pane(int tag) const { return panes_.at(static_cast<std::size_t>(tag)); }

  Q_SIGNALS:
    // "Auto Clear Screen": the terminal is cleared before a burst.
    void clearTerminal();

  private:
    QWidget* buildParameters();
    QWidget* buildPackets();
    QWidget* buildPort();
    void chooseConfiguration(int configuration);
    void showPane(int tag);
    void paint(QTextEdit* pane, bool green);

    TGPSSim sim_;
    TSettings& settings_;
    QTimer TimerGPSSimulator;
    QTabWidget* GpsTabs = nullptr;
    QComboBox* CBComPort = nullptr;
    QRadioButton* RadioButtonKonfDom = nullptr;
    QRadioButton* RadioButtonKonfPraca = nullptr;
    QButtonGroup* packetNames_ = nullptr;
    QScrollArea* ScrollBoxPacketContent = nullptr;
    QLineEdit* utcTime_ = nullptr;
    std::array<QRadioButton*, kGpsSetCount> names_{};
    std::array<QLabel*, kGpsSetCount> paneTitles_{};
    std::array<QTextEdit*, kGpsSetCount> panes_{};
};

} // namespace fdx
