#pragma once
// Drives welder-sim from the program's side of the line: starts the simulator, opens its
// pseudo-terminal as a serial port and exchanges enciphered link frames with it.
#include <array>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolprocess.h"

namespace fdx::e2e {

using namespace std::chrono_literals;

// A welder-sim process; stopped with SIGTERM when it goes out of scope.
class WelderSimProcess {
  public:
    explicit WelderSimProcess(const std::vector<std::string>& options);
    ~WelderSimProcess();
    WelderSimProcess(const WelderSimProcess&) = delete;
    WelderSimProcess& operator=(const WelderSimProcess&) = delete;

    const std::string& devicePath() const { return devicePath_; }
    // Everything the simulator wrote to standard error so far.
    std::string log() const;
    // Waits until the log holds the text; false when it did not come within the limit.
    bool waitForLog(std::string_view text, std::chrono::milliseconds limit = 3s) const;
    // Sends SIGTERM and waits for the end; returns the exit status (-1 when it had to be killed).
    int stop();
    // Waits for the simulator to end on its own; the exit status, or nothing within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit = 3s);

  private:
    ToolProcess process_;
    std::string devicePath_;
};

// The program's end of the line: the pseudo-terminal opened raw at a baud rate.
class SimPort {
  public:
    SimPort(const std::string& path, int baud);
    ~SimPort();
    SimPort(const SimPort&) = delete;
    SimPort& operator=(const SimPort&) = delete;

    void setBaud(int baud);
    void send(std::string_view bytes);
    // Builds the link frame of a 24-byte body and sends it.
    void sendCommand(std::string_view body);
    // The next line without its CR LF; nothing when no whole line came within the limit.
    std::optional<std::string> readLine(std::chrono::milliseconds limit = 2s);
    // Exactly count bytes, or what came within the limit.
    std::string readBytes(std::size_t count, std::chrono::milliseconds limit = 2s);
    // Everything that arrives until the line has been quiet for the given time.
    std::string readUntilQuiet(std::chrono::milliseconds quiet = 300ms,
                               std::chrono::milliseconds limit = 10s);
    // True when nothing arrives within the time.
    bool staysSilent(std::chrono::milliseconds time);
    // True when the line fails (the other end closed the pseudo-terminal) within the limit.
    bool failsWithin(std::chrono::milliseconds limit);

  private:
    // Reads what is there into the buffer; false when nothing came before the deadline.
    bool fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    std::string buffer_;
    bool failed_ = false;
};

// The frame bodies a simulator started with --log-frames logged as received, in order.
std::vector<std::string> loggedFrames(const std::string& log);
// The unframed test board blocks the simulator logged ("welder-sim: raw " lines), as hexadecimal.
std::vector<std::string> loggedRawBlocks(const std::string& log);
// Bytes as the simulator's log writes them: two capital hexadecimal digits a byte.
std::string hexBytes(std::string_view bytes);
// The byte values as a string (frame bodies and blocks written out in tests).
std::string byteString(std::initializer_list<int> values);

// Link frame bodies of the device contract, 24 bytes each.
std::string commandBody(std::string_view command);
// TZ3, TZ6 ('3', '6') and TZV1 ("V1") with a weld or slot number as four digit values.
std::string numberedBody(std::string_view command, int number);
// The 30 bytes of a frame: "TZ", body, CRC high byte first, enciphered with the key, CR LF.
std::string linkFrame(std::string_view body, std::string_view key);

} // namespace fdx::e2e
