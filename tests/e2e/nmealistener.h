#pragma once
// The welder's GPS input for the GPS simulator tests: a pseudo-terminal the simulator opens as
// its port, whose far end collects what arrives on a thread of its own.
#include "core/link_testpeer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

namespace fdx::e2e {

class NmeaListener {
  public:
    NmeaListener() : reader_([this] { collect(); }) {}
    ~NmeaListener() {
        stop_ = true;
        reader_.join();
    }
    NmeaListener(const NmeaListener&) = delete;
    NmeaListener& operator=(const NmeaListener&) = delete;

    const std::string& path() const { return peer_.path(); }
    std::string received() const {
        std::lock_guard lock(mutex_);
        return bytes_;
    }
    // The lines received so far, each with its line end.
    std::vector<std::string> lines() const {
        std::vector<std::string> found;
        const std::string all = received();
        for (std::size_t at = 0, lf = all.find('\n'); lf != std::string::npos;
             at = lf + 1, lf = all.find('\n', at))
            found.push_back(all.substr(at, lf + 1 - at));
        return found;
    }
    // The baud rate the simulator set on its side of the line.
    speed_t speed() const { return peer_.clientSpeed(); }

  private:
    void collect() {
        while (!stop_) {
            pollfd p{peer_.masterFd(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(peer_.masterFd(), buffer, sizeof buffer);
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            bytes_.append(buffer, static_cast<std::size_t>(n));
        }
    }

    test::PtyPeer peer_;
    mutable std::mutex mutex_;
    std::string bytes_;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

// Whether the text after "*" is the two capital hex digits of the XOR of the characters between
// "$" and "*".
inline bool nmeaChecksumValid(std::string sentence) {
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r'))
        sentence.pop_back();
    const std::size_t dollar = sentence.find('$');
    const std::size_t star = sentence.find('*');
    if (dollar == std::string::npos || star == std::string::npos || star < dollar) return false;
    std::uint8_t sum = 0;
    for (std::size_t k = dollar + 1; k < star; ++k)
        sum ^= static_cast<std::uint8_t>(sentence[k]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return sentence.substr(star + 1) == hex;
}

} // namespace fdx::e2e
