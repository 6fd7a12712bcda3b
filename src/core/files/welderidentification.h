#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// The welder named by a report file's identification line (Windows-1250 text).
struct WelderIdentification {
    std::string model;
    std::string serial;
    // What the status bar's welder panel shows.
    std::string panelText() const { return model + " " + serial; }
};

// The identification line as the window shows it: the printable characters up to the first line
// feed, with the spellings of older welders brought to "model serial" ("QV 3000 MAX Numer seryjny:
// 0123" becomes "QV3000MAX  0123").
std::string normaliseWelderIdentification(std::string_view raw);

// Model and serial number: the last blank-separated word is the serial, the words before it
// (joined by one space) the model; a single word is the model alone. Nothing when the text has
// no word.
std::optional<WelderIdentification> ParseWelderIdentification(std::string_view text);

} // namespace fdx
