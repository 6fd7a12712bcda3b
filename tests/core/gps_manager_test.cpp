/*
 * Tests TGPSManager, which reads the packed GPS text stored with a weld. The tests cover
 * recognition by letter case and length, decoding into Data(), marker and precision classes with
 * their colours, signed map degrees, the fix time text, and the panel texts from ParseWeldGPSData
 * in both languages. Decode keeps its result in the object, so a later Decode that fails leaves
 * Data() as the last success left it. The class and text helpers are called statically and depend
 * only on their arguments.
 */
#include "core/gps/gpsmanager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fdx;

namespace {
// Receiver position, 7 satellites, HDOP 1.2; settings "5" (at least 5 satellites, low precision
// accepted, no averaging, no warning); waiting time 0x000, status 00.
const std::string kReceiver = "019512345e52123456n712"
                              "5"
                              "000";
// The same position as kReceiver but with upper-case hemisphere letters, which marks it as entered
// by hand.
const std::string kManual = "019512345E52123456N712"
                            "5"
                            "000";
// Only the first 12 characters are read as the time; the TimeText cases show that trailing text is
// ignored.
const std::string kFixTime = "070316093015              ";
} // namespace

// Both hemisphere letters must be present and share a case. The cases show that 19 characters,
// from the 9 longitude digits to the latitude letter, are enough to count as GPS data.
TEST(GpsRecognition, CaseRulesAndLength) {
    const std::pair<std::string, bool> cases[] = {
        {kReceiver, true},
        {kManual, true},
        {"019512345w52123456s", true},
        {"019512345E52123456n712"
         "5"
         "000",
         false},
        {"019512345e52123456N712"
         "5"
         "000",
         false},
        {"019512345x52123456n712"
         "5"
         "000",
         false},
        {"019512345e", false},
        {"019512345e52123456", false},
        {"0", false},
        {"", false},
    };
    for (const auto& [text, gps] : cases)
        EXPECT_EQ(TGPSManager::IsGPSData(text), gps) << text;
}

// Decoding puts the dot after 3 longitude digits and 2 latitude digits: "019512345e" becomes
// "019.512345e". The map texts drop the letter. HDOP "12" reads as "1.2", which is precision class
// 1.
TEST(GpsDecode, ReceiverExample) {
    TGPSManager gps;
    ASSERT_EQ(gps.Decode(kReceiver, kFixTime), TGPSManager::kDecodeOk);
    const auto& d = gps.Data();
    EXPECT_TRUE(d.fromReceiver);
    EXPECT_EQ(d.longitudeText, "019.512345e");
    EXPECT_EQ(d.longitudeMapText, "019.512345");
    EXPECT_EQ(d.latitudeText, "52.123456n");
    EXPECT_EQ(d.latitudeMapText, "52.123456");
    EXPECT_EQ(d.satellites, 7);
    EXPECT_EQ(d.hdopText, "1.2");
    EXPECT_EQ(d.precisionClass, 1);
    EXPECT_EQ(d.settings, 5);
    EXPECT_EQ(d.timeText, "07-03-2016 09:30:15");
    EXPECT_EQ(TGPSManager::MarkerClass(kReceiver), "4");
    EXPECT_EQ(TGPSManager::IconIndex(TGPSManager::MarkerClass(kReceiver)), 4);
}

TEST(GpsDecode, NotGpsLeavesDataUntouched) {
    TGPSManager gps;
    gps.Decode(kReceiver, kFixTime);
    // Mixed-case hemisphere letters are refused, and Data() still holds the previous decode.
    EXPECT_EQ(gps.Decode("019512345E52123456n712", kFixTime), TGPSManager::kDecodeNotGps);
    EXPECT_EQ(gps.Data().latitudeText, "52.123456n");
    EXPECT_FALSE(gps.ParseWeldGPSData("0123456789", kFixTime, kPolish).has_value());
}

// The last three characters are read as the waiting time "1FF" (0x1FF), and their last two also as
// the status "FF" (0xFF).
TEST(GpsDecode, WaitingTimeAndStatusShareTheLastCharacters) {
    TGPSManager gps;
    ASSERT_EQ(gps.Decode("019512345e52123456n7125"
                         "1FF",
                         kFixTime),
              TGPSManager::kDecodeOk);
    EXPECT_EQ(gps.Data().waitingTime, 0x1FF);
    EXPECT_EQ(gps.Data().status, 0xFF);
}

