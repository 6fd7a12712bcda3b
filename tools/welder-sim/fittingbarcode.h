#pragma once
#include <array>
#include <string>
#include <string_view>

namespace fdx::sim {

// The standard fitting diameters [mm]; reducers and tapping tees name two of them by index.
inline constexpr std::array<int, 17> kStandardDiameters = {20,  25,  32,  40,  50,  63,  75,  90, 110,
                                                           125, 140, 160, 180, 200, 225, 250, 315};

// What a fitting maker prints into the 24-digit fusion barcode of a voltage-controlled fitting.
struct FittingCode {
    int type = 95;                       // fitting type code 92-98
    int typeDigits = 0;                  // digits 1-2 as printed (90 + type, or the maker's own 00-89 range)
    int controlDigits = 0;               // digits 3-4
    int cycleDigits = 0;                 // digits 5-6
    int coolingIndex = 0;                // digit 8 (digit 7 is 3): 5, 10, 15, 20, 30, 45, 60, 75, 90 min
    int diameterDigits = 0;              // digits 9-11
    int modeDigit = 3;                   // digit 12: 1, 2 or 3 (ohms, tenths, hundredths), 7 or 8
    int voltageDigits = 99;              // digits 13-14, 99 meaning 39.5 V
    int resistanceDigits = 0;            // digits 15-17
    int toleranceDigit = 3;              // digit 18
    std::string timeDigits = "000";      // digits 19-21
    std::string correctionDigits = "11"; // digits 22-23
};

inline constexpr std::array<int, 9> kCoolingMinutes = {5, 10, 15, 20, 30, 45, 60, 75, 90};
inline constexpr std::array<int, 10> kTolerancePercent = {0, 6, 8, 10, 12, 15, 19, 24, 30, 0};

// The digit that makes 3 x (odd digits) + (even digits) + check a multiple of ten.
char barcodeCheckDigit(std::string_view first23);
// The 24 digits of the code, check digit included.
std::string fittingBarcode(const FittingCode& code);
// The fusion time [s] the welder sets for the code at an ambient temperature [C].
int correctedFusionTime(const FittingCode& code, int ambient);

} // namespace fdx::sim
