#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fdx {

// The system's HID services as the USB HID route needs them: the present interfaces, opening one
// by its path, and the 65-byte reports (byte 0 the report number, 0) in both directions. The
// program uses hidapi (hidapiBackend()); the tests put a device of their own behind it.
class HidBackend {
  public:
    static constexpr std::size_t kReportSize = 65;

    struct Interface {
        std::string path;       // what open() takes
        std::string hardwareId; // "HID\VID_16C0&PID_0480...", in whatever letter case the system gives
    };

    // One opened interface.
    class Handle {
      public:
        virtual ~Handle() = default;
        // Waits at most timeout for one input report into report (kReportSize bytes, byte 0
        // the report number): the bytes read, 0 when none came, -1 on an error.
        virtual int readReport(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) = 0;
        // Writes one output report of kReportSize bytes in one call: the bytes written or -1.
        virtual int writeReport(std::span<const std::uint8_t> report) = 0;
        // The system's code of the last failed call.
        virtual int lastError() const = 0;
    };

    virtual ~HidBackend() = default;
    virtual std::vector<Interface> enumerate() = 0;
    // Nothing when the system refuses; error then holds its code.
    virtual std::unique_ptr<Handle> open(const std::string& path, int& error) = 0;
};

// The system's HID services through hidapi (hidraw).
std::unique_ptr<HidBackend> hidapiBackend();

} // namespace fdx
