/*
 * Exercises the 24-digit barcode decoder: prepareBarcodeDigits turns a field into digits,
 * barcodeCheckDigit validates the last one, and decodeBarcodeField or decodeBarcode fill a
 * DecodedBarcode whose fields and text lines the tests compare. Test fields are built from 23
 * digits, and withCheck appends the matching check digit, so each test varies only the positions
 * it targets and leaves the rest zero. The ambient argument, 20 unless given, feeds the welding
 * time correction.
 */
#include "core/welds/barcode.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fdx;

namespace {
// A barcode field from its first 23 digits and the check digit they call for.
std::string withCheck(const std::string& first23) {
    // Callers must pass exactly 23 digits; the trailing "0" is a placeholder that gives
    // prepareBarcodeDigits the full 24 digits it requires before the real check digit is computed.
    EXPECT_EQ(first23.size(), 23u) << first23;
    auto digits = prepareBarcodeDigits(first23 + "0");
    EXPECT_TRUE(digits.has_value()) << first23;
    // The computed check digit is appended as a character, replacing the placeholder and giving a
    // field that decodes.
    return first23 + static_cast<char>('0' + barcodeCheckDigit(*digits));
}

DecodedBarcode decoded(const std::string& first23, int ambient = 20) {
    const auto barcode = decodeBarcodeField(withCheck(first23), ambient);
    EXPECT_TRUE(barcode.has_value()) << first23;
    // If decoding fails, the EXPECT records the failure and a default DecodedBarcode is returned
    // so the calling test keeps running.
    return barcode.value_or(DecodedBarcode{});
}

// True when the decoder emitted exactly this text line anywhere in its list; line order is not
// checked.
bool hasLine(const DecodedBarcode& b, const std::string& line) {
    return std::find(b.lines.begin(), b.lines.end(), line) != b.lines.end();
}
} // namespace

// The first two fields differ only in their final digit, so the check digit alone decides
// acceptance; the all-zero field also passes.
TEST(BarcodeCheckDigit, AcceptsOnlyTheRightDigit) {
    EXPECT_TRUE(decodeBarcodeField("123456789012345678901236").has_value());
    EXPECT_FALSE(decodeBarcodeField("123456789012345678901235").has_value());
    EXPECT_TRUE(decodeBarcodeField(std::string(24, '0')).has_value());
    DecodedBarcode untouched;
    untouched.diameter1 = 77;
    // For the field with a wrong check digit, decodeBarcode returns 1 and leaves the output struct
    // as it was, which diameter1 still being 77 shows.
    EXPECT_EQ(decodeBarcode(*prepareBarcodeDigits("123456789012345678901235"), 20, untouched), 1);
    EXPECT_EQ(untouched.diameter1, 77);
}

// Empty, too short, too long, a letter, and a leading space are all rejected by
// prepareBarcodeDigits.
TEST(BarcodeCheckDigit, FieldMustBe24Digits) {
    for (const char* field : {"", "12345678901234567890123", "1234567890123456789012361",
                              "12345678901234567890123a", " 23456789012345678901236"})
        EXPECT_FALSE(prepareBarcodeDigits(field).has_value()) << field;
}

// With all zeros the decoder reports type 94, no current window, zero times, and these four
// default lines.
TEST(BarcodeDecode, TwentyFourZeros) {
    const auto b = decodeBarcodeField(std::string(24, '0'));
    ASSERT_TRUE(b.has_value());
    EXPECT_EQ(b->typeCode, 94);
    EXPECT_EQ(b->firstValue, 0);
    EXPECT_EQ(b->rnom, 0.0f);
    EXPECT_FALSE(b->currents.has_value());
    EXPECT_EQ(b->weldingTime, 0);
    EXPECT_EQ(b->correctedTime, 0);
    EXPECT_EQ(b->lines,
              (std::vector<std::string>{"SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t",
                                        "SPRAWDZENIE 5 znaku: cykl równomierny!",
                                        "NAK 12: Sterowanie prądem: 0 [A]!", "TolerancjaRezystancji: 0%"}));
}

TEST(BarcodeDecode, TypeAndFirstValue) {
    struct Case {
        const char* digits12;
        int type;
        int first;
    };
    // Digits 1–2 select type and first value: 27 gives 94 and 27, 42 gives 95 and 12, 65 gives 96
    // and 5, while 92, 98, 99 and 91 all give first value 127.
    const Case cases[] = {{"00", 94, 0},   {"27", 94, 27},  {"42", 95, 12}, {"65", 96, 5}, {"88", 96, 28},
                          {"92", 92, 127}, {"98", 98, 127}, {"99", 0, 127}, {"91", 0, 127}};
    for (const auto& c : cases) {
        // Two case digits plus 21 zeros make the 23 digits withCheck needs.
        const auto b = decoded(std::string(c.digits12) + std::string(21, '0'));
        EXPECT_EQ(b.typeCode, c.type) << c.digits12;
        EXPECT_EQ(b.firstValue, c.first) << c.digits12;
    }
}

