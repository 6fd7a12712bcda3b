#pragma once
#include "core/link/zwrotnicadanych.h"
#include "core/service/servicecommand.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// The unframed commands of the display and timer test firmware: "$", four letters, the argument
// bytes (a 16-bit one high byte first), CR LF, written as they stand through the data port switch.
namespace testcmd {
inline constexpr std::string_view kLcdTest = "$LCDT";
inline constexpr std::string_view kContrast = "$LCDC";
inline constexpr std::string_view kAllPixelsOn = "$LCDA";
inline constexpr std::string_view kBias = "$LCDB";
inline constexpr std::string_view kTestCom = "$TEST";
inline constexpr std::string_view kReadStatus = "$LCDR";
inline constexpr std::string_view kDuty = "$LCDD";
inline constexpr std::string_view kCommandTable = "$LCDO";
inline constexpr std::string_view kNormal = "$LCDN";
inline constexpr std::string_view kInverse = "$LCDI";
inline constexpr std::string_view kTimerPrescaler = "$TIMP";
inline constexpr std::string_view kTimerPeriod = "$TIMD";
inline constexpr std::string_view kTimerPulse = "$TIML";
inline constexpr std::string_view kTimerRepetition = "$TIMR";
inline constexpr std::string_view kImpulse = "$IMPS";
inline constexpr std::string_view kUpdateEvent = "$TIMU";
inline constexpr std::string_view kPinToggle = "$PINT";
inline constexpr std::string_view kPwmPrescaler = "$PWMP";
inline constexpr std::string_view kPwmPeriod = "$PWMD";
inline constexpr std::string_view kPwmPulse = "$PWML";
} // namespace testcmd

// A byte written as decimal or as "0x" and hexadecimal digits ("0xff", "255"); nothing for
// another text or a value above 255.
std::optional<std::uint8_t> parseTestByte(const QString& text);

// The display test board's own port, which is the serial port of the data port switch. Open:
// the switch takes the serial route; an open port logs "Comm already open!", else the port opens
// at the rate with no parity and 8 data bits and logs "<name> opened." or "Cannot open port <name>".
// Close: "Port closed.", or "Port alredy closed!" when it was not open.
void openTestBoardPort(TZwrotnicaPortuDanych& zwrotnica, const std::string& name, int baud, TerminalLog& log);
void closeTestBoardPort(TZwrotnicaPortuDanych& zwrotnica, TerminalLog& log);

// Sends the test firmware's commands, each as one welder job, and logs their information lines.
// A value outside its range throws std::out_of_range before anything is sent.
class TestBoardExchange {
  public:
    explicit TestBoardExchange(ServiceCommandRunner& runner) : runner_(runner) {}

    // A command without arguments; the information line, when given, is logged first.
    CommandResult send(std::string_view name, const QString& information = {});
    // A command with one byte; the line is the prefix and the value.
    CommandResult sendByte(std::string_view name, unsigned value, const QString& informationPrefix = {});
    // A command with a 16-bit argument, high byte first.
    CommandResult sendWord(std::string_view name, unsigned value);
    // "$LCDT" with the field's text (decimal or 0x hexadecimal); std::invalid_argument when it is
    // no byte.
    CommandResult lcdTest(const QString& fieldText);
    // "$PINT" with the port letter and the pin number.
    CommandResult togglePin(char port, int pin);

  private:
    CommandResult write(std::string_view name, std::string_view arguments);
    ServiceCommandRunner& runner_;
};

} // namespace fdx
