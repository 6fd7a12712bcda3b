#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// Blanks and control characters at either end removed, as the welder's filler is spaces.
std::string_view trimmed(std::string_view text);
std::string_view trimmedLeft(std::string_view text);
// Whole-text decimal integer with optional sign and surrounding blanks; empty optional otherwise.
std::optional<long long> toInteger(std::string_view text);

} // namespace fdx
