/*
 * Turns the ADC page's raw text into numbers. Decimal text from the edits becomes multipliers, and
 * parseChannelLine cuts a channel-read line into one ChannelValue per ticked channel. Each
 * channel's value is a raw integer and, where a multiplier exists, a voltage. ChannelStatistics
 * gathers the running minimum and maximum of those values. deriveValues combines one read with the
 * DAC's position and voltage into per-step ratios and temperatures.
 */
#include "core/service/diagnosticvalues.h"

#include <algorithm>
#include <cmath>

namespace fdx {

std::optional<double> parseDecimal(const QString& text) {
    QString plain = text.trimmed();
    // Either separator is accepted because the comma is rewritten first, so the default ARM
    // quantum "0,000610501" parses to 0.000610501. Surrounding blanks are trimmed, and an infinite
    // or NaN result counts as no number.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

double meterMultiplier(const QString& measured, const QString& raw) {
    const std::optional<double> value = parseDecimal(measured);
    const std::optional<double> steps = parseDecimal(raw);
    // A zero raw value would divide by zero, so it gives 0, the same as unconvertible text. For
    // example, "3.30" over "1650" gives 0.002.
    if (!value || !steps || *steps == 0) return 0;
    return *value / *steps;
}

std::array<std::optional<ChannelValue>, kChannelCount>
parseChannelLine(const std::string& line, const std::array<bool, kChannelCount>& ticked,
                 const std::array<std::optional<double>, kChannelCount>& multipliers) {
    constexpr std::size_t kFirst = 3;
    constexpr std::size_t kStep = 10;
    constexpr std::size_t kWidth = 5;
    std::array<std::optional<ChannelValue>, kChannelCount> channels;
    for (std::size_t k = 0; k < kChannelCount; ++k) {
        if (!ticked[k]) continue;
        ChannelValue value;
        // Channel k (0-based) starts at 3 + 10·k, so channel 1 starts at index 3 and channel 8 at
        // index 73. A line needs at least 78 characters for channel 8 to be complete.
        const std::size_t at = kFirst + kStep * k;
        // Past the line's end, raw stays empty. A field cut short by the line's end is shorter
        // than five characters, so the width check below rejects it and gauge stays empty.
        if (at < line.size()) value.raw = line.substr(at, kWidth);
        // The field needs all five characters, each a digit, blank or minus, and it must still
        // convert after trimming. "  -12" gives -12, while "12 34" passes the character check but
        // fails toInt.
        const bool digits =
            value.raw.size() == kWidth && std::all_of(value.raw.begin(), value.raw.end(), [](char c) {
                return (c >= '0' && c <= '9') || c == ' ' || c == '-';
            });
        bool ok = false;
        const int number = QString::fromLatin1(value.raw).trimmed().toInt(&ok);
        if (digits && ok) {
            value.gauge = number;
            // Without a multiplier only gauge is set, and a later ChannelStatistics::add then
            // marks the voltage range invalid.
            if (multipliers[k]) value.volts = number * *multipliers[k];
        }
        channels[k] = value;
    }
    return channels;
}

void ChannelStatistics::extend(Range& range, double value) {
    // A minimum of 0 is replaced by the next value. Adding 5, 0 and 3 gives min 5, then 0, then 3.
    // Max starts at 0 and only grows.
    if (range.min == 0 || value < range.min) range.min = value;
    range.max = std::max(range.max, value);
}

void ChannelStatistics::add(const ChannelValue& value) {
    if (value.gauge) extend(raw_, *value.gauge);
    // A read without a voltage invalidates the voltage range until clear(), but the raw range
    // keeps growing.
    if (value.volts)
        extend(volts_, *value.volts);
    else
        voltsValid_ = false;
}

DerivedValues deriveValues(const std::array<std::optional<ChannelValue>, kChannelCount>& channels,
                           int dacPosition, std::optional<double> dacVolts, int chosenChannel) {
    // Channel numbers are 1-based here. Out-of-range numbers, unticked channels and unconverted
    // raws give nothing, so a bad chosenChannel yields an empty chosenPerStep.
    const auto raw = [&](int channel) -> std::optional<double> {
        if (channel < 1 || channel > kChannelCount) return std::nullopt;
        const auto& value = channels[static_cast<std::size_t>(channel - 1)];
        if (!value || !value->gauge) return std::nullopt;
        return *value->gauge;
    };
    const auto volts = [&](int channel) -> std::optional<double> {
        const auto& value = channels[static_cast<std::size_t>(channel - 1)];
        return value ? value->volts : std::nullopt;
    };
    const auto perStep = [&](std::optional<double> value) -> std::optional<double> {
        if (!value || dacPosition == 0) return std::nullopt;
        return *value / dacPosition;
    };
    const auto temperature = [&](std::optional<double> channelVolts) -> std::optional<double> {
        if (!channelVolts || !dacVolts) return std::nullopt;
        // For channel volts 1.5 and DAC volts 2.0, the result is (3.0 − 2.0) · 100 = 100.
        return (*channelVolts * 2 - *dacVolts) * 100;
    };
    // The volts lambda does no range check and is only called with the fixed channels 5 and 4.
    // perStep turns raw 500 at DAC position 250 into 2.
    return {.channel2PerStep = perStep(raw(2)),
            .temperatureIn = temperature(volts(5)),
            .temperatureOut = temperature(volts(4)),
            .chosenPerStep = perStep(raw(chosenChannel))};
}

} // namespace fdx
