/*
 * Builds the diagnostics and calibration frames from constant templates, each naming the command,
 * its frame bytes, how pending input is drained and how the reply is awaited. Each method
 * range-checks its values through checkRange or byteOf before calling runner_.run, so a bad value
 * throws and nothing is sent. A lambda passed to run then patches the template's placeholder bytes
 * in the LinkFrame. Replies are either handed on as they are, logged to the channel's terminal, or
 * parsed by digitsAt and parsePidReply.
 */
#include "core/service/diagnosticsexchange.h"

#include <stdexcept>

namespace fdx {
namespace {
using namespace std::string_view_literals;

// The templates of the diagnostics commands ("X" filler as the welder expects it).
constexpr ServiceCommand kChannels{"TZI", "TZIXXXXXXXX-XXXXXXXXXXXX", Drain::All, ReplyWait::SingleLine};
constexpr ServiceCommand kSwitchesWrite{"TZP", "TZPXXXXXXXX-XXXXXXXXXXXX", Drain::Bounded,
                                        ReplyWait::MultiLine};
constexpr ServiceCommand kSwitchesRead{"TZQ", "TZQXXXXXXXX-XXXXXXXXXXXX", Drain::All, ReplyWait::SingleLine};
constexpr ServiceCommand kFiring{"TZX", "TZXXXXXXXXX-XXXXXXXXXXXX", Drain::Purge};
constexpr ServiceCommand kFiringMoved{"TZX", "TZXXXXXXXXX-XXXXXXXXXXXX"};
constexpr ServiceCommand kPerMille{"TZx", "TZxXXXXXXXX-XXXXXXXXXXXX", Drain::Purge};
constexpr ServiceCommand kGenerator{"TZV6 0x16", "TZV6\x16XXXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
// The sv suffix makes the view span the whole literal, embedded 0x00 included; built from a plain
// const char*, it would stop at that byte.
constexpr ServiceCommand kTriacRelayOn{"TZZ 0x01", "TZZ\x01XXXXXXX-XXXXXXXXXXXX"sv, Drain::None,
                                       ReplyWait::Relay};
constexpr ServiceCommand kTriacRelayOff{"TZZ 0x00", "TZZ\x00XXXXXXX-XXXXXXXXXXXX"sv, Drain::None,
                                        ReplyWait::Relay};
constexpr ServiceCommand kPowerRelay{"TZV6 0x0F", "TZV6\x0FXXXXXX-XXXXXXXXXXXX"sv, Drain::None,
                                     ReplyWait::Relay};
constexpr ServiceCommand kPidDisplay{"TZV6Z", "TZV6ZXXXXXX-XXXXXXXXXXXX", Drain::None, ReplyWait::Relay};
constexpr ServiceCommand kResistanceRelay{"TZV6 0x05", "TZV6\x05X"sv};
constexpr ServiceCommand kMcpGain{"TZV6 0x06", "TZV6\x06X"sv};
constexpr ServiceCommand kResistanceCalibration{"TZV6 0x07", "TZV6\x07X"sv};
constexpr ServiceCommand kOhmsGain{"TZV6 0x08", "TZV6\x08X"sv};
constexpr ServiceCommand kAveragedScans{"TZV6 0x09", "TZV6\x09X"sv};
constexpr ServiceCommand kTransmitMcp{"TZV6 0x0A", "TZV6\x0AX"sv};
constexpr ServiceCommand kUnlockMcp{"TZV6 0x0B", "TZV6\x0BX"sv};
// The trailing 0x00 sits at kValueAt and is overwritten by setMuxDelay's delay byte.
constexpr ServiceCommand kMuxDelay{"TZV5 0x04", "TZV5\x04\x00"sv, Drain::None, ReplyWait::None};
constexpr ServiceCommand kDac{"TZV6 0x0D", "TZV6\x0DXXXXXX-XXXXXXXXXXXX"sv};
constexpr ServiceCommand kDacRouting{"TZV6 0x0E", "TZV6\x0EXXXXXX-XXXXXXXXXXXX"sv};
// Index 5 holds the sampling time and index 6 the prescaler; each setter overwrites only its own
// byte, so the other stays 0xFF.
constexpr ServiceCommand kAdcTiming{
    "TZV6 0x17",
    "TZV6\x17\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
    "\xFF\xFF\xFF\xFF\xFF\xFF"sv,
    Drain::Purge};
constexpr ServiceCommand kConfigurationData{"TZV6 0x04", "TZV6\x04SXXXXX-XXXXXXXXXXXX"sv};
constexpr ServiceCommand kEncryption{"TZV6 0x11", "TZV6\x11X"sv};
constexpr ServiceCommand kGpsReceiver{"TZV6 0x12", "TZV6\x12X"sv};
constexpr ServiceCommand kVoltageRamp{"TZV6 0x14", "TZV6\x14X"sv};
constexpr ServiceCommand kFeature{"TZV4", "TZV4XX"};
constexpr ServiceCommand kRegistration{"TZV57", "TZV57X"};
constexpr ServiceCommand kResistanceControl{"TZV0", "TZV0XX"};
constexpr ServiceCommand kRegisterPreview{"TZV5", "TZV5XX"};
constexpr ServiceCommand kWeldStart{"TZV5 0x03", "TZV5\x03X"sv, Drain::None, ReplyWait::None};
constexpr ServiceCommand kPidWrite{"TZV9W", "TZV9W"};
constexpr ServiceCommand kPidRead{"TZV9R", "TZV9R"};
constexpr ServiceCommand kPidReadArm{"TZV9r", "TZV9r"};
constexpr ServiceCommand kPrescalers{"TZV8", "TZV8XXXXXXX-XXXXXXXXXXXX", Drain::Bounded, ReplyWait::LfLines};
constexpr ServiceCommand kMeasurementData{"TZV2", "TZV2ZXXXXXX-XXXXXXXXXXXX"};
constexpr ServiceCommand kTriacChoice{"TZV6 0x18", "TZV6\x18XXXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kTriacRelayChoice{"TZV6 0x19", "TZV6\x19XXXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kOvervoltage1{"TZV6 0x1A 0x01", "TZV6\x1A\x01XXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kOvervoltage2{"TZV6 0x1A 0x02", "TZV6\x1A\x02XXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kDoubleTriacReset{"TZV6 0x1B", "TZV6\x1BXXXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kWelderReset{"TZV6 0x1C", "TZV6\x1CXXXXXX-XXXXXXXXXXXX"sv, Drain::Purge};
constexpr ServiceCommand kDoubleTriacBoard{"TZV6 0x1D", "TZV6\x1DX"sv};

// In the "TZV6 n" commands index 4 holds the sub-code, so the value goes at index 5; the V4, V57
// and V0 templates use the same place.
constexpr std::size_t kValueAt = 5;
constexpr std::uint8_t kSwitchOn = 0xFF;
constexpr char kMeasurementKinds[] = {'U', 'I', 'Z', 'F'};

// Default bounds 0..255 make the cast exact: setMuxDelay(300) throws instead of sending 44.
std::uint8_t byteOf(const char* name, int value, int low = 0, int high = 255) {
    checkRange(name, value, low, high);
    return static_cast<std::uint8_t>(value);
}

// ResistanceControl and any value the switch does not name use the "V0" template.
const ServiceCommand& switchCommand(MeasureSwitch which) {
    switch (which) {
    case MeasureSwitch::ResistanceRelay:
        return kResistanceRelay;
    case MeasureSwitch::OhmsGain:
        return kOhmsGain;
    case MeasureSwitch::TransmitMcp3425:
        return kTransmitMcp;
    case MeasureSwitch::UnlockMcp3425:
        return kUnlockMcp;
    case MeasureSwitch::EncryptionOff:
        return kEncryption;
    case MeasureSwitch::GpsReceiver:
        return kGpsReceiver;
    case MeasureSwitch::VoltageRamp:
        return kVoltageRamp;
    case MeasureSwitch::DoubleTriacBoard:
        return kDoubleTriacBoard;
    case MeasureSwitch::ResistanceControl:
        break;
    }
    return kResistanceControl;
}

// A number from the reply's characters, or nothing when they are not all digits.
std::optional<int> digitsAt(const std::string& reply, std::size_t at, std::size_t count) {
    // A field running past the reply's end gives nothing rather than reading out of bounds; "0912"
    // at 0 with count 4 gives 912.
    if (at + count > reply.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (reply[k] < '0' || reply[k] > '9') return std::nullopt;
        value = value * 10 + (reply[k] - '0');
    }
    return value;
}
} // namespace

CommandResult DiagnosticsExchange::readChannels() {
    CommandResult result = runner_.run(kChannels);
    if (result.done()) runner_.channel().terminal().received(result.reply);
    return result;
}

CommandResult DiagnosticsExchange::writeChannelSwitches(const std::array<bool, 8>& on) {
    // The eight switch bytes fill indices 3 to 10, the X run before the '-' at 11.
    return runner_.run(kSwitchesWrite, [&](LinkFrame& frame) {
        for (std::size_t k = 0; k < on.size(); ++k)
            frame[3 + k] = on[k] ? kSwitchOn : 0;
    });
}

std::optional<std::array<bool, 8>> DiagnosticsExchange::readChannelSwitches(CommandResult* result) {
    const CommandResult read = runner_.run(kSwitchesRead);
    // The result is reported even when the read fails, but the terminal gets the reply only when
    // it holds at least eight bytes.
    if (result) *result = read;
    if (!read.done() || read.reply.size() < 8) return std::nullopt;
    runner_.channel().terminal().received(read.reply);
    std::array<bool, 8> on{};
    for (std::size_t k = 0; k < on.size(); ++k)
        on[k] = static_cast<std::uint8_t>(read.reply[k]) == kSwitchOn;
    return on;
}

CommandResult DiagnosticsExchange::setFiring(unsigned value, bool purge) {
    checkRange("firing value", value, 0, 0xFFFF);
    // Purge selects the template that purges pending input; the moving track bar uses the template
    // with the default drain.
    return runner_.run(purge ? kFiring : kFiringMoved, [&](LinkFrame& frame) { putWord(frame, 3, value); });
}

CommandResult DiagnosticsExchange::setPerMille(unsigned value, bool consoleOutput) {
    checkRange("per mille", value, 0, 0xFFFF);
    return runner_.run(kPerMille, [&](LinkFrame& frame) {
        putWord(frame, 3, value);
        // The 'S' at index 5 replaces filler; with console output on, the template's filler stays
        // there.
        if (!consoleOutput) frame[5] = 'S';
    });
}

CommandResult DiagnosticsExchange::setGenerator(unsigned value) {
    checkRange("generator value", value, 0, 0xFFFF);
    return runner_.run(kGenerator, [&](LinkFrame& frame) { putWord(frame, kValueAt, value); });
}

CommandResult DiagnosticsExchange::setRelay(Relay relay, bool on) {
    switch (relay) {
    case Relay::Triac:
        return runner_.run(on ? kTriacRelayOn : kTriacRelayOff);
    case Relay::Power:
        // The triac relay bakes its on/off byte into two templates, while the power and PID
        // display relays patch byte 5. Any value the switch does not name reaches the PID display
        // command.
        return runner_.run(kPowerRelay, [&](LinkFrame& frame) { frame[kValueAt] = on ? 1 : 0; });
    case Relay::PidDisplay:
        break;
    }
    return runner_.run(kPidDisplay, [&](LinkFrame& frame) { frame[kValueAt] = on ? 1 : 0; });
}

CommandResult DiagnosticsExchange::setSwitch(MeasureSwitch which, bool on) {
    return runner_.run(switchCommand(which), [&](LinkFrame& frame) {
        // Only the V0 template has a filler at index 4; the V6 ones keep their sub-code there.
        if (which == MeasureSwitch::ResistanceControl) frame[4] = 0;
        frame[kValueAt] = on ? 1 : 0;
    });
}

CommandResult DiagnosticsExchange::setMcpGain(int index) {
    // The index is sent as it is (0..3), not as the gain factor.
    const std::uint8_t gain = byteOf("gain index", index, 0, 3);
    return runner_.run(kMcpGain, [&](LinkFrame& frame) { frame[kValueAt] = gain; });
}

CommandResult DiagnosticsExchange::startResistanceCalibration() {
    return runner_.run(kResistanceCalibration);
}

CommandResult DiagnosticsExchange::setAveragedScans(int scans) {
    const std::uint8_t count = byteOf("number of scans", scans, 1, 10);
    return runner_.run(kAveragedScans, [&](LinkFrame& frame) { frame[kValueAt] = count; });
}

CommandResult DiagnosticsExchange::setMuxDelay(int microseconds) {
    const std::uint8_t delay = byteOf("delay", microseconds);
    return runner_.run(kMuxDelay, [&](LinkFrame& frame) { frame[kValueAt] = delay; });
}

CommandResult DiagnosticsExchange::setDac(unsigned value) {
    checkRange("DAC value", value, 0, 0xFFFF);
    return runner_.run(kDac, [&](LinkFrame& frame) {
        // Byte 5 is fixed at 1 and the value follows from index 6.
        frame[kValueAt] = 1;
        putWord(frame, 6, value);
    });
}

CommandResult DiagnosticsExchange::setDacRouting(int routing, bool on) {
    const std::uint8_t which = byteOf("routing", routing, 1, 2);
    return runner_.run(kDacRouting, [&](LinkFrame& frame) {
        frame[kValueAt] = which;
        // Byte 5 carries the routing number, byte 6 is cleared and byte 7 holds on or off.
        frame[6] = 0;
        frame[7] = on ? 1 : 0;
    });
}

CommandResult DiagnosticsExchange::setAdcSamplingTime(int index) {
    const std::uint8_t value = byteOf("sampling time index", index, 0, 7);
    return runner_.run(kAdcTiming, [&](LinkFrame& frame) { frame[kValueAt] = value; });
}

CommandResult DiagnosticsExchange::setAdcPrescaler(int index) {
    const std::uint8_t value = byteOf("prescaler index", index, 0, 14);
    // Only index 6 changes, so the sampling time byte at 5 goes out as 0xFF.
    return runner_.run(kAdcTiming, [&](LinkFrame& frame) { frame[6] = value; });
}

CommandResult DiagnosticsExchange::readConfigurationData() {
    return runner_.run(kConfigurationData);
}

CommandResult DiagnosticsExchange::setFeature(int code, bool on) {
    const std::uint8_t feature = byteOf("feature code", code);
    return runner_.run(kFeature, [&](LinkFrame& frame) {
        frame[4] = feature;
        frame[kValueAt] = on ? 1 : 0;
    });
}

CommandResult DiagnosticsExchange::setWeldRegistration(bool on) {
    // The value is inverted: registration on sends 0 and off sends 1.
    return runner_.run(kRegistration, [&](LinkFrame& frame) { frame[kValueAt] = on ? 0 : 1; });
}

CommandResult DiagnosticsExchange::startRegisterPreview(int mode) {
    const std::uint8_t value = byteOf("register preview", mode, 1, 2);
    return runner_.run(kRegisterPreview, [&](LinkFrame& frame) { frame[4] = value; });
}

CommandResult DiagnosticsExchange::startWeld(const RemoteStart& start) {
    // All four values are checked before run, so a bad cooling time stops the weld time from going
    // out as well.
    const std::uint8_t volts = byteOf("voltage", start.volts);
    const std::uint8_t tenths = byteOf("tenths", start.tenths, 0, 9);
    checkRange("welding time", start.weldSeconds, 0, 0xFFFF);
    const std::uint8_t cool = byteOf("cooling time", start.coolSeconds);
    return runner_.run(kWeldStart, [&](LinkFrame& frame) {
        frame[5] = volts;
        frame[6] = tenths;
        putWord(frame, 7, static_cast<unsigned>(start.weldSeconds));
        frame[9] = cool;
    });
}

CommandResult DiagnosticsExchange::writePid(const PidSettings& pid, bool arm) {
    std::string digits;
    // Each text is trimmed and read as 0..99, then sent as two ASCII digits: "7" becomes "07". The
    // six texts give twelve characters from index 5 to 16.
    for (const QString& text : pid.digits) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        // Any bad text throws before the frame is built, so a partial PID set is never written.
        if (!ok) throw std::invalid_argument("PID value '" + text.toStdString() + "' is no number");
        checkRange("PID value", value, 0, 99);
        digits += static_cast<char>('0' + value / 10);
        digits += static_cast<char>('0' + value % 10);
    }
    checkRange("scaling divisor", pid.divisor, 0, 0xFFFF);
    // The AVR form carries only the low byte, so its step is capped at 0xFF. On ARM, 300 sends
    // 0x2C at index 19 and 0x01 at index 20.
    checkRange("angle step", pid.angleStep, 0, arm ? 0xFFFF : 0xFF);
    return runner_.run(kPidWrite, [&](LinkFrame& frame) {
        putBytes(frame, 5, digits);
        putWord(frame, 17, static_cast<unsigned>(pid.divisor));
        frame[19] = static_cast<std::uint8_t>(pid.angleStep & 0xFF);
        if (arm) frame[20] = static_cast<std::uint8_t>((pid.angleStep >> 8) & 0xFF);
    });
}

CommandResult DiagnosticsExchange::readPid(PidSettings& pid, bool arm) {
    CommandResult result = runner_.run(arm ? kPidReadArm : kPidRead);
    // The reply is parsed only when the command completed; fields the reply lacks keep their
    // values, and the parser's whole-reply flag is not used here.
    if (result.done()) parsePidReply(result.reply, arm, pid);
    return result;
}

CommandResult DiagnosticsExchange::readPrescalers() {
    return runner_.run(kPrescalers);
}

CommandResult DiagnosticsExchange::readMeasurementData(int weld) {
    checkRange("weld number", weld, 0, 9999);
    // The four kinds go out in order, 'U', 'I', 'Z', 'F', each with the kind at index 4 and the
    // weld number from 5. The loop does not stop on a failed frame, and the result returned is
    // that of the 'F' frame alone.
    return runner_.runSeveral([&] {
        CommandResult last;
        for (const char kind : kMeasurementKinds) {
            last = runner_.exchange(kMeasurementData, [&](LinkFrame& frame) {
                frame[4] = static_cast<std::uint8_t>(kind);
                putNumber(frame, 5, weld);
            });
            // The monitor is switched off again after every frame of the series.
            runner_.channel().monitor().setEnabled(false);
        }
        return last;
    });
}

CommandResult DiagnosticsExchange::chooseTriac(TriacChoice choice) {
    return runner_.run(kTriacChoice,
                       [&](LinkFrame& frame) { frame[kValueAt] = static_cast<std::uint8_t>(choice); });
}

CommandResult DiagnosticsExchange::switchTriacRelay(int triac) {
    const std::uint8_t which = byteOf("triac", triac, 1, 2);
    return runner_.run(kTriacRelayChoice, [&](LinkFrame& frame) { frame[kValueAt] = which; });
}

CommandResult DiagnosticsExchange::setAlwaysOvervoltage(int triac, bool on) {
    // byteOf serves only as the 1..2 check; after it, any triac other than 1 is 2. The triac
    // number is baked in at index 5, so on or off goes at index 6.
    byteOf("triac", triac, 1, 2);
    return runner_.run(triac == 1 ? kOvervoltage1 : kOvervoltage2,
                       [&](LinkFrame& frame) { frame[6] = on ? 1 : 0; });
}

CommandResult DiagnosticsExchange::resetDoubleTriacBoard() {
    return runner_.run(kDoubleTriacReset);
}

CommandResult DiagnosticsExchange::resetWelder() {
    return runner_.run(kWelderReset, [&](LinkFrame& frame) { frame[6] = 0; });
}

bool parsePidReply(const std::string& reply, bool arm, PidSettings& pid) {
    bool whole = true;
    // A field that cannot be read leaves its target unchanged and only clears whole.
    const auto take = [&](std::optional<int> value, auto apply) {
        if (value)
            apply(*value);
        else
            whole = false;
    };
    // Values are zero-padded to two digits, so 5 becomes "05".
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    if (arm) {
        const std::string_view markers[] = {"Kp=", "Ki=", "Kd="};
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t at = reply.find(markers[k]);
            // A missing marker skips both of its digit pairs and marks the reply incomplete.
            if (at == std::string::npos) {
                whole = false;
                continue;
            }
            const std::size_t value = at + markers[k].size();
            take(digitsAt(reply, value, 2), [&](int v) { pid.digits[2 * k] = twoDigits(v); });
            // The second pair starts three places after the value, skipping one separator:
            // "Kp=01.25" gives "01" and "25".
            take(digitsAt(reply, value + 3, 2), [&](int v) { pid.digits[2 * k + 1] = twoDigits(v); });
        }
        const auto after = [&](std::string_view marker, std::size_t count) -> std::optional<int> {
            const std::size_t at = reply.find(marker);
            return at == std::string::npos ? std::nullopt : digitsAt(reply, at + marker.size(), count);
        };
        take(after("PID_Sensivity=", 4), [&](int v) { pid.divisor = v; });
        take(after("CURR_TRIAC_ANGLE_STEP=", 3), [&](int v) { pid.angleStep = v; });
        return whole;
    }
    // The AVR answer's characters counted from 1.
    for (std::size_t k = 0; k < 6; ++k)
        take(digitsAt(reply, 5 + 2 * k, 2), [&](int v) { pid.digits[k] = twoDigits(v); });
    take(digitsAt(reply, 17, 5), [&](int v) { pid.divisor = v; });
    take(digitsAt(reply, 22, 2), [&](int v) { pid.angleStep = v; });
    return whole;
}

} // namespace fdx
