/*
 * Converts between bytes and padded Base64 text using the standard 64-character alphabet. Encoding
 * packs each 3 bytes into 24 bits and emits four 6-bit indexes, padding a short tail with '='.
 * Decoding reverses this one 4-character group at a time and returns an empty optional for a bad
 * length, a bad character or misplaced padding.
 */
#include "core/common/base64.h"

#include <array>

namespace fdx {
namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the index of c in the alphabet, or -1 for any other character, '=' included.
int sextet(char c) {
    const auto pos = kAlphabet.find(c);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}
} // namespace

std::string base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Reserves four characters per started 3-byte group: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        // Bytes 0x4D 0x61 0x6E give v = 0x4D616E, whose four 6-bit fields 19, 22, 5, 46 map to
        // "TWFu".
        const unsigned v = (data[i] << 16U) | (data[i + 1] << 8U) | data[i + 2];
        out += kAlphabet[(v >> 18U) & 63U];
        out += kAlphabet[(v >> 12U) & 63U];
        out += kAlphabet[(v >> 6U) & 63U];
        out += kAlphabet[v & 63U];
    }
    const std::size_t rest = data.size() - i;
    if (rest == 1) {
        const unsigned v = data[i] << 16U;
        out += kAlphabet[(v >> 18U) & 63U];
        out += kAlphabet[(v >> 12U) & 63U];
        out += "==";
    } else if (rest == 2) {
        const unsigned v = (data[i] << 16U) | (data[i + 1] << 8U);
        out += kAlphabet[(v >> 18U) & 63U];
        out += kAlphabet[(v >> 12U) & 63U];
        out += kAlphabet[(v >> 6U) & 63U];
        out += '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    // Padded Base64 always comes in whole quartets, so any other length fails; empty text yields
    // an empty vector.
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::array<int, 4> v{};
        int padding = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const bool last = i + 4 == text.size();
            // '=' counts as padding only in the third or fourth place of the last quartet;
            // anywhere else it reaches sextet and fails.
            if (c == '=' && last && k >= 2) {
                ++padding;
                v[k] = 0;
                continue;
            }
            if (padding > 0) return std::nullopt; // data after padding
            v[k] = sextet(c);
            if (v[k] < 0) return std::nullopt;
        }
        const unsigned bits = (static_cast<unsigned>(v[0]) << 18U) | (static_cast<unsigned>(v[1]) << 12U) |
                              (static_cast<unsigned>(v[2]) << 6U) | static_cast<unsigned>(v[3]);
        out.push_back(static_cast<std::uint8_t>(bits >> 16U));
        // One '=' drops the third byte, and two drop the second as well: "TQ==" yields just 0x4D.
        if (padding < 2) out.push_back(static_cast<std::uint8_t>(bits >> 8U));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(bits));
    }
    return out;
}

} // namespace fdx
