#include "frameassembler.h"

namespace fdx::sim {

void FrameAssembler::feed(std::span<const std::uint8_t> bytes, Clock::time_point arrival) {
    for (std::uint8_t byte : bytes)
        pending_.push_back({byte, arrival});
}

std::optional<ReceivedFrame> FrameAssembler::next() {
    while (!pending_.empty()) {
        const bool startsFrame =
            pending_[0].value == 'T' && (pending_.size() < 2 || pending_[1].value == 'Z');
        if (!startsFrame) {
            pending_.pop_front();
            ++skipped_;
            continue;
        }
        if (pending_.size() < kFrameLength) return std::nullopt;
        if (pending_[kFrameLength - 2].value != '\r' || pending_[kFrameLength - 1].value != '\n') {
            pending_.pop_front();
            ++skipped_;
            continue;
        }
        ReceivedFrame frame;
        frame.firstByteAt = pending_[0].arrival;
        for (std::size_t k = 0; k < kFrameLength; ++k)
            frame.bytes[k] = pending_[k].value;
        pending_.erase(pending_.begin(), pending_.begin() + kFrameLength);
        return frame;
    }
    return std::nullopt;
}

std::size_t FrameAssembler::takeSkipped() {
    const std::size_t skipped = skipped_;
    skipped_ = 0;
    return skipped;
}

} // namespace fdx::sim
