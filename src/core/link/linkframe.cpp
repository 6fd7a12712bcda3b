/*
 * Builds the 30-byte frames sent to the welder. A command template gets CR LF and an optional
 * four-digit number, then its body's CRC-16/MODBUS, then RC4 over body and CRC. buildFrame runs
 * these steps in that order, so the CRC covers the plain body with the number already in it. "TZ"
 * and CR LF are never enciphered.
 */
#include "core/link/linkframe.h"

#include "core/common/crc16.h"
#include "core/common/rc4.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace fdx {
namespace {
constexpr std::size_t kTemplateSize = kLinkFrameSize - 2;

// Checked at compile time for each built-in command: 28 characters starting with "TZ", and four
// number digits that fall within positions 3 to 25.
constexpr bool wellFormed(const LinkCommand& c) {
    return c.text.size() == kTemplateSize && c.text.substr(0, 2) == "TZ" &&
           (c.numberAt < 0 || (c.numberAt >= 3 && c.numberAt + 4 <= 26));
}
static_assert(wellFormed(cmd::TZA) && wellFormed(cmd::TZB) && wellFormed(cmd::TZ4) && wellFormed(cmd::TZF) &&
              wellFormed(cmd::TZVZR) && wellFormed(cmd::TZ3) && wellFormed(cmd::TZV1) &&
              wellFormed(cmd::TZC1) && wellFormed(cmd::TZC2) && wellFormed(cmd::TZERASE) &&
              wellFormed(cmd::TZ6));
} // namespace

LinkFrame plainFrame(const LinkCommand& command) {
    if (command.text.size() != kTemplateSize)
        throw std::invalid_argument("link command template must be 28 characters: " +
                                    std::string(command.name));
    LinkFrame frame{};
    std::copy(command.text.begin(), command.text.end(), frame.begin());
    frame[28] = '\r';
    frame[29] = '\n';
    return frame;
}

void putNumber(LinkFrame& frame, std::size_t position, int number) {
    if (number < 0 || number > 9999)
        throw std::out_of_range("weld number out of 0..9999: " + std::to_string(number));
    // The position must be 2 or more and leave all four digits before the CRC at 26, so 22 is the
    // last allowed.
    if (position < kFrameBodyBegin || position + 4 > kFrameCrcAt)
        throw std::out_of_range("weld number outside the frame body");
    for (int k = 3; k >= 0; --k) {
        // Digits are stored as values, not ASCII characters: 1234 at position 3 puts 1, 2, 3, 4
        // into bytes 3 to 6.
        frame[position + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(number % 10);
        number /= 10;
    }
}

std::uint16_t frameCrc(const LinkFrame& frame) {
    return crc16Modbus(std::span<const std::uint8_t>(frame).subspan(kFrameBodyBegin, kFrameBodySize));
}

void cipherFrame(LinkFrame& frame, const LinkKey& key) {
    // The length kFrameBodySize + 2 takes in the two CRC bytes. A fresh Rc4 per call starts every
    // frame from the same keystream, which is why a second call restores the frame.
    Rc4(key.text()).apply(std::span<std::uint8_t>(frame).subspan(kFrameBodyBegin, kFrameBodySize + 2));
}

void sealFrame(LinkFrame& frame, const LinkKey& key) {
    const std::uint16_t crc = frameCrc(frame);
    // High byte first: a CRC of 0x1234 puts 0x12 at 26 and 0x34 at 27.
    frame[kFrameCrcAt] = static_cast<std::uint8_t>(crc >> 8);
    frame[kFrameCrcAt + 1] = static_cast<std::uint8_t>(crc & 0xFF);
    cipherFrame(frame, key);
}

LinkFrame buildFrame(const LinkCommand& command, const LinkKey& key, std::optional<int> number) {
    // A number must be given exactly when the template has a number position; either mismatch
    // throws before any bytes are built.
    if (number.has_value() != (command.numberAt >= 0))
        throw std::invalid_argument(std::string(command.name) +
                                    (number ? " takes no weld number" : " needs a weld number"));
    LinkFrame frame = plainFrame(command);
    if (number) putNumber(frame, static_cast<std::size_t>(command.numberAt), *number);
    sealFrame(frame, key);
    return frame;
}

} // namespace fdx
