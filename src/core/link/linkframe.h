#pragma once
#include "core/link/linkkey.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace fdx {

// A link frame: "TZ" plain, a 24-byte body, the body's CRC-16/MODBUS high byte first, CR LF
// plain. Bytes 2 to 27 travel enciphered with RC4 under the link key.
inline constexpr std::size_t kLinkFrameSize = 30;
inline constexpr std::size_t kFrameBodyBegin = 2;
inline constexpr std::size_t kFrameBodySize = 24;
inline constexpr std::size_t kFrameCrcAt = 26;
using LinkFrame = std::array<std::uint8_t, kLinkFrameSize>;

// A command's template: "TZ", the 24 body characters and two filler characters where the CRC
// goes. numberAt is the frame position of the weld or slot number, or -1 for none.
struct LinkCommand {
    std::string_view name;
    std::string_view text;
    int numberAt = -1;
};

// Commands of the main window and the downloads; the service panel adds its own the same way.
namespace cmd {
inline constexpr LinkCommand TZA{"TZA", "TZA12345678901234567890123  "};
inline constexpr LinkCommand TZB{"TZB", "TZBXXXXXXXXXXXXXXXXXXXXX    "};
inline constexpr LinkCommand TZ4{"TZ4", "TZ4                         "};
inline constexpr LinkCommand TZF{"TZF", "TZFXXXXXXXX-XXXXXXXXXXXX    "};
inline constexpr LinkCommand TZVZR{"TZVZR", "TZVZRXXXXXX-XXXXXXXXXXXX    "};
inline constexpr LinkCommand TZ3{"TZ3", "TZ3                         ", 3};
// The TZ3 template with its first four characters overwritten by "TZV1": the number moves on by one.
inline constexpr LinkCommand TZV1{"TZV1", "TZV1                        ", 4};
inline constexpr LinkCommand TZC1{"TZC1", "TZC1XXXXXXX-XXXXXXXXXXXX    "};
inline constexpr LinkCommand TZC2{"TZC2", "TZC2XXXXXXX-XXXXXXXXXXXX    "};
inline constexpr LinkCommand TZERASE{"TZERASE", "TZERASEXXXX-XXXXXXXXXXXX    "};
inline constexpr LinkCommand TZ6{"TZ6", "TZ6                         ", 3};
} // namespace cmd

// The template followed by CR LF, before parameters, CRC and cipher.
LinkFrame plainFrame(const LinkCommand& command);
// A weld or slot number as four digit values 0..9, thousands first (7 gives 0, 0, 0, 7).
// Throws std::out_of_range outside 0..9999.
void putNumber(LinkFrame& frame, std::size_t position, int number);
// CRC-16/MODBUS of the body (positions 2 to 25).
std::uint16_t frameCrc(const LinkFrame& frame);
// Stores the body's CRC at 26 (high byte) and 27, then enciphers 2 to 27: the frame as sent.
void sealFrame(LinkFrame& frame, const LinkKey& key);
// RC4 over positions 2 to 27 with a fresh key schedule; a second call gives back the frame.
void cipherFrame(LinkFrame& frame, const LinkKey& key);
// Template, number, CRC and cipher. Throws std::invalid_argument when the number is missing
// for a command that takes one, or given for one that does not.
LinkFrame buildFrame(const LinkCommand& command, const LinkKey& key, std::optional<int> number = {});

} // namespace fdx
