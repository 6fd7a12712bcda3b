#pragma once
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <stop_token>

namespace fdx {

// The receive store of the USB HID route: 20000 bytes kept as a ring, filled by the reader thread
// and emptied by the main thread. It never overflows and never drops a byte: while it is full the
// reader waits for the main thread to take bytes (the device then holds its further reports).
class HidReceiveStore {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kCapacity = 20000;

    // Appends all the bytes, waiting for room while the store is full; false when stop was asked
    // for first (the bytes not yet kept are dropped then).
    bool append(std::span<const std::uint8_t> bytes, std::stop_token stop);
    std::size_t waiting() const;
    // Takes up to buffer.size() bytes in arrival order; the number taken.
    std::size_t read(std::span<std::uint8_t> buffer);
    // Sleeps until bytes wait or the deadline passes; true when bytes wait.
    bool waitForData(Clock::time_point deadline);
    // Forgets what is kept (both indices back at the start): a new opening.
    void clear();

  private:
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::array<std::uint8_t, kCapacity> ring_{};
    // Total bytes written and read: their difference is what waits, their remainders the places.
    std::uint64_t written_ = 0;
    std::uint64_t read_ = 0;
};

} // namespace fdx
