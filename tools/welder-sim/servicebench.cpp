/*
 * Answers the service test commands. MemoryBench gets the first chance at each body, and the rest
 * go to identity, settings or diagnostics by their leading letters. The model and serial texts are
 * written back through the caller's strings, while the edition, channel switches, PID values, read
 * counter and voice page stay in the ServiceBench between calls, so a TZQ or TZV9R reports what an
 * earlier TZP or TZV9W set. Bodies that are too short make string::at throw std::out_of_range.
 */
#include "servicebench.h"

#include "linkcommand.h"

#include <cmath>
#include <cstdio>

namespace fdx::sim {
namespace {
// The size, in bytes, of the raw block that a TZV5 0x08 answer asks for.
constexpr std::size_t kVoicePageSize = 528;

// Positions in the frame body (frame positions less 2).
constexpr std::size_t at(std::size_t framePosition) {
    return framePosition - 2;
}

unsigned byteAt(const std::string& body, std::size_t framePosition) {
    return static_cast<unsigned char>(body.at(at(framePosition)));
}

unsigned wordAt(const std::string& body, std::size_t framePosition) {
    // The word is big-endian: bytes 0x01 0x2C give 300.
    return byteAt(body, framePosition) << 8 | byteAt(body, framePosition + 1);
}

// Text of the body from a frame position, without the template's trailing spaces.
std::string textFrom(const std::string& body, std::size_t framePosition, std::size_t size) {
    // substr stops at the body's end when size runs past it.
    std::string text = body.substr(at(framePosition), size);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// Eight digit values as a date "dd.mm.yyyy", or "?" when a byte is no digit value.
std::string dateAt(const std::string& body, std::size_t framePosition) {
    std::string date;
    for (std::size_t k = 0; k < 8; ++k) {
        // Digit values are raw bytes 0 to 9. Dots go after the second and fourth digits, which
        // gives dd.mm.yyyy.
        const unsigned digit = byteAt(body, framePosition + k);
        if (digit > 9) return "?";
        date += static_cast<char>('0' + digit);
        if (k == 1 || k == 3) date += '.';
    }
    return date;
}

Reply noted(Reply reply, std::string note) {
    reply.note = std::move(note);
    return reply;
}

Reply ok(std::string note) {
    return noted(replyLine("OK"), std::move(note));
}

// A reply with no pieces: nothing goes on the line, and only the note is logged.
Reply silent(std::string note) {
    return noted(Reply{}, std::move(note));
}

// The format must take exactly one long.
std::string number(const char* format, long value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Codes 10 to 15 and 20 have names, codes below 10 are digits, and any other code is a plain key.
const char* keyName(unsigned code) {
    switch (code) {
    case 10:
        return "<";
    case 11:
        return "Stop";
    case 12:
        return "Menu";
    case 13:
        return ">";
    case 14:
        return "OK";
    case 15:
        return "Start";
    case 20:
        return "Exit";
    default:
        return code < 10 ? "digit" : "key";
    }
}
} // namespace

Reply ServiceBench::answer(const std::string& body, std::string& type, std::string& serial) {
    // Memory bench commands come first, so a V6 body with selector 0x0C, 0x01 or 0x02 never
    // reaches settings.
    if (auto reply = memory_.answer(body)) return std::move(*reply);
    if (body.starts_with("N") || body.starts_with("VH") || body.starts_with("VX") || body.starts_with("VJ") ||
        body.starts_with("VI") || body.starts_with("VK"))
        return identity(body, type, serial);
    if (body.starts_with("V6") || body.starts_with("V4") || body.starts_with("V0") ||
        body.starts_with("V5") || body.starts_with("V3"))
        return settings(body);
    return diagnostics(body);
}

Reply ServiceBench::identity(const std::string& body, std::string& type, std::string& serial) {
    // V bodies are named by two letters and N bodies by one.
    const std::string name = "TZ" + printable(body.substr(0, body.starts_with("V") ? 2 : 1));
    if (body.starts_with("N")) {
        // The model is frame positions 3 to 24 with trailing spaces trimmed, and its index is the
        // byte at 25.
        type = textFrom(body, 3, 22);
        return ok(name + ": model \"" + type + "\" index " + std::to_string(byteAt(body, 25)));
    }
    if (body.starts_with("VH")) {
        // The serial number is the 15 bytes from frame position 4.
        serial = textFrom(body, 4, 15);
        return ok(name + ": serial number \"" + serial + "\"");
    }
    if (body.starts_with("VXE") || body.starts_with("VXP")) {
        // 'P' sets MAX and 'E' sets STD; the edition is kept for later calls.
        edition_ = body[2] == 'P' ? "MAX" : "STD";
        return ok("TZVX" + std::string(1, body[2]) + ": edition " + edition_);
    }
    if (body.starts_with("VJ")) return ok(name + ": weld counters zeroed");
    if (body.starts_with("VI")) return ok(name + ": calibration date " + dateAt(body, 4));
    // The only prefix left here is VK, which carries two dates, at frame positions 4 to 11 and 12
    // to 19.
    return ok(name + ": sale date " + dateAt(body, 4) + ", first weld " + dateAt(body, 12));
}

std::string ServiceBench::channelLine() {
    // Each channel a slow wave of its own around its own level.
    std::string line = "ADC";
    std::string values;
    for (int k = 0; k < 8; ++k) {
        // reads_ goes up once per line, so each channel repeats every 40 reads. Adding k shifts
        // each channel's phase.
        const double phase = reads_ * 2 * M_PI / 40 + k;
        const long value =
            switches_[static_cast<std::size_t>(k)] ? std::lround(1000 + 900 * k + 300 * std::sin(phase)) : 0;
        const std::string raw = number("%05ld", value);
        line += raw + ";CH" + std::to_string(k + 1) + " ";
        values += (values.empty() ? "" : " ") + raw;
    }
    ++reads_;
    // The '|' joins the line to be sent with the bare values for the log; diagnostics splits it
    // there.
    return line + "|" + values;
}

Reply ServiceBench::diagnostics(const std::string& body) {
    // Single-letter commands are matched first, and every other body goes past the switch to the
    // prefix tests below.
    switch (body.front()) {
    case 'I': {
        std::string line = channelLine();
        const std::string values = line.substr(line.find('|') + 1);
        line.resize(line.find('|'));
        return noted(replyLine(line), "TZI: " + values);
    }
    case 'P':
        for (std::size_t k = 0; k < 8; ++k)
            switches_[k] = byteAt(body, 3 + k) == 0xFF;
        return ok("TZP: channel switches set");
    case 'Q': {
        std::string bytes;
        for (const bool on : switches_)
            bytes += on ? '\xFF' : '\x00';
        return noted(replyLine(bytes), "TZQ: channel switches sent");
    }
    case 'X':
        return ok("TZX: firing " + std::to_string(wordAt(body, 3)));
    case 'x':
        return ok("TZx: per mille " + std::to_string(wordAt(body, 3)) + (byteAt(body, 5) == 'S' ? " S" : ""));
    case 'Z':
        return ok(std::string("TZZ: triac relay ") + (byteAt(body, 3) == 1 ? "on" : "off"));
    default:
        break;
    }
    if (body.starts_with("V9W")) {
        // The PID digits are 12 characters at frame positions 5 to 16, and the divisor is the word
        // at 17 and 18. The angle is the byte at 19, and the byte at 20 adds a high byte unless it
        // is a space: 0x10 then 0x01 gives 272.
        pidDigits_ = body.substr(at(5), 12);
        pidDivisor_ = static_cast<int>(wordAt(body, 17));
        pidAngle_ = static_cast<int>(byteAt(body, 19));
        if (byteAt(body, 20) != ' ') pidAngle_ |= static_cast<int>(byteAt(body, 20)) << 8;
        return ok("TZV9W: PID " + pidDigits_ + " divisor " + std::to_string(pidDivisor_) + " angle step " +
                  std::to_string(pidAngle_));
    }
    if (body.starts_with("V9R") || body.starts_with("V9r")) {
        // pair(k) takes characters 2k and 2k + 1 of the stored digits.
        const auto pair = [&](int k) { return pidDigits_.substr(static_cast<std::size_t>(2 * k), 2); };
        // A lowercase 'r' at frame position 4 selects the ARM form.
        if (byteAt(body, 4) == 'r')
            return noted(replyLineInPieces("Kp=" + pair(0) + "." + pair(1) + " Ki=" + pair(2) + "." +
                                           pair(3) + " Kd=" + pair(4) + "." + pair(5) +
                                           " PID_Sensivity=" + number("%04ld", pidDivisor_) +
                                           " CURR_TRIAC_ANGLE_STEP=" + number("%03ld", pidAngle_)),
                         "TZV9R: PID in the ARM form");
        // The AVR form is the digits, then the divisor as five digits, then the angle as two, all
        // joined with no separators.
        return noted(replyLineInPieces("PIDR:" + pidDigits_ + number("%05ld", pidDivisor_) +
                                       number("%02ld", pidAngle_)),
                     "TZV9R: PID in the AVR form");
    }
    if (body.starts_with("V8")) {
        Reply reply;
        for (int k = 1; k <= 8; ++k)
            reply.pieces.push_back(
                {"CH" + std::to_string(k) + " PRESKALER " + std::to_string(k * 2) + "\r\n"});
        // A 0x1A piece ends the list of prescalers.
        reply.pieces.push_back({"\x1A"});
        reply.note = "TZV8: prescalers sent";
        return reply;
    }
    if (body.starts_with("V2")) {
        const char kind = body[2];
        std::string weld;
        for (std::size_t k = 0; k < 4; ++k)
            weld += static_cast<char>('0' + byteAt(body, 5 + k) % 10);
        return noted(replyLine(std::string(1, kind) + " " + weld + ": 39.5 39.4 39.5 39.6"),
                     "TZV2" + std::string(1, kind) + ": weld " + weld);
    }
    // A body that nothing matched sends no bytes and is only logged.
    return silent("TZ" + printable(body.substr(0, 3)) + ": not understood");
}

Reply ServiceBench::voicePage(const std::string& block, bool acknowledge) {
    const std::string note = "raw page " + std::to_string(voicePage_) + " " + std::to_string(block.size()) +
                             " bytes " + hexText(block);
    // The acknowledgements come in pieces, as a welder busy writing its flash sends them.
    return acknowledge ? noted(replyLineInPieces("OK"), note) : silent(note + " (not acknowledged as asked)");
}

Reply ServiceBench::settings(const std::string& body) {
    // code is used only by the default case of the selector switch.
    const std::string code = number("0x%02lX", byteAt(body, 4));
    const unsigned value = byteAt(body, 5);
    if (body.starts_with("V3")) {
        const unsigned key = byteAt(body, 4);
        return ok("TZV3: key " + std::to_string(key) + " (" + keyName(key) + ")");
    }
    if (body.starts_with("V4"))
        return ok("TZV4: feature " + std::to_string(byteAt(body, 4)) + (value ? " on" : " off"));
    if (body.starts_with("V0")) return ok(std::string("TZV0: resistance control ") + (value ? "on" : "off"));
    // V57 must be tested before the general V5 case. Its meaning is inverted: a nonzero value
    // turns registration off.
    if (body.starts_with("V57")) return ok(std::string("TZV57: weld registration ") + (value ? "off" : "on"));
    if (body.starts_with("V5")) {
        switch (byteAt(body, 4)) {
        case 0x03:
            return silent("TZV5 0x03: remote weld start " + std::to_string(value) + "," +
                          std::to_string(byteAt(body, 6)) + " V, " + std::to_string(wordAt(body, 7)) +
                          " s, cooling " + std::to_string(byteAt(body, 9)) + " s");
        case 0x04:
            return silent("TZV5 0x04: multiplexer delay " + std::to_string(value) + " us");
        case 0x06:
            return silent("TZV5 0x06: calibration period " + std::to_string(value) + " months");
        case 0x08: {
            voicePage_ = static_cast<int>(wordAt(body, 5));
            Reply reply =
                noted(replyLineInPieces("OK"), "TZV5 0x08: voice page " + std::to_string(voicePage_));
            // The reply asks for a raw block of kVoicePageSize bytes, and its bytes are logged by
            // voicePage.
            reply.rawBlock = kVoicePageSize;
            return reply;
        }
        default:
            return ok("TZV5: register preview " + std::to_string(byteAt(body, 4)));
        }
    }
    // V6Z is tested before the selector switch, because its 'Z' sits at the selector's position.
    if (body.starts_with("V6Z")) return ok(std::string("TZV6Z: PID display ") + (value ? "on" : "off"));
    switch (byteAt(body, 4)) {
    case 0x04:
        return noted(replyLine("CFG VER 3.2 ADC 8 DAC 1 DTB 0"), "TZV6 0x04: configuration data sent");
    case 0x0D:
        return ok("TZV6 0x0D: DAC " + std::to_string(wordAt(body, 6)));
    case 0x16:
        return ok("TZV6 0x16: generator " + std::to_string(wordAt(body, 5)));
    case 0x17:
        return ok("TZV6 0x17: sampling time " + std::to_string(value) + ", prescaler " +
                  std::to_string(byteAt(body, 6)));
    case 0x18:
        // A value of 0xFF asks for the triac's state and gets a report instead of OK.
        if (value == 0xFF) return noted(replyLine("TRIAC 1"), "TZV6 0x18: triac reported");
        return ok("TZV6 0x18: triac " + std::to_string(value));
    case 0x1A:
        return ok("TZV6 0x1A: triac " + std::to_string(value) + " always overvoltage " +
                  std::to_string(byteAt(body, 6)));
    default:
        return ok("TZV6 " + code + ": " + std::to_string(value));
    }
}

} // namespace fdx::sim
