#pragma once
// The far end of a pseudo-terminal for the link tests: raw bytes, or a small scripted welder that
// deciphers each frame and answers it.
#include "core/common/crc16.h"
#include "core/common/rc4.h"
#include "core/link/linkkey.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <poll.h>
#include <span>
#include <stdexcept>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fdx::test {

class PtyPeer {
  public:
    PtyPeer() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        path_ = ::ptsname(master_);
        // Our own hold on the terminal side keeps it alive while the client closes and reopens.
        slave_ = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
    }
    ~PtyPeer() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& path() const { return path_; }
    int masterFd() const { return master_; }

    void write(std::string_view bytes) const {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("pty write failed");
    }

    // What the client sent, waiting up to timeout for count bytes.
    std::string read(std::size_t count,
                     std::chrono::milliseconds timeout = std::chrono::milliseconds(2000)) const {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (out.size() < count && std::chrono::steady_clock::now() < end) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buf[512];
            const ssize_t n = ::read(master_, buf, std::min(sizeof buf, count - out.size()));
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

    // The baud rate the client set on its side of the line.
    speed_t clientSpeed() const {
        termios tio{};
        ::tcgetattr(slave_, &tio);
        return ::cfgetospeed(&tio);
    }

    // The line goes dead, as when the adapter is pulled.
    void hangUp() {
        ::close(master_);
        master_ = -1;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// Answers deciphered frames on its own thread. The reply function gets the frame body (24 bytes)
// and returns what to send back (empty: stay silent).
class ScriptedWelder {
  public:
    using Reply = std::function<std::string(const std::string& body)>;

    ScriptedWelder(PtyPeer& peer, Reply reply, speed_t onlyAt = 0)
        : peer_(peer), reply_(std::move(reply)), onlyAt_(onlyAt), thread_([this] { serve(); }) {}
    ~ScriptedWelder() {
        stop_ = true;
        thread_.join();
    }

    std::vector<std::string> commands() const {
        std::lock_guard lock(mutex_);
        return commands_;
    }

  private:
    void serve() {
        std::string pending;
        while (!stop_) {
            pollfd p{peer_.masterFd(), POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            char buf[256];
            const ssize_t n = ::read(peer_.masterFd(), buf, sizeof buf);
            if (n <= 0) return;
            pending.append(buf, static_cast<std::size_t>(n));
            while (pending.size() >= 30) {
                const auto start = pending.find("TZ");
                if (start == std::string::npos || start > 0) {
                    pending.erase(0, start == std::string::npos ? pending.size() - 1 : start);
                    continue;
                }
                handle(pending.substr(0, 30));
                pending.erase(0, 30);
            }
        }
    }

    void handle(std::string frame) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(frame.data());
        Rc4(LinkKey().text()).apply(std::span<std::uint8_t>(bytes + 2, 26));
        const std::uint16_t crc = crc16Modbus(std::span<const std::uint8_t>(bytes + 2, 24));
        if (bytes[26] != (crc >> 8) || bytes[27] != (crc & 0xFF)) return;
        const std::string body = frame.substr(2, 24);
        {
            std::lock_guard lock(mutex_);
            commands_.push_back(body);
        }
        if (onlyAt_ != 0 && peer_.clientSpeed() != onlyAt_) return;
        const std::string answer = reply_(body);
        if (!answer.empty()) peer_.write(answer);
    }

    PtyPeer& peer_;
    Reply reply_;
    speed_t onlyAt_;
    mutable std::mutex mutex_;
    std::vector<std::string> commands_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace fdx::test
