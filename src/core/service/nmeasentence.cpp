/*
 * Builds the outgoing bytes of one simulated NMEA sentence line. Placeholders are replaced, the
 * text is converted by toCp1250(), and the checksum after "*" is rewritten only when a
 * substitution happened. The new checksum comes from nmeaChecksum() over the converted bytes.
 */
#include "core/service/nmeasentence.h"

#include "core/common/cp1250.h"

#include <cctype>
#include <cstdio>

namespace fdx {

std::uint8_t nmeaChecksum(std::string_view sentence) {
    const std::size_t dollar = sentence.find('$');
    std::uint8_t sum = 0;
    // Starts just after the first "$", or at the start when there is none. The old checksum after
    // "*" is never part of the sum.
    for (std::size_t k = dollar == std::string_view::npos ? 0 : dollar + 1;
         k < sentence.size() && sentence[k] != '*'; ++k)
        sum ^= static_cast<std::uint8_t>(sentence[k]);
    return sum;
}

std::string filledSentence(const QString& line, const GpsParameterMap& parameters) {
    QString text = line;
    bool filled = false;
    for (const auto& [name, value] : parameters) {
        const QString placeholder = QLatin1Char('{') + QString::fromStdString(name) + QLatin1Char('}');
        if (!text.contains(placeholder)) continue;
        text.replace(placeholder, value);
        filled = true;
    }
    std::string bytes = toCp1250(text);
    const std::size_t dollar = bytes.find('$');
    // The "*" is searched for from the "$" on, so a "*" before the "$" does not count.
    const std::size_t star = bytes.find('*', dollar == std::string::npos ? 0 : dollar);
    if (!filled || dollar == std::string::npos || star == std::string::npos) return bytes;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", nmeaChecksum(bytes));
    // The old checksum's digits (at most two) give way to the new ones; what follows them stays.
    std::size_t digits = 0;
    while (digits < 2 && star + 1 + digits < bytes.size() &&
           std::isxdigit(static_cast<unsigned char>(bytes[star + 1 + digits])))
        ++digits;
    // With no old digits (a bare "*") the two new digits are inserted. "*A" has its one digit
    // replaced and "*4F" its two.
    bytes.replace(star + 1, digits, hex, 2);
    return bytes;
}

} // namespace fdx
