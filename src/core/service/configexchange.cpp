/*
 * Sends the welder's configuration commands and reads its lists, owner details, inventory,
 * configuration word, language and clock over the service channel. Each public call first checks
 * what it can without the welder. It then runs its exchange as one welder job through asJob. The
 * job builds a frame from a fixed template with plainFrame, puts the payload at set positions,
 * sends it and waits for a short reply or a line. Outcomes come back as ServiceResult values:
 * done, refused with the faulty entry, or not responding with the list and entry.
 * notRespondingText turns the last of these into the user's message.
 */
#include "core/service/configexchange.h"

#include "core/common/cp1250.h"
#include "core/link/commport.h"
#include "core/link/linktexts.h"
#include "core/service/servicecommand.h"
#include "core/service/servicetexts.h"

#include <stdexcept>

namespace fdx {
namespace {
using namespace std::string_view_literals;

// Each template is the frame less two bytes, and the static_assert holds every one of them to that
// length.
constexpr std::size_t kTemplateSize = kLinkFrameSize - 2;

// Templates of the configuration commands: "TZ", the body, two filler characters for the CRC.
constexpr LinkCommand kOperatorWrite{"TZS", "TZS                         "};
constexpr LinkCommand kLocationWrite{"TZ1", "TZ1                         "};
constexpr LinkCommand kReferenceWrite{"TZ2", "TZ2                         "};
constexpr LinkCommand kOperatorsRead{"TZVA", "TZVAXXXXXXX-XXXXXXXXXXXX    "};
constexpr LinkCommand kLocationsRead{"TZVR", "TZVRXXXXXXX-XXXXXXXXXXXX    "};
constexpr LinkCommand kReferencesRead{"TZVQ", "TZVQXXXXXXX-XXXXXXXXXXXX    "};
constexpr LinkCommand kOwnerLine1Write{"TZVLW", "TZVLW                       "};
constexpr LinkCommand kOwnerLine2Write{"TZVMW", "TZVMW                       "};
constexpr LinkCommand kInventoryWrite{"TZVNW", "TZVNW                       "};
constexpr LinkCommand kConfigWordWrite{"TZVZW", "TZVZWXXXXXX-XXXXXXXXXXXX    "};
// The sv suffix keeps the embedded zero byte in the length. Without it the text would stop at that
// byte and fail the size check.
constexpr LinkCommand kLanguage{"TZV5", "TZV5\x05\x00                      "sv};
constexpr LinkCommand kClock{"TZU", "TZUXXXXXXXX-XXXXXXXXXXXX    "};
static_assert(kOperatorWrite.text.size() == kTemplateSize && kLocationWrite.text.size() == kTemplateSize &&
              kReferenceWrite.text.size() == kTemplateSize && kOperatorsRead.text.size() == kTemplateSize &&
              kLocationsRead.text.size() == kTemplateSize && kReferencesRead.text.size() == kTemplateSize &&
              kOwnerLine1Write.text.size() == kTemplateSize &&
              kOwnerLine2Write.text.size() == kTemplateSize && kInventoryWrite.text.size() == kTemplateSize &&
              kConfigWordWrite.text.size() == kTemplateSize && kLanguage.text.size() == kTemplateSize &&
              kClock.text.size() == kTemplateSize);

// Where the payload goes.
constexpr std::size_t kEntryIndexAt = 3;
constexpr std::size_t kEntryTextAt = 4;
constexpr std::size_t kOwnerTextAt = 5;
// The configuration word goes in as its low byte at 5 and its high byte at 6.
constexpr std::size_t kWordLowAt = 5;
constexpr std::size_t kWordHighAt = 6;
constexpr std::size_t kLanguageAt = 5;
constexpr std::size_t kClockAt = 3;

// Bits of the configuration word: traceability is 0x02 and the owner welcome screen is 0x10.
constexpr long long kTraceabilityBit = 0x02;
constexpr long long kOwnerWelcomeBit = 0x10;
constexpr int kWelderLanguages = 4;
// In a list read reply, entry k takes 20 characters starting at 21 × k, so entry 2 covers
// characters 42 to 61.
constexpr std::size_t kListFieldSize = 20;
constexpr std::size_t kListFieldStep = 21;
constexpr std::chrono::milliseconds kOwnerLinePause{600};

// The owner and inventory reads: the TZVZR template with the letters V L R, V M R or V N R.
constexpr std::string_view kOwnerReads[] = {"VLR", "VMR"};
constexpr std::string_view kInventoryRead = "VNR";

// The text from the position on; the template's filler stays after it.
void putText(LinkFrame& frame, std::size_t position, const std::string& bytes) {
    // Throws std::length_error if the text would reach the CRC position. Shorter text leaves the
    // template's filler after it.
    if (position + bytes.size() > kFrameCrcAt) throw std::length_error("text does not fit the frame body");
    std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(position));
}

// Any list other than Operators or Locations gets the reference command. It is only called for the
// per-entry lists.
const LinkCommand& writeCommand(ConfigList list) {
    return list == ConfigList::Operators   ? kOperatorWrite
           : list == ConfigList::Locations ? kLocationWrite
                                           : kReferenceWrite;
}

const LinkCommand& readCommand(ConfigList list) {
    return list == ConfigList::Operators   ? kOperatorsRead
           : list == ConfigList::Locations ? kLocationsRead
                                           : kReferencesRead;
}

bool perEntryList(ConfigList list) {
    return list == ConfigList::Operators || list == ConfigList::Locations || list == ConfigList::References;
}

ServiceResult notResponding(ConfigList list, int entry, bool writing) {
    ServiceResult result;
    result.outcome = ServiceOutcome::NotResponding;
    result.list = list;
    result.entry = entry;
    result.writing = writing;
    return result;
}

// Only the direction is set. The other fields keep ServiceResult's defaults.
ServiceResult done(bool writing) {
    ServiceResult result;
    result.writing = writing;
    return result;
}

// Entry k of a list read: the 20 characters from 21 × k on, as many as the line holds.
QString listField(const std::string& line, int k) {
    const std::size_t at = kListFieldStep * static_cast<std::size_t>(k);
    // A reply shorter than the field's start gives an empty entry. If the reply is 50 characters
    // long, entry 2 gets characters 42 to 49.
    if (at >= line.size()) return {};
    return QString::fromLatin1(line.substr(at, kListFieldSize));
}

} // namespace

