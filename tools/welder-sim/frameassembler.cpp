/*
 * Turns the bytes read from the program into frames, scanned codes and raw blocks. feed appends
 * bytes with their arrival time to pending_. next() works on the front of that queue: it takes
 * test command blocks and code lines aside, skips and counts stray bytes, and returns one whole
 * frame per call. expectRaw switches it to counting out a raw block, which only nextRaw delivers.
 * Callers collect the side results with takeCodes, takeRawBlocks and takeSkipped.
 */
#include "frameassembler.h"

#include "rawblock.h"

#include <utility>

namespace fdx::sim {

// Every byte of one chunk gets the same arrival time.
void FrameAssembler::feed(std::span<const std::uint8_t> bytes, Clock::time_point arrival) {
    for (std::uint8_t byte : bytes)
        pending_.push_back({byte, arrival});
}

// Exactly rawExpected_ bytes are taken, and any bytes after them stay pending for next().
// Resetting rawExpected_ is what lets next() parse again.
std::optional<std::string> FrameAssembler::nextRaw() {
    if (rawExpected_ == 0 || pending_.size() < rawExpected_) return std::nullopt;
    std::string block;
    for (std::size_t k = 0; k < rawExpected_; ++k)
        block += static_cast<char>(pending_[k].value);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(rawExpected_));
    rawExpected_ = 0;
    return block;
}

// While a raw block is due, its bytes must not be read as frames or codes.
std::optional<ReceivedFrame> FrameAssembler::next() {
    if (rawExpected_ > 0) return std::nullopt;
    while (!pending_.empty()) {
        // A lone 'T' as the last byte may still become "TZ", so it is treated as a frame start and
        // waited on.
        const bool startsFrame =
            pending_[0].value == 'T' && (pending_.size() < 2 || pending_[1].value == 'Z');
        if (!startsFrame) {
            bool waiting = false;
            // Test command blocks are tried before code lines. waiting from either check stops
            // next() until more bytes arrive, instead of skipping bytes that may be the start of
            // one.
            if (takeRawBlock(waiting)) continue;
            if (waiting) return std::nullopt;
            if (auto code = codeAtFront(waiting)) {
                // The digits plus their CR LF leave the queue.
                pending_.erase(pending_.begin(),
                               pending_.begin() + static_cast<std::ptrdiff_t>(code->size() + 2));
                codes_.push_back(std::move(*code));
                continue;
            }
            if (waiting) return std::nullopt;
            // Dropping one byte and rescanning costs at most the frame that byte belonged to.
            pending_.pop_front();
            ++skipped_;
            continue;
        }
        // A frame start with fewer than the full frame's bytes waits for the rest.
        if (pending_.size() < kFrameLength) return std::nullopt;
        // A "TZ" that lacks CR LF at its end is taken as a stray 'T'. Only one byte goes, so a
        // real frame starting inside those bytes is still found.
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

// The scan reads at most kLongestCode + 2 bytes. Digits followed by CR LF give the digits. Digits
// ending with a final '\r', or digits alone up to 64 of them, set waiting. More than 64 digits, a
// '\r' with no digits before it, or any other byte give nothing without waiting, so next() skips
// the front byte.
std::optional<std::string> FrameAssembler::codeAtFront(bool& waiting) const {
    // Longer than any code the welder reads: then it is noise.
    constexpr std::size_t kLongestCode = 64;
    std::string digits;
    for (std::size_t k = 0; k < pending_.size() && k <= kLongestCode + 1; ++k) {
        const std::uint8_t byte = pending_[k].value;
        if (byte >= '0' && byte <= '9') {
            digits += static_cast<char>(byte);
            continue;
        }
        if (byte == '\r' && !digits.empty()) {
            if (k + 1 == pending_.size()) break;
            if (pending_[k + 1].value == '\n') return digits;
        }
        return std::nullopt;
    }
    waiting = !digits.empty() && digits.size() <= kLongestCode;
    return std::nullopt;
}

// rawBlockSize decides from at most the first 16 bytes. When it gives a size, exactly that many
// bytes move from the queue into rawBlocks_.
bool FrameAssembler::takeRawBlock(bool& waiting) {
    constexpr std::size_t kLongestBlock = 16;
    std::string head;
    for (std::size_t k = 0; k < pending_.size() && k < kLongestBlock; ++k)
        head += static_cast<char>(pending_[k].value);
    const auto size = rawBlockSize(head, waiting);
    if (!size) return false;
    rawBlocks_.push_back(head.substr(0, *size));
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(*size));
    return true;
}

// std::exchange hands the blocks over and leaves the member empty for the next batch.
std::vector<std::string> FrameAssembler::takeRawBlocks() {
    return std::exchange(rawBlocks_, {});
}

std::vector<std::string> FrameAssembler::takeCodes() {
    return std::exchange(codes_, {});
}

std::size_t FrameAssembler::takeSkipped() {
    const std::size_t skipped = skipped_;
    skipped_ = 0;
    return skipped;
}

} // namespace fdx::sim
