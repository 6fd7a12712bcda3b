#pragma once
#include "core/link/linkframe.h"
#include "core/link/linkkey.h"
#include "core/link/zwrotnicadanych.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fdx {

// What a command talks to the welder through: it builds and sends frames over the data port
// switch, drains stale input, reads reply lines and keeps the last reply text. The window, the
// command-line tool and the downloads share one.
class LinkChannel {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kReceiveBufferSize = 10000;
    // Silence that ends a reply line, and the longest line the reader collects.
    static constexpr std::chrono::milliseconds kReplySilence{600};
    static constexpr std::size_t kMaxReplyLine = 10000;

    LinkChannel(TZwrotnicaPortuDanych& zwrotnica, LinkKey key);

    TZwrotnicaPortuDanych& zwrotnica() { return zwrotnica_; }
    const LinkKey& key() const { return key_; }
    void setKey(LinkKey key) { key_ = std::move(key); }

    // Thirty single-byte sends: a lost port raises ECommError here.
    void sendFrame(const LinkFrame& frame);
    void sendCommand(const LinkCommand& command, std::optional<int> number = {});

    // The most recent reply line without CR LF; empty means no answer.
    const std::string& lastReply() const { return lastReply_; }
    std::string& lastReply() { return lastReply_; }

    // Empties the last reply text, then collects bytes until CR LF and stores the bytes before
    // the CR. Gives up, leaving the text empty, after 600 ms without a byte or 10000 bytes
    // without a line end. A lost port raises ECommError.
    void readReplyLine();
    // The bytes up to and including the first LF, or nothing when the deadline passes first
    // (or 10000 bytes come without one).
    std::optional<std::string> readLineUntil(Clock::time_point deadline);

    // Reads and discards input, blocks of at most blockSize bytes, until nothing is waiting.
    void drain(std::size_t blockSize = kReceiveBufferSize);
    // The same, stopping after limit even while input keeps coming.
    void drainFor(std::chrono::milliseconds limit, std::size_t blockSize = kReceiveBufferSize);

    // The same, until no byte has come for quiet (or limit has passed): an answer still on its
    // way ends before the next command.
    void drainUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);

    // Scratch space for pending input (the receive buffer).
    std::span<std::uint8_t> receiveBuffer() { return receiveBuffer_; }

  private:
    TZwrotnicaPortuDanych& zwrotnica_;
    LinkKey key_;
    std::string lastReply_;
    std::vector<std::uint8_t> receiveBuffer_;
};

} // namespace fdx
