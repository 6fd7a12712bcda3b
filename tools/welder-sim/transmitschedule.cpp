/*
 * Keeps a queue of answer segments and the deadline of every byte in them. Each segment's start
 * time fixes when each of its bytes is due. The writer loop calls due(), writes those bytes,
 * reports them with sent() and sleeps until wakeAt(). lineFreeAt_ marks where the next answer may
 * begin, and lastSentDue_ keeps the deadline of the last byte written, so dropping a report can
 * move the free line back to it.
 */
#include "transmitschedule.h"

#include <algorithm>

namespace fdx::sim {
namespace {
constexpr auto kGathering = std::chrono::milliseconds(2);
} // namespace

TransmitSchedule::TransmitSchedule(int baud) : baud_(baud) {}

Clock::duration TransmitSchedule::transferTime(std::size_t bytes) const {
    // Ten bits per byte, in nanoseconds: at 115200 baud one byte takes 10,000,000,000 / 115200,
    // about 86,806 ns.
    const auto nanoseconds = static_cast<long long>(bytes) * 10'000'000'000LL / baud_;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanoseconds));
}

Clock::time_point TransmitSchedule::dueOf(const Segment& segment, std::size_t index) const {
    // Index + 1, because byte k is due when it has fully arrived, not when it starts.
    return segment.start + transferTime(index + 1);
}

Clock::time_point TransmitSchedule::enqueue(std::string bytes, Clock::time_point notBefore, bool report) {
    // An empty answer is not queued and leaves lineFreeAt_ unchanged; its start time is returned
    // as its end.
    const Clock::time_point start =
        std::max(notBefore, segments_.empty() ? lineFreeAt_ : endOf(segments_.back()));
    if (bytes.empty()) return start;
    segments_.push_back({std::move(bytes), 0, start, report});
    lineFreeAt_ = endOf(segments_.back());
    return lineFreeAt_;
}

std::string_view TransmitSchedule::due(Clock::time_point now) const {
    if (segments_.empty()) return {};
    const Segment& front = segments_.front();
    // Binary search over the byte deadlines: the count of bytes due by now.
    std::size_t lo = front.sent;
    std::size_t hi = front.bytes.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (dueOf(front, mid) <= now)
            lo = mid + 1;
        else
            hi = mid;
    }
    return std::string_view(front.bytes).substr(front.sent, lo - front.sent);
}

void TransmitSchedule::sent(std::size_t count) {
    if (count == 0) return;
    Segment& front = segments_.front();
    front.sent += count;
    // Kept so that dropReports can free the line from the last byte actually written.
    lastSentDue_ = dueOf(front, front.sent - 1);
    if (front.sent >= front.bytes.size()) segments_.pop_front();
}

std::optional<Clock::time_point> TransmitSchedule::wakeAt(Clock::time_point now) const {
    if (segments_.empty()) return std::nullopt;
    const Segment& front = segments_.front();
    const Clock::time_point next = dueOf(front, front.sent);
    // The next byte's deadline, but at least 2 ms away, and never later than the segment's last
    // byte. At 115200 baud, 2 ms gathers about 23 bytes.
    return std::min(std::max(next, now + kGathering), endOf(front));
}

void TransmitSchedule::resumeAt(Clock::time_point now) {
    if (segments_.empty()) return;
    Segment& front = segments_.front();
    // Moves the segment's start so that its next unsent byte is due now. Later segments are then
    // pushed back so they do not overlap.
    front.start = std::max(front.start, now - transferTime(front.sent + 1));
    for (std::size_t k = 1; k < segments_.size(); ++k)
        segments_[k].start = std::max(segments_[k].start, endOf(segments_[k - 1]));
    lineFreeAt_ = endOf(segments_.back());
}

bool TransmitSchedule::dropReports() {
    bool dropped = false;
    for (auto it = segments_.begin(); it != segments_.end();) {
        if (!it->report) {
            ++it;
            continue;
        }
        dropped = true;
        it = segments_.erase(it);
    }
    // When nothing is left, the next answer may start right after the last byte written, not after
    // the dropped bytes.
    lineFreeAt_ = segments_.empty() ? lastSentDue_ : endOf(segments_.back());
    return dropped;
}

} // namespace fdx::sim
