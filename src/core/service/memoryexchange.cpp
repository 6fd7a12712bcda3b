/*
 * Builds the welder service frames for the weld memory, the EEPROM tests, the Vinculum chip and
 * the lamp test, and hands each one to the runner as a single job. Each command is a fixed
 * template, and a payload lambda writes the numbers into set positions after checkRange has thrown
 * for any value out of range. Reads that return many lines go through readLines, which logs an
 * empty line after them unless the runner reports Busy. The Vinculum and line-setting commands,
 * whose templates await no reply, go through crExchange, which waits for a reply ending in CR.
 */
#include "core/service/memoryexchange.h"

#include <stdexcept>

namespace fdx {
namespace {
using namespace std::string_view_literals;

constexpr ServiceCommand kWeld{"TZO", "TZOXXXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::MultiLine};
constexpr ServiceCommand kPage{"TZJ", "TZJXXXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::MultiLine};
constexpr ServiceCommand kMemoryState{"TZVB", "TZVBXXXXXXX-XXXXXXXXXXXX", Drain::None, ReplyWait::MultiLine};
// Indexed by MemoryPointer's value, so the order must stay VC, VD, VE to match WriteIndex,
// WeldsDone and WeldNumber.
constexpr ServiceCommand kPointers[] = {
    {"TZVC", "TZVCXXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::Short},
    {"TZVD", "TZVDXXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::Short},
    {"TZVE", "TZVEXXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::Short},
};
constexpr ServiceCommand kWriteLock{"TZVGH 0x01", "TZVGH\x01XXXXX-XXXXXXXXXXXX"sv, Drain::None,
                                    ReplyWait::MultiLine};
constexpr ServiceCommand kWriteUnlock{"TZVGH 0x00", "TZVGH\x00XXXXX-XXXXXXXXXXXX"sv, Drain::None,
                                      ReplyWait::MultiLine};
// Indexed by the EEPROM number, which testEeprom limits to 0 and 1 before the lookup.
constexpr ServiceCommand kEepromTests[] = {
    {"TZVP 0x00", "TZVP\x00XXXXXX-XXXXXXXXXXXX"sv, Drain::None, ReplyWait::MultiLine},
    {"TZVP 0x01", "TZVP\x01XXXXXX-XXXXXXXXXXXX"sv, Drain::None, ReplyWait::MultiLine},
};
constexpr ServiceCommand kErase{"TZVF", "TZVFXXXXXERASEXXXXXXXXXX", Drain::Bounded, ReplyWait::Short};
constexpr ServiceCommand kWeldParameter{"TZV6 0x0C", "TZV6\x0CX"sv, Drain::None, ReplyWait::Short};
constexpr ServiceCommand kVinculum{"TZV6 0x01", "TZV6\x01"sv, Drain::None, ReplyWait::None};
constexpr ServiceCommand kDataRequest{"TZV5 0x09 0x00", "TZV5\x09\x00"sv, Drain::None, ReplyWait::None};
constexpr ServiceCommand kCts{"TZV5 0x09 0x02", "TZV5\x09\x02"sv, Drain::None, ReplyWait::None};
constexpr ServiceCommand kDebugPort{"TZV5 0x09", "TZV5\x09XX"sv, Drain::None, ReplyWait::Short};
constexpr ServiceCommand kLamp{"TZV6 0x02", "TZV6\x02XX"sv, Drain::None, ReplyWait::Short};

constexpr std::size_t kWeldDigitsAt = 3;
constexpr std::size_t kAvrPageAt = 3;
constexpr std::size_t kAvrSecondByteAt = 4;
constexpr std::size_t kArmMarkAt = 5;
constexpr std::size_t kArmPageAt = 6; // 0, then the 24 bits of the page
constexpr std::size_t kPointerDigitsAt = 4;
constexpr std::size_t kValueAt = 5;
constexpr std::size_t kSecondValueAt = 6;
constexpr std::size_t kParameterIndexAt = 7;
constexpr std::size_t kParameterValueAt = 8;
constexpr std::size_t kVinculumLengthAt = 5;
constexpr std::size_t kVinculumTextAt = 6;

constexpr const char* kVinculumSilent = "FusionDesk:Vinculum nie odpowiada";
constexpr const char* kCtsSilent = ":brak odpowiedzi";

// Position 5 "A", 6 zero, 7 to 9 the page high byte first: the ARM form of the page read.
void putArmPage(LinkFrame& frame, std::uint32_t page) {
    frame[kArmMarkAt] = 'A';
    frame[kArmPageAt] = 0;
    // Only the low 24 bits of page are sent, and readPage rejects larger pages first. Example:
    // page 0x012345 gives the bytes 0x00 0x01 0x23 0x45 at positions 6 to 9.
    frame[kArmPageAt + 1] = static_cast<std::uint8_t>(page >> 16);
    frame[kArmPageAt + 2] = static_cast<std::uint8_t>(page >> 8);
    frame[kArmPageAt + 3] = static_cast<std::uint8_t>(page);
}

CommandResult refused() {
    CommandResult result;
    result.outcome = ServiceOutcome::Refused;
    return result;
}
} // namespace

QString frameBytesLine(const LinkFrame& frame) {
    QString line;
    for (std::size_t k = 0; k < kLinkFrameSize; ++k) {
        const std::uint8_t byte = frame[k];
        // Spaces are left out entirely. Bytes 0x21 to 0x7E print as they are, and any other byte,
        // such as 0x01, prints as "[0x01]".
        if (byte == ' ') continue;
        if (byte > 0x20 && byte < 0x7F)
            line += QLatin1Char(static_cast<char>(byte));
        else
            line += QString::asprintf("[0x%02X]", byte);
    }
    return line;
}

CommandResult MemoryExchange::readLines(const ServiceCommand& command,
                                        const ServiceCommandRunner::Payload& payload) {
    CommandResult result = runner_.run(command, payload);
    // The empty line closes the block of received lines; it is left out when the runner reports
    // Busy.
    if (result.outcome != ServiceOutcome::Busy) runner_.channel().terminal().information(QString());
    return result;
}

CommandResult MemoryExchange::readWeld(int weld, bool showCommand) {
    checkRange("weld number", weld, 0, kLastWeld);
    const auto payload = [&](LinkFrame& frame) {
        putDigitValues(frame.data() + kWeldDigitsAt, "weld number", weld, 4);
    };
    CommandResult result = readLines(kWeld, payload);
    // The frame is rebuilt with the same payload only for the dump, after the read. The dump
    // therefore follows the received lines, and a Busy result dumps nothing.
    if (showCommand && result.outcome != ServiceOutcome::Busy) {
        LinkFrame frame = serviceFrame(kWeld);
        payload(frame);
        runner_.channel().dumpFrame(frame);
    }
    return result;
}

CommandResult MemoryExchange::readPage(std::uint32_t page, bool arm, int secondByte, bool showCommand) {
    TerminalLog& terminal = runner_.channel().terminal();
    // The ARM limit is checked by hand, so the user sees a red log line and gets Refused instead
    // of an exception. The AVR values still throw through checkRange.
    if (arm && page > kLastArmPage) {
        terminal.error(QStringLiteral("%1 - jest za duża!").arg(page));
        return refused();
    }
    if (!arm) {
        checkRange("page number", page, 0, 255);
        checkRange("second page byte", secondByte, 0, 255);
    }
    // The frame is built once, so the dump shown before sending and the bytes sent are the same.
    // On ARM, secondByte is not used.
    LinkFrame frame = serviceFrame(kPage);
    if (arm) {
        putArmPage(frame, page);
    } else {
        frame[kAvrPageAt] = static_cast<std::uint8_t>(page);
        frame[kAvrSecondByteAt] = static_cast<std::uint8_t>(secondByte);
    }
    if (showCommand) runner_.channel().dumpFrame(frame);
    return readLines(kPage, [&](LinkFrame& f) { f = frame; });
}

CommandResult MemoryExchange::readWeldPage(int weld, bool arm, bool showCommand) {
    // The range check comes before the ARM check, so an out-of-range weld throws even on an AVR
    // controller.
    checkRange("weld number", weld, 0, kLastWeldOfPage);
    TerminalLog& terminal = runner_.channel().terminal();
    if (!arm) {
        terminal.information(QStringLiteral("Tylko sterownik ARM!"));
        return refused();
    }
    // The welder takes the weld's page as the weld number in the middle byte of the three.
    LinkFrame frame = serviceFrame(kPage);
    // Weld 3 gives page 0x300, sent as 0x00 0x00 0x03 0x00, while the log shows page 48 (3 times
    // kPagesPerWeld).
    putArmPage(frame, static_cast<std::uint32_t>(weld) << 8);
    terminal.information(QStringLiteral("Strona: %1").arg(weld * kPagesPerWeld));
    terminal.information(QString::asprintf("Sending: 0x%02X 0x%02X 0x%02X 0x%02X", frame[kArmPageAt],
                                           frame[kArmPageAt + 1], frame[kArmPageAt + 2],
                                           frame[kArmPageAt + 3]));
    if (showCommand) runner_.channel().dumpFrame(frame);
    return readLines(kPage, [&](LinkFrame& f) { f = frame; });
}

CommandResult MemoryExchange::readMemoryState() {
    return readLines(kMemoryState, {});
}

CommandResult MemoryExchange::writePointer(MemoryPointer which, int value) {
    const std::size_t k = static_cast<std::size_t>(which);
    // The name only labels the value for putDigitValues; the command itself comes from kPointers
    // by the enum's position.
    const char* name = which == MemoryPointer::WriteIndex  ? "IndeksBazowyZapisuZgrzewow"
                       : which == MemoryPointer::WeldsDone ? "LiczbaZgrzewow"
                                                           : "NrZgrzewu";
    std::array<std::uint8_t, 4> digits{};
    putDigitValues(digits.data(), name, value, 4);
    return runner_.run(kPointers[k], [&](LinkFrame& frame) {
        std::copy(digits.begin(), digits.end(), frame.begin() + kPointerDigitsAt);
    });
}

CommandResult MemoryExchange::setEepromWriteLock(bool locked) {
    return runner_.run(locked ? kWriteLock : kWriteUnlock);
}

CommandResult MemoryExchange::testEeprom(int eeprom) {
    checkRange("EEPROM", eeprom, 0, 1);
    return runner_.run(kEepromTests[eeprom]);
}

CommandResult MemoryExchange::eraseSerialFlash() {
    return runner_.run(kErase);
}

CommandResult MemoryExchange::changeWeldParameter(int weld, int index, int value) {
    // Weld and value are checked to fit 16 bits, and the index to a position of
    // kWeldParameterNames, 0 to 43.
    checkRange("weld number", weld, 0, 0xFFFF);
    checkRange("parameter index", index, 0, static_cast<int>(kWeldParameterNames.size()) - 1);
    checkRange("value", value, 0, 0xFFFF);
    return runner_.run(kWeldParameter, [&](LinkFrame& frame) {
        // The weld number goes as a word from position 5, the field index at 7, and the new value
        // as a word from 8.
        putWord(frame, kValueAt, static_cast<unsigned>(weld));
        frame[kParameterIndexAt] = static_cast<std::uint8_t>(index);
        putWord(frame, kParameterValueAt, static_cast<unsigned>(value));
    });
}

CommandResult MemoryExchange::crExchange(const ServiceCommand& command,
                                         const ServiceCommandRunner::Payload& payload,
                                         const char* silentLine) {
    // The frame is finished before runSeveral, so the line logged and the bytes exchanged are the
    // same. A null payload leaves the template as it is.
    LinkFrame frame = serviceFrame(command);
    if (payload) payload(frame);
    ServiceChannel& channel = runner_.channel();
    return runner_.runSeveral([&] {
        channel.terminal().information(frameBytesLine(frame));
        CommandResult result = runner_.exchange(command, [&](LinkFrame& f) { f = frame; });
        // The reply is taken from the channel after waiting for CR and replaces whatever exchange
        // put in result.reply. An empty reply turns the outcome into NotResponding.
        channel.awaitCrReply();
        result.reply = channel.lastReply();
        if (result.reply.empty()) {
            channel.terminal().information(QString::fromUtf8(silentLine));
            result.outcome = ServiceOutcome::NotResponding;
        }
        return result;
    });
}

CommandResult MemoryExchange::vinculumCommand(int tag, const QString& text) {
    checkRange("Vinculum button", tag, 1, 4);
    std::string command;
    if (tag == 2) command = "e";
    if (tag == 4) command = text.toLatin1().toStdString();
    command += '\r';
    // Text and CR must both end before the CRC position, so the allowed text is one character
    // shorter than kLongest. Tag 3 sends the template unchanged and skips the check.
    constexpr std::size_t kLongest = kFrameCrcAt - kVinculumTextAt;
    if (tag != 3 && command.size() > kLongest)
        throw std::length_error("the Vinculum command is longer than " + std::to_string(kLongest - 1) +
                                " characters");
    return crExchange(
        kVinculum,
        [&](LinkFrame& frame) {
            if (tag == 3) return;
            frame[kVinculumLengthAt] = static_cast<std::uint8_t>(command.size());
            putBytes(frame, kVinculumTextAt, command);
        },
        kVinculumSilent);
}

CommandResult MemoryExchange::setDataRequest(bool commandMode) {
    // Position 6 carries the DATA_REQ level; positions 4 and 5 already hold 0x09 0x00 from the
    // template.
    return crExchange(
        kDataRequest, [&](LinkFrame& frame) { frame[kSecondValueAt] = commandMode ? 1 : 0; },
        kVinculumSilent);
}

CommandResult MemoryExchange::setCts(bool disabled) {
    // Same frame shape as setDataRequest but with 0x02 at position 5; silence logs kCtsSilent
    // instead of the Vinculum line.
    return crExchange(
        kCts, [&](LinkFrame& frame) { frame[kSecondValueAt] = disabled ? 1 : 0; }, kCtsSilent);
}

CommandResult MemoryExchange::setDebugPort(bool on) {
    // Position 4 holds 0x09 from the template; position 5 gets 4 for on and 3 for off.
    return runner_.run(kDebugPort, [&](LinkFrame& frame) { frame[kValueAt] = on ? 4 : 3; });
}

CommandResult MemoryExchange::setLamp(WelderLamp lamp, bool on) {
    return runner_.run(kLamp, [&](LinkFrame& frame) {
        // The lamp's letter, such as 'B' for blue, goes in position 5 and the on flag in position
        // 6.
        frame[kValueAt] = static_cast<std::uint8_t>(lamp);
        frame[kSecondValueAt] = on ? 1 : 0;
    });
}

} // namespace fdx
