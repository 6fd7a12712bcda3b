#pragma once
#include "linkcommand.h"

#include <chrono>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fdx::sim {

using Clock = std::chrono::steady_clock;

struct ReceivedFrame {
    Frame bytes{};
    Clock::time_point firstByteAt; // when the frame's first byte was read
};

// Cuts the byte stream from the program into 30-byte frames: "TZ", 26 bytes, CR LF. A line of
// digits ended by CR LF between frames is a code the program sends as if scanned; it is kept
// apart, and so is an unframed test command ("$", four letters, arguments, CR LF). Other bytes that cannot
// start a frame are skipped and counted, so a stray byte costs one frame at most.
class FrameAssembler {
  public:
    void feed(std::span<const std::uint8_t> bytes, Clock::time_point arrival);
    std::optional<ReceivedFrame> next();
    // The next size bytes are a raw block (a voice page), not frames: next() gives nothing and
    // nextRaw() the block once all of it is in.
    void expectRaw(std::size_t size) { rawExpected_ = size; }
    bool rawExpected() const { return rawExpected_ > 0; }
    std::optional<std::string> nextRaw();
    // Bytes skipped since the last call.
    std::size_t takeSkipped();
    // The scanned codes (their digits) that came since the last call, in order.
    std::vector<std::string> takeCodes();
    // The unframed test commands (whole, with their CR LF) that came since the last call.
    std::vector<std::string> takeRawBlocks();

  private:
    struct Byte {
        std::uint8_t value;
        Clock::time_point arrival;
    };
    std::deque<Byte> pending_;
    // A code line at the front: its digits once its CR LF is in; "" while it may still come
    // (digits only so far); nothing when the front is no code line.
    std::optional<std::string> codeAtFront(bool& waiting) const;
    std::size_t skipped_ = 0;
    std::size_t rawExpected_ = 0;
    std::vector<std::string> codes_;
    std::vector<std::string> rawBlocks_;
    // A test command block at the front is taken into rawBlocks_; false when there is none yet.
    bool takeRawBlock(bool& waiting);
};

} // namespace fdx::sim
