/*
 * Decodes the 24-digit code of an electrofusion fitting into a DecodedBarcode. decodeBarcode first
 * checks the digit range and the check digit, then runs the decoders in order on a local result.
 * decodeType, decodeControlAndCycle, decodeDiameters and decodeElectrical each read their own
 * digits. computeWindow then derives the resistance window and currents from the electrical
 * fields, and decodeTime applies the temperature correction. The result is copied out only on
 * success. The label and current helpers format a decoded result for the detail panel.
 */
#include "core/welds/barcode.h"

#include "core/common/textutil.h"
#include "core/welds/codetexts.h"
#include "core/welds/weldstexts.h"

#include <charconv>
#include <cstdio>

namespace fdx {
namespace {

// The 17 diameters in mm, indexed by the values k and l of a two-diameter code.
constexpr std::array<int, 17> kStandardDiameters = {20,  25,  32,  40,  50,  63,  75,  90, 110,
                                                    125, 140, 160, 180, 200, 225, 250, 315};
// The resistance tolerance in percent, indexed by digit 18; its 10 entries cover every digit from
// 0 to 9.
constexpr std::array<int, 10> kTolerances = {0, 6, 8, 10, 12, 15, 19, 24, 30, 0};
constexpr std::array<int, 9> kCoolingMinutes = {5, 10, 15, 20, 30, 45, 60, 75, 90};

// Formats a value with two decimals; results longer than the buffer are cut off by snprintf rather
// than overflowing it.
std::string fixed2(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Digits 1-2: fitting type and the first value.
void decodeType(const BarcodeDigits& d, DecodedBarcode& b) {
    // Codes beginning with 9 only give a type from their second digit, with no first value: a
    // second digit of 2 gives 92 and one of 8 gives 98, while any other leaves 0.
    if (d[0] == 9) {
        b.typeCode = d[1] >= 2 && d[1] <= 8 ? 90 + d[1] : 0;
    } else if (d[0] <= 2) {
        // The other first digits fall into three bands of 30, each reduced to 0..29. For example,
        // the digits 4 and 7 give 47 - 30 = 17 as a coupler value.
        b.typeCode = kFittingTappingTee;
        b.firstValue = 10 * d[0] + d[1];
    } else if (d[0] <= 5) {
        b.typeCode = kFittingCoupler;
        b.firstValue = 10 * d[0] + d[1] - 30;
    } else {
        b.typeCode = kFittingCap;
        b.firstValue = 10 * d[0] + d[1] - 60;
    }
}

// Digits 3-6: how the welder controls the weld and the kind of cycle.
void decodeControlAndCycle(const BarcodeDigits& d, DecodedBarcode& b) {
    // Same three bands of 30 as the type digits. A 9 in digit 3 matches no band and leaves
    // controlValue at 127 with no diagnostic line.
    if (d[2] <= 2) {
        b.controlValue = 10 * d[2] + d[3];
        b.lines.emplace_back("SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t");
    } else if (d[2] <= 5) {
        b.controlValue = 10 * d[2] + d[3] - 30;
        b.lines.emplace_back("SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t lub CTRL energii!");
    } else if (d[2] <= 8) {
        b.controlValue = 10 * d[2] + d[3] - 60;
        b.lines.emplace_back("SPRAWDZENIE 3 znaku: U lub I sterowane przez delta t!");
    }
    if (d[4] <= 2) {
        b.cycleValue = 10 * d[4] + d[5];
        b.lines.emplace_back("SPRAWDZENIE 5 znaku: cykl równomierny!");
    } else if (d[4] <= 5) {
        b.cycleValue = 10 * d[4] + d[5] - 30;
        b.lines.emplace_back("SPRAWDZENIE 5 znaku: cykl sekwencyjny!");
    } else if (d[4] <= 8) {
        b.cycleValue = 10 * d[4] + d[5] - 60;
        b.lines.emplace_back("SPRAWDZENIE 5 znaku: cykl temperaturowy!");
    }
    // Digit 7 picks the meaning of digit 8: a value from 0 to 29, an index into the cooling table,
    // or, from 4 up, no data at all. The last case also overrides the cycle value decoded above.
    if (d[6] <= 2) {
        b.digits78Value = 10 * d[6] + d[7];
    } else if (d[6] == 3) {
        // Digit 8 of 9 is past the nine-entry cooling table and gives 255.
        b.coolingValue = d[7] < static_cast<int>(kCoolingMinutes.size())
                             ? kCoolingMinutes[static_cast<std::size_t>(d[7])]
                             : 255;
    } else {
        b.cycleValue = 127;
        b.digits78Value = 127;
        b.coolingValue = 255;
    }
}

// Digits 9-11: one diameter, or two packed as 31*k + l for reducers and tapping tees. A pair
// outside the 17-entry table leaves both diameters 0.
void decodeDiameters(const BarcodeDigits& d, DecodedBarcode& b) {
    const int n = 100 * d[8] + 10 * d[9] + d[10];
    // Two-diameter types pack both indices as 31*k + l. For example, digits 0,3,4 give n = 34, so
    // k = 1 and l = 3, which means 25 and 40 mm. Any n from 527 up, or any l above 16, leaves both
    // diameters 0.
    if (d[0] == 9 && (d[1] == 3 || d[1] == 4)) {
        const int k = n / 31;
        const int l = n % 31;
        if (k < static_cast<int>(kStandardDiameters.size()) &&
            l < static_cast<int>(kStandardDiameters.size())) {
            b.diameter1 = kStandardDiameters[static_cast<std::size_t>(k)];
            b.diameter2 = kStandardDiameters[static_cast<std::size_t>(l)];
        }
    } else {
        b.diameter1 = n;
    }
}

// Digits 12-18: control mode, welding voltage or current, resistance and its tolerance.
void decodeElectrical(const BarcodeDigits& d, DecodedBarcode& b) {
    const int mode = d[11];
    const int value = 10 * d[12] + d[13];
    // Modes 1, 2, 3, 7 and 8 are voltage-controlled; every other mode gives a control current
    // instead.
    b.voltageControlled = mode == 1 || mode == 2 || mode == 3 || mode == 7 || mode == 8;
    if (b.voltageControlled) {
        // A value of 99 is read as 39.5 V; any other value is whole volts with no tenths.
        b.voltsWhole = value == 99 ? 39 : value;
        b.voltsTenths = value == 99 ? 5 : 0;
    } else {
        b.controlCurrent = value;
        b.lines.push_back("NAK 12: Sterowanie prądem: " + std::to_string(value) + " [A]!");
    }
    const int m = 100 * d[14] + 10 * d[15] + d[16];
    // The mode also sets the resistance's decimal places. For example, m = 125 is 125 ohms in
    // modes 1 and 4, 12.5 ohms in modes 2, 5, 7 and 9, and 1.25 ohms in any other mode.
    if (mode == 1 || mode == 4) {
        b.ohmsWhole = m;
    } else if (mode == 2 || mode == 5 || mode == 7 || mode == 9) {
        b.ohmsWhole = m / 10;
        b.ohmsFraction = m % 10;
        b.ohmsDecimals = 1;
    } else {
        b.ohmsWhole = m / 100;
        b.ohmsFraction = m % 100;
        b.ohmsDecimals = 2;
    }
    b.tolerance = kTolerances[static_cast<std::size_t>(d[17])];
    b.lines.push_back("TolerancjaRezystancji: " + std::to_string(b.tolerance) + "%");
}

// Needs the fields from decodeElectrical, so it must run after it. For example, 1.25 ohms at 10%
// gives rmin 1.125 and rmax 1.375.
void computeWindow(DecodedBarcode& b) {
    const float scale = b.ohmsDecimals == 0 ? 1.0f : b.ohmsDecimals == 1 ? 10.0f : 100.0f;
    b.rnom = static_cast<float>(b.ohmsWhole) + static_cast<float>(b.ohmsFraction) / scale;
    b.rmin = b.rnom - b.rnom * static_cast<float>(b.tolerance) / 100.0f;
    b.rmax = b.rnom + b.rnom * static_cast<float>(b.tolerance) / 100.0f;
    // Current-controlled fittings and a zero resistance stop here, so currents stays empty and no
    // division by zero happens.
    if (!b.voltageControlled || b.rnom == 0.0f) return;
    b.voltage = static_cast<float>(b.voltsWhole) + static_cast<float>(b.voltsTenths) / 10.0f;
    const float u = b.voltage;
    // imin comes from rmax and imax from rmin, because a higher resistance draws less current. For
    // example, 39.5 V over 1.25 ohms gives inom 31.6 A.
    b.currents = BarcodeCurrents{u / b.rnom, u / b.rmax, u / b.rmin};
    b.lines.push_back("Rezystanca dopuszczalna: " + fixed2(b.rmin) + "< " + fixed2(b.rnom) + " < " +
                      fixed2(b.rmax));
    b.lines.push_back("Prad zgrzewania [A]    : " + fixed2(b.currents->imin) + "< " +
                      fixed2(b.currents->inom) + " < " + fixed2(b.currents->imax));
    b.lines.push_back("Wymagana moc    [W]    : " + fixed2(u * u / b.rmax) + "< " + fixed2(u * u / b.rnom) +
                      " < " + fixed2(u * u / b.rmin));
}

// Digits 19-23: welding time and its correction per degree away from 20 C (per mille).
void decodeTime(const BarcodeDigits& d, int ambient, DecodedBarcode& b) {
    // A first time digit of 9 means the next two digits are tens of minutes and minutes, so 9,1,5
    // gives 900 s; otherwise the three digits are seconds.
    b.weldingTime = d[18] == 9 ? 600 * d[19] + 60 * d[20] : 100 * d[18] + 10 * d[19] + d[20];
    const long long time = b.weldingTime;
    long long corrected = 0;
    // Digits 22 and 23 give the per-mille change per degree below and above 20 C. For example, 100
    // s at 30 C with digit 23 at 5 gives (100000 - 100*5*10)/1000 = 95 s. Both digits at 1 means
    // no correction, and any other digit below 2 gives 0. The division truncates.
    if (time == 0)
        corrected = 0;
    else if (d[21] == 1 && d[22] == 1)
        corrected = time;
    else if (d[21] < 2 || d[22] < 2)
        corrected = 0;
    else if (ambient > 20)
        corrected = (time * 1000 - time * d[22] * (ambient - 20)) / 1000;
    else if (ambient < 20)
        corrected = (time * 1000 + time * d[21] * (20 - ambient)) / 1000;
    else
        corrected = time;
    b.correctedTime = corrected < 0 ? 0 : static_cast<int>(corrected);
}

} // namespace

std::optional<BarcodeDigits> prepareBarcodeDigits(std::string_view field) {
    // Any length other than 24, or any character that is not a decimal digit, rejects the whole
    // field.
    if (field.size() != 24) return std::nullopt;
    BarcodeDigits digits{};
    for (std::size_t k = 0; k < 24; ++k) {
        if (field[k] < '0' || field[k] > '9') return std::nullopt;
        digits[k] = field[k] - '0';
    }
    return digits;
}

int barcodeCheckDigit(const BarcodeDigits& d) {
    int odd = 0;
    int even = 0;
    // Digits at even indices 0..22 are weighted 3, and those at odd indices 1..21 are weighted 1;
    // digit 24 is the check digit itself and takes no part.
    for (std::size_t k = 0; k < 23; k += 2)
        odd += d[k];
    for (std::size_t k = 1; k < 22; k += 2)
        even += d[k];
    // The outer modulo turns 10 into 0. For example, a weighted sum of 47 gives 3, and one of 50
    // gives 0.
    return (10 - (3 * odd + even) % 10) % 10;
}

int decodeBarcode(const BarcodeDigits& digits, int ambientCelsius, DecodedBarcode& out) {
    // Repeats the range check for digit arrays that did not come through prepareBarcodeDigits.
    for (int digit : digits)
        if (digit < 0 || digit > 9) return 1;
    if (barcodeCheckDigit(digits) != digits[23]) return 1;
    // Decoding works on a fresh local result, so a failed check leaves out unchanged and every
    // field starts at its default.
    DecodedBarcode b;
    decodeType(digits, b);
    decodeControlAndCycle(digits, b);
    decodeDiameters(digits, b);
    decodeElectrical(digits, b);
    computeWindow(b);
    decodeTime(digits, ambientCelsius, b);
    out = std::move(b);
    return 0;
}

std::optional<DecodedBarcode> decodeBarcodeField(std::string_view field, int ambientCelsius) {
    const auto digits = prepareBarcodeDigits(field);
    if (!digits) return std::nullopt;
    DecodedBarcode barcode;
    // A wrong length, a non-digit and a bad check digit all end as the same empty result.
    if (decodeBarcode(*digits, ambientCelsius, barcode) != 0) return std::nullopt;
    return barcode;
}

BarcodeLabels barcodeLabels(const DecodedBarcode& b, int language) {
    BarcodeLabels labels;
    labels.allowedCurrent =
        b.currents ? QString::fromStdString(fixed2(b.currents->imin) + " < " + fixed2(b.currents->inom) +
                                            " < " + fixed2(b.currents->imax))
                   : txt::kNoData[language];
    labels.resistance =
        QString::fromStdString(" Rmin=" + fixed2(b.rmin) + " Rnom=" + fixed2(b.rnom) +
                               " Rmax=" + fixed2(b.rmax) + " R[%]=" + std::to_string(b.tolerance));
    return labels;
}

BarcodeLabels barcodeFailureLabels(int language) {
    return {txt::kNoData[language], txt::kNoData[language]};
}

bool currentBelowMinimum(std::string_view currentField, const DecodedBarcode& barcode) {
    if (!barcode.currents) return false;
    const std::string_view text = trimmed(currentField);
    double current = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), current);
    // An empty field, text that is not a number, or a number with trailing characters such as
    // "12A" all count as below the minimum.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return true;
    return current < barcode.currents->imin;
}

} // namespace fdx
