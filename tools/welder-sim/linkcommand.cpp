/*
 * Decodes the link frames the program sends and names commands for logs. decodeFrame deciphers the
 * frame with the link key and checks a CRC-16/Modbus over the 24-byte body. identify then maps the
 * body to a Command, trying the service panel's commands before the basic ones. commandName gives
 * each command a short "TZ..." name, and hexText and printable render raw bytes as text.
 */
#include "linkcommand.h"

#include "core/common/crc16.h"
#include "core/common/rc4.h"

#include <cstdio>
#include <optional>
#include <span>

namespace fdx::sim {
namespace {
// Four bytes holding decimal digits as values 0-9, thousands first.
std::optional<int> digitValues(std::string_view body, std::size_t at) {
    if (body.size() < at + 4) return std::nullopt;
    int number = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const auto digit = static_cast<unsigned char>(body[k]);
        if (digit > 9) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

// The service panel's commands, which carry text or digits in their bodies.
std::optional<Command> serviceCommand(std::string_view body) {
    // Each service command keeps the whole body for its handler. number and list default to 0 and
    // Operators.
    const auto with = [&](CommandKind kind, int number = 0, ServiceList list = ServiceList::Operators) {
        return Command{kind, number, list, std::string(body)};
    };
    constexpr char kLanguageCommand = 0x05;
    if (body.starts_with("VA")) return with(CommandKind::ListRead, 0, ServiceList::Operators);
    if (body.starts_with("VR")) return with(CommandKind::ListRead, 0, ServiceList::Locations);
    if (body.starts_with("VQ")) return with(CommandKind::ListRead, 0, ServiceList::References);
    if (body.starts_with("VLW")) return with(CommandKind::OwnerLineWrite, 0);
    if (body.starts_with("VMW")) return with(CommandKind::OwnerLineWrite, 1);
    if (body.starts_with("VLR")) return with(CommandKind::OwnerLineRead, 0);
    if (body.starts_with("VMR")) return with(CommandKind::OwnerLineRead, 1);
    if (body.starts_with("VNW")) return with(CommandKind::InventoryWrite);
    if (body.starts_with("VNR")) return with(CommandKind::InventoryRead);
    if (body.starts_with("VZW")) return with(CommandKind::ConfigWordWrite);
    // "V5" followed by byte 0x05 and one more byte is a language change, with that byte as the
    // number. Any other "V5" body falls through to the service tests below.
    if (body.size() > 3 && body.starts_with("V5") && body[2] == kLanguageCommand)
        return with(CommandKind::SetLanguage, static_cast<unsigned char>(body[3]));
    if (body.starts_with("U")) return with(CommandKind::SetClock);
    constexpr std::string_view kServiceTests[] = {"VH", "VX", "VJ", "VI", "VK", "V6", "V4", "V0", "V9", "V8",
                                                  "V2", "V3", "V5", "VB", "VC", "VD", "VE", "VG", "VP", "VF"};
    for (const std::string_view head : kServiceTests)
        if (body.starts_with(head)) return with(CommandKind::ServiceTest);
    // body is never empty here, because identify returns early for an empty body before calling
    // this.
    if (std::string_view("NIPQXxZOJ").find(body.front()) != std::string_view::npos)
        return with(CommandKind::ServiceTest);
    // The entry index is the body's second byte as a raw value. Bodies from decodeFrame are always
    // 24 bytes, so body[1] exists.
    const auto entry = [&](ServiceList list) {
        return with(CommandKind::ListWrite, static_cast<unsigned char>(body[1]), list);
    };
    if (body.starts_with("S")) return entry(ServiceList::Operators);
    if (body.starts_with("1")) return entry(ServiceList::Locations);
    if (body.starts_with("2")) return entry(ServiceList::References);
    return std::nullopt;
}

// Service commands are tried first, so a body that starts like one of them never reaches the
// checks below. "VZR" is checked here, apart from "VZW", which is a service command. '3' and '6'
// need four value bytes after the letter, or the frame stays unidentified.
std::optional<Command> identify(std::string_view body) {
    auto numbered = [&](CommandKind kind, std::size_t at) -> std::optional<Command> {
        const auto number = digitValues(body, at);
        if (!number) return std::nullopt;
        return Command{kind, *number};
    };
    if (body.empty()) return std::nullopt;
    if (const auto service = serviceCommand(body)) return service;
    if (body.starts_with("ERASE")) return Command{CommandKind::Erase};
    if (body.starts_with("VZR")) return Command{CommandKind::ConfigWord};
    if (body.starts_with("V1")) return numbered(CommandKind::Samples, 2);
    if (body.starts_with("C1")) return Command{CommandKind::FullReport};
    if (body.starts_with("C2")) return Command{CommandKind::SimplifiedReport};
    switch (body.front()) {
    case 'A':
        return Command{CommandKind::Handshake};
    case 'B':
        return Command{CommandKind::WelderType};
    case '4':
        return Command{CommandKind::SerialNumber};
    case 'F':
        return Command{CommandKind::WeldCount};
    case '3':
        return numbered(CommandKind::WeldRow, 1);
    case '6':
        return numbered(CommandKind::MemorySlot, 1);
    default:
        return std::nullopt;
    }
}
} // namespace

std::string commandName(const Command& command) {
    switch (command.kind) {
    case CommandKind::Handshake:
        return "TZA";
    case CommandKind::WelderType:
        return "TZB";
    case CommandKind::SerialNumber:
        return "TZ4";
    case CommandKind::WeldCount:
        return "TZF";
    case CommandKind::ConfigWord:
        return "TZVZR";
    case CommandKind::WeldRow:
        return "TZ3 " + std::to_string(command.number);
    case CommandKind::Samples:
        return "TZV1 " + std::to_string(command.number);
    case CommandKind::FullReport:
        return "TZC1";
    case CommandKind::SimplifiedReport:
        return "TZC2";
    case CommandKind::Erase:
        return "TZERASE";
    case CommandKind::MemorySlot:
        return "TZ6 " + std::to_string(command.number);
    case CommandKind::ListWrite: {
        const char* letter = command.list == ServiceList::Operators   ? "TZS"
                             : command.list == ServiceList::Locations ? "TZ1"
                                                                      : "TZ2";
        // Entry numbers are shown one-based: entry byte 0 prints as "entry 1".
        return std::string(letter) + " entry " + std::to_string(command.number + 1);
    }
    case CommandKind::ListRead:
        return command.list == ServiceList::Operators   ? "TZVA"
               : command.list == ServiceList::Locations ? "TZVR"
                                                        : "TZVQ";
    case CommandKind::OwnerLineWrite:
        return command.number == 0 ? "TZVLW" : "TZVMW";
    case CommandKind::OwnerLineRead:
        return command.number == 0 ? "TZVLR" : "TZVMR";
    case CommandKind::InventoryWrite:
        return "TZVNW";
    case CommandKind::InventoryRead:
        return "TZVNR";
    case CommandKind::ConfigWordWrite:
        return "TZVZW";
    case CommandKind::SetLanguage:
        return "TZV5 language " + std::to_string(command.number);
    case CommandKind::SetClock:
        return "TZU";
    case CommandKind::ServiceTest:
        // A test that starts with "V" shows its first two bytes, any other test its first byte,
        // through printable.
        return "TZ" + printable(command.body.substr(0, command.body.starts_with("V") ? 2 : 1));
    }
    return "?";
}

// Bytes 2-27 are deciphered with a fresh RC4 state for every frame: 24 body bytes and then the
// CRC, high byte first. "TZ" and the CR LF stay plain. A good CRC on a body identify does not know
// leaves status at its default value and no command.
DecodedFrame decodeFrame(const Frame& frame, std::string_view linkKey) {
    Frame plain = frame;
    Rc4(linkKey).apply(std::span<std::uint8_t>(plain.data() + 2, 26));
    DecodedFrame decoded;
    decoded.body.assign(reinterpret_cast<const char*>(plain.data() + 2), 24);
    const std::uint16_t crc = crc16Modbus(std::span<const std::uint8_t>(plain.data() + 2, 24));
    if (plain[26] != (crc >> 8) || plain[27] != (crc & 0xFF)) {
        decoded.status = DecodedFrame::Status::BadCrc;
        return decoded;
    }
    const auto command = identify(decoded.body);
    if (!command) return decoded;
    decoded.status = DecodedFrame::Status::Ok;
    decoded.command = *command;
    return decoded;
}

// Each byte gives two uppercase hex digits: 0x1F gives "1F".
std::string hexText(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : bytes) {
        hex += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
        hex += kHex[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

// Bytes outside 0x20-0x7E are written as \xNN, so 0x05 gives "\x05".
std::string printable(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
        }
    }
    return out;
}

} // namespace fdx::sim
