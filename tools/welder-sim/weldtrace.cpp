/*
 * Simulates a weld's measurements as 32 samples each of output voltage, current, supply voltage
 * and supply frequency spread over the set weld time. It also derives summary values from the
 * current-carrying samples and packs the series into the stored sample block with a CRC. traceWeld
 * must fill a WeldTrace before meanVoltage, minCurrent, maxCurrent or block are used.
 */
#include "weldtrace.h"

#include "core/common/crc16.h"

#include <algorithm>
#include <cmath>

namespace fdx::sim {
namespace {
std::uint16_t sampleValue(double value) {
    // Rounds to the nearest whole number and clamps to the 16-bit range, so negative values store
    // as 0.
    return static_cast<std::uint16_t>(std::clamp(std::lround(value), 0L, 65535L));
}

bool flowing(const WeldTrace& trace, std::size_t k) {
    return trace.current[k] > 0;
}
} // namespace

double WeldTrace::meanVoltage() const {
    double sum = 0;
    int count = 0;
    for (std::size_t k = 0; k < kSamplesPerSeries; ++k) {
        // Samples without current (after the weld ended or with no fitting) are left out of the
        // average. If none carry current, the mean is 0.
        if (!flowing(*this, k)) continue;
        sum += voltage[k];
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

double WeldTrace::maxCurrent() const {
    return *std::max_element(current.begin(), current.end());
}

double WeldTrace::minCurrent() const {
    double least = 0;
    for (std::size_t k = 0; k < kSamplesPerSeries; ++k)
        if (flowing(*this, k) && (least == 0 || current[k] < least)) least = current[k];
    return least;
}

SampleBlock WeldTrace::block() const {
    SampleBlock block{};
    const std::array<const std::array<double, kSamplesPerSeries>*, 4> series = {&voltage, &current, &supply,
                                                                                &frequency};
    // Voltage and current are stored in tenths and supply and frequency in whole units. For
    // example, 39.5 V becomes 395 and is written as bytes 0x8B then 0x01.
    const std::array<double, 4> scale = {10, 10, 1, 1};
    for (std::size_t j = 0; j < series.size(); ++j) {
        for (std::size_t k = 0; k < kSamplesPerSeries; ++k) {
            const std::uint16_t value = sampleValue((*series[j])[k] * scale[j]);
            // Series j starts at byte 64 * j (32 samples times 2 bytes), low byte first.
            block[64 * j + 2 * k] = static_cast<std::uint8_t>(value & 0xFF);
            block[64 * j + 2 * k + 1] = static_cast<std::uint8_t>(value >> 8);
        }
    }
    // The CRC covers the 256 sample bytes and is stored low byte first in the last two.
    const std::uint16_t crc = crc16Modbus(std::span<const std::uint8_t>(block.data(), 256));
    block[256] = static_cast<std::uint8_t>(crc & 0xFF);
    block[257] = static_cast<std::uint8_t>(crc >> 8);
    return block;
}

WeldTrace traceWeld(const WeldRun& run, RandomSource& random) {
    WeldTrace trace;
    // Samples are spread evenly over the set time, so a weld stopped early leaves its later
    // samples off.
    const double step = run.setSeconds / static_cast<double>(kSamplesPerSeries);
    // The heating wire's resistance climbs by about a quarter as it warms up.
    const double warming = random.real(0.18, 0.30);
    const double heatUp = std::max(run.setSeconds / 3.0, 1.0);
    for (std::size_t k = 0; k < kSamplesPerSeries; ++k) {
        const double t = step * static_cast<double>(k);
        // With no fitting resistance or past the elapsed time, only supply and frequency are
        // filled in.
        const bool on = run.coldResistance > 0 && t < run.doneSeconds;
        trace.frequency[k] = run.supplyFrequency + random.real(-0.15, 0.15);
        if (!on) {
            trace.supply[k] = run.supplyVoltage + random.real(-1.0, 1.0);
            continue;
        }
        // The welder ramps its output up over the first second.
        const double ramp = k == 0 ? random.real(0.80, 0.92) : 1.0;
        trace.voltage[k] = run.voltage * ramp + random.real(-0.15, 0.15);
        // Resistance rises toward cold × (1 + warming). At t = heatUp it has covered 1 − e^−1 ≈
        // 63%, so with warming 0.25 it is about 1.16 times the cold value.
        const double resistance = run.coldResistance * (1.0 + warming * (1.0 - std::exp(-t / heatUp)));
        trace.current[k] = trace.voltage[k] / resistance;
        // The supply sags by supplySag only while current is drawn.
        trace.supply[k] = run.supplyVoltage - run.supplySag + random.real(-1.5, 1.5);
    }
    return trace;
}

} // namespace fdx::sim