QString notRespondingText(const ServiceResult& result, int language) {
    QString text = txt::WelderNotResponding[language];
    if (!result.list) return text;
    const ConfigList list = *result.list;
    const int count = entryCount(list);
    // An entry number is shown only when the entry is known and the list has more than one entry.
    // It is shown counting from 1.
    const bool namesEntry = result.entry >= 0 && count > 1;
    const QString name =
        listCaption(list, language) + (namesEntry ? " " + QString::number(result.entry + 1) : "");
    // A failed read names the list and entry that were not read.
    if (!result.writing) return text + '\n' + txt::EntryNotRead[language] + name + '.';
    text += '\n' + txt::EntryNotConfirmed[language] + name + '.';
    // Later entries are mentioned only when the failed entry was not the last. For entry 2 of a
    // list of 5, entries 4 and 5 were never sent.
    if (result.entry >= 0 && result.entry < count - 1) text += ' ' + txt::LaterEntriesNotSent[language];
    return text;
}

// The clock becomes 14 digit values in the order day, month, year (4 digits), hour, minute,
// second, as the clock template expects them.
std::array<std::uint8_t, 14> clockDigits(const WelderClock& clock) {
    std::array<std::uint8_t, 14> digits{};
    std::size_t at = 0;
    const auto put = [&](const char* name, int value, int places) {
        putDigitValues(digits.data() + at, name, value, places);
        at += static_cast<std::size_t>(places);
    };
    put("day", clock.day, 2);
    put("month", clock.month, 2);
    put("year", clock.year, 4);
    put("hour", clock.hour, 2);
    put("minute", clock.minute, 2);
    put("second", clock.second, 2);
    return digits;
}

// Day and month are padded to two digits, year to four. Hour, minute and second are not padded, so
// 9:05:07 gives "9", "5" and "7".
ClockFields clockFields(const QDate& date, const QTime& time) {
    return {date.toString(QStringLiteral("dd")),   date.toString(QStringLiteral("MM")),
            date.toString(QStringLiteral("yyyy")), QString::number(time.hour()),
            QString::number(time.minute()),        QString::number(time.second())};
}

ConfigurationExchange::ConfigurationExchange(ServiceChannel& channel, WelderJobs& jobs)
    : channel_(channel), jobs_(jobs) {}

template <typename Command>
ServiceResult ConfigurationExchange::asJob(Command&& command, bool portErrorPasses) {
    return runServiceJob<ServiceResult>(jobs_, channel_, std::forward<Command>(command), portErrorPasses);
}

