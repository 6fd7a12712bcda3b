/*
 * Packs a weld's position into the 26 characters of Traceability 3. The longitude uses 3
 * whole-degree digits plus six fraction digits and a hemisphere letter; the latitude uses 2 plus
 * six and a letter. A 7-character tail follows, and the final size check throws std::logic_error
 * when the fields overflow their places.
 */
#include "gpsfix.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace fdx::sim {
namespace {
// Degrees as whole-degree digits followed by six digits of the fraction.
std::string packedDegrees(double degrees, int wholeDigits) {
    // The sign is dropped here, because the hemisphere letter carries it. For example, 52.2297
    // rounds to 52229700 millionths and gives "52229700"; 21.0122 with 3 whole digits gives
    // "021012200".
    const long long millionths = std::llround(std::fabs(degrees) * 1e6);
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld%06lld", wholeDigits, millionths / 1000000, millionths % 1000000);
    return text;
}

// A receiver fix gets the lowercase letter ('e', 'n'), and a typed-in position gets the uppercase
// one.
char hemisphere(bool positive, char plus, char minus, bool fromReceiver) {
    const char letter = positive ? plus : minus;
    return fromReceiver ? static_cast<char>(letter - 'A' + 'a') : letter;
}
} // namespace

std::string packedGpsText(const GpsFix& fix) {
    // '0' + 78 is '~', so settings 0-78 keep the settings character in '0' to '~'.
    if (fix.settings < 0 || fix.settings > 78)
        throw std::logic_error("GPS settings must stay a printable character");
    std::string text = packedDegrees(fix.longitude, 3);
    text += hemisphere(fix.longitude >= 0, 'E', 'W', fix.fromReceiver);
    text += packedDegrees(fix.latitude, 2);
    text += hemisphere(fix.latitude >= 0, 'N', 'S', fix.fromReceiver);
    // A typed-in position has no fix: no satellites and no precision figure.
    char tail[16];
    // Both tails are 7 characters: 9 + 1 + 8 + 1 + 7 = 26. The receiver tail is the satellite
    // count's last digit, two digits of HDOP tenths, the settings character and three hex digits
    // of the wait.
    if (fix.fromReceiver)
        std::snprintf(tail, sizeof tail, "%d%02d%c%03X", fix.satellites % 10, fix.hdopTenths % 100,
                      '0' + fix.settings, fix.waitSeconds & 0xFFF);
    else
        std::snprintf(tail, sizeof tail, "0??%c%03X", '0' + fix.settings, fix.waitSeconds & 0xFFF);
    text += tail;
    if (text.size() != 26) throw std::logic_error("packed GPS text is not 26 characters: " + text);
    return text;
}

} // namespace fdx::sim
