/*
 * Carries out the service panel's exchanges through the link channel's data port switch. send()
 * deals with stale input, stops the monitor, seals the frame and writes it. One of the reply waits
 * then reads the answer byte by byte or in blocks until a quiet time passes. The single-line waits
 * share awaitLine(), and most pass its result to storeAndLog(), which logs the line and moves it
 * into the link channel's last reply text. Only awaitShortReply() starts again the monitor that
 * send() and sendRaw() stop.
 */
#include "core/service/servicechannel.h"

#include "core/service/servicetexts.h"

#include <algorithm>
#include <thread>

namespace fdx {

// Only references are kept, so the channel, terminal, monitor and timer must outlive this object.
ServiceChannel::ServiceChannel(LinkChannel& channel, TerminalLog& terminal, MonitorRS232& monitor,
                               RelayMonitor& timer2)
    : channel_(channel), terminal_(terminal), monitor_(monitor), timer2_(timer2) {}

void ServiceChannel::send(LinkFrame frame, Drain drain, Transmit transmit) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    switch (drain) {
    case Drain::None:
        break;
    case Drain::Bounded:
        channel_.drainFor(kDrainLimit, kDrainBlock);
        break;
    case Drain::All:
        channel_.drain(kDrainBlock);
        break;
    case Drain::Brief:
        channel_.drainFor(kBriefDrainLimit, kDrainBlock);
        break;
    case Drain::Purge:
        // Stale input only: a frame written just before that awaits no answer (the remote weld
        // start) may still be on its way out, and clearing the output would drop it unsent.
        if (zwrotnica.route() == TZwrotnicaPortuDanych::kRouteSerial) zwrotnica.port().PurgeInput();
        break;
    }
    // Stopped after draining and before the write. In this file only awaitShortReply() starts it
    // again.
    monitor_.setEnabled(false);
    // The frame arrives by value, so sealing with the channel's key changes only this copy.
    sealFrame(frame, channel_.key());
    if (transmit == Transmit::ByteByByte)
        channel_.sendFrame(frame);
    else
        zwrotnica.Send(frame);
}

std::optional<std::string> ServiceChannel::awaitLine(LineEnd end, std::chrono::milliseconds quiet) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    std::string line;
    bool crSeen = false;
    auto lastByte = Clock::now();
    for (;;) {
        while (zwrotnica.BytesWaiting() > 0) {
            const auto byte = zwrotnica.ReadByte();
            if (!byte) break;
            lastByte = Clock::now();
            // In Cr mode the first CR ends the line, and any LF after it is left unread.
            if (end == LineEnd::Cr && *byte == '\r') return line;
            // A CR is held back until the next byte. LF completes the line end; any other byte
            // first puts the CR back into the line, so "A\rB\r\n" yields "A\rB".
            if (*byte == '\n' && crSeen) return line;
            // Bytes past kMaxReplyLine are still read, which keeps the quiet timer alive, but they
            // are no longer stored.
            if (crSeen && line.size() < kMaxReplyLine) line.push_back('\r');
            crSeen = *byte == '\r';
            if (!crSeen && line.size() < kMaxReplyLine) line.push_back(static_cast<char>(*byte));
        }
        // The quiet time restarts with every byte, so a slow but steady sender is waited for with
        // no overall limit.
        const auto deadline = lastByte + quiet;
        if (Clock::now() >= deadline) return std::nullopt;
        zwrotnica.waitForInput(deadline);
    }
}

// Logged before it is moved into the last reply.
bool ServiceChannel::storeAndLog(std::optional<std::string> line) {
    if (!line) return false;
    terminal_.received(*line);
    lastReply() = std::move(*line);
    return true;
}

bool ServiceChannel::awaitShortReply() {
    lastReply().clear();
    const bool answered = storeAndLog(awaitLine(LineEnd::CrLf, kShortQuiet));
    // Restarted whether or not a line came.
    monitor_.setEnabled(true);
    return answered;
}

bool ServiceChannel::awaitSingleLine() {
    lastReply().clear();
    auto line = awaitLine(LineEnd::CrLf, kSingleLineQuiet);
    if (!line) {
        terminal_.error(QString::fromUtf8(txt::kNoWelderAnswerLine));
        return false;
    }
    // Stored but not logged to the terminal.
    lastReply() = std::move(*line);
    return true;
}

