/*
 * Builds the 24-digit fusion barcode of a simulated fitting and works out the fusion time a welder
 * derives from it. fittingBarcode zero-pads each numeric field through digits() and appends the
 * time and correction texts unchanged. It insists on 23 digits and then appends barcodeCheckDigit.
 * correctedFusionTime decodes the time digits with fusionSeconds and scales the result by the
 * correction digits. Fields that do not fit throw std::logic_error.
 */
#include "fittingbarcode.h"

#include <cstdio>
#include <stdexcept>

namespace fdx::sim {
namespace {
// A value too wide for the field, such as 1234 with count 3, prints more characters than count and
// throws. A negative value also throws, even when its sign happens to fit, as -5 gives "-05".
std::string digits(int value, int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", count, value);
    std::string out(text);
    if (static_cast<int>(out.size()) != count || value < 0)
        throw std::logic_error("barcode field " + out + " is not " + std::to_string(count) + " digits");
    return out;
}

// at() throws std::out_of_range when the text is shorter than k + 1. A non-digit character is not
// rejected here.
int digitAt(std::string_view text, std::size_t k) {
    return text.at(k) - '0';
}

// A leading 9 marks minutes in the other two digits: "925" is 600 * 2 + 60 * 5 = 1500 s. Any other
// text is plain seconds: "085" is 85 s.
int fusionSeconds(std::string_view time) {
    if (digitAt(time, 0) == 9) return 600 * digitAt(time, 1) + 60 * digitAt(time, 2);
    return 100 * digitAt(time, 0) + 10 * digitAt(time, 1) + digitAt(time, 2);
}
} // namespace

// "odd" sums positions 0, 2, 4 and so on, which are the first, third and fifth digits when counted
// from one. The outer % 10 turns a remainder of 0 into check digit 0 rather than 10.
char barcodeCheckDigit(std::string_view first23) {
    if (first23.size() != 23) throw std::logic_error("a barcode check digit needs 23 digits");
    int odd = 0;
    int even = 0;
    for (std::size_t k = 0; k < first23.size(); ++k)
        (k % 2 == 0 ? odd : even) += digitAt(first23, k);
    return static_cast<char>('0' + (10 - (3 * odd + even) % 10) % 10);
}

std::string fittingBarcode(const FittingCode& code) {
    std::string text = digits(code.typeDigits, 2) + digits(code.controlDigits, 2) +
                       digits(code.cycleDigits, 2) + "3" + digits(code.coolingIndex, 1) +
                       digits(code.diameterDigits, 3) + digits(code.modeDigit, 1) +
                       digits(code.voltageDigits, 2) + digits(code.resistanceDigits, 3) +
                       digits(code.toleranceDigit, 1) + code.timeDigits + code.correctionDigits;
    if (text.size() != 23)
        throw std::logic_error("barcode fields make " + std::to_string(text.size()) + " digits");
    text += barcodeCheckDigit(text);
    return text;
}

// "11" means no correction, and a time of 0 is returned as it is. A correction digit below 2 gives
// 0. Each digit is per mille per degree away from 20 C. For example, time 100, above 5 and ambient
// 30 give (100000 - 100 * 5 * 10) / 1000 = 95 s.
int correctedFusionTime(const FittingCode& code, int ambient) {
    const int time = fusionSeconds(code.timeDigits);
    if (time == 0 || code.correctionDigits == "11") return time;
    const int below = digitAt(code.correctionDigits, 0);
    const int above = digitAt(code.correctionDigits, 1);
    if (below < 2 || above < 2) return 0;
    // The corrected time is cut to whole seconds as a whole, not term by term.
    if (ambient > 20) return (time * 1000 - time * above * (ambient - 20)) / 1000;
    if (ambient < 20) return (time * 1000 + time * below * (20 - ambient)) / 1000;
    return time;
}

} // namespace fdx::sim
