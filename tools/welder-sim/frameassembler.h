#pragma once
#include "linkcommand.h"

#include <chrono>
#include <deque>
#include <optional>
#include <span>

namespace fdx::sim {

using Clock = std::chrono::steady_clock;

struct ReceivedFrame {
    Frame bytes{};
    Clock::time_point firstByteAt; // when the frame's first byte was read
};

// Cuts the byte stream from the program into 30-byte frames: "TZ", 26 bytes, CR LF. Bytes
// that cannot start a frame are skipped and counted, so a stray byte costs one frame at most.
class FrameAssembler {
  public:
    void feed(std::span<const std::uint8_t> bytes, Clock::time_point arrival);
    std::optional<ReceivedFrame> next();
    // Bytes skipped since the last call.
    std::size_t takeSkipped();

  private:
    struct Byte {
        std::uint8_t value;
        Clock::time_point arrival;
    };
    std::deque<Byte> pending_;
    std::size_t skipped_ = 0;
};

} // namespace fdx::sim