TEST(BarcodeDecode, ControlCycleAndCooling) {
    // Digits 3–4, 5–6 and 7–8 are set in turn: here 41 yields controlValue 11, 75 yields
    // cycleValue 15, and 34 yields coolingValue 30.
    const auto energy = decoded("00"
                                "41"
                                "75"
                                "34" +
                                std::string(15, '0'));
    EXPECT_EQ(energy.controlValue, 11);
    EXPECT_EQ(energy.cycleValue, 15);
    EXPECT_EQ(energy.coolingValue, 30);
    EXPECT_TRUE(hasLine(energy, "SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t lub CTRL energii!"));
    EXPECT_TRUE(hasLine(energy, "SPRAWDZENIE 5 znaku: cykl temperaturowy!"));

    const auto sequential = decoded("00"
                                    "62"
                                    "41"
                                    "39" +
                                    std::string(15, '0'));
    EXPECT_EQ(sequential.controlValue, 2);
    EXPECT_EQ(sequential.cycleValue, 11);
    // Digits 39 in positions 7–8 give coolingValue 255 rather than a decoded number.
    EXPECT_EQ(sequential.coolingValue, 255);
    EXPECT_TRUE(hasLine(sequential, "SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t!"));
    EXPECT_TRUE(hasLine(sequential, "SPRAWDZENIE 5 znaku: cykl sekwencyjny!"));

    const auto late = decoded("00"
                              "00"
                              "12"
                              "27" +
                              std::string(15, '0'));
    // With 27 in digits 7–8 the value lands in digits78Value; with 50, cycle and digits78 both
    // read 127 and cooling reads 255.
    EXPECT_EQ(late.digits78Value, 27);
    const auto none = decoded("00"
                              "00"
                              "12"
                              "50" +
                              std::string(15, '0'));
    EXPECT_EQ(none.cycleValue, 127);
    EXPECT_EQ(none.digits78Value, 127);
    EXPECT_EQ(none.coolingValue, 255);
}

TEST(BarcodeDecode, Diameters) {
    struct Case {
        const char* digits12;
        const char* digits911;
        int d1;
        int d2;
    };
    // Diameters depend on the type digits and digits 9–11: under 93 or 94, 037 gives 25 and 75,
    // 000 gives 20, 512 gives 315, and 999 or 017 give 0; under 95 or 42 the three digits become
    // diameter1 and diameter2 stays 0.
    const Case cases[] = {
        {"93", "037", 25, 75}, {"94", "037", 25, 75}, {"93", "000", 20, 20}, {"93", "512", 315, 315},
        {"93", "999", 0, 0},   {"93", "017", 0, 0},   {"95", "037", 37, 0},  {"42", "110", 110, 0},
    };
    for (const auto& c : cases) {
        // Two type digits, six zeros for digits 3–8, three diameter digits and twelve zeros fill
        // the 23 positions.
        const auto b = decoded(std::string(c.digits12) + "000000" + c.digits911 + std::string(12, '0'));
        EXPECT_EQ(b.diameter1, c.d1) << c.digits12 << " " << c.digits911;
        EXPECT_EQ(b.diameter2, c.d2) << c.digits12 << " " << c.digits911;
    }
}

TEST(BarcodeDecode, VoltageOrCurrentControl) {
    // Digits 12–14 select voltage mode and value, digits 15–17 resistance: 199 gives 39.5 V and,
    // with 100 ohms, inom is 39.5 / 100.
    const auto half = decoded(std::string(11, '0') + "199" + "100" + std::string(6, '0'));
    EXPECT_TRUE(half.voltageControlled);
    EXPECT_EQ(half.voltsWhole, 39);
    EXPECT_EQ(half.voltsTenths, 5);
    ASSERT_TRUE(half.currents.has_value());
    EXPECT_FLOAT_EQ(half.currents->inom, 39.5f / 100.0f);

    const auto whole = decoded(std::string(11, '0') + "139" + "100" + std::string(6, '0'));
    EXPECT_EQ(whole.voltsWhole, 39);
    EXPECT_EQ(whole.voltsTenths, 0);

    // A mode digit of 4 selects current control: 39 A is read, voltsWhole reports 255 and no
    // current window is produced.
    const auto current = decoded(std::string(11, '0') + "439" + "100" + std::string(6, '0'));
    EXPECT_FALSE(current.voltageControlled);
    EXPECT_EQ(current.controlCurrent, 39);
    EXPECT_EQ(current.voltsWhole, 255);
    EXPECT_FALSE(current.currents.has_value());
    EXPECT_TRUE(hasLine(current, "NAK 12: Sterowanie prądem: 39 [A]!"));
}

