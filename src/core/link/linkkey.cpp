/*
 * Makes link keys from the default or the LinkKey setting, and accepts only exactly 17 characters
 * from 0x21 to 0x7E.
 */
#include "core/link/linkkey.h"

#include "core/app/settings.h"

#include <algorithm>
#include <stdexcept>

namespace fdx {
namespace {
bool isKeyCharacter(char c) {
    // This excludes space, control characters and DEL. Bytes above 0x7F fail one of the bounds
    // whether char is signed or not.
    return c > ' ' && c < 0x7F;
}
} // namespace

LinkKey::LinkKey() : text_(kDefaultLinkKey) {}

LinkKey::LinkKey(std::string_view text) : text_(text) {
    const bool valid = text_.size() == static_cast<std::size_t>(kLinkKeyLength) &&
                       std::all_of(text_.begin(), text_.end(), isKeyCharacter);
    if (!valid)
        throw std::runtime_error("The link key (setting LinkKey) must be exactly 17 printable characters "
                                 "(letters, digits and punctuation, no blanks). Set the key your welders "
                                 "use, or remove the setting to use the built-in one.");
}

LinkKey LinkKey::fromSettings(const TSettings& settings) {
    const QString value = settings.valueOr(QStringLiteral("LinkKey"), QString());
    // An empty setting counts as a missing one and gives the default key.
    if (value.isEmpty()) return LinkKey();
    // A non-ASCII character turns into bytes above 0x7F in UTF-8, which the check refuses.
    return LinkKey(value.toStdString());
}

} // namespace fdx
