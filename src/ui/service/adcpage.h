#pragma once
#include "core/app/screentext.h"
#include "core/service/diagnosticsexchange.h"
#include "core/service/diagnosticvalues.h"
#include "ui/common/languageaware.h"

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace fdx {

// The "ADC" page: the eight measuring channels read ("Pobierz", and again every 300 ms while
// "Auto" is ticked), each with its raw value, gauge, multiplier, voltage and statistics; the
// channel switches written and read; the ARM prescaler captions; the ADC timing lists.
class TAdcPage final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TAdcPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // One channel read ("Pobierz").
    void readChannels();
    // The panel's clock timer: the read again while "Auto" is ticked and the last read succeeded.
    void clockTick();
    bool autoReadAllowed() const { return autoRead_; }
    // An ARM welder's timing lists name their items "1" to "15".
    void setArm(bool arm);
    QCheckBox* autoBox() const { return CBAuto1; }
    // The ARM quantum's text (volts per step), which the DAC page uses too.
    QString armQuantum() const;
    // Where the DAC stands, for the derived values shown after each read.
    void setDacReading(std::function<DacReading()> reading) { dacReading_ = std::move(reading); }

    struct Channel {
        QLabel* caption;
        QCheckBox* on;
        QLabel* raw;
        QProgressBar* gauge;
        QLineEdit* multiplier;
        QLabel* volts;
        std::array<QLabel*, 6> statistics; // min, max, difference; then the same in volts
        ChannelStatistics values;
    };
    const Channel& channel(int k) const { return channels_.at(static_cast<std::size_t>(k)); }

  private:
    void show(const std::array<std::optional<ChannelValue>, kChannelCount>& values);
    void showStatistics(Channel& channel);
    void showDerived(const std::array<std::optional<ChannelValue>, kChannelCount>& values);
    void clearStatistics();
    void programSwitches();
    void readSwitches();
    void armPrescaler();
    void runCommand(const std::function<CommandResult()>& command);

    DiagnosticsExchange diagnostics_;
    int language_ = 0;
    bool autoRead_ = false;
    std::vector<Channel> channels_;
    QCheckBox* CBAuto1 = nullptr;
    QLineEdit* EKwantARM = nullptr;
    QLabel* LQuantum = nullptr;
    QLabel* LSampling = nullptr;
    QLabel* LMeter = nullptr;
    QLabel* LPrescaler = nullptr;
    QComboBox* CB_ADCSamplingTime = nullptr;
    QComboBox* CB_ADCPrescaler = nullptr;
    std::function<DacReading()> dacReading_;
    QLabel* Label80 = nullptr;
    QLabel* LTemp = nullptr;
    QLabel* LTempOut = nullptr;
    QLabel* Label114 = nullptr;
    std::vector<QLabel*> derivedCaptions_;
    std::vector<QLabel*> headings_;
    std::vector<std::pair<QPushButton*, const ScreenText*>> captioned_;
};

} // namespace fdx
