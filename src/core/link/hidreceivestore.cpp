/*
 * Keeps received HID bytes in a fixed ring under one mutex. The reader thread's append blocks
 * while the ring is full, and the main thread's read frees room and wakes it. Both sides notify
 * one condition variable, so a waiter for room and a waiter for data share it. Positions come from
 * two running totals, so full and empty stay apart.
 */
#include "core/link/hidreceivestore.h"

#include <algorithm>

namespace fdx {

bool HidReceiveStore::append(std::span<const std::uint8_t> bytes, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!bytes.empty()) {
        // The stop-aware wait returns false when stop is requested before room appears; the rest
        // of the bytes are then never stored.
        if (!changed_.wait(lock, stop, [&] { return written_ - read_ < kCapacity; })) return false;
        // Example: with written_ 19990 and read_ 5000, at is 19990 and room is 5010, but only 10
        // bytes fit before the ring's end.
        const std::size_t at = static_cast<std::size_t>(written_ % kCapacity);
        const std::size_t room = kCapacity - static_cast<std::size_t>(written_ - read_);
        // Up to the ring's end at most: the rest goes round to its start in the next step.
        const std::size_t count = std::min({bytes.size(), room, kCapacity - at});
        std::copy_n(bytes.begin(), count, ring_.begin() + static_cast<std::ptrdiff_t>(at));
        written_ += count;
        bytes = bytes.subspan(count);
        changed_.notify_all();
    }
    return true;
}

std::size_t HidReceiveStore::waiting() const {
    const std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(written_ - read_);
}

std::size_t HidReceiveStore::read(std::span<std::uint8_t> buffer) {
    const std::lock_guard lock(mutex_);
    std::size_t taken = 0;
    while (taken < buffer.size() && read_ < written_) {
        const std::size_t at = static_cast<std::size_t>(read_ % kCapacity);
        const std::size_t count =
            std::min({buffer.size() - taken, static_cast<std::size_t>(written_ - read_), kCapacity - at});
        std::copy_n(ring_.begin() + static_cast<std::ptrdiff_t>(at), count,
                    buffer.begin() + static_cast<std::ptrdiff_t>(taken));
        read_ += count;
        taken += count;
    }
    if (taken > 0) changed_.notify_all();
    return taken;
}

bool HidReceiveStore::waitForData(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_until(lock, deadline, [&] { return written_ > read_; });
}

void HidReceiveStore::clear() {
    const std::lock_guard lock(mutex_);
    // Setting both totals to zero makes their difference zero, so any bytes still waiting are
    // discarded.
    written_ = read_ = 0;
    changed_.notify_all();
}

} // namespace fdx
