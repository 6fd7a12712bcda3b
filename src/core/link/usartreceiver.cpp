#include "core/link/usartreceiver.h"

#include <algorithm>

namespace fdx {
namespace {
constexpr std::size_t kReceiveLimit = 10000;
} // namespace

void LineAccumulator::append(std::string_view bytes) {
    pending_.append(bytes);
}

std::vector<std::string> LineAccumulator::takeLines() {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find("\r\n", std::max(start, searchFrom_))) != std::string::npos;
         start = end + 2)
        lines.emplace_back(pending_, start, end - start);
    pending_.erase(0, start);
    if (pending_.size() > kMaxPending) pending_.erase(0, pending_.size() - kMaxPending);
    // A CR at the end may be the first half of a line end.
    searchFrom_ = pending_.empty() ? 0 : pending_.size() - 1;
    return lines;
}

UsartReceiver::UsartReceiver(TZwrotnicaPortuDanych& zwrotnica)
    : zwrotnica_(zwrotnica), buffer_(kReceiveLimit) {}

UsartReceiver::Tick UsartReceiver::tick() {
    // The switch answers a failing port with no bytes, which ends the tick quietly.
    Tick result;
    const std::size_t waiting = zwrotnica_.BytesWaiting();
    if (waiting == 0) return result;
    result.hadData = true;
    const std::size_t count = waiting <= kReceiveLimit ? waiting : kReceiveLimit - 1;
    const std::size_t got = zwrotnica_.Read(std::span<std::uint8_t>(buffer_).first(count));
    accumulator_.append(std::string_view(reinterpret_cast<const char*>(buffer_.data()), got));
    result.lines = accumulator_.takeLines();
    return result;
}

} // namespace fdx
