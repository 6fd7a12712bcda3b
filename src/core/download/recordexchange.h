#pragma once
#include "core/link/linkchannel.h"
#include "core/welds/samples.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace fdx {

// Asks the welder for one numbered record the way the downloads do: the frame, then up to
// 1000 ms for the answer, four attempts in all. Every attempt starts from a clean line, so no
// byte left over from an earlier answer becomes part of this one. A lost port raises ECommError
// (from sending). One exchange serves one download: it learns how the welder ends its blocks.
class RecordExchange {
  public:
    using Clock = std::chrono::steady_clock;
    using SampleBlock = std::array<std::uint8_t, kSampleBlockSize>;
    // Whether a line answers the request; a line that does not is stale and is dropped.
    using LineCheck = std::function<bool(std::string_view line)>;
    static constexpr int kAttempts = 4;
    // From each frame sent, for a line up to its CR; for samples, the longest silence.
    static constexpr std::chrono::milliseconds kAttemptTime{1000};
    // How long a block's line end may lag behind the block (the first block's decides whether
    // the welder sends one at all).
    static constexpr std::chrono::milliseconds kTrailerProbe{100};

    explicit RecordExchange(LinkChannel& channel) : channel_(channel) {}

    // TZ3 or TZ6 with the number: the line up to its CR goes to the last reply text (with the
    // CR when keepCr), the LF after it is read and dropped. A line that the check refuses is
    // dropped and the attempt goes on. False after four attempts without an answer; the last
    // reply text then holds what the last attempt got.
    bool requestLine(const LinkCommand& command, int number, bool keepCr, const LineCheck& answers = {});

    // TZV1 with the weld number: the 258-byte block, possibly in pieces. An attempt fails after
    // 1000 ms without a byte. The CR LF some welders send after the block, even a moment later,
    // is dropped.
    bool requestSamples(int number, SampleBlock& block);

  private:
    enum class Trailer { Unknown, Sent, None };

    // Drains, then sends the frame: every attempt starts from a clean line.
    void send(const LinkFrame& frame, int attempt);
    bool readUntilCr(std::string& line, Clock::time_point deadline, bool keepCr);
    bool readBlock(SampleBlock& block);
    void dropTrailer();

    LinkChannel& channel_;
    Trailer trailer_ = Trailer::Unknown;
    // The last request went out more than once: the welder may still answer the other attempts.
    bool retried_ = false;
};

} // namespace fdx
