#pragma once
#include "randomsource.h"
#include "weldrow.h"

#include <array>
#include <cstdint>

namespace fdx::sim {

// The electrical course of one weld, from which both the sample series and the row's
// measured figures come, so the two always agree.
struct WeldRun {
    double voltage = 39.5;       // welding voltage the welder drives [V]
    double coldResistance = 1.0; // fitting resistance at the start [ohm]; 0 when no fitting answered
    int setSeconds = 90;         // set fusion time
    int doneSeconds = 90;        // time welded before the end or the fault
    double supplyVoltage = 230;  // supply without load [V]
    double supplyFrequency = 50; // [Hz]
    double supplySag = 4;        // how far the supply drops under load [V]
};

struct WeldTrace {
    std::array<double, kSamplesPerSeries> voltage{};   // [V]
    std::array<double, kSamplesPerSeries> current{};   // [A]
    std::array<double, kSamplesPerSeries> supply{};    // [V]
    std::array<double, kSamplesPerSeries> frequency{}; // [Hz]

    // Mean and extremes over the samples taken while current flowed (0 when none did).
    double meanVoltage() const;
    double maxCurrent() const;
    double minCurrent() const;

    // The 258-byte block: voltage x10, current x10, supply and frequency as whole numbers,
    // then the CRC-16 of the 256 sample bytes, low byte first.
    SampleBlock block() const;
};

// 32 samples spread over the set fusion time; nothing flows after the weld stopped.
WeldTrace traceWeld(const WeldRun& run, RandomSource& random);

} // namespace fdx::sim
