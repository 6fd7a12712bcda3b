#pragma once
#include "core/link/linkchannel.h"
#include "core/welds/samples.h"

#include <array>
#include <chrono>
#include <cstdint>

namespace fdx {

// Asks the welder for one numbered record the way the downloads do: the frame, then up to
// 1000 ms for the answer, four attempts in all. A lost port raises ECommError (from sending).
class RecordExchange {
  public:
    using Clock = std::chrono::steady_clock;
    using SampleBlock = std::array<std::uint8_t, kSampleBlockSize>;
    static constexpr int kAttempts = 4;
    // From each frame sent, for a line up to its CR; for samples, the longest silence.
    static constexpr std::chrono::milliseconds kAttemptTime{1000};

    explicit RecordExchange(LinkChannel& channel) : channel_(channel) {}

    // TZ3 or TZ6 with the number: the line up to its CR goes to the last reply text (with the
    // CR when keepCr), the LF after it is read and dropped. False after four attempts without a
    // CR; the last reply text then holds what the last attempt got.
    bool requestLine(const LinkCommand& command, int number, bool keepCr);

    // TZV1 with the weld number: the 258-byte block, possibly in pieces. An attempt fails after
    // 1000 ms without a byte. Up to two bytes already waiting after the block are dropped.
    bool requestSamples(int number, SampleBlock& block);

  private:
    bool readUntilCr(std::string& line, Clock::time_point deadline, bool keepCr);
    bool readBlock(SampleBlock& block);

    LinkChannel& channel_;
};

} // namespace fdx
