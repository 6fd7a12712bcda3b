#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fdx {

// The USB HID route to a welder (vendor 16C0, product 0480): what the data port switch needs of
// it. Received bytes are kept in a receive store filled by a reader thread.
class THID_Device {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMaxReportData = 63;

    virtual ~THID_Device() = default;

    // One output report carrying data (at most 63 bytes; the switch never passes more).
    virtual void Write(std::span<const std::uint8_t> data) = 0;
    virtual std::size_t BytesWaiting() const = 0;
    // Takes up to buffer.size() bytes from the receive store; returns the count (0 when empty).
    virtual std::size_t Read(std::span<std::uint8_t> buffer) = 0;
    // Sleeps until received bytes wait or the deadline passes; true when bytes wait.
    virtual bool waitForInput(Clock::time_point deadline) = 0;
};

} // namespace fdx
