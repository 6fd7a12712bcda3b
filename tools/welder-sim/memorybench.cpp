/*
 * Answers the controller test commands: answer picks a handler from the body's leading letters,
 * and each handler builds a Reply of timed pieces with a note for the log. The three memory
 * pointers, the write lock and the chip's mode live in the MemoryBench object between calls, so a
 * TZVB reports what an earlier TZVC, TZVD, TZVE or TZVGH set. Positions are given as frame
 * positions, because the body is the frame without its leading "TZ". Any handler that reads past a
 * short body throws std::out_of_range from string::at.
 */
#include "memorybench.h"

#include "linkcommand.h"

#include <chrono>
#include <cstdio>

namespace fdx::sim {
namespace {
using namespace std::chrono_literals;

// Body positions are frame positions less 2.
unsigned byteAt(const std::string& body, std::size_t framePosition) {
    // string::at throws std::out_of_range when the position lies past the body's end.
    return static_cast<unsigned char>(body.at(framePosition - 2));
}

// Four digit values from the frame position, or -1 when one is no digit value.
int digitsAt(const std::string& body, std::size_t framePosition) {
    // Digit values are raw bytes 0 to 9, not ASCII characters: bytes 0, 1, 2, 3 at frame positions
    // 4 to 7 give 123, while an ASCII '1' (0x31) is above 9 and gives -1.
    int value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const unsigned digit = byteAt(body, framePosition + k);
        if (digit > 9) return -1;
        value = value * 10 + static_cast<int>(digit);
    }
    return value;
}

std::string format(const char* pattern, long a, long b = 0) {
    char text[96];
    // The text is cut at 95 characters, and a pattern may use at most two long conversions; b is
    // passed even when the pattern does not use it, and printf ignores extra arguments.
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Lines of a multi-line answer, each in two pieces with short quiet gaps, as the welder's
// memory reads come.
Reply lines(const std::vector<std::string>& texts, std::string note) {
    Reply reply;
    for (const std::string& text : texts) {
        const std::string line = text + "\r\n";
        // The split is at half the line, terminator included: a 10-character text plus CR LF is 12
        // bytes, sent as 6 with a 30 ms gap and then 6 with a 20 ms gap.
        reply.pieces.push_back({line.substr(0, line.size() / 2), 30ms});
        reply.pieces.push_back({line.substr(line.size() / 2), 20ms});
    }
    reply.note = std::move(note);
    return reply;
}

Reply shortLine(const std::string& text, std::string note) {
    // A one-line answer split by replyLineInPieces, with the log note attached.
    Reply reply = replyLineInPieces(text);
    reply.note = std::move(note);
    return reply;
}

// A line ended by CR alone, as the Vinculum chip answers.
Reply crLine(const std::string& text, std::string note) {
    Reply reply;
    // Only the second half gets the CR, so the split counts just the text: "D:\\>" (four
    // characters) goes as "D:" and then "\\>" with CR.
    reply.pieces.push_back({text.substr(0, text.size() / 2), 20ms});
    reply.pieces.push_back({text.substr(text.size() / 2) + "\r", 30ms});
    reply.note = std::move(note);
    return reply;
}
} // namespace

std::optional<Reply> MemoryBench::answer(const std::string& body) {
    // Order matters only where prefixes overlap. V6 bodies are taken here only for selector bytes
    // 0x0C, 0x01 and 0x02 at frame position 4, and V5 bodies only for 0x09. Every other body gives
    // nullopt, so the caller can handle it.
    if (body.starts_with("O")) return weld(body);
    if (body.starts_with("J")) return page(body);
    if (body.starts_with("VB"))
        return lines({"IndeksBazowyZapisuZgrzewow=" + std::to_string(writeIndex_),
                      "LiczbaZgrzewow=" + std::to_string(weldsDone_),
                      "NrZgrzewu=" + std::to_string(weldNumber_),
                      std::string("Zapis EEPROM: ") + (writeLocked_ ? "zablokowany" : "odblokowany")},
                     "TZVB: memory state sent");
    if (body.starts_with("VC") || body.starts_with("VD") || body.starts_with("VE")) {
        // The new pointer value is four digit values at frame positions 4 to 7.
        const int value = digitsAt(body, 4);
        if (value < 0) return shortLine("ERR", "TZ" + body.substr(0, 2) + ": digits expected");
        // body[1] is the letter after V: C picks writeIndex_, D picks weldsDone_, and anything
        // else (E) picks weldNumber_.
        int& pointer = body[1] == 'C' ? writeIndex_ : body[1] == 'D' ? weldsDone_ : weldNumber_;
        pointer = value;
        return shortLine("OK", "TZ" + body.substr(0, 2) + ": pointer " + std::to_string(value));
    }
    if (body.starts_with("VGH")) {
        // Only a byte value of 1 at frame position 5 locks. Any other value unlocks.
        writeLocked_ = byteAt(body, 5) == 1;
        return lines({std::string("EEPROM WRITE ") + (writeLocked_ ? "LOCKED" : "UNLOCKED")},
                     std::string("TZVGH: EEPROM writes ") + (writeLocked_ ? "locked" : "unlocked"));
    }
    if (body.starts_with("VP")) {
        // The EEPROM number is the raw byte at frame position 4, written in decimal.
        const std::string eeprom = std::to_string(byteAt(body, 4));
        return lines({"EEPROM " + eeprom + " TEST START", "EEPROM " + eeprom + " 65536 B OK",
                      "EEPROM " + eeprom + " TEST OK"},
                     "TZVP: EEPROM " + eeprom + " tested");
    }
    if (body.starts_with("VF")) return shortLine("SF ERASED", "TZVF: serial flash erased");
    if (body.starts_with("V6") && byteAt(body, 4) == 0x0C) {
        // The weld number is the big-endian word at frame positions 5 and 6, the field is the byte
        // at 7, and the value is the word at 8 and 9: bytes 0x01 0x02 give weld 258.
        const unsigned weld = byteAt(body, 5) << 8 | byteAt(body, 6);
        const unsigned value = byteAt(body, 8) << 8 | byteAt(body, 9);
        return shortLine("OK", "TZV6 0x0C: weld " + std::to_string(weld) + " field " +
                                   std::to_string(byteAt(body, 7)) + " = " + std::to_string(value));
    }
    if (body.starts_with("V6") && byteAt(body, 4) == 0x01) return vinculum(body);
    if (body.starts_with("V6") && byteAt(body, 4) == 0x02) {
        // A lamp byte of 'P' names the cable relay, and any other byte is shown as the LED's own
        // character. A value of 1 at frame position 6 means on.
        const char lamp = static_cast<char>(byteAt(body, 5));
        return shortLine("OK", std::string("TZV6 0x02: ") + (lamp == 'P' ? "cable relay" : "LED ") +
                                   (lamp == 'P' ? "" : std::string(1, lamp)) +
                                   (byteAt(body, 6) == 1 ? " on" : " off"));
    }
    if (body.starts_with("V5") && byteAt(body, 4) == 0x09) return chipLine(body);
    return std::nullopt;
}

Reply MemoryBench::weld(const std::string& body) {
    // The weld number is four digit values at frame positions 3 to 6. If any byte is not a digit
    // value, the Reply has no pieces, only the note.
    const int number = digitsAt(body, 3);
    if (number < 0) return Reply{.note = "TZO: no weld number digits"};
    // Every line is derived from the number, so repeated reads of one weld agree: weld 30 gives
    // day 30 % 28 + 1 = 3, minute 30 and a time of 90/90 s.
    return lines({format("ZGRZEW NR %04ld", number),
                  format("DATA 2024-05-%02ld 12:%02ld", number % 28 + 1, number % 60),
                  "NAPIECIE 39.5V PRAD 12.4-13.1A",
                  format("CZAS %ld/%ld s", 60 + number % 100, 60 + number % 100), "STATUS 0 OK"},
                 "TZO: weld " + std::to_string(number));
}

Reply MemoryBench::page(const std::string& body) {
    // An 'A' at frame position 5 selects the ARM form, whose page number is the 24-bit big-endian
    // value at positions 7 to 9. Otherwise the page is the single byte at position 3 (AVR form),
    // and the note also shows the byte at position 4.
    const bool arm = byteAt(body, 5) == 'A';
    const long number =
        arm ? static_cast<long>(byteAt(body, 7) << 16 | byteAt(body, 8) << 8 | byteAt(body, 9))
            : static_cast<long>(byteAt(body, 3));
    std::vector<std::string> texts{format("STRONA %ld", number)};
    // Four rows of the page's bytes, a pattern of the page number.
    for (long row = 0; row < 4; ++row) {
        std::string hex = format("%04lX:", row * 16);
        for (long k = 0; k < 16; ++k)
            hex += format(" %02lX", (number + row * 16 + k) & 0xFF);
        texts.push_back(hex);
    }
    return lines(texts, arm ? "TZJ: page " + std::to_string(number) + " (ARM)"
                            : "TZJ: page " + std::to_string(number) + " byte " +
                                  std::to_string(byteAt(body, 4)) + " (AVR)");
}

Reply MemoryBench::vinculum(const std::string& body) {
    // The byte at frame position 5 is the chip command's length, and the command itself is taken
    // from body index 4, which is frame position 6. A length byte equal to a space (0x20) means
    // there is no command.
    const unsigned length = byteAt(body, 5);
    if (length == ' ') return crLine("Bad Command", "TZV6 0x01: no chip command");
    const std::string command = body.substr(4, length);
    const std::string shown = printable(command);
    // These are exact matches on the taken bytes, so the bare prompt needs a length of 1 and the
    // echo a length of 2.
    if (command == "\r") return crLine("D:\\>", "TZV6 0x01: prompt");
    if (command == "e\r") return crLine("e", "TZV6 0x01: echo");
    return crLine("D:\\>", "TZV6 0x01: chip command " + shown);
}

Reply MemoryBench::chipLine(const std::string& body) {
    // The line selector is at frame position 5 and its value at 6.
    const unsigned line = byteAt(body, 5);
    const unsigned value = byteAt(body, 6);
    if (line == 0x00) {
        // Only a value of 1 selects command mode, and the mode stays set for later calls.
        chipCommandMode_ = value == 1;
        return crLine(chipCommandMode_ ? "CMD MODE" : "DATA MODE",
                      std::string("TZV5 0x09 0x00: DATA_REQ ") + (chipCommandMode_ ? "1" : "0"));
    }
    if (line == 0x02)
        return crLine(value == 1 ? "CTS 1" : "CTS 0", "TZV5 0x09 0x02: CTS " + std::to_string(value));
    return shortLine("OK", std::string("TZV5 0x09: debug port 1 ") + (line == 4 ? "on" : "off"));
}

} // namespace fdx::sim
