/*
 * Decodes the packed GPS text a weld keeps, with longitude, latitude, satellites, HDOP, settings,
 * waiting time and status at fixed 1-based positions, plus a UTC time text. Decode checks the text
 * with IsGPSData, builds an SGPSData in data_ and reports whether the settings and status were
 * readable. ParseWeldGPSData calls Decode and turns data_ into the panel's texts in the interface
 * language. MarkerClass, PrecisionClass, PrecisionColour and IconIndex classify a position
 * straight from the text for markers and colours.
 */
#include "core/gps/gpsmanager.h"

#include "core/common/cp1250.h"
#include "core/gps/gpstexts.h"

#include <cctype>
#include <stdexcept>

namespace fdx {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Character at a 1-based position, or 0 past the end.
char at(std::string_view text, std::size_t position) {
    // Callers pass positions from 1. Past the end the result is '\0', which no digit or hemisphere
    // test accepts.
    return position <= text.size() ? text[position - 1] : '\0';
}

std::optional<int> hexValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// Characters first..last (1-based), only when all of them exist.
std::string_view span(std::string_view text, std::size_t first, std::size_t last) {
    // The result is empty when the text ends before last, so a missing tail reads as unreadable.
    if (text.size() < last) return {};
    return text.substr(first - 1, last - first + 1);
}

std::string mapFormat(std::string_view text, char positive, char negative, const char* error) {
    const char hemisphere =
        text.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
    if (hemisphere != positive && hemisphere != negative) throw std::runtime_error(error);
    const std::string number(text.substr(0, text.size() - 1));
    // Leading zeros are kept: "019.512345W" gives "-019.512345", and gisweld's degrees strips them
    // later.
    return hemisphere == negative ? "-" + number : number;
}

} // namespace

bool TGPSManager::IsGPSData(std::string_view packed) {
    // Because at returns '\0' past the end, a text shorter than 19 fails the latitude test. Two
    // upper-case letters mark a hand-entered position and two lower-case letters a position from
    // the receiver; mixed cases are rejected.
    if (packed.empty() || packed == "0" || packed.size() < 11) return false;
    const char lon = at(packed, 10);
    const char lat = at(packed, 19);
    return ((lon == 'E' || lon == 'W') && (lat == 'N' || lat == 'S')) ||
           ((lon == 'e' || lon == 'w') && (lat == 'n' || lat == 's'));
}

int TGPSManager::PrecisionClass(std::string_view hdop) {
    // HDOP is two digits read as d.d: "08" (0.8) gives 2, "15" gives 1 and "25" gives 0. The
    // result is 4 when the two characters are not digits.
    if (hdop.size() < 2 || !isDigit(hdop[0]) || !isDigit(hdop[1])) return 4;
    if (hdop[0] == '0') return 2;
    if (hdop[0] == '1') return 1;
    return 0;
}

Rgb TGPSManager::PrecisionColour(int precisionClass) {
    switch (precisionClass) {
    case 0:
        return {255, 0, 0};
    case 1:
        return {255, 179, 0};
    case 2:
        return {0, 128, 0};
    default:
        return {128, 128, 0};
    }
}

std::string TGPSManager::MarkerClass(std::string_view packed) {
    if (!IsGPSData(packed)) return {};
    // A hand-entered position is class 2, whatever its other fields hold.
    if (at(packed, 10) == 'E' || at(packed, 10) == 'W') return "2";
    const char satellites = at(packed, 20);
    // Fewer than four satellites, or no digit at all, gives class 3, the same as the poorest
    // precision.
    if (!isDigit(satellites) || satellites < '4') return "3";
    switch (PrecisionClass(span(packed, 21, 22))) {
    case 0:
        return "3";
    case 1:
        return "4";
    case 2:
        return "5";
    default:
        return "1";
    }
}

int TGPSManager::IconIndex(std::string_view displayForm) {
    if (displayForm.empty()) return 0;
    const char c = displayForm.front();
    // Digits 0 to 5 map to themselves, any other first character gives 1, and an empty text gives
    // 0.
    return isDigit(c) && c <= '5' ? c - '0' : 1;
}

std::string TGPSManager::TimeText(std::string_view timeText, std::uint8_t status) {
    // Status bit 0x20 means no time; ParseWeldGPSData shows the same bit as no position and time.
    if ((status & 0x20) != 0 || timeText.size() < 12) return "-";
    const std::string_view t = timeText.substr(0, 12);
    if (t.find('?') != std::string_view::npos) return "-";
    std::string out;
    // DDMMYYhhmmss becomes "DD-MM-20YY hh:mm:ss", and characters after the twelfth are ignored.
    out.append(t.substr(0, 2)).append("-").append(t.substr(2, 2)).append("-20").append(t.substr(4, 2));
    out.append(" ")
        .append(t.substr(6, 2))
        .append(":")
        .append(t.substr(8, 2))
        .append(":")
        .append(t.substr(10, 2));
    return out;
}

std::string TGPSManager::convertLatToOSMformat(std::string_view latitude) {
    return mapFormat(latitude, 'N', 'S', "convertLatToOSMformat fail! NS is netiher N nor S !");
}

std::string TGPSManager::convertLonToOSMformat(std::string_view longitude) {
    return mapFormat(longitude, 'E', 'W', "convertLonToOSMformat fail! WE is netiher W nor E !");
}

