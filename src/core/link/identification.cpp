/*
 * Reads the welder's answer to TZA. The first four bytes give the unit kind. A new unit's bytes 4
 * and 5 give its memory size and arm controller flag. Its type and serial may sit between the T:,
 * S: and O: markers. welderKindName gives the kind's text.
 */
#include "core/link/identification.h"

#include "core/common/textutil.h"

#include <algorithm>
#include <string_view>

namespace fdx {

IdentificationAnswer parseIdentificationAnswer(std::span<const std::uint8_t> answer) {
    IdentificationAnswer result;
    if (answer.size() < kMinIdentificationAnswer) return result;
    // The answer read as text ends at its first zero byte.
    const auto end = std::find(answer.begin(), answer.end(), std::uint8_t{0});
    const std::string_view text(reinterpret_cast<const char*>(answer.data()),
                                static_cast<std::size_t>(end - answer.begin()));
    // The prefix checks use the whole answer, zero bytes included, while the markers are searched
    // only in the text before the first zero.
    const std::string_view raw(reinterpret_cast<const char*>(answer.data()), answer.size());
    if (raw.starts_with("ZGRZ")) {
        result.kind = WelderKind::OldUnit;
        return result;
    }
    if (!raw.starts_with("AGRE")) return result;
    result.kind = WelderKind::NewUnit;
    // Bytes 4 and 5 exist because short answers returned above. "AGREVC" gives 4000 slots, and
    // "AGREVA" gives 499 slots and an arm controller.
    result.memoryCapacity = raw[4] == 'V' && raw[5] == 'C' ? kLargeMemory : kSmallMemory;
    result.armController = raw[5] == 'A';
    // Type and serial stand between the markers, in this order.
    const auto type = text.find("T:");
    // Each marker is searched after the previous one, and a missing one carries npos forward, so
    // the identity is kept only when all three appear in order. Example: "T: 12 S:345 O:" yields "
    // 12 " and "345 " before trimming.
    const auto serial = type == std::string_view::npos ? type : text.find("S:", type + 2);
    const auto owner = serial == std::string_view::npos ? serial : text.find("O:", serial + 2);
    if (owner == std::string_view::npos) return result;
    result.hasIdentity = true;
    result.typeText = std::string(trimmed(text.substr(type + 2, serial - type - 2)));
    result.serialText = std::string(trimmed(text.substr(serial + 2, owner - serial - 2)));
    return result;
}

const char* welderKindName(WelderKind kind) {
    switch (kind) {
    case WelderKind::OldUnit:
        return "old unit (ZGRZ)";
    case WelderKind::NewUnit:
        return "new unit (AGRE)";
    case WelderKind::None:
        break;
    }
    return "none";
}

} // namespace fdx
