/*
 * Starts the welder-sim process, reads the pseudo-terminal path it prints first, and talks to that
 * terminal as a raw serial port. Frames are built here rather than by the simulator. Each 24-byte
 * command body gets a Modbus CRC-16, is enciphered with RC4 and wrapped in "TZ" … CR LF before
 * SimPort writes it. SimPort keeps one receive buffer that fill appends to under a deadline, and
 * each read method takes its bytes from the front of that buffer. Once fill sees the line fail,
 * the failed_ flag stays set for the port's life. The log helpers pull frame bodies and raw blocks
 * back out of the simulator's standard-error text.
 */
#include "welder_sim_harness.h"

#include "core/common/crc16.h"
#include "core/common/rc4.h"
#include "core/link/linkkey.h"
#include "support/waitfor.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace fdx::e2e {
namespace {
using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, clamped at 0 so that a passed deadline gives poll a zero
// timeout. A negative timeout would make poll wait without end.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Only 9600, 19200, 38400 and 115200 have a termios constant here; any other rate throws
// invalid_argument before the port's settings are touched.
speed_t speedCode(int baud) {
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 115200:
        return B115200;
    default:
        throw std::invalid_argument("no speed code for " + std::to_string(baud) + " baud");
    }
}

} // namespace

WelderSimProcess::WelderSimProcess(const std::vector<std::string>& options)
    : process_("welder-sim", options) {
    // The first line on standard output is the device path.
    const auto line = process_.firstLine(5s);
    // Without a path within five seconds the simulator is stopped first, so the log quoted in the
    // error holds everything it wrote before it ended.
    if (!line) {
        process_.stop(SIGTERM);
        throw std::runtime_error("welder-sim printed no device path; its log: " + log());
    }
    devicePath_ = *line;
}

WelderSimProcess::~WelderSimProcess() = default;

std::string WelderSimProcess::log() const {
    return process_.log();
}

bool WelderSimProcess::waitForLog(std::string_view text, std::chrono::milliseconds limit) const {
    return test::waitFor([&] { return log().find(text) != std::string::npos; }, limit);
}

std::optional<int> WelderSimProcess::waitForExit(std::chrono::milliseconds limit) {
    return process_.waitForExit(limit);
}

int WelderSimProcess::stop() {
    return process_.stop(SIGTERM);
}

SimPort::SimPort(const std::string& path, int baud) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. O_NONBLOCK
    // lets fill read whatever is there without blocking, with poll doing all the waiting.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    setBaud(baud);
}

SimPort::~SimPort() {
    if (fd_ >= 0) ::close(fd_);
}

void SimPort::setBaud(int baud) {
    termios settings{};
    if (tcgetattr(fd_, &settings) != 0) throw std::runtime_error("tcgetattr failed");
    // Raw mode turns off echo, line editing and CR/LF translation, so enciphered frame bytes and
    // binary sample blocks pass unchanged; input and output get the same rate.
    cfmakeraw(&settings);
    cfsetispeed(&settings, speedCode(baud));
    cfsetospeed(&settings, speedCode(baud));
    if (tcsetattr(fd_, TCSANOW, &settings) != 0) throw std::runtime_error("tcsetattr failed");
}

void SimPort::send(std::string_view bytes) {
    // One byte per write, as the program's commands send their frames.
    for (char byte : bytes)
        if (::write(fd_, &byte, 1) != 1)
            throw std::runtime_error(std::string("write failed: ") + std::strerror(errno));
}

void SimPort::sendCommand(std::string_view body) {
    send(linkFrame(body, kDefaultLinkKey));
}

// A poll timeout or poll error returns false but leaves failed_ unset, so callers see it as a
// quiet line. A wakeup whose read finds nothing (EAGAIN) still returns true, and the caller loops
// again.
bool SimPort::fill(Clock::time_point deadline) {
    pollfd watched{fd_, POLLIN, 0};
    const int ready = poll(&watched, 1, remainingMs(deadline));
    if (ready <= 0) return false;
    if (watched.revents & POLLIN) {
        char chunk[4096];
        const ssize_t count = ::read(fd_, chunk, sizeof chunk);
        if (count > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(count));
            return true;
        }
        if (count < 0 && errno == EAGAIN) return true;
    }
    // Reached on POLLHUP or POLLERR without data, on end of file, or on any read error other than
    // EAGAIN. This is how a closed far end shows up, and the flag then ends readUntilQuiet,
    // staysSilent and failsWithin.
    failed_ = true;
    return false;
}

std::optional<std::string> SimPort::readLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        // Bytes after the first CR LF stay buffered for the next read: with "KX 300\r\nS" buffered
        // this returns "KX 300" and keeps "S". A partial line left when fill gives up also stays.
        if (const auto end = buffer_.find("\r\n"); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 2);
            return line;
        }
        if (!fill(deadline)) return std::nullopt;
    }
}

std::string SimPort::readBytes(std::size_t count, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Stops once count bytes are buffered or fill gives up; on a timeout the shorter string is
    // returned. Surplus stays for later reads: 258 asked with 300 buffered returns 258 and keeps
    // 42.
    while (buffer_.size() < count && fill(deadline)) {
    }
    const std::string bytes = buffer_.substr(0, count);
    buffer_.erase(0, bytes.size());
    return bytes;
}

