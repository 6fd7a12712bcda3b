#pragma once
#include <QString>
#include <array>
#include <optional>
#include <string>

namespace fdx {

inline constexpr int kChannelCount = 8;

// The multipliers the channels start with (volts per step): 0, and 0.01 for channel 8.
inline constexpr std::array<const char*, kChannelCount> kDefaultMultipliers = {"0", "0", "0", "0",
                                                                               "0", "0", "0", "0.01"};
// The ARM controller's volts per ADC step, as its edit starts.
inline constexpr const char* kDefaultArmQuantum = "0,000610501";

// A decimal number typed with "," or "." before the fraction; nothing for anything else.
std::optional<double> parseDecimal(const QString& text);

// A meter button's multiplier: the value a meter shows on the channel's input over the channel's
// raw value, so that the channel reads in volts or amperes afterwards. 0 when either text does not
// convert or the raw value is 0.
double meterMultiplier(const QString& measured, const QString& raw);
// The meter buttons: the channel whose multiplier each sets, from which meter edit, to how many
// decimals (channel 1 from a voltmeter, channels 2 and 5 from an ammeter).
struct MeterButton {
    int channel; // 1 to 8
    const char* meterEdit;
    int decimals;
};
inline constexpr std::array<MeterButton, 3> kMeterButtons = {
    MeterButton{1, "EU1", 2}, MeterButton{2, "EI1", 3}, MeterButton{5, "EI4", 2}};

// One channel of a channel read ("I").
struct ChannelValue {
    std::string raw;             // the five characters the welder sent
    std::optional<int> gauge;    // raw as an integer
    std::optional<double> volts; // raw × multiplier
};

// The channel read's line: channel k (1 to 8) is the five characters from the line's character
// 4 + 10 × (k − 1), counted from 1; a channel not ticked is left out (nothing).
std::array<std::optional<ChannelValue>, kChannelCount>
parseChannelLine(const std::string& line, const std::array<bool, kChannelCount>& ticked,
                 const std::array<std::optional<double>, kChannelCount>& multipliers);

// Minimum, maximum and difference of one channel's raw values and voltages over the reads since
// the last clear. A minimum of zero counts as unset (the next value takes its place).
class ChannelStatistics {
  public:
    struct Range {
        double min = 0;
        double max = 0;
        double difference() const { return max - min; }
    };
    void add(const ChannelValue& value);
    void clear() { *this = ChannelStatistics(); }
    const Range& raw() const { return raw_; }
    // Nothing once a read's voltage did not convert ("?").
    std::optional<Range> volts() const { return voltsValid_ ? std::optional<Range>(volts_) : std::nullopt; }

  private:
    static void extend(Range& range, double value);
    Range raw_;
    Range volts_;
    bool voltsValid_ = true;
};

// The values the ADC page derives from a read and the DAC: raw of channel 2 per DAC step, the two
// temperatures (voltage of channel 5, and of channel 4, times 2 less the DAC voltage, times 100)
// and the chosen channel's raw per DAC step; nothing where a value does not convert (or the DAC
// stands at 0).
struct DerivedValues {
    std::optional<double> channel2PerStep;
    std::optional<double> temperatureIn;
    std::optional<double> temperatureOut;
    std::optional<double> chosenPerStep;
};
// Where the DAC stands, for the values derived from it.
struct DacReading {
    int position = 0;
    std::optional<double> volts; // nothing when the ARM quantum does not convert
    int chosenChannel = 1;       // 1 to 8: the channel the DAC page's channel list points at
};
DerivedValues deriveValues(const std::array<std::optional<ChannelValue>, kChannelCount>& channels,
                           int dacPosition, std::optional<double> dacVolts, int chosenChannel);

// The triac's firing delay shown for a firing position, in ms.
inline double firingDelayMs(int position) {
    return position * 1000.0 / 57600.0;
}
// The per-mille track bar runs the other way: the value sent for a position.
inline int perMilleValue(int position, int minimum, int maximum) {
    return maximum + minimum - position;
}
// The ranges of the two controllers' presets.
struct TriacRange {
    int firingMin, firingMax, firingPosition;
    int perMilleMin, perMilleMax;
};
inline constexpr TriacRange kArmTriacRange{1000, 20000, 20000, 50, 1000};
inline constexpr TriacRange kAvrTriacRange{120, 760, 760, 0, 830};
// The repeat of the remote weld start: the welding time and 12 s more.
inline int remoteStartRepeatMs(int weldSeconds) {
    return weldSeconds * 1000 + 12000;
}

// The ADC timing lists, as an AVR-era welder names the items; an ARM welder's list is "1" to "15".
inline constexpr std::array<const char*, 8> kAdcSamplingTimes = {
    "ADC_SAMPLETIME_2CYCLES_5  ", "ADC_SAMPLETIME_6CYCLES_5  ", "ADC_SAMPLETIME_12CYCLES_5 ",
    "ADC_SAMPLETIME_24CYCLES_5 ", "ADC_SAMPLETIME_47CYCLES_5 ", "ADC_SAMPLETIME_92CYCLES_5 ",
    "ADC_SAMPLETIME_247CYCLES_5", "ADC_SAMPLETIME_640CYCLES_5"};
inline constexpr std::array<const char*, 15> kAdcPrescalers = {
    "ADC_CLOCK_SYNC_PCLK_DIV1", "ADC_CLOCK_SYNC_PCLK_DIV2", "ADC_CLOCK_SYNC_PCLK_DIV4",
    "ADC_CLOCK_ASYNC_DIV1    ", "ADC_CLOCK_ASYNC_DIV2    ", "ADC_CLOCK_ASYNC_DIV4    ",
    "ADC_CLOCK_ASYNC_DIV6    ", "ADC_CLOCK_ASYNC_DIV8    ", "ADC_CLOCK_ASYNC_DIV10   ",
    "ADC_CLOCK_ASYNC_DIV12   ", "ADC_CLOCK_ASYNC_DIV16   ", "ADC_CLOCK_ASYNC_DIV32   ",
    "ADC_CLOCK_ASYNC_DIV64   ", "ADC_CLOCK_ASYNC_DIV128  ", "ADC_CLOCK_ASYNC_DIV256  "};

} // namespace fdx
