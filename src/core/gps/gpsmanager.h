#pragma once
#include "core/app/screentext.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// The GPS data of one weld, decoded from its packed Traceability 3 text and the fix time in
// Traceability 4.
struct SGPSData {
    std::string longitudeText; // "019.512345e": degrees, ".", fraction, hemisphere as packed
    std::string longitudeMapText;
    std::string latitudeText; // "52.123456n"
    std::string latitudeMapText;
    std::string timeText = "-"; // "dd-mm-20yy hh:mm:ss" or "-"
    int satellites = 255;       // 255 when unreadable
    int hdop1 = 0;
    int hdop2 = 0;
    std::string hdopText = "?";
    int precisionClass = 4; // 0 low, 1 medium, 2 high, 4 unreadable
    std::uint8_t settings = 0;
    bool settingsReadable = false;
    int waitingTime = 0; // seconds
    std::uint8_t status = 0xFF;
    bool fromReceiver = false; // lower-case hemisphere letters
};

struct Rgb {
    int red;
    int green;
    int blue;
    bool operator==(const Rgb&) const = default;
};

// What the weld page's GPS panel shows for a weld, in one interface language; the window only
// places these texts. Optional members are left unchanged on the panel when empty.
struct GPSPanelTexts {
    QString status;
    std::optional<QString> satellites;
    std::optional<QString> hdop; // "1.2 Średnia", or "-" for an unreadable HDOP
    std::optional<Rgb> hdopColour;
    std::optional<QString> waitingTime;
    std::optional<QString> source;
    std::optional<int> sourceIcon;
    QString latitude; // upper-cased
    QString longitude;
    QString minSatellites;
    QString minPrecision;
    QString averaging;
    QString noSignalWarning;
    QString utcTime;
    // "ParseWeldGPSData GPSParseErrors: 4" for the event log when the settings were unreadable.
    std::optional<std::string> logLine;
};

// Recognises and decodes the packed GPS text some welders store in Traceability 3.
class TGPSManager {
  public:
    static constexpr int kDecodeOk = 0;
    static constexpr int kDecodeSettingsUnreadable = 4;
    static constexpr int kDecodeNotGps = 6;

    // GPS data: not empty, not "0", at least 11 characters, and hemisphere letters at positions
    // 10 and 19 both upper case (entered by hand) or both lower case (from the receiver).
    static bool IsGPSData(std::string_view packed);
    // Fills Data(): 0 on success, 4 when the settings or status characters cannot be read,
    // 6 when the text is not GPS data (nothing filled).
    int Decode(std::string_view packed, std::string_view timeText);
    const SGPSData& Data() const { return data_; }

    // Signed decimal degrees for web maps: "52.123456n" -> "52.123456", "019.512345W" ->
    // "-019.512345". A wrong hemisphere letter throws std::runtime_error.
    static std::string convertLatToOSMformat(std::string_view latitude);
    static std::string convertLonToOSMformat(std::string_view longitude);

    // Precision class of the two HDOP characters: 2 high, 1 medium, 0 low, 4 unreadable.
    static int PrecisionClass(std::string_view hdop);
    static Rgb PrecisionColour(int precisionClass);
    // The GPS column's display form ("1" to "5"); empty for a text that is not GPS data.
    static std::string MarkerClass(std::string_view packed);
    // Icon of a GPS column text: 0 without GPS data, the class digit, 1 for anything else.
    static int IconIndex(std::string_view displayForm);
    // "dd-mm-20yy hh:mm:ss" from the first 12 characters, "-" when the receiver had no time
    // (status bit 5), the text is shorter or contains "?".
    static std::string TimeText(std::string_view timeText, std::uint8_t status);

    // Decodes and returns everything the GPS panel shows; empty when the text is not GPS data.
    std::optional<GPSPanelTexts> ParseWeldGPSData(std::string_view packed, std::string_view timeText,
                                                  int language);

  private:
    SGPSData data_;
};

} // namespace fdx