ServiceResult ConfigurationExchange::writeList(ConfigList list, std::span<const QString> texts) {
    // A faulty entry refuses the whole write before the job starts, so nothing is sent to the
    // welder.
    if (const auto fault = firstFault(list, texts)) {
        ServiceResult refused;
        refused.outcome = ServiceOutcome::Refused;
        refused.list = list;
        refused.entry = fault->entry;
        refused.fault = fault->fault;
        refused.writing = true;
        return refused;
    }
    return asJob([&] {
        if (perEntryList(list)) return writeEntries(list, texts);
        if (list == ConfigList::Owner) return writeOwner(texts);
        // The only list left is the inventory: one text at the owner text position, confirmed by
        // one short reply.
        LinkFrame frame = plainFrame(kInventoryWrite);
        putText(frame, kOwnerTextAt, entryBytes(texts[0]));
        channel_.send(frame);
        return channel_.awaitShortReply() ? done(true) : notResponding(list, -1, true);
    });
}

ServiceResult ConfigurationExchange::writeEntries(ConfigList list, std::span<const QString> texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
        LinkFrame frame = plainFrame(writeCommand(list));
        // The entry index goes in as a raw byte, from 0 up.
        frame[kEntryIndexAt] = static_cast<std::uint8_t>(k);
        putText(frame, kEntryTextAt, entryBytes(texts[k]));
        channel_.send(frame);
        // The write stops at the first unanswered entry. Earlier entries stay written and later
        // ones are never sent.
        if (!channel_.awaitShortReply()) return notResponding(list, static_cast<int>(k), true);
        channel_.monitor().setEnabled(false);
    }
    return done(true);
}

ServiceResult ConfigurationExchange::writeOwner(std::span<const QString> texts) {
    LinkFrame line1 = plainFrame(kOwnerLine1Write);
    putText(line1, kOwnerTextAt, entryBytes(texts[0]));
    channel_.send(line1);
    // The second owner line is sent only after this pause.
    channel_.pause(kOwnerLinePause);
    LinkFrame line2 = plainFrame(kOwnerLine2Write);
    putText(line2, kOwnerTextAt, entryBytes(texts[1]));
    channel_.send(line2, Drain::None, Transmit::ByteByByte);
    // "VLW" has no answer of its own: the one answer confirms the owner details as a whole.
    return channel_.awaitShortReply() ? done(true) : notResponding(ConfigList::Owner, -1, true);
}

ServiceResult ConfigurationExchange::readList(ConfigList list, std::vector<QString>& entries) {
    // The entries are sized before the job, so the caller has one slot per entry even if the read
    // fails.
    entries.resize(static_cast<std::size_t>(entryCount(list)));
    return asJob(
        [&] { return perEntryList(list) ? readEntries(list, entries) : readWholeReplies(list, entries); });
}

ServiceResult ConfigurationExchange::readEntries(ConfigList list, std::vector<QString>& entries) {
    // The last reply is cleared so that afterwards it holds only this read's line.
    channel_.lastReply().clear();
    channel_.send(plainFrame(readCommand(list)), Drain::Bounded);
    std::string collected;
    // The line is kept after its end: a second line end (the LF after the CR) parses it again.
    const bool answered = channel_.readLines(
        [&](const std::string& line) {
            // Every parsed line overwrites all the entries, so the last line read decides them.
            collected = line;
            for (std::size_t k = 0; k < entries.size(); ++k)
                entries[k] = listField(line, static_cast<int>(k));
        },
        true);
    // The last reply ends up as the last line parsed, or empty if no line came.
    channel_.lastReply() = collected;
    return answered ? done(false) : notResponding(list, -1, false);
}

ServiceResult ConfigurationExchange::readWholeReplies(ConfigList list, std::vector<QString>& entries) {
    for (std::size_t k = 0; k < entries.size(); ++k) {
        LinkFrame frame = plainFrame(cmd::TZVZR);
        const std::string_view letters = list == ConfigList::Owner ? kOwnerReads[k] : kInventoryRead;
        // The letters replace the start of the TZVZR template's body.
        std::copy(letters.begin(), letters.end(), frame.begin() + kFrameBodyBegin);
        channel_.send(frame, Drain::Bounded);
        // A missing answer stops the loop. Entries read before it keep their text, and the rest
        // stay as they were.
        if (!channel_.awaitShortReply()) return notResponding(list, static_cast<int>(k), false);
        entries[k] = fromCp1250(channel_.lastReply());
    }
    return done(false);
}

