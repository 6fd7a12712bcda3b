#pragma once
#include "core/service/diagnosticvalues.h"
#include "ui/service/servicepage.h"

#include <array>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace fdx {

// The "DAC" page: the DAC value from its track bar (sent as it moves and after "+"/"-"), its
// routings to the operational amplifiers, the channel captions the two channel lists point at,
// and the MCP3425 converter's controls with the ICL7109 scan delay.
class TDacPage final : public TServicePage {
    Q_OBJECT
  public:
    // quantum: the ARM quantum's text (the ADC page's EKwantARM), volts per DAC step.
    TDacPage(ServiceCommandRunner& runner, std::function<QString()> quantum, QWidget* parent = nullptr);
    DacReading reading() const;

  private:
    QWidget* buildDac();
    QWidget* buildRouting(int routing, const ScreenText& text);
    QWidget* buildMcp();
    void dacMoved();
    void paintChannel(int index);
    void setGain();
    void setScans();

    std::function<QString()> quantum_;
    QSlider* TrackBarDAC = nullptr;
    QLabel* Label83 = nullptr;
    QLabel* Label91 = nullptr;
    QComboBox* CBDACChannelADC = nullptr;
    QComboBox* ComboBox1 = nullptr;
    std::array<QLabel*, 8> channelCaptions_{};
    QComboBox* CBMcpGain = nullptr;
    QComboBox* CBMcpScans = nullptr;
    QLineEdit* EMuxInhDelay = nullptr;
};

} // namespace fdx
