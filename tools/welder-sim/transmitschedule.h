#pragma once
#include "frameassembler.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace fdx::sim {

// When each byte of the welder's answers goes on the line: 10 bits per byte at the baud rate,
// counted from fixed deadlines so that the rate never drifts however late the process wakes.
// Byte k of an answer starting at S is due at S + (k + 1) byte times, when it would have
// arrived in full on a real line.
class TransmitSchedule {
  public:
    explicit TransmitSchedule(int baud);

    // How long the given number of bytes takes on the line.
    Clock::duration transferTime(std::size_t bytes) const;

    // Queues an answer to start no earlier than notBefore and after everything queued before.
    // Returns the time its last byte is due. A report gives way to the next command.
    Clock::time_point enqueue(std::string bytes, Clock::time_point notBefore, bool report = false);
    bool empty() const { return segments_.empty(); }

    // The bytes due by now (all from one answer), and taking them off once written.
    std::string_view due(Clock::time_point now) const;
    void sent(std::size_t count);

    // When to write next. Bytes are gathered into writes about two milliseconds apart, as a
    // serial adapter hands them on, so neither side wakes once a byte; no byte goes before its
    // deadline, and the last byte of an answer goes exactly at its own.
    std::optional<Clock::time_point> wakeAt(Clock::time_point now) const;

    // The reader held the line up: what is left goes on from now at the line rate.
    void resumeAt(Clock::time_point now);

    // Drops what is left of any report; true when there was some.
    bool dropReports();

  private:
    struct Segment {
        std::string bytes;
        std::size_t sent = 0;
        Clock::time_point start;
        bool report = false;
    };
    Clock::time_point dueOf(const Segment& segment, std::size_t index) const;
    Clock::time_point endOf(const Segment& segment) const { return dueOf(segment, segment.bytes.size() - 1); }

    int baud_;
    std::deque<Segment> segments_;
    Clock::time_point lineFreeAt_{};
    Clock::time_point lastSentDue_{};
};

} // namespace fdx::sim
