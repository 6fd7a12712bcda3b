/*
 * Trims blank bytes from string views without copying, and parses whole-text decimal integers.
 */
#include "core/common/textutil.h"

#include <charconv>

namespace fdx {
namespace {
bool isBlank(char c) {
    // The unsigned compare keeps bytes 0x80 and above out of the blanks, even where char is
    // signed.
    return static_cast<unsigned char>(c) <= ' ';
}
} // namespace

std::string_view trimmedLeft(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view trimmed(std::string_view text) {
    text = trimmedLeft(text);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> toInteger(std::string_view text) {
    text = trimmed(text);
    // from_chars accepts '-' but not '+', so a plus sign is removed first; " +42 " gives 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing text such as "42x", or a value that overflows, fails.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace fdx
