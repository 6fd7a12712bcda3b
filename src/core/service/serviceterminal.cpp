/*
 * Maps each terminal line kind to its prefix and colour name, and decodes the welder's
 * Windows-1250 bytes before they are logged. It also renders a link frame as one dump line per
 * byte for display.
 */
#include "core/service/serviceterminal.h"

#include "core/common/cp1250.h"

#include <cstdio>

namespace fdx {

std::string_view terminalPrefix(TerminalKind kind) {
    switch (kind) {
    case TerminalKind::Sent:
        return "[TX]: ";
    case TerminalKind::Received:
        return "[RX]: ";
    case TerminalKind::Information:
    case TerminalKind::Error:
        break;
    }
    // Information and Error fall through to an empty prefix, so terminalText returns their text
    // unchanged.
    return {};
}

QString terminalText(TerminalKind kind, const QString& text) {
    const std::string_view prefix = terminalPrefix(kind);
    // The prefixes are plain ASCII, so reading them as Latin-1 keeps them exact.
    return QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size())) + text;
}

const char* terminalColourName(TerminalKind kind) {
    switch (kind) {
    case TerminalKind::Sent:
        return "aqua";
    case TerminalKind::Received:
        return "white";
    case TerminalKind::Information:
        return "lime";
    case TerminalKind::Error:
        return "red";
    }
    return "white";
}

void TerminalLog::received(std::string_view bytes) {
    line(TerminalKind::Received, fromCp1250(bytes));
}

std::vector<QString> frameDumpLines(const LinkFrame& frame) {
    std::vector<QString> lines;
    lines.reserve(frame.size());
    for (std::size_t k = 0; k < frame.size(); ++k) {
        const unsigned char byte = frame[k];
        // Three spaces take the width of a quoted character such as 'A', which keeps the dump's
        // columns aligned.
        char shown[8] = "   ";
        const bool letterOrDigit =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (letterOrDigit) std::snprintf(shown, sizeof shown, "'%c'", byte);
        char text[48];
        // For example, byte 0x41 at index 10 gives "|10|:'A'[065][0x41] ".
        std::snprintf(text, sizeof text, "|%2d|:%s[%03d][0x%02X] ", static_cast<int>(k), shown, byte, byte);
        lines.push_back(QString::fromLatin1(text));
    }
    return lines;
}

} // namespace fdx