// Cases read after the latitude letter as a satellite digit followed by two HDOP digits. A
// hand-entered position gives "2". Three or unreadable satellites, or HDOP 2.5, give "3". Seven
// satellites at 1.2 give "4", and nine at 0.5 give "5". An unreadable or missing HDOP gives "1",
// and a text ending before the latitude gives "".
TEST(GpsMarkerClass, ByOriginSatellitesAndPrecision) {
    const std::pair<std::string, std::string> cases[] = {
        {kManual, "2"},
        {"019512345e52123456n312"
         "5000",
         "3"},
        {"019512345e52123456n?12"
         "5000",
         "3"},
        {"019512345e52123456n725"
         "5000",
         "3"},
        {"019512345e52123456n712"
         "5000",
         "4"},
        {"019512345e52123456n905"
         "5000",
         "5"},
        {"019512345e52123456n9?5"
         "5000",
         "1"},
        {"019512345e52123456n9", "1"},
        {"019512345e", ""},
    };
    for (const auto& [text, marker] : cases)
        EXPECT_EQ(TGPSManager::MarkerClass(text), marker) << text;
    // "2" and "5" map to themselves, empty and "0" to 0, and an out-of-range or non-digit class to
    // 1.
    const std::pair<const char*, int> icons[] = {{"", 0}, {"0", 0}, {"2", 2}, {"5", 5}, {"6", 1}, {"x", 1}};
    for (const auto& [display, icon] : icons)
        EXPECT_EQ(TGPSManager::IconIndex(display), icon) << display;
}

TEST(GpsPrecision, ClassesAndColours) {
    // HDOP "05" (0.5) is class 2, "12" is class 1, "25" and "99" are class 0, and an unreadable or
    // one-digit HDOP is class 4. The colours shown are red for 0, amber for 1, green for 2 and
    // olive for 4.
    const std::pair<const char*, int> classes[] = {{"05", 2}, {"12", 1}, {"25", 0},
                                                   {"99", 0}, {"?2", 4}, {"1", 4}};
    for (const auto& [hdop, cls] : classes)
        EXPECT_EQ(TGPSManager::PrecisionClass(hdop), cls) << hdop;
    EXPECT_EQ(TGPSManager::PrecisionColour(0), (Rgb{255, 0, 0}));
    EXPECT_EQ(TGPSManager::PrecisionColour(1), (Rgb{255, 179, 0}));
    EXPECT_EQ(TGPSManager::PrecisionColour(2), (Rgb{0, 128, 0}));
    EXPECT_EQ(TGPSManager::PrecisionColour(4), (Rgb{128, 128, 0}));
}