int TGPSManager::Decode(std::string_view packed, std::string_view timeText) {
    if (!IsGPSData(packed)) return kDecodeNotGps;
    SGPSData d;
    // Longitude is positions 1 to 10 with three degree digits, and latitude is positions 11 to 19
    // with two. Each ends in its hemisphere letter, which IsGPSData has already checked, so the
    // conversions below do not throw.
    d.longitudeText = std::string(packed.substr(0, 3)) + "." + std::string(packed.substr(3, 7));
    d.latitudeText = std::string(packed.substr(10, 2)) + "." + std::string(packed.substr(12, 7));
    d.longitudeMapText = convertLonToOSMformat(d.longitudeText);
    d.latitudeMapText = convertLatToOSMformat(d.latitudeText);
    d.fromReceiver = at(packed, 10) == 'e' || at(packed, 10) == 'w';
    if (isDigit(at(packed, 20))) d.satellites = at(packed, 20) - '0';
    const std::string_view hdop = span(packed, 21, 22);
    d.precisionClass = PrecisionClass(hdop);
    if (d.precisionClass != 4) {
        d.hdop1 = hdop[0] - '0';
        d.hdop2 = hdop[1] - '0';
        d.hdopText = std::string(1, hdop[0]) + "." + hdop[1];
    }
    bool readable = true;
    // The settings character is read as its offset from '0', so only '0' to '0' + 127 count as
    // readable.
    const int settings = static_cast<unsigned char>(at(packed, 23)) - '0';
    d.settingsReadable = packed.size() >= 23 && settings >= 0 && settings <= 0x7F;
    if (d.settingsReadable) d.settings = static_cast<std::uint8_t>(settings);
    readable = readable && d.settingsReadable;
    // The waiting time is the hex value of positions 24 to 26, and the status is the hex value of
    // positions 25 and 26: "0A5" gives 165 and 0xA5.
    const auto waiting = hexValue(span(packed, 24, 26));
    const auto status = hexValue(span(packed, 25, 26));
    if (waiting && status) {
        d.waitingTime = *waiting;
        d.status = static_cast<std::uint8_t>(*status);
    } else {
        readable = false;
    }
    d.timeText = TimeText(timeText, d.status);
    // data_ is replaced only here. A text without GPS data returns earlier and leaves the previous
    // data_ in place.
    data_ = std::move(d);
    return readable ? kDecodeOk : kDecodeSettingsUnreadable;
}

std::optional<GPSPanelTexts> TGPSManager::ParseWeldGPSData(std::string_view packed, std::string_view timeText,
                                                           int language) {
    const int result = Decode(packed, timeText);
    if (result == kDecodeNotGps) return std::nullopt;
    const SGPSData& d = data_;
    GPSPanelTexts panel;
    // 0xFF is tested first because it has every bit set, including the bits the later tests read.
    if (d.status == 0xFF)
        panel.status = txt::kGpsNoSignal[language];
    else if ((d.status & 0x01) == 0)
        panel.status = txt::kGpsOk[language];
    else if ((d.status & 0x20) != 0)
        panel.status = txt::kGpsNoPositionAndTime[language];
    else if ((d.status & 0x08) != 0)
        panel.status = txt::kGpsNoPosition[language];
    else
        panel.status = txt::kGpsReceiverError[language];

    // When the settings or status cannot be read, only the log line is set here, and the
    // satellite, HDOP, waiting time and source fields are left unset.
    if (result == kDecodeSettingsUnreadable) {
        panel.logLine = "ParseWeldGPSData GPSParseErrors: " + std::to_string(result);
    } else {
        if (d.satellites != 255) panel.satellites = QString::number(d.satellites);
        panel.hdop =
            d.precisionClass == 4
                ? txt::kGpsNoValue[language]
                : QString::fromStdString(d.hdopText) + QLatin1Char(' ') +
                      txt::kGpsPrecisionWords.item(language, static_cast<std::size_t>(d.precisionClass));
        panel.hdopColour = PrecisionColour(d.precisionClass);
        panel.waitingTime = QString::number(d.waitingTime);
        panel.source = d.fromReceiver ? txt::kGpsSourceReceiver[language] : txt::kGpsSourceManual[language];
        // A hand-entered position always uses icon 2, the class MarkerClass gives it.
        panel.sourceIcon = d.fromReceiver ? IconIndex(MarkerClass(packed)) : 2;
    }
    panel.latitude = fromCp1250(d.latitudeText).toUpper();
    panel.longitude = fromCp1250(d.longitudeText).toUpper();
    if (d.settingsReadable) {
        // Settings bits 0 to 2 hold the minimum satellite count, bits 3 and 4 the minimal
        // precision class, 0x20 averaging and 0x40 the no-signal warning.
        panel.minSatellites = QString::number(d.settings & 0x07);
        panel.minPrecision =
            txt::kGpsPrecisionWords.item(language, static_cast<std::size_t>((d.settings >> 3) & 0x03));
        panel.averaging = (d.settings & 0x20) != 0 ? txt::kYes[language] : txt::kNo[language];
        panel.noSignalWarning = (d.settings & 0x40) != 0 ? txt::kYes[language] : txt::kNo[language];
    } else {
        panel.minSatellites = panel.minPrecision = panel.averaging = panel.noSignalWarning =
            txt::kGpsSettingUnreadable[language];
    }
    panel.utcTime = fromCp1250(d.timeText);
    return panel;
}

} // namespace fdx
