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
    // How long the first block's line end is looked for. A welder may pause longer (up to
    // kAttemptTime between bytes); its late line end then starts the next block, which is asked
    // again, so a welder that sends none loses only this once.
    static constexpr std::chrono::milliseconds kTrailerProbe{150};

    explicit RecordExchange(LinkChannel& channel) : channel_(channel) {}

    // TZ3 or TZ6 with the number: the line up to its CR goes to the last reply text (with the
    // CR when keepCr), the LF after it is read and dropped. A line that the check refuses is
    // dropped and the attempt goes on. False after four attempts without an answer; the last
    // reply text then holds what the last attempt got.
    bool requestLine(const LinkCommand& command, int number, bool keepCr, const LineCheck& answers = {});

    // TZV1 with the weld number: the 258-byte block, possibly in pieces. An attempt fails after
    // 1000 ms without a byte. The CR LF some welders send after the block, however late the
    // welder may send it, is dropped; a block that starts with such a line end is asked again.
    bool requestSamples(int number, SampleBlock& block);

  private:
    enum class Trailer { Unknown, Sent, None };

    // Drains, then sends the frame: every attempt starts from a clean line. After a request
    // that took several attempts, the line must first stay quiet this long.
    void send(const LinkFrame& frame, int attempt, std::chrono::milliseconds quiet);
    bool readUntilCr(std::string& line, Clock::time_point deadline, bool keepCr);
    bool readBlock(SampleBlock& block);
    // Reads up to count bytes that arrive with no silence longer than gap between them (the
    // first within firstWait); how many came.
    std::size_t dropBytes(std::size_t count, std::chrono::milliseconds firstWait,
                          std::chrono::milliseconds gap);
    void dropTrailer();
    // A welder taken for one without line ends whose block starts with one: the line end was
    // late and the block's last bytes are still coming.
    bool startsWithLateTrailer(const SampleBlock& block);

    LinkChannel& channel_;
    Trailer trailer_ = Trailer::Unknown;
    // The last request went out more than once: the welder may still answer the other attempts.
    bool retried_ = false;
};

} // namespace fdx
