/*
 * Implements the ticks of the service panel's two timers. MonitorRS232 gathers bytes the welder
 * sends on its own into CR-ended lines, which go either to the terminal or to the cloud client.
 * RelayMonitor appends bytes to the shared last-reply string and logs each finished line.
 */
#include "core/service/servicemonitor.h"

#include "core/common/cp1250.h"

#include <algorithm>

namespace fdx {

MonitorRS232::MonitorRS232(TCommPort& port, TerminalLog& terminal)
    : port_(port), terminal_(terminal), buffer_(kReadBlock) {}

MonitorRS232::Tick MonitorRS232::tick(bool cloudClientListening) {
    Tick result;
    if (!enabled_ || !port_.GetConnected()) return result;
    try {
        const std::size_t waiting = port_.BytesAvailable();
        result.hadData = waiting > 0;
        if (waiting > 0) {
            const std::size_t got =
                port_.ReadBytes(std::span<std::uint8_t>(buffer_).first(std::min(waiting, kReadBlock)));
            accumulator_.append(reinterpret_cast<const char*>(buffer_.data()), got);
        }
    } catch (const ECommError&) {
        // Lines already complete stay in the accumulator and are split on the next tick that reads
        // without error.
        return result;
    }
    for (std::size_t cr = accumulator_.find('\r'); cr != std::string::npos; cr = accumulator_.find('\r')) {
        const std::string line = accumulator_.substr(0, cr);
        if (cloudClientListening) {
            // The LF of a line that went to the terminal is no part of this one.
            result.cloudLines.push_back(line.starts_with('\n') ? line.substr(1) : line);
            // This erases the CR and one byte after it, clamped to the text's length: for "OK\r"
            // alone, cr+2 is 4, but only 3 bytes exist.
            accumulator_.erase(0, std::min(cr + 2, accumulator_.size()));
        } else {
            terminal_.information(fromCp1250(line));
            accumulator_.erase(0, cr + 1);
        }
    }
    return result;
}

RelayMonitor::RelayMonitor(TCommPort& port, std::string& lastReply, TerminalLog& terminal)
    : port_(port), lastReply_(lastReply), terminal_(terminal), buffer_(kReadBlock) {}

void RelayMonitor::tick() {
    if (!enabled_ || !port_.GetConnected()) return;
    std::size_t got = 0;
    try {
        const std::size_t waiting = port_.BytesAvailable();
        if (waiting == 0) return;
        got = port_.ReadBytes(std::span<std::uint8_t>(buffer_).first(std::min(waiting, kReadBlock)));
    } catch (const ECommError&) {
        return;
    }
    // skipNext_ survives between ticks, so a CR at the end of one read skips the first byte of the
    // next read.
    for (std::size_t k = 0; k < got; ++k) {
        if (skipNext_) {
            skipNext_ = false;
            continue;
        }
        const char byte = static_cast<char>(buffer_[k]);
        if (byte != '\r') {
            lastReply_.push_back(byte);
            continue;
        }
        // An empty reply, such as a bare CR, is not logged, but it still clears the string and
        // sets the skip.
        if (!lastReply_.empty()) terminal_.received(lastReply_);
        lastReply_.clear();
        skipNext_ = true;
    }
}

} // namespace fdx
