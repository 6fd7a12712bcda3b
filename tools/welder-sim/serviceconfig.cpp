/*
 * Backs ServiceConfig: it seeds the three service lists with numbered placeholder texts and the
 * owner lines, then stores what the list, owner, inventory and clock commands write. Every stored
 * text goes through field() and padded(), which cut or pad it with spaces to a fixed width, so
 * reads return fields of the widths the welder keeps. listOf picks the vector for a ServiceList
 * and falls back to the references for any value other than operators or locations. setClock keeps
 * a formatted time only after all fourteen digit bytes and the date ranges pass.
 */
#include "serviceconfig.h"

#include <cstdio>

namespace fdx::sim {
namespace {
// Positions within a command body: a list write has its entry index at byte 1 and its text from
// byte 2, owner and inventory texts start at byte 3, and the clock's digit bytes start at byte 1.
constexpr std::size_t kEntryIndexInBody = 1;
constexpr std::size_t kEntryTextInBody = 2;
constexpr std::size_t kOwnerTextInBody = 3;
constexpr std::size_t kClockInBody = 1;
constexpr std::size_t kClockDigits = 14;

// resize both cuts a longer text and pads a shorter one with spaces, so "AB" at size 4 becomes "AB
// " and "ABCDEF" becomes "ABCD".
std::string padded(std::string text, std::size_t size) {
    text.resize(size, ' ');
    return text;
}

// Placeholders count from 1: numbered("REF-", 3) gives "REF-1", "REF-2" and "REF-3", each padded
// to kListText characters.
std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> texts;
    for (int k = 1; k <= count; ++k)
        texts.push_back(padded(stem + std::to_string(k), ServiceConfig::kListText));
    return texts;
}

// The field of a frame body from the position on, as long as the welder keeps it.
std::string field(const std::string& body, std::size_t at, std::size_t size) {
    // A body that ends before the position gives an all-space field, and a tail shorter than size
    // is padded as well.
    return padded(at < body.size() ? body.substr(at, size) : std::string(), size);
}
} // namespace

ServiceConfig::ServiceConfig(const std::string& owner)
    : operators_(numbered("OPERATOR ", entryCount(ServiceList::Operators))),
      locations_(numbered("LOKALIZACJA ", entryCount(ServiceList::Locations))),
      references_(numbered("REF-", entryCount(ServiceList::References))),
      owner_{padded(owner.substr(0, kOwnerText), kOwnerText), padded("", kOwnerText)},
      inventory_(padded("INV-0001", kOwnerText)) {}

// Any value other than operators or locations, references included, gets 3 entries.
int ServiceConfig::entryCount(ServiceList list) {
    switch (list) {
    case ServiceList::Operators:
        return 5;
    case ServiceList::Locations:
        return 4;
    case ServiceList::References:
        break;
    }
    return 3;
}

std::vector<std::string>& ServiceConfig::listOf(ServiceList list) {
    return list == ServiceList::Operators   ? operators_
           : list == ServiceList::Locations ? locations_
                                            : references_;
}

const std::vector<std::string>& ServiceConfig::listOf(ServiceList list) const {
    return list == ServiceList::Operators   ? operators_
           : list == ServiceList::Locations ? locations_
                                            : references_;
}

bool ServiceConfig::writeEntry(const Command& command) {
    std::vector<std::string>& texts = listOf(command.list);
    // The index is the raw byte read as unsigned, so bytes from 0x80 count as 128 to 255 rather
    // than as negative numbers; at() throws when the body has no byte 1.
    const auto index = static_cast<unsigned char>(command.body.at(kEntryIndexInBody));
    // An index past the list changes nothing, and the caller learns of it only through false.
    if (index >= texts.size()) return false;
    texts[index] = field(command.body, kEntryTextInBody, kListText);
    return true;
}

std::string ServiceConfig::listLine(ServiceList list) const {
    std::string line;
    for (const std::string& text : listOf(list))
        line += (line.empty() ? "" : ";") + text;
    return line;
}

const std::string& ServiceConfig::entry(ServiceList list, int index) const {
    // The cast turns a negative index into a huge one, so at() throws std::out_of_range for it as
    // for any index past the list.
    return listOf(list).at(static_cast<std::size_t>(index));
}

void ServiceConfig::writeOwnerLine(const Command& command) {
    // command.number picks the owner line, 0 or 1; any other number throws from at().
    owner_.at(static_cast<std::size_t>(command.number)) = field(command.body, kOwnerTextInBody, kOwnerText);
}

void ServiceConfig::writeInventory(const Command& command) {
    inventory_ = field(command.body, kOwnerTextInBody, kOwnerText);
}

std::optional<std::string> ServiceConfig::setClock(const Command& command) {
    // The body needs byte 0 plus fourteen clock bytes, so at least 15 bytes.
    if (command.body.size() < kClockInBody + kClockDigits) return std::nullopt;
    int values[kClockDigits];
    for (std::size_t k = 0; k < kClockDigits; ++k) {
        // Each byte must hold a digit value 0 to 9, not its ASCII character: '0' (0x30) is
        // rejected.
        values[k] = static_cast<unsigned char>(command.body[kClockInBody + k]);
        if (values[k] > 9) return std::nullopt;
    }
    const auto pair = [&](std::size_t at) { return values[at] * 10 + values[at + 1]; };
    // The digits come as day, month, four-digit year, hour, minute and second; digits 0 and 5 in
    // the first two bytes give day 5.
    const int day = pair(0), month = pair(2), year = pair(4) * 100 + pair(6);
    const int hour = pair(8), minute = pair(10), second = pair(12);
    // Only the ranges are checked: day 31 passes in every month and any year from 0 to 9999 is
    // taken.
    if (day < 1 || day > 31 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    clock_ = text;
    return clock_;
}

} // namespace fdx::sim
