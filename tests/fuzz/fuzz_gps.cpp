// Packed GPS texts (Traceability 3) and fix times (Traceability 4), split at the first newline.
#include "core/gps/gpsmanager.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

// Each input holds one packed text and one fix time: "abc\n123" gives packed "abc" and time "123",
// and an input with no newline is all packed text with an empty time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const std::string_view packed = input.substr(0, split);
    // The npos test is needed because npos + 1 wraps to 0, and substr(0) would hand the whole
    // input over as the time.
    const std::string_view time =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

    fdx::TGPSManager gps;
    for (int language : {fdx::kPolish, fdx::kEnglish})
        gps.ParseWeldGPSData(packed, time, language);
    fdx::TGPSManager::IconIndex(fdx::TGPSManager::MarkerClass(packed));
    fdx::TGPSManager::IconIndex(packed);
    fdx::TGPSManager::PrecisionClass(packed);
    // front() on an empty view is undefined, hence the guard; the first byte's value is the second
    // argument.
    if (!packed.empty()) fdx::TGPSManager::TimeText(time, static_cast<std::uint8_t>(packed.front()));
    // Only std::runtime_error is expected from the coordinate converters; any other exception
    // escapes and ends the run as a finding.
    try {
        fdx::TGPSManager::convertLatToOSMformat(packed);
    } catch (const std::runtime_error&) {
    }
    try {
        fdx::TGPSManager::convertLonToOSMformat(packed);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
