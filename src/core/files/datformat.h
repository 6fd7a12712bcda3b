#pragma once
#include "core/common/rc4.h"
#include "core/link/linkkey.h"

#include <cstdint>
#include <span>
#include <string_view>

// The report file (.dat): the plain signature, the identification line's length (two bytes, high
// first), the line and CR LF; then per weld the row's length (two bytes, high first), the row
// enciphered on its own, and a plain CR LF. A row is the fields of positions 1 to the last, each
// followed by ";".
namespace fdx::dat {

inline constexpr std::string_view kLineEnd = "\r\n";
// An identification length from here on marks a damaged file.
inline constexpr int kIdentificationLimit = 29999;
// A row and its CR LF are read into a buffer of this size.
inline constexpr int kRowBufferSize = 30000;
inline constexpr int kMaxRowLength = kRowBufferSize - static_cast<int>(kLineEnd.size());
inline constexpr char kFieldEnd = ';';

// Every row starts from a fresh key schedule, so rows encipher and decipher alike.
inline void applyRowCipher(std::span<std::uint8_t> row, const LinkKey& key) {
    Rc4(key.text()).apply(row);
}

} // namespace fdx::dat