ServiceResult ConfigurationExchange::readConfigurationPage(ConfigurationWord& word, ConfigurationPage& page) {
    return asJob([&] {
        readConfigurationWord(channel_.link(), word);
        // unread == 0 means the word was read. Only then are the two flags set from it; otherwise
        // they keep their previous values.
        page.configurationAvailable = word.unread == 0;
        if (page.configurationAvailable) {
            page.traceability = (word.value & kTraceabilityBit) != 0;
            page.ownerWelcome = (word.value & kOwnerWelcomeBit) != 0;
        }
        page.owner.resize(static_cast<std::size_t>(entryCount(ConfigList::Owner)));
        page.inventory.resize(static_cast<std::size_t>(entryCount(ConfigList::Inventory)));
        // The inventory is read only after every owner entry has been answered.
        ServiceResult result = readWholeReplies(ConfigList::Owner, page.owner);
        if (!result.done()) return result;
        return readWholeReplies(ConfigList::Inventory, page.inventory);
    });
}

ServiceResult ConfigurationExchange::setTraceability(ConfigurationWord& word, bool on) {
    // Only the traceability bit changes: turning it off in 0x13 gives 0x11, and turning it on in
    // 0x10 gives 0x12.
    const long long value = on ? word.value | kTraceabilityBit : word.value & ~kTraceabilityBit;
    // Traceability writes the high byte as well. The welcome screen setting writes only the low
    // byte.
    return asJob([&] { return writeConfigurationWord(word, value, true); });
}

ServiceResult ConfigurationExchange::setWelcomeScreen(ConfigurationWord& word, bool ownerDetails) {
    const long long value = ownerDetails ? word.value | kOwnerWelcomeBit : word.value & ~kOwnerWelcomeBit;
    return asJob([&] { return writeConfigurationWord(word, value, false); });
}

ServiceResult ConfigurationExchange::writeConfigurationWord(ConfigurationWord& word, long long value,
                                                            bool highByte) {
    LinkFrame frame = plainFrame(kConfigWordWrite);
    // For the value 0x0112, 0x12 goes to position 5 and, when sent, 0x01 to position 6.
    frame[kWordLowAt] = static_cast<std::uint8_t>(value & 0xFF);
    // Without the high byte position 6 keeps the template's "X".
    if (highByte) frame[kWordHighAt] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    channel_.send(frame, Drain::Bounded);
    if (!channel_.awaitShortReply()) {
        ServiceResult result;
        result.outcome = ServiceOutcome::NotResponding;
        result.writing = true;
        return result;
    }
    // The cached word changes only after the welder answers, so a failed write leaves it as it
    // was.
    word.value = value;
    return done(true);
}

bool ConfigurationExchange::setWelderLanguage(int index) {
    // Only indices 0 to 3 are accepted. Anything else throws before a job starts.
    if (index < 0 || index >= kWelderLanguages)
        throw std::out_of_range("welder language index " + std::to_string(index) + " outside 0..3");
    const ServiceResult result = asJob(
        [&] {
            LinkFrame frame = plainFrame(kLanguage);
            frame[kLanguageAt] = static_cast<std::uint8_t>(index);
            channel_.send(frame);
            // No reply is awaited, so the job reports done once the frame is sent.
            return done(true);
        },
        true);
    // A port error is let through to the result, so only a busy result reports false.
    return result.outcome != ServiceOutcome::Busy;
}

ServiceResult ConfigurationExchange::setWelderClock(const WelderClock& clock) {
    // The digits are built, and checked by putDigitValues, before the job starts.
    const auto digits = clockDigits(clock);
    return asJob(
        [&] {
            LinkFrame frame = plainFrame(kClock);
            std::copy(digits.begin(), digits.end(), frame.begin() + kClockAt);
            // The last reply is cleared so a missing line cannot leave an older reply to be
            // parsed.
            channel_.lastReply().clear();
            channel_.send(frame, Drain::All);
            if (!channel_.awaitSingleLine()) {
                ServiceResult result;
                result.outcome = ServiceOutcome::NotResponding;
                result.writing = true;
                return result;
            }
            const std::string& answer = channel_.lastReply();
            int number = 0;
            // Only a reply whose first four characters are all digits is shown, as a number:
            // "0042..." shows 42.
            bool digitsOnly = answer.size() >= 4;
            for (std::size_t k = 0; digitsOnly && k < 4; ++k) {
                digitsOnly = answer[k] >= '0' && answer[k] <= '9';
                number = number * 10 + (answer[k] - '0');
            }
            if (digitsOnly) channel_.terminal().information(QString::number(number));
            // The clock set counts as done once any line has arrived, whether or not it began with
            // digits.
            return done(true);
        },
        true);
}

} // namespace fdx
