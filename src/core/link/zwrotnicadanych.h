#pragma once
#include "core/link/commport.h"
#include "core/link/hiddevice.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>

namespace fdx {

// The data port switch: every byte to and from the welder passes here, on to the serial port
// (route 1) or the USB HID device (route 0). It buffers nothing itself.
//
// On the serial route a multi-byte send, a read, the waiting-bytes question and a wait swallow
// ECommError (a pulled cable shows there as silence); a single-byte send and a single-byte read
// pass it on, which is how the commands notice a lost port.
class TZwrotnicaPortuDanych {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint8_t kRouteHid = 0;
    static constexpr std::uint8_t kRouteSerial = 1;

    // hid may be null: route 0 then behaves as a silent line.
    explicit TZwrotnicaPortuDanych(TCommPort& port, THID_Device* hid = nullptr);

    void setRoute(std::uint8_t route) { route_ = route; }
    std::uint8_t route() const { return route_; }
    void setHidDevice(THID_Device* hid) { hid_ = hid; }
    TCommPort& port() { return port_; }

    void Send(std::span<const std::uint8_t> data);
    void SendByte(std::uint8_t value);
    std::size_t BytesWaiting();
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Empty when nothing arrived (serial: within the read time-out).
    std::optional<std::uint8_t> ReadByte();
    // Sleeps until input waits or the deadline passes; true when input waits. A failing port
    // sleeps to the deadline, as a silent one would.
    bool waitForInput(Clock::time_point deadline);

  private:
    bool serial() const { return route_ == kRouteSerial; }

    TCommPort& port_;
    THID_Device* hid_;
    std::uint8_t route_ = kRouteSerial;
};

} // namespace fdx
