/*
 * Holds each configuration list's fixed shape (entry count, character limit, caption and question
 * texts) and the text rules built on it. Every public function looks the list up through shape(),
 * so counts and limits live in one place. The checks and entryBytes both cut trailing blanks
 * first, so what is checked is exactly what is sent.
 */
#include "core/service/configlists.h"

#include "core/service/servicetexts.h"

#include <stdexcept>

namespace fdx {
namespace {
struct ListShape {
    int entries;
    int limit;
    const ScreenText* caption;
    const ScreenText* question;
};

// Inventory and any value the switch does not name both fall through to the inventory shape, so a
// reference is always returned.
const ListShape& shape(ConfigList list) {
    static const ListShape kOperators{5, 20, &txt::ListOperators, &txt::ConfirmOperators};
    static const ListShape kLocations{4, 20, &txt::ListLocations, &txt::ConfirmLocations};
    static const ListShape kReferences{3, 20, &txt::ListReferences, &txt::ConfirmReferences};
    static const ListShape kOwner{2, 19, &txt::ListOwner, &txt::ConfirmOwner};
    static const ListShape kInventory{1, 19, &txt::ListInventory, &txt::ConfirmInventory};
    switch (list) {
    case ConfigList::Operators:
        return kOperators;
    case ConfigList::Locations:
        return kLocations;
    case ConfigList::References:
        return kReferences;
    case ConfigList::Owner:
        return kOwner;
    case ConfigList::Inventory:
        break;
    }
    return kInventory;
}

constexpr char32_t kBackspace = 8;
constexpr char32_t kSpace = 0x20;
constexpr char32_t kLastAllowed = 0x7D;
} // namespace

int entryCount(ConfigList list) {
    return shape(list).entries;
}

int entryLimit(ConfigList list) {
    return shape(list).limit;
}

QString listCaption(ConfigList list, int language) {
    return (*shape(list).caption)[language];
}

QString confirmationQuestion(ConfigList list, int language) {
    return (*shape(list).question)[language];
}

bool keyAllowed(char32_t code) {
    // Space (0x20) and backspace pass as well as 0x21..0x7D; every other key is refused.
    return (code >= kSpace && code <= kLastAllowed) || code == kBackspace;
}

QString replaceRefusedCharacters(const QString& text, bool* replaced) {
    QString out = text;
    bool any = false;
    for (QChar& c : out) {
        // Backspace is replaced too, since only 0x20..0x7D is kept; any stays false when nothing
        // changes, so replaced reports false for an untouched text.
        if (c.unicode() >= kSpace && c.unicode() <= kLastAllowed) continue;
        c = QChar(kSpace);
        any = true;
    }
    if (replaced) *replaced = any;
    return out;
}

QString nationalCharactersMessage(int language) {
    return txt::NationalCharacters[language];
}

QString tooLongMessage(int limit, int language) {
    return txt::TooLongBefore[language] + QString::number(limit) + txt::TooLongAfter[language];
}

QString cutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    // Every code up to 0x20 counts as blank, so tabs and line ends are cut with spaces: "ABC\t "
    // becomes "ABC".
    while (end > 0 && text[end - 1].unicode() <= kSpace)
        --end;
    return text.left(end);
}

std::optional<TextFault> textFault(ConfigList list, const QString& text) {
    const QString cut = cutTrailingBlanks(text);
    // Only the cut text is searched, so trailing control characters are never refused. The
    // character test comes before the length test, so a text that is both too long and holds a
    // refused character reports RefusedCharacter.
    for (const QChar c : cut)
        if (c.unicode() < kSpace || c.unicode() > kLastAllowed) return TextFault::RefusedCharacter;
    if (cut.size() > entryLimit(list)) return TextFault::TooLong;
    return std::nullopt;
}

std::optional<EntryFault> firstFault(ConfigList list, std::span<const QString> texts) {
    // The count is checked before any text, so a wrong count throws even when every text is valid.
    if (static_cast<int>(texts.size()) != entryCount(list))
        throw std::invalid_argument("the list takes " + std::to_string(entryCount(list)) + " texts, not " +
                                    std::to_string(texts.size()));
    for (std::size_t k = 0; k < texts.size(); ++k)
        if (const auto fault = textFault(list, texts[k])) return EntryFault{static_cast<int>(k), *fault};
    return std::nullopt;
}

QString faultMessage(ConfigList list, TextFault fault, int language) {
    return fault == TextFault::TooLong ? tooLongMessage(entryLimit(list), language)
                                       : nationalCharactersMessage(language);
}

std::string entryBytes(const QString& text) {
    const QString cut = cutTrailingBlanks(text);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(cut.size()));
    for (const QChar c : cut)
        bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    return bytes;
}

} // namespace fdx