bool ServiceChannel::awaitRelayReply() {
    lastReply().clear();
    if (!storeAndLog(awaitLine(LineEnd::CrLf, kRelayQuiet))) {
        terminal_.error(QString::fromUtf8(txt::kNoWelderAnswerLine));
        return false;
    }
    // Timer2 starts only after a reply. On silence it stays as it was, and exchange() stops it
    // before sending.
    timer2_.setEnabled(true);
    return true;
}

bool ServiceChannel::awaitCrReply() {
    lastReply().clear();
    return storeAndLog(awaitLine(LineEnd::Cr, kCrQuiet));
}

bool ServiceChannel::awaitPageReply() {
    lastReply().clear();
    return storeAndLog(awaitLine(LineEnd::CrLf, kPageQuiet));
}

bool ServiceChannel::readLines(const LineHandler& onLine, bool keepLine) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    auto lastByte = Clock::now();
    // lastByte is taken before the pause, so the quiet time ends with the pause. If nothing waits
    // once the 600 ms pause is over, the read returns false at once.
    std::this_thread::sleep_for(kMultiLinePause);
    std::uint8_t block[kMultiLineBlock];
    std::string line;
    bool any = false;
    for (;;) {
        const std::size_t waiting = zwrotnica.BytesWaiting();
        if (waiting == 0) {
            const auto deadline = lastByte + kMultiLineQuiet;
            // Text after the last CR or LF is dropped unlogged when the quiet time ends.
            if (Clock::now() >= deadline) return any;
            zwrotnica.waitForInput(deadline);
            continue;
        }
        const std::size_t got =
            zwrotnica.Read(std::span<std::uint8_t>(block, std::min(waiting, kMultiLineBlock)));
        // Bytes that wait but cannot be read: the port failed, which shows as the end of the answer.
        if (got == 0) return any;
        for (std::size_t k = 0; k < got; ++k) {
            lastByte = Clock::now();
            const std::uint8_t byte = block[k];
            if (byte == '\r' || byte == '\n') {
                // A CR LF pair gives one line: the second end byte finds the line empty and only
                // pumps events.
                if (!line.empty()) {
                    terminal_.received(line);
                    if (onLine) onLine(line);
                    any = true;
                    // With keepLine the text grows across lines with no separator, so onLine sees
                    // "AB" after the lines "A" and "B".
                    if (!keepLine) line.clear();
                }
                if (pumpEvents_) pumpEvents_();
                continue;
            }
            if (line.size() < kMaxReplyLine)
                line.push_back(byte >= 0x20 && byte <= 0x7C ? static_cast<char>(byte) : ' ');
        }
    }
}

bool ServiceChannel::readLfLines() {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    constexpr char kEndOfFile = 0x1A;
    auto lastByte = Clock::now();
    std::string line;
    bool any = false;
    for (;;) {
        while (zwrotnica.BytesWaiting() > 0) {
            const auto byte = zwrotnica.ReadByte();
            if (!byte) break;
            lastByte = Clock::now();
            if (*byte == '\n') {
                if (!line.empty()) {
                    terminal_.received(line);
                    any = true;
                }
                line.clear();
                continue;
            }
            // CR is kept as part of the line, so lines from a CR LF sender end in CR. Text with no
            // final LF is not logged when the quiet time ends.
            if (*byte != kEndOfFile && line.size() < kMaxReplyLine) line.push_back(static_cast<char>(*byte));
        }
        const auto deadline = lastByte + kLfLinesQuiet;
        if (Clock::now() >= deadline) return any;
        zwrotnica.waitForInput(deadline);
    }
}

void ServiceChannel::sendRaw(std::string_view text) {
    monitor_.setEnabled(false);
    std::string bytes(text);
    // CR LF is added here and the text goes out unsealed; nothing in this method starts the
    // monitor again.
    bytes += "\r\n";
    channel_.zwrotnica().Send(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void ServiceChannel::pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

void ServiceChannel::dumpFrame(const LinkFrame& frame) {
    for (const QString& line : frameDumpLines(frame))
        terminal_.information(line);
}

} // namespace fdx
