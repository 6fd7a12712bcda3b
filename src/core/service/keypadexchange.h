#pragma once
#include "core/service/servicecommand.h"

#include <optional>
#include <string_view>

namespace fdx {

// The welder's front-panel keys by the code the welder knows them by.
namespace key {
inline constexpr int kLeft = 10; // "<" on the first panel
inline constexpr int kStop = 11;
inline constexpr int kMenu = 12;
inline constexpr int kRight = 13; // ">" on the first panel
inline constexpr int kOk = 14;
inline constexpr int kStart = 15;
inline constexpr int kArea16 = 16;      // a key area of the second panel
inline constexpr int kSecondRight = 17; // ">" on the second panel
inline constexpr int kArea18 = 18;      // a key area of the second panel
inline constexpr int kSecondLeft = 19;  // "<" on the second panel
inline constexpr int kExit = 20;
} // namespace key

// A key as the command line names it: "0" to "9", "left", "right", "menu", "ok", "start", "stop",
// "exit", or a code 0 to 255; nothing for another text.
std::optional<int> keyCode(std::string_view name);

// The remote keypad: one "V3" frame per key press, the key code at position 4, written byte by
// byte after all pending input is discarded, answered within the short reply wait. It works over
// the serial route only: a port that is not open raises ECommError to the caller.
class KeypadExchange {
  public:
    explicit KeypadExchange(ServiceCommandRunner& runner) : runner_(runner) {}

    // std::out_of_range for a code outside 0..255.
    CommandResult WyslijKodKlawisza(int code);

  private:
    ServiceCommandRunner& runner_;
};

} // namespace fdx
