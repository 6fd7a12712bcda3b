#pragma once
#include "core/app/screentext.h"

#include <QString>
#include <optional>
#include <span>
#include <string>

namespace fdx {

// The texts the welder keeps for its operator and the weld identification.
enum class ConfigList {
    Operators,  // 5 entries of 20 characters, written with "S", read with "VA"
    Locations,  // 4 of 20, "1" and "VR"
    References, // 3 of 20, "2" and "VQ"
    Owner,      // 2 lines of 19, "VLW"/"VMW" and VLR/VMR
    Inventory,  // 1 of 19, "VNW" and VNR
};

inline constexpr ConfigList kConfigLists[] = {ConfigList::Operators, ConfigList::Locations,
                                              ConfigList::References, ConfigList::Owner,
                                              ConfigList::Inventory};

int entryCount(ConfigList list);
// The longest text an entry takes, in characters.
int entryLimit(ConfigList list);
// The list's caption in the panel ("Nazwa operatora", ...).
QString listCaption(ConfigList list, int language);
// The confirmation question asked before the list is written.
QString confirmationQuestion(ConfigList list, int language);

// The key filter of the fifteen edits: character codes 0x21 to 0x7D, backspace (8) and space
// pass; any other key shows nationalCharactersMessage() and types a space instead.
bool keyAllowed(char32_t code);
// The text with every character the key filter refuses (other than backspace) made a space, for
// text that reaches an edit without a key press (pasted); replaced tells whether any was.
QString replaceRefusedCharacters(const QString& text, bool* replaced = nullptr);
QString nationalCharactersMessage(int language);
// "Tekst nie może przekraczać 20 znaków!" / "Text cannot be more than 20 characters long!"
QString tooLongMessage(int limit, int language);

// The text without its trailing blanks (spaces and control characters), as it is written.
QString cutTrailingBlanks(const QString& text);

enum class TextFault {
    TooLong,          // more characters than the limit once trailing blanks are cut
    RefusedCharacter, // a character outside 0x20..0x7D
};
struct EntryFault {
    int entry = 0; // from 0
    TextFault fault = TextFault::TooLong;
};
// Why the welder cannot take this text as an entry of the list, or nothing when it can.
std::optional<TextFault> textFault(ConfigList list, const QString& text);
// The first entry the welder cannot take, or nothing when it takes them all. Throws
// std::invalid_argument when the count of texts is not the list's.
std::optional<EntryFault> firstFault(ConfigList list, std::span<const QString> texts);
// The message the window shows for the fault (the too-long message for the list's limit, or the
// national-characters message).
QString faultMessage(ConfigList list, TextFault fault, int language);

// The bytes of an entry as the welder gets them: trailing blanks cut, one byte per character.
std::string entryBytes(const QString& text);

} // namespace fdx
