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
    // The service panel's configuration commands.
    ListWrite,       // TZS, TZ1, TZ2: one entry of the operators, locations or reference numbers
    ListRead,        // TZVA, TZVR, TZVQ: the whole list in one line
    OwnerLineWrite,  // TZVLW, TZVMW: owner line 1 or 2
    OwnerLineRead,   // TZVLR, TZVMR
    InventoryWrite,  // TZVNW
    InventoryRead,   // TZVNR
    ConfigWordWrite, // TZVZW: bits 0-7, and 8-15 unless the template's "X" stays there
    SetLanguage,     // TZV5 0x05: the menu language
    SetClock,        // TZU: date and time as fourteen digit values
    // The service commands of identity, diagnostics and the keypad; the body tells which.
    ServiceTest,
};

// The lists of ListWrite and ListRead.
enum class ServiceList { Operators, Locations, References };

struct Command {
    CommandKind kind = CommandKind::Handshake;
    // Weld or slot number of TZ3, TZV1 and TZ6; the entry index of a list write; the owner
    // line (0 or 1); the language index.
    int number = 0;
    ServiceList list = ServiceList::Operators;
    std::string body{}; // the deciphered 24-byte body, for the commands that carry text or digits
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
// Every byte as two capital hex digits, for tests that check what the program sent.
std::string hexText(std::string_view bytes);

} // namespace fdx::sim
