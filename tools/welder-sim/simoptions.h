#pragma once
#include "simwelder.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace fdx::sim {

struct SimOptions {
    int baud = 115200;
    std::chrono::milliseconds latency{0};
    WelderIdentity identity;
    int welds = 50;
    int erased = 0;
    std::uint64_t seed = 1;
    FaultPlan faults;
    SampleDelivery samples;
    std::string linkKey;
    std::optional<std::string> linkPath;
    // Write the welds to this folder as a welder writes its flash drive, then end.
    std::optional<std::string> flashDrive;
    std::string datSignature;
    bool olderIdentification = false;
    bool verbose = false;
    bool logFrames = false;
    bool help = false;
};

// A command line the simulator cannot run with; the message says which option and why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

SimOptions parseSimOptions(std::span<char* const> arguments);
std::string simUsage();

} // namespace fdx::sim
