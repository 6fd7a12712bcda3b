#include "core/download/recordexchange.h"

#include <algorithm>

namespace fdx {
namespace {
constexpr std::size_t kTrailingBytes = 2;
}

void RecordExchange::send(const LinkFrame& frame, int attempt) {
    if (attempt == 0 && retried_) {
        // The welder may still answer the attempts the last request gave up on: let those
        // answers end before asking for another record. Only a request that needed more than
        // one attempt costs this wait.
        channel_.drainUntilQuiet(LinkChannel::kReplySilence, kAttemptTime * kAttempts);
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
        send(frame, attempt);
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
        send(frame, attempt);
        if (readBlock(block)) {
            dropTrailer();
            return true;
        }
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

void RecordExchange::dropTrailer() {
    // A welder that ends its blocks with CR LF may send them a moment after the block; left on
    // the line they would shift every later block by two bytes. The first block tells whether
    // this welder sends them: a welder that does is waited for (the bytes come anyway), one that
    // does not costs nothing from the second block on.
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    const auto deadline =
        Clock::now() + (trailer_ == Trailer::None ? std::chrono::milliseconds(0) : kTrailerProbe);
    std::size_t dropped = 0;
    while (dropped < kTrailingBytes) {
        if (const std::size_t waiting = std::min(zwrotnica.BytesWaiting(), kTrailingBytes - dropped)) {
            dropped += zwrotnica.Read(channel_.receiveBuffer().first(waiting));
            continue;
        }
        if (Clock::now() >= deadline || !zwrotnica.waitForInput(deadline)) break;
    }
    if (trailer_ == Trailer::Unknown) trailer_ = dropped > 0 ? Trailer::Sent : Trailer::None;
}

} // namespace fdx
