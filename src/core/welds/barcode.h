#pragma once
#include "core/app/screentext.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fdx {

// Welding currents a voltage-controlled fitting allows, from its voltage and resistance window.
struct BarcodeCurrents {
    float inom = 0;
    float imin = 0;
    float imax = 0;
};

// What the 24-digit electrofusion fitting code (ISO 13950) tells about a fitting.
struct DecodedBarcode {
    int typeCode = 0;       // 92..98, 0 when not recognised
    int firstValue = 127;   // digits 1-2 reduced to 0..29, 127 when not decodable
    int controlValue = 127; // digits 3-4 reduced to 0..29
    int cycleValue = 127;   // digits 5-6 reduced to 0..29
    int digits78Value = 127;
    int coolingValue = 255; // minutes, when digit 7 is 3
    int diameter1 = 0;      // mm
    int diameter2 = 0;      // mm, 0 for single-diameter fittings
    bool voltageControlled = false;
    int voltsWhole = 255; // left at 255 for current-controlled fittings
    int voltsTenths = 255;
    int controlCurrent = 0; // amperes, for current-controlled fittings
    int ohmsWhole = 0;
    int ohmsFraction = 0;
    int ohmsDecimals = 0;
    int tolerance = 0;     // percent
    int weldingTime = 0;   // seconds
    int correctedTime = 0; // seconds, for the ambient temperature given
    float rnom = 0;
    float rmin = 0;
    float rmax = 0;
    float voltage = 0;
    // Only for voltage-controlled fittings with a non-zero resistance.
    std::optional<BarcodeCurrents> currents;
    // Diagnostic lines for the main window's memo, UTF-8.
    std::vector<std::string> lines;
};

using BarcodeDigits = std::array<int, 24>;

// The digits of a barcode field: exactly 24 characters, all decimal digits.
std::optional<BarcodeDigits> prepareBarcodeDigits(std::string_view field);
// The check digit the first 23 digits call for.
int barcodeCheckDigit(const BarcodeDigits& digits);
// Decodes the digits at the given ambient temperature (the detail panel passes 20 C).
// Returns 0 on success, 1 when the check digit is wrong (then out is left untouched).
int decodeBarcode(const BarcodeDigits& digits, int ambientCelsius, DecodedBarcode& out);
// Prepares and decodes a barcode field; empty when it is not 24 digits or fails the check.
std::optional<DecodedBarcode> decodeBarcodeField(std::string_view field, int ambientCelsius = 20);

// The detail panel's two barcode labels: LDopuszczalnyPradZgrzewania (Imin < Inom < Imax) and
// LRezystancja (the resistance window). The current label shows "b/d" for fittings that give
// no currents (current-controlled ones, or a zero resistance).
struct BarcodeLabels {
    QString allowedCurrent;
    QString resistance;
};
BarcodeLabels barcodeLabels(const DecodedBarcode& barcode, int language);
// Both labels "b/d": the barcode could not be decoded.
BarcodeLabels barcodeFailureLabels(int language);
// True when the weld's minimum current is below the fitting's minimum or is not a number
// (the Imin label turns red); false when the fitting gives no currents.
bool currentBelowMinimum(std::string_view currentField, const DecodedBarcode& barcode);

} // namespace fdx
