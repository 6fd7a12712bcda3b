#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fdx {

// Standard Base64 (RFC 4648 alphabet, "=" padding).
std::string base64Encode(std::span<const std::uint8_t> data);
// Empty optional when the text is not valid padded Base64.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace fdx
