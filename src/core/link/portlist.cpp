/*
 * Lists the serial ports the welder search tries. The ModemCOM setting's port comes first, then
 * the tty entries in the sysfs directory that have a device link, sorted by family and number. The
 * list holds at most 50 ports and no path twice.
 */
#include "core/link/portlist.h"

#include "core/app/settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>

namespace fdx {
namespace {
constexpr std::array<std::string_view, 3> kFamilies{"ttyUSB", "ttyACM", "ttyS"};

struct SystemPort {
    std::size_t family;
    unsigned long number;
    std::string name;
};

// ttyUSB3 gives family 0, number 3; names of other kinds (ttyS1a, tty0) give nothing.
std::optional<SystemPort> classify(const std::string& name) {
    for (std::size_t f = 0; f < kFamilies.size(); ++f) {
        const std::string_view prefix = kFamilies[f];
        // The suffix must be 1 to 6 characters and all digits, so stoul cannot overflow, and bare
        // "ttyS" or "ttyUSB0a" are skipped.
        if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 6)
            continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        return SystemPort{f, std::stoul(std::string(digits)), name};
    }
    return std::nullopt;
}
} // namespace

std::string serialDevicePath(const std::string& name, const std::filesystem::path& devDir) {
    return name.find('/') == std::string::npos ? (devDir / name).string() : name;
}

std::vector<std::string> candidatePorts(const QString& modemCom, const std::filesystem::path& sysClassTty,
                                        const std::filesystem::path& devDir) {
    std::vector<std::string> ports;
    const std::string preferred = modemCom.trimmed().toStdString();
    if (!preferred.empty()) ports.push_back(serialDevicePath(preferred, devDir));

    std::vector<SystemPort> found;
    std::error_code ec;
    // The error_code overload turns a missing or unreadable directory into no entries instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(sysClassTty, ec)) {
        const auto port = classify(entry.path().filename().string());
        std::error_code deviceEc;
        if (port && std::filesystem::exists(entry.path() / "device", deviceEc)) found.push_back(*port);
    }
    // The families sort by their index in kFamilies and the numbers by value, so ttyUSB2 comes
    // before ttyUSB10 and every ttyUSB before ttyACM.
    std::sort(found.begin(), found.end(), [](const SystemPort& a, const SystemPort& b) {
        return std::tie(a.family, a.number) < std::tie(b.family, b.number);
    });
    for (const auto& port : found) {
        // The preferred port counts toward the limit of 50.
        if (ports.size() >= kMaxCandidatePorts) break;
        const std::string path = (devDir / port.name).string();
        // A system port equal to the preferred path is not listed twice.
        if (std::find(ports.begin(), ports.end(), path) == ports.end()) ports.push_back(path);
    }
    return ports;
}

std::vector<std::string> candidatePorts(const TSettings& settings) {
    // Only ModemCOM comes from the settings; the sysfs and /dev directories take their defaults.
    return candidatePorts(settings.valueOr(QStringLiteral("ModemCOM"), QString()));
}

} // namespace fdx