TEST(GpsMapFormat, SignedDegreesAndHemisphereErrors) {
    // Either letter case is accepted. S and W add a minus sign, and leading zeros are kept, as in
    // "-019.512345". A letter from the other axis, or an empty text, throws runtime_error with the
    // function's message.
    EXPECT_EQ(TGPSManager::convertLatToOSMformat("52.123456n"), "52.123456");
    EXPECT_EQ(TGPSManager::convertLatToOSMformat("52.123456S"), "-52.123456");
    EXPECT_EQ(TGPSManager::convertLonToOSMformat("019.512345W"), "-019.512345");
    EXPECT_EQ(TGPSManager::convertLonToOSMformat("019.512345e"), "019.512345");
    const std::pair<const char*, const char*> latErrors[] = {
        {"52.1E", "convertLatToOSMformat fail! NS is netiher N nor S !"},
        {"", "convertLatToOSMformat fail! NS is netiher N nor S !"}};
    for (const auto& [text, message] : latErrors) {
        try {
            TGPSManager::convertLatToOSMformat(text);
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
    try {
        TGPSManager::convertLonToOSMformat("019.5N");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "convertLonToOSMformat fail! WE is netiher W nor E !");
    }
}

TEST(GpsTimeText, FormatsOrDashes) {
    struct Case {
        const char* text;
        std::uint8_t status;
        const char* shown;
    };
    // Six digit pairs become "dd-mm-20yy hh:mm:ss". A non-digit, fewer than 12 characters or
    // status 0x21 give "-", while status 0x01 still shows the time.
    const Case cases[] = {
        {"070316093015", 0x00, "07-03-2016 09:30:15"},
        {"070316093015 trailing", 0x01, "07-03-2016 09:30:15"},
        {"0703160930?5", 0x00, "-"},
        {"070316093015", 0x21, "-"},
        {"07031609301", 0x00, "-"},
        {"", 0x00, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TGPSManager::TimeText(c.text, c.status), c.shown) << c.text;
}

// The panel upper-cases the hemisphere letters. The HDOP colour is that of class 1. Settings "5"
// are read as at least 5 satellites, low precision, no averaging and no warning. A text read in
// full gives no log line.
TEST(GpsPanel, ReceiverPositionInBothLanguages) {
    TGPSManager gps;
    const auto pl = gps.ParseWeldGPSData(kReceiver, kFixTime, kPolish);
    ASSERT_TRUE(pl.has_value());
    EXPECT_EQ(pl->status, "GPS OK");
    EXPECT_EQ(pl->satellites, "7");
    EXPECT_EQ(pl->hdop, QString::fromUtf8("1.2 Średnia"));
    EXPECT_EQ(pl->hdopColour, (Rgb{255, 179, 0}));
    EXPECT_EQ(pl->waitingTime, "0");
    EXPECT_EQ(pl->source, "Odbiornik GPS ");
    EXPECT_EQ(pl->sourceIcon, 4);
    EXPECT_EQ(pl->latitude, "52.123456N");
    EXPECT_EQ(pl->longitude, "019.512345E");
    EXPECT_EQ(pl->minSatellites, "5");
    EXPECT_EQ(pl->minPrecision, "Niska");
    EXPECT_EQ(pl->averaging, "Nie");
    EXPECT_EQ(pl->noSignalWarning, "Nie");
    EXPECT_EQ(pl->utcTime, "07-03-2016 09:30:15");
    EXPECT_FALSE(pl->logLine.has_value());

    // Settings "x" (0x48): 0 satellites, medium precision, warning on.
    const auto en = gps.ParseWeldGPSData("019512345e52123456n9??x000", kFixTime, kEnglish);
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->hdop, "-");
    EXPECT_EQ(en->hdopColour, (Rgb{128, 128, 0}));
    EXPECT_EQ(en->sourceIcon, 1);
    EXPECT_EQ(en->minSatellites, "0");
    EXPECT_EQ(en->minPrecision, "Medium");
    EXPECT_EQ(en->averaging, "No");
    EXPECT_EQ(en->noSignalWarning, "Yes");
}

TEST(GpsPanel, HandEnteredPosition) {
    TGPSManager gps;
    const auto panel = gps.ParseWeldGPSData(kManual, kFixTime, kPolish);
    ASSERT_TRUE(panel.has_value());
    EXPECT_EQ(panel->source, "GPS manualnie");
    EXPECT_EQ(panel->sourceIcon, 2);
    EXPECT_EQ(TGPSManager::MarkerClass(kManual), "2");
    EXPECT_EQ(gps.ParseWeldGPSData(kManual, kFixTime, kEnglish)->source, "Manual GPS");
}

TEST(GpsPanel, StatusLines) {
    struct Case {
        const char* statusHex;
        const char* text;
    };
    // Only the last two characters change between cases. Status 0x20 still counts as OK.
    const Case cases[] = {
        {"FF", "No GPS signal"},    {"00", "GPS OK"},
        {"20", "GPS OK"},           {"21", "No position and time data"},
        {"09", "No position data"}, {"03", "GPS receiver error"},
    };
    TGPSManager gps;
    for (const auto& c : cases) {
        const auto panel = gps.ParseWeldGPSData("019512345e52123456n7125"
                                                "0" +
                                                    std::string(c.statusHex),
                                                kFixTime, kEnglish);
        ASSERT_TRUE(panel.has_value());
        EXPECT_EQ(panel->status, c.text) << c.statusHex;
    }
    // The first 23 characters run through the settings "5", so "021" sets status 0x21, which has
    // no time.
    EXPECT_EQ(gps.ParseWeldGPSData(kReceiver.substr(0, 23) + "021", kFixTime, kPolish)->utcTime, "-");
}

// An unreadable settings character ('/'), a text that ends before the settings, or a non-hex
// status each log the same parse-error line and omit the satellites and source. The latitude is
// still shown.
TEST(GpsPanel, UnreadableSettingsAreLoggedAndSkipTheFixDetails) {
    // An unreadable status counts as "no signal", which also has no time.
    struct Case {
        std::string text;
        const char* status;
        const char* utc;
    };
    const Case cases[] = {
        {"019512345e52123456n712/000", "GPS OK", "07-03-2016 09:30:15"},
        {"019512345e52123456n712", "GPS nie nadaje", "-"},
        {"019512345e52123456n7125zz", "GPS nie nadaje", "-"},
    };
    TGPSManager gps;
    for (const auto& c : cases) {
        const auto panel = gps.ParseWeldGPSData(c.text, kFixTime, kPolish);
        ASSERT_TRUE(panel.has_value()) << c.text;
        EXPECT_EQ(panel->logLine, "ParseWeldGPSData GPSParseErrors: 4") << c.text;
        EXPECT_EQ(panel->status, c.status) << c.text;
        EXPECT_FALSE(panel->satellites.has_value());
        EXPECT_FALSE(panel->source.has_value());
        EXPECT_EQ(panel->latitude, "52.123456N");
        EXPECT_EQ(panel->utcTime, c.utc) << c.text;
    }
    const auto noSettings = gps.ParseWeldGPSData(cases[0].text, kFixTime, kPolish);
    EXPECT_EQ(noSettings->minSatellites, "???");
    EXPECT_EQ(noSettings->noSignalWarning, "???");
    EXPECT_EQ(gps.ParseWeldGPSData(cases[2].text, kFixTime, kPolish)->minSatellites, "5");
}
