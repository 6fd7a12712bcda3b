/*
 * Erases the welder memory over the link and sorts the fixed four-byte answer into an
 * EraseOutcome.
 */
#include "core/download/memoryerase.h"

#include "core/link/commport.h"

#include <algorithm>
#include <thread>

namespace fdx {
namespace {
constexpr std::chrono::milliseconds kDrainLimit{600};
constexpr std::chrono::milliseconds kAnswerWait{600};
constexpr std::size_t kAnswerSize = 4;
constexpr std::string_view kErased = "OK\r\n";
} // namespace

EraseOutcome eraseWelderMemory(LinkChannel& channel) {
    try {
        channel.drainFor(kDrainLimit);
        channel.sendCommand(cmd::TZERASE);
        // A fixed wait stands in for a reply reader: whatever arrived within 600 ms is judged at
        // once.
        std::this_thread::sleep_for(kAnswerWait);
        TZwrotnicaPortuDanych& zwrotnica = channel.zwrotnica();
        // Fewer than four bytes counts as no answer; any bytes beyond four stay unread.
        if (zwrotnica.BytesWaiting() < kAnswerSize) return EraseOutcome::Silent;
        const auto answer = channel.receiveBuffer().first(kAnswerSize);
        const std::size_t got = zwrotnica.Read(answer);
        const bool erased =
            got == kAnswerSize && std::equal(answer.begin(), answer.end(), kErased.begin(), kErased.end());
        return erased ? EraseOutcome::Erased : EraseOutcome::Failed;
    } catch (const ECommError&) {
        return EraseOutcome::PortLost;
    }
}

} // namespace fdx
