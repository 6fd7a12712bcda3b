/*
 * Walks the text's UTF-8 bytes once, appending each one as itself, as "+" or as a "%" triple.
 */
#include "core/online/formencoding.h"

#include <QByteArray>

namespace fdx {
namespace {

bool kept(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '-':
    case '_':
    case '.':
    case '!':
    case '~':
    case '*':
    case '\'':
    case '(':
    case ')':
        return true;
    default:
        return false;
    }
}

} // namespace

QString formEncoded(const QString& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const QByteArray bytes = text.toUtf8();
    QString encoded;
    // Reserves the worst case, three characters for each byte.
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        if (kept(c)) {
            encoded += QLatin1Char(c);
        } else if (c == ' ') {
            encoded += u'+';
        } else {
            // Unsigned so bytes from 0x80 upward index kHex correctly: "/" (0x2F) gives "%2f".
            const auto byte = static_cast<unsigned char>(c);
            encoded += u'%';
            encoded += QLatin1Char(kHex[byte >> 4]);
            encoded += QLatin1Char(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

} // namespace fdx
