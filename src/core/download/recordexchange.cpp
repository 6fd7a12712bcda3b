#include "core/download/recordexchange.h"

#include <algorithm>

namespace fdx {
namespace {
constexpr std::size_t kTrailingBytes = 2;
}

void RecordExchange::send(const LinkFrame& frame, int attempt, std::chrono::milliseconds quiet) {
    if (attempt == 0 && retried_) {
        // The welder may still answer the attempts the last request gave up on: let those
        // answers end before asking for another record. Only a request that needed more than
        // one attempt costs this wait.
        channel_.drainUntilQuiet(quiet, kAttemptTime * kAttempts);
    } else {
        channel_.drain();
    }
    retried_ = attempt > 0;
    channel_.sendFrame(frame);
}

bool RecordExchange::requestLine(const LinkCommand& command, int number, bool keepCr,
                                 const LineCheck& answers) {
    const LinkFrame frame = buildFrame(command, channel_.key(), number);
    std::string& line = channel_.lastReply();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        send(frame, attempt, LinkChannel::kReplySilence);
        const auto deadline = Clock::now() + kAttemptTime;
        for (;;) {
            line.clear();
            if (!readUntilCr(line, deadline, keepCr)) break;
            channel_.zwrotnica().ReadByte(); // the LF
            if (!answers || answers(line)) return true;
        }
    }
    return false;
}

bool RecordExchange::readUntilCr(std::string& line, Clock::time_point deadline, bool keepCr) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    for (;;) {
        while (zwrotnica.BytesWaiting() > 0) {
            const auto byte = zwrotnica.ReadByte();
            if (!byte) break;
            if (*byte == '\r') {
                if (keepCr) line.push_back('\r');
                return true;
            }
            // The LF of an earlier line that came after it was read starts no line.
            if (*byte == '\n' && line.empty()) continue;
            line.push_back(static_cast<char>(*byte));
        }
        if (Clock::now() >= deadline) return false;
        zwrotnica.waitForInput(deadline);
    }
}

bool RecordExchange::requestSamples(int number, SampleBlock& block) {
    const LinkFrame frame = buildFrame(cmd::TZV1, channel_.key(), number);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A block's line end may follow it by up to kAttemptTime.
        send(frame, attempt, kAttemptTime);
        if (!readBlock(block)) continue;
        if (startsWithLateTrailer(block)) continue;
        dropTrailer();
        return true;
    }
    return false;
}

bool RecordExchange::readBlock(SampleBlock& block) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    std::size_t got = 0;
    auto lastByte = Clock::now();
    while (got < block.size()) {
        if (const std::size_t waiting = zwrotnica.BytesWaiting()) {
            const auto piece =
                std::span<std::uint8_t>(block).subspan(got, std::min(waiting, block.size() - got));
            if (const std::size_t read = zwrotnica.Read(piece)) {
                got += read;
                lastByte = Clock::now();
                continue;
            }
        }
        const auto deadline = lastByte + kAttemptTime;
        if (Clock::now() >= deadline) return false;
        zwrotnica.waitForInput(deadline);
    }
    return true;
}

std::size_t RecordExchange::dropBytes(std::size_t count, std::chrono::milliseconds firstWait,
                                      std::chrono::milliseconds gap) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    auto deadline = Clock::now() + firstWait;
    std::size_t dropped = 0;
    while (dropped < count) {
        if (const std::size_t waiting = std::min(zwrotnica.BytesWaiting(), count - dropped)) {
            if (const std::size_t read = zwrotnica.Read(channel_.receiveBuffer().first(waiting))) {
                dropped += read;
                deadline = Clock::now() + gap;
                continue;
            }
        }
        if (Clock::now() >= deadline || !zwrotnica.waitForInput(deadline)) break;
    }
    return dropped;
}

void RecordExchange::dropTrailer() {
    // Left on the line, a block's CR LF would shift every later block by two bytes. The first
    // block's line end is looked for briefly; a welder that sent one is waited for after every
    // block (the bytes come anyway), one that did not costs nothing from the second block on, and
    // a line end later than the look is caught at the start of the next block.
    switch (trailer_) {
    case Trailer::Unknown:
        trailer_ = dropBytes(kTrailingBytes, kTrailerProbe, kAttemptTime) > 0 ? Trailer::Sent : Trailer::None;
        break;
    case Trailer::Sent:
        dropBytes(kTrailingBytes, kAttemptTime, kAttemptTime);
        break;
    case Trailer::None:
        break;
    }
}

bool RecordExchange::startsWithLateTrailer(const SampleBlock& block) {
    if (trailer_ != Trailer::None) return false;
    // The drain before the request may have taken the CR of a line end and left its LF.
    const bool lineEnd = (block[0] == '\r' && block[1] == '\n') || block[0] == '\n';
    if (!lineEnd) return false;
    // A block that truly starts so is followed by silence; a shifted one by its own last bytes.
    if (dropBytes(kTrailingBytes, kAttemptTime, kAttemptTime) == 0) return false;
    // This welder does send line ends after all: take this block's own, then ask again.
    trailer_ = Trailer::Sent;
    dropBytes(kTrailingBytes, kAttemptTime, kAttemptTime);
    return true;
}

} // namespace fdx
