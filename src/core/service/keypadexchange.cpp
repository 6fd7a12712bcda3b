/*
 * Turns a key name into the code the welder knows and sends it as one remote key press. keyCode
 * tries the named keys first, then a whole decimal number. WyslijKodKlawisza checks the code's
 * range before anything goes, then writes the code into the fixed frame at position 4.
 */
#include "core/service/keypadexchange.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace fdx {
namespace {
using namespace std::string_view_literals;

constexpr ServiceCommand kKey{"TZV3", "TZV3\x00XXXXXX-XXXXXXXXXXXX"sv, Drain::All, ReplyWait::Short,
                              Transmit::ByteByByte};
constexpr std::size_t kCodeAt = 4;

constexpr std::pair<std::string_view, int> kNamedKeys[] = {
    {"left", key::kLeft},   {"right", key::kRight}, {"menu", key::kMenu}, {"ok", key::kOk},
    {"start", key::kStart}, {"stop", key::kStop},   {"exit", key::kExit}};
} // namespace

std::optional<int> keyCode(std::string_view name) {
    for (const auto& [text, code] : kNamedKeys)
        if (name == text) return code;
    int code = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
    // The whole text must be digits, so "12" gives 12, while "12a", "" and "300" give nothing.
    if (name.empty() || error != std::errc() || end != name.data() + name.size() || code < 0 || code > 255)
        return std::nullopt;
    return code;
}

CommandResult KeypadExchange::WyslijKodKlawisza(int code) {
    if (code < 0 || code > 255)
        throw std::out_of_range("key code " + std::to_string(code) + " outside 0..255");
    return runner_.run(kKey, [&](LinkFrame& frame) { frame[kCodeAt] = static_cast<std::uint8_t>(code); });
}

} // namespace fdx
