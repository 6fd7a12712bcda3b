/*
 * Runs the welder's identity and service commands through a command runner. Each command is a
 * named frame template with its own drain and reply-wait settings. Setters check their input first
 * and throw before anything is sent. Valid values are then written into the frame at fixed offsets
 * through a filler callback. Weld count and barcode post-process or hand-build their exchange,
 * using the runner's channel for draining, raw sends and the terminal.
 */
#include "core/service/identityexchange.h"

#include "core/service/configlists.h"

#include <algorithm>
#include <stdexcept>

namespace fdx {
namespace {
using namespace std::string_view_literals;

// Each command has a name for display and the text its frame starts from. Commands given with only
// two fields take the type's default drain and reply wait.
constexpr ServiceCommand kPresence{"TZA", "TZAXXXXXXXX-XXXXXXXXXXXX", Drain::Bounded};
constexpr ServiceCommand kType{"TZB", "TZBXXXXXXXX-XXXXXXXXXXXX", Drain::Bounded};
constexpr ServiceCommand kIdentification{"TZ4", "TZ4XXXXXXXX-XXXXXXXXXXXX", Drain::Brief};
constexpr ServiceCommand kWeldCount{"TZF", "TZFXXXXXXXX-XXXXXXXXXXXX", Drain::All, ReplyWait::SingleLine};
constexpr ServiceCommand kModel{"TZN", "TZN"};
constexpr ServiceCommand kSerial{"TZVH", "TZVH"};
constexpr ServiceCommand kEditionStd{"TZVXE", "TZVXE"};
constexpr ServiceCommand kEditionMax{"TZVXP", "TZVXP"};
constexpr ServiceCommand kZeroCounters{"TZVJ", "TZVJXXXXXXXXXXXXXXXXXXXX", Drain::Bounded,
                                       ReplyWait::MultiLine};
constexpr ServiceCommand kCalibrationDate{"TZVI", "TZVI"};
constexpr ServiceCommand kSaleDates{"TZVK", "TZVK"};
// The sv literal keeps the embedded zero byte, so the template is six bytes: "TZV5", 0x06, 0x00.
constexpr ServiceCommand kCalibrationPeriod{"TZV5 0x06", "TZV5\x06\x00"sv, Drain::None, ReplyWait::None};

// Byte offsets into the frame where each setter writes its values.
constexpr std::size_t kModelTextAt = 3;
constexpr std::size_t kModelIndexAt = 25;
constexpr std::size_t kSerialAt = 4;
constexpr std::size_t kFirstDateAt = 4;
constexpr std::size_t kSecondDateAt = 12;
constexpr std::size_t kPeriodAt = 5;

// Eight date bytes are copied from at: 4 to 11 for the first date and 12 to 19 for the second, so
// the two dates sit back to back.
void putDate(LinkFrame& frame, std::size_t at, const std::array<std::uint8_t, 8>& digits) {
    std::copy(digits.begin(), digits.end(), frame.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

// Linear search by exact name; an unknown name gives nothing.
std::optional<int> welderModelIndex(std::string_view name) {
    for (int k = 0; k < kWelderModelCount; ++k)
        if (kWelderModels[k] == name) return k;
    return std::nullopt;
}

// Layout is day (2), month (2), year (4), filling the eight slots in that order.
std::array<std::uint8_t, 8> dateDigits(const ServiceDate& date) {
    std::array<std::uint8_t, 8> digits{};
    putDigitValues(digits.data(), "day", date.day, 2);
    putDigitValues(digits.data() + 2, "month", date.month, 2);
    putDigitValues(digits.data() + 4, "year", date.year, 4);
    return digits;
}

std::optional<QString> serialNumberFault(const QString& serial, int language) {
    // The length limit is checked before the characters, so an over-long text gets the length
    // message even if it also holds bad characters.
    if (serial.size() > kSerialNumberLimit) return tooLongMessage(kSerialNumberLimit, language);
    for (const QChar c : serial)
        if (c.unicode() < 0x20 || c.unicode() > 0x7D) return nationalCharactersMessage(language);
    return std::nullopt;
}

CommandResult IdentityExchange::presenceCheck() {
    return runner_.run(kPresence);
}

CommandResult IdentityExchange::typeCheck() {
    return runner_.run(kType);
}

CommandResult IdentityExchange::identification() {
    return runner_.run(kIdentification);
}

CommandResult IdentityExchange::weldCount() {
    CommandResult result = runner_.run(kWeldCount);
    const std::string& answer = result.reply;
    // Only a reply that starts with four digits is echoed to the terminal. "0123…" logs 123
    // because stoi drops the leading zero; anything else logs nothing. The result is returned
    // either way.
    if (answer.size() >= 4 &&
        std::all_of(answer.begin(), answer.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }))
        runner_.channel().terminal().information(QString::number(std::stoi(answer.substr(0, 4))));
    return result;
}

CommandResult IdentityExchange::setModel(int index) {
    // The index is checked before anything is sent, so a bad one throws out_of_range and sends no
    // frame.
    if (index < 0 || index >= kWelderModelCount)
        throw std::out_of_range("welder model " + std::to_string(index) + " is not in the list");
    return runner_.run(
        kModel,
        [&](LinkFrame& frame) {
            // The model's text goes in at byte 3 and its list index as one byte at 25.
            putBytes(frame, kModelTextAt, kWelderModels[static_cast<std::size_t>(index)]);
            frame[kModelIndexAt] = static_cast<std::uint8_t>(index);
        },
        false);
}

CommandResult IdentityExchange::setSerialNumber(const QString& serial) {
    // The check decides only whether to go on; its English message is discarded and an
    // invalid_argument is thrown instead.
    if (serialNumberFault(serial, kEnglish))
        throw std::invalid_argument("the welder cannot take the serial number " + serial.toStdString());
    // Every character already lies in 0x20 to 0x7D, so the Latin-1 conversion keeps each one as a
    // single byte.
    const std::string bytes = serial.toLatin1().toStdString();
    return runner_.run(
        kSerial, [&](LinkFrame& frame) { putBytes(frame, kSerialAt, bytes); }, false);
}

CommandResult IdentityExchange::setEdition(bool max) {
    return runner_.run(max ? kEditionMax : kEditionStd);
}

CommandResult IdentityExchange::zeroCounters() {
    return runner_.run(kZeroCounters);
}

CommandResult IdentityExchange::setCalibrationDate(const ServiceDate& date) {
    const auto digits = dateDigits(date);
    return runner_.run(kCalibrationDate, [&](LinkFrame& frame) { putDate(frame, kFirstDateAt, digits); });
}

CommandResult IdentityExchange::setSaleDates(const ServiceDate& sale, const ServiceDate& firstWeld) {
    const auto saleDigits = dateDigits(sale);
    const auto firstDigits = dateDigits(firstWeld);
    return runner_.run(kSaleDates, [&](LinkFrame& frame) {
        putDate(frame, kFirstDateAt, saleDigits);
        putDate(frame, kSecondDateAt, firstDigits);
    });
}

CommandResult IdentityExchange::setCalibrationPeriod(int months) {
    // Months outside 1 to kCalibrationPeriodLimit throw before sending.
    if (months < 1 || months > kCalibrationPeriodLimit)
        throw std::out_of_range("calibration period " + std::to_string(months) + " outside 1..99 months");
    return runner_.run(kCalibrationPeriod,
                       [&](LinkFrame& frame) { frame[kPeriodAt] = static_cast<std::uint8_t>(months); });
}

// Sends the code bytes as they are, with no template, all inside runSeveral.
CommandResult IdentityExchange::sendBarcode(const QString& code) {
    const std::string bytes = code.toLatin1().toStdString();
    return runner_.runSeveral([&] {
        ServiceChannel& channel = runner_.channel();
        // The old reply is cleared and the link drained before sending, so a stale line cannot
        // pass as the answer.
        channel.lastReply().clear();
        channel.link().drain(ServiceChannel::kDrainBlock);
        channel.sendRaw(bytes);
        CommandResult result;
        // With no line in time, the result is NotResponding with an empty reply.
        if (!channel.awaitSingleLine()) {
            result.outcome = ServiceOutcome::NotResponding;
            return result;
        }
        // A received line is echoed to the terminal and returned as the reply.
        channel.terminal().received(channel.lastReply());
        result.reply = channel.lastReply();
        return result;
    });
}

} // namespace fdx
