/*
 * Talks to the welder over the data port switch. Commands become sealed frames sent byte by byte,
 * and replies are gathered into lines. The drain calls discard input so that a stale answer is not
 * taken for the next one. Every wait goes through the switch's waitForInput with a deadline.
 */
#include "core/link/linkchannel.h"

#include <algorithm>

namespace fdx {

LinkChannel::LinkChannel(TZwrotnicaPortuDanych& zwrotnica, LinkKey key)
    : zwrotnica_(zwrotnica), key_(std::move(key)), receiveBuffer_(kReceiveBufferSize) {}

void LinkChannel::sendFrame(const LinkFrame& frame) {
    for (const std::uint8_t byte : frame)
        zwrotnica_.SendByte(byte);
}

void LinkChannel::sendCommand(const LinkCommand& command, std::optional<int> number) {
    sendFrame(buildFrame(command, key_, number));
}

void LinkChannel::readReplyLine() {
    lastReply_.clear();
    std::string line;
    auto lastByte = Clock::now();
    for (;;) {
        while (zwrotnica_.BytesWaiting() > 0) {
            const auto byte = zwrotnica_.ReadByte();
            if (!byte) break;
            lastByte = Clock::now();
            // Only a CR right before the LF ends the line; a lone LF stays in the line as data.
            if (*byte == '\n' && !line.empty() && line.back() == '\r') {
                line.pop_back();
                lastReply_ = std::move(line);
                return;
            }
            line.push_back(static_cast<char>(*byte));
            // Hitting the length limit returns with lastReply_ still empty and the partial line
            // dropped.
            if (line.size() >= kMaxReplyLine) return;
        }
        // The deadline counts from the last byte received, so a slow but steady reply runs on and
        // only 600 ms of silence ends it.
        const auto deadline = lastByte + kReplySilence;
        if (Clock::now() >= deadline) return;
        zwrotnica_.waitForInput(deadline);
    }
}

std::optional<std::string> LinkChannel::readLineUntil(Clock::time_point deadline) {
    std::string line;
    for (;;) {
        while (zwrotnica_.BytesWaiting() > 0) {
            const auto byte = zwrotnica_.ReadByte();
            if (!byte) break;
            line.push_back(static_cast<char>(*byte));
            // Unlike readReplyLine, the LF stays in the returned text and a lone LF is enough.
            if (*byte == '\n') return line;
            if (line.size() >= kMaxReplyLine) return std::nullopt;
        }
        if (Clock::now() >= deadline) return std::nullopt;
        zwrotnica_.waitForInput(deadline);
    }
}

void LinkChannel::drain(std::size_t blockSize) {
    // Clamping turns a block size of 0 into 1 and keeps large ones within the receive buffer.
    const std::size_t block = std::clamp<std::size_t>(blockSize, 1, receiveBuffer_.size());
    while (const std::size_t waiting = zwrotnica_.BytesWaiting()) {
        // A read that yields nothing while bytes are reported waiting ends the drain instead of
        // looping.
        if (zwrotnica_.Read(receiveBuffer().first(std::min(waiting, block))) == 0) return;
    }
}

void LinkChannel::drainFor(std::chrono::milliseconds limit, std::size_t blockSize) {
    const auto end = Clock::now() + limit;
    const std::size_t block = std::clamp<std::size_t>(blockSize, 1, receiveBuffer_.size());
    while (Clock::now() < end) {
        const std::size_t waiting = zwrotnica_.BytesWaiting();
        if (waiting == 0 || zwrotnica_.Read(receiveBuffer().first(std::min(waiting, block))) == 0) return;
    }
}

void LinkChannel::drainUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    for (;;) {
        drain();
        // Each round waits at most quiet, cut short by the overall end; no byte in that time means
        // the line is quiet.
        const auto deadline = std::min(end, Clock::now() + quiet);
        if (!zwrotnica_.waitForInput(deadline) || Clock::now() >= end) return;
    }
}

} // namespace fdx