std::string SimPort::readUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    // Each fill waits at most quiet from now, capped at the overall end, so the first quiet gap
    // ends the loop. With the defaults a report that keeps flowing is cut at 10 s. Bytes buffered
    // by earlier reads are returned too, and the buffer is left empty.
    while (!failed_ && Clock::now() < end && fill(std::min(end, Clock::now() + quiet))) {
    }
    return std::exchange(buffer_, {});
}

bool SimPort::staysSilent(std::chrono::milliseconds time) {
    const auto deadline = Clock::now() + time;
    // False at the first arriving byte once anything is buffered, including bytes left by earlier
    // reads. A failed line ends the wait and counts as silent when nothing is buffered.
    while (!failed_ && Clock::now() < deadline)
        if (fill(deadline) && !buffer_.empty()) return false;
    return buffer_.empty();
}

bool SimPort::failsWithin(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // Data that arrives meanwhile is buffered but does not affect the result; only the failure
    // flag does.
    while (!failed_ && Clock::now() < deadline)
        fill(deadline);
    return failed_;
}

std::string commandBody(std::string_view command) {
    // Every template is exactly 24 bytes, the size linkFrame demands; an unknown command makes
    // at() throw std::out_of_range.
    static const std::map<std::string_view, std::string> templates = {
        {"A", "A12345678901234567890123"},   {"B", "BXXXXXXXXXXXXXXXXXXXXX  "},
        {"4", "4                       "},   {"F", "FXXXXXXXX-XXXXXXXXXXXX  "},
        {"VZR", "VZRXXXXXX-XXXXXXXXXXXX  "}, {"C1", "C1XXXXXXX-XXXXXXXXXXXX  "},
        {"C2", "C2XXXXXXX-XXXXXXXXXXXX  "},  {"ERASE", "ERASEXXXX-XXXXXXXXXXXX  "},
    };
    return templates.at(command);
}

std::string numberedBody(std::string_view command, int number) {
    std::string body(command);
    // Each digit goes in as a byte value 0–9, not as an ASCII digit: 7 gives the bytes 0, 0, 0, 7.
    // Digits above the thousands are dropped, and "V1" plus four bytes is padded with 18 spaces to
    // 24.
    for (int divisor : {1000, 100, 10, 1})
        body += static_cast<char>(number / divisor % 10);
    body.resize(24, ' ');
    return body;
}

std::string linkFrame(std::string_view body, std::string_view key) {
    if (body.size() != 24) throw std::invalid_argument("a frame body has 24 bytes");
    std::vector<std::uint8_t> bytes(body.begin(), body.end());
    // The CRC covers the plain body and is appended high byte first before enciphering, so frame
    // bytes 26 and 27 carry it. "TZ" and CR LF stay in clear: 2 + 26 + 2 = 30 bytes.
    const std::uint16_t crc = crc16Modbus(bytes);
    bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
    bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
    Rc4(key).apply(bytes);
    return "TZ" + std::string(bytes.begin(), bytes.end()) + "\r\n";
}

std::vector<std::string> loggedFrames(const std::string& log) {
    static constexpr std::string_view kMark = "welder-sim: frame ";
    std::vector<std::string> bodies;
    // Searching again from at + 1 finds the next mark even when it follows this one closely.
    for (std::size_t at = log.find(kMark); at != std::string::npos; at = log.find(kMark, at + 1)) {
        // 48 hex digits, two for each of the 24 body bytes, plus the newline that must end the
        // line.
        const std::string hex = log.substr(at + kMark.size(), 49);
        // A line still being written is left for the next look; "frame ignored" lines are no frames.
        if (hex.size() < 49) break;
        // A line counts only if exactly 48 capital hex digits and then a newline follow the mark.
        if (hex[48] != '\n' || hex.find_first_not_of("0123456789ABCDEF") < 48) continue;
        std::string body;
        for (std::size_t k = 0; k < 48; k += 2)
            body += static_cast<char>(std::stoi(hex.substr(k, 2), nullptr, 16));
        bodies.push_back(body);
    }
    return bodies;
}

} // namespace fdx::e2e

namespace fdx::e2e {

std::vector<std::string> loggedRawBlocks(const std::string& log) {
    static constexpr std::string_view kMark = "welder-sim: raw ";
    std::vector<std::string> blocks;
    for (std::size_t at = log.find(kMark); at != std::string::npos; at = log.find(kMark, at + 1)) {
        const std::size_t from = at + kMark.size();
        // The text after the mark is taken as it stands, without checking that it is hexadecimal.
        const std::size_t end = log.find('\n', from);
        // A line still being written is left for the next look.
        if (end == std::string::npos) break;
        blocks.push_back(log.substr(from, end - from));
    }
    return blocks;
}

std::string hexBytes(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        // The cast to unsigned char keeps bytes of 0x80 and above from sign-extending, so
        // "\x0A\xFF" gives "0AFF".
        hex += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

std::string byteString(std::initializer_list<int> values) {
    std::string out;
    // Each value becomes one byte: {0x54, 0x5A} gives "TZ".
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

} // namespace fdx::e2e
