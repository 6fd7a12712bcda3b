/*
 * Measures an unframed "$" test block at the front of the received bytes, so the caller can tell a
 * whole block from a partial one or from other data.
 */
#include "rawblock.h"

#include <utility>

namespace fdx::sim {
namespace {
// The commands with arguments and how many bytes they take; the others take none.
constexpr std::pair<std::string_view, std::size_t> kArguments[] = {
    {"LCDT", 1}, {"LCDC", 1}, {"LCDB", 1}, {"LCDD", 1}, {"LCDO", 1}, {"TIMP", 2}, {"TIMD", 2},
    {"TIML", 2}, {"TIMR", 2}, {"IMPS", 2}, {"PINT", 2}, {"PWMP", 2}, {"PWMD", 2}, {"PWML", 2},
};
constexpr std::size_t kNameSize = 5; // "$" and four letters
} // namespace

// For example, "$LCDT" plus one argument byte plus CR LF is 8 bytes, "$ABCD" with CR LF is 7, and
// "$LC" alone sets waiting.
std::optional<std::size_t> rawBlockSize(std::string_view bytes, bool& waiting) {
    waiting = false;
    if (bytes.empty() || bytes.front() != '$') return std::nullopt;
    for (std::size_t k = 1; k < kNameSize; ++k) {
        if (k >= bytes.size()) {
            waiting = true;
            return std::nullopt;
        }
        if (bytes[k] < 'A' || bytes[k] > 'Z') return std::nullopt;
    }
    std::size_t arguments = 0;
    for (const auto& [name, count] : kArguments)
        if (bytes.substr(1, 4) == name) arguments = count;
    const std::size_t size = kNameSize + arguments + 2;
    if (bytes.size() < size) {
        waiting = true;
        return std::nullopt;
    }
    // A wrong terminator at the computed size means no block at all, and waiting stays false.
    if (bytes[size - 2] != '\r' || bytes[size - 1] != '\n') return std::nullopt;
    return size;
}

} // namespace fdx::sim
