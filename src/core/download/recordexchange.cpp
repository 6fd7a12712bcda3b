#include "core/download/recordexchange.h"

#include <algorithm>

namespace fdx {
namespace {
constexpr std::size_t kTrailingBytes = 2;
}

bool RecordExchange::requestLine(const LinkCommand& command, int number, bool keepCr) {
    const LinkFrame frame = buildFrame(command, channel_.key(), number);
    std::string& line = channel_.lastReply();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        channel_.sendFrame(frame);
        const auto deadline = Clock::now() + kAttemptTime;
        line.clear();
        if (readUntilCr(line, deadline, keepCr)) {
            channel_.zwrotnica().ReadByte(); // the LF
            return true;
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
            line.push_back(static_cast<char>(*byte));
        }
        if (Clock::now() >= deadline) return false;
        zwrotnica.waitForInput(deadline);
    }
}

bool RecordExchange::requestSamples(int number, SampleBlock& block) {
    const LinkFrame frame = buildFrame(cmd::TZV1, channel_.key(), number);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        channel_.sendFrame(frame);
        if (readBlock(block)) return true;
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
    // A welder that ends the block with CR LF: those two bytes are no samples.
    if (const std::size_t waiting = std::min(zwrotnica.BytesWaiting(), kTrailingBytes))
        zwrotnica.Read(channel_.receiveBuffer().first(waiting));
    return true;
}

} // namespace fdx
