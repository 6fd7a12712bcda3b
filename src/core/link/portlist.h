#pragma once
#include <QString>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace fdx {

class TSettings;

inline constexpr std::size_t kMaxCandidatePorts = 50;

// The device of a port name: a bare name such as ttyUSB0 is the one in devDir, a path stays.
std::string serialDevicePath(const std::string& name, const std::filesystem::path& devDir = "/dev");

// The serial ports the welder search tries, at most 50: the port named by the ModemCOM setting
// first (a bare name such as ttyUSB0 means /dev/ttyUSB0), then the system's serial devices,
// the ones with a device behind them in /sys/class/tty: ttyUSB*, then ttyACM*, then ttyS*,
// each in number order.
std::vector<std::string> candidatePorts(const QString& modemCom,
                                        const std::filesystem::path& sysClassTty = "/sys/class/tty",
                                        const std::filesystem::path& devDir = "/dev");
std::vector<std::string> candidatePorts(const TSettings& settings);

} // namespace fdx
