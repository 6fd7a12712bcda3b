#pragma once
#include "weldrow.h"

#include <cstdint>
#include <vector>

namespace fdx::sim {

struct GeneratorSettings {
    std::uint64_t seed = 1;
    // The welder reads traceability codes (configuration bit 1): Traceability 1 and 2 carry
    // the fitting's and the pipe's codes.
    bool traceability = true;
};

// The welds of a welder's memory, slot 1 first: a working life of jobs with their operators,
// locations, fittings and faults, the same for the same seed.
std::vector<StoredWeld> generateWelds(int count, const GeneratorSettings& settings);

} // namespace fdx::sim