TEST(BarcodeDecode, ResistanceDecimalsFollowTheModeDigit) {
    struct Case {
        char mode;
        float ohms;
        int decimals;
    };
    // The mode digit sets how many decimals the resistance digits 123 get: 1 or 4 give none, 2 or
    // 9 give one, and 3, 0 or 6 give two.
    const Case cases[] = {{'1', 123.0f, 0}, {'4', 123.0f, 0}, {'2', 12.3f, 1}, {'9', 12.3f, 1},
                          {'3', 1.23f, 2},  {'0', 1.23f, 2},  {'6', 1.23f, 2}};
    for (const auto& c : cases) {
        const auto b = decoded(std::string(11, '0') + c.mode + "40" + "123" + std::string(6, '0'));
        EXPECT_FLOAT_EQ(b.rnom, c.ohms) << c.mode;
        EXPECT_EQ(b.ohmsDecimals, c.decimals) << c.mode;
    }
}

TEST(BarcodeDecode, ResistanceWindowCurrentsAndLabels) {
    // 40 V over 2.5 ohms +-10 %.
    const auto b = decoded(std::string(11, '0') + "240" + "025" + "3" + std::string(5, '0'));
    // Tolerance digit 3 maps to 10 %, so the window is 2.5 × 0.9 = 2.25 up to 2.5 × 1.1 = 2.75
    // ohms.
    EXPECT_EQ(b.tolerance, 10);
    EXPECT_FLOAT_EQ(b.rmin, 2.25f);
    EXPECT_FLOAT_EQ(b.rmax, 2.75f);
    EXPECT_TRUE(hasLine(b, "TolerancjaRezystancji: 10%"));
    EXPECT_TRUE(hasLine(b, "Rezystanca dopuszczalna: 2.25< 2.50 < 2.75"));
    // Currents are 40 V divided by rmax, rnom and rmin: 40 / 2.75 = 14.55, 40 / 2.5 = 16.00, 40 /
    // 2.25 = 17.78; power uses 1600 / R the same way, giving 581.82, 640.00 and 711.11.
    EXPECT_TRUE(hasLine(b, "Prad zgrzewania [A]    : 14.55< 16.00 < 17.78"));
    EXPECT_TRUE(hasLine(b, "Wymagana moc    [W]    : 581.82< 640.00 < 711.11"));
    const auto labels = barcodeLabels(b, kPolish);
    EXPECT_EQ(labels.allowedCurrent, "14.55 < 16.00 < 17.78");
    EXPECT_EQ(labels.resistance, " Rmin=2.25 Rnom=2.50 Rmax=2.75 R[%]=10");

    // currentBelowMinimum compares a typed current with the lowest allowed 14.55 A: 14.0 is below,
    // 14.6 and 15 are not, and unparsable or empty text counts as below.
    const std::pair<const char*, bool> currents[] = {
        {"14.0", true}, {" 14.6", false}, {"15", false}, {"abc", true}, {"", true}};
    for (const auto& [field, below] : currents)
        EXPECT_EQ(currentBelowMinimum(field, b), below) << field;

    // With zero resistance there is no current window: the current label shows b/d and even
    // unparsable input is not flagged as below the minimum.
    const auto zeros = decodeBarcodeField(std::string(24, '0'));
    EXPECT_EQ(barcodeLabels(*zeros, kEnglish).allowedCurrent, "b/d");
    EXPECT_EQ(barcodeLabels(*zeros, kEnglish).resistance, " Rmin=0.00 Rnom=0.00 Rmax=0.00 R[%]=0");
    EXPECT_FALSE(currentBelowMinimum("abc", *zeros));
    EXPECT_EQ(barcodeFailureLabels(kPolish).resistance, "b/d");
}

TEST(BarcodeDecode, ToleranceTable) {
    // Digit 18 indexes this table; both 0 and 9 give zero tolerance.
    const int expected[] = {0, 6, 8, 10, 12, 15, 19, 24, 30, 0};
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_EQ(
            decoded(std::string(17, '0') + static_cast<char>('0' + digit) + std::string(5, '0')).tolerance,
            expected[digit]);
}

TEST(BarcodeDecode, WeldingTimeAndTemperatureCorrection) {
    struct Case {
        const char* digits1923;
        int ambient;
        int time;
        int corrected;
    };
    // Digits 19–23 set weldingTime and its ambient correction: 10035 decodes to 100, corrected to
    // 95 at ambient 30, 103 at 10 and unchanged at 20, while 90511 decodes to 300 and 10015 at 30
    // or 10051 at 10 correct to 0.
    const Case cases[] = {
        {"90511", 20, 300, 300}, {"09011", 20, 90, 90},   {"00035", 30, 0, 0},     {"10035", 30, 100, 95},
        {"10035", 10, 100, 103}, {"10035", 20, 100, 100}, {"10011", 30, 100, 100}, {"10015", 30, 100, 0},
        {"10051", 10, 100, 0},   {"33357", 25, 333, 321},
    };
    for (const auto& c : cases) {
        const auto b = decoded(std::string(18, '0') + c.digits1923, c.ambient);
        EXPECT_EQ(b.weldingTime, c.time) << c.digits1923;
        EXPECT_EQ(b.correctedTime, c.corrected) << c.digits1923 << " at " << c.ambient;
    }
}
