#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fdx::sim {

inline constexpr std::size_t kFrameLength = 30;
using Frame = std::array<std::uint8_t, kFrameLength>;

// The commands of the device contract.
enum class CommandKind {
    Handshake,        // TZA
    WelderType,       // TZB
    SerialNumber,     // TZ4
    WeldCount,        // TZF
    ConfigWord,       // TZVZR
    WeldRow,          // TZ3 n
    Samples,          // TZV1 n
    FullReport,       // TZC1
    SimplifiedReport, // TZC2
    Erase,            // TZERASE
    MemorySlot,       // TZ6 n
};

struct Command {
    CommandKind kind = CommandKind::Handshake;
    int number = 0; // weld or slot number of TZ3, TZV1 and TZ6
};

std::string commandName(const Command& command);

struct DecodedFrame {
    enum class Status { Ok, BadCrc, Unknown };
    Status status = Status::Unknown;
    Command command;
    std::string body; // the deciphered body, for reports on what was ignored
};

// Deciphers bytes 2-27 of a frame under the link key, checks the CRC of the body (stored high
// byte first) and names the command. The frame must start with "TZ" and end in CR LF.
DecodedFrame decodeFrame(const Frame& frame, std::string_view linkKey);

// Non-printable bytes shown as \xNN, for the log.
std::string printable(std::string_view bytes);

} // namespace fdx::sim
