#pragma once
#include "core/link/zwrotnicadanych.h"

#include <string>
#include <string_view>
#include <vector>

namespace fdx {

// Text the welder sent on its own that does not yet end in CR LF: the rest of a line may come
// in a later tick. Only the tail of an unended line is kept, so hours of noise without a line
// end neither grow memory nor slow each tick.
class LineAccumulator {
  public:
    // The longest unended text kept: more than any report line.
    static constexpr std::size_t kMaxPending = 10000;

    void append(std::string_view bytes);
    // The complete lines, without their CR LF, in arrival order.
    std::vector<std::string> takeLines();
    const std::string& pending() const { return pending_; }

  private:
    std::string pending_;
    // pending_ holds no CR LF before this offset.
    std::size_t searchFrom_ = 0;
};

// One tick of the unsolicited-line receiver (USART): reads what the welder sent on its own, as
// 8-bit text, and hands back the lines it completed. The caller skips the tick while no welder
// is connected, so bytes then stay unread.
class UsartReceiver {
  public:
    struct Tick {
        // Bytes were waiting (the had-data flag).
        bool hadData = false;
        std::vector<std::string> lines;
    };

    explicit UsartReceiver(TZwrotnicaPortuDanych& zwrotnica);

    // A port error ends the tick quietly; the accumulator keeps what it had.
    Tick tick();
    const LineAccumulator& accumulator() const { return accumulator_; }

  private:
    TZwrotnicaPortuDanych& zwrotnica_;
    LineAccumulator accumulator_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace fdx
