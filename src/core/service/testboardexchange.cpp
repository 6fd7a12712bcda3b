/*
 * Parses typed test-byte values, opens and closes the serial port of the data port switch for the
 * display test board, and builds the test firmware's unframed commands. Each TestBoardExchange
 * send method checks its argument's range, can log an information line to the channel's terminal,
 * and passes the name and argument bytes to write. write sends them raw inside one runSeveral call
 * of the runner. openTestBoardPort routes the switch to serial before it uses the port, and open
 * and close both act on the port's connected state.
 */
#include "core/service/testboardexchange.h"

#include "core/link/commport.h"

#include <stdexcept>

namespace fdx {

std::optional<std::uint8_t> parseTestByte(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    // A "0x" prefix in any letter case selects base 16 for the rest, so "0x1F" and "31" both give
    // 31. Any other text is read as decimal.
    const bool hex = trimmed.startsWith(QLatin1String("0x"), Qt::CaseInsensitive);
    const uint value = hex ? trimmed.mid(2).toUInt(&ok, 16) : trimmed.toUInt(&ok, 10);
    // Values above 255, such as "256" or "0x100", give nothing, and so does a bare "0x".
    if (!ok || value > 0xFF || (hex && trimmed.size() == 2)) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

void openTestBoardPort(TZwrotnicaPortuDanych& zwrotnica, const std::string& name, int baud,
                       TerminalLog& log) {
    // The route is set before the connected check, so the switch is on the serial route after
    // every call, even when the port was already open.
    zwrotnica.setRoute(TZwrotnicaPortuDanych::kRouteSerial);
    TCommPort& port = zwrotnica.port();
    if (port.GetConnected()) {
        log.information(QStringLiteral("Comm already open!"));
        return;
    }
    const QString shown = QString::fromStdString(name);
    // Only ECommError from the setters or the open becomes a log line. Any other exception goes to
    // the caller.
    try {
        port.SetCommPort(name);
        port.SetBaudRate(baud);
        port.SetParity(Parity::None);
        port.SetByteSize(8);
        port.OpenCommPort();
        log.information(shown + QStringLiteral(" opened."));
    } catch (const ECommError&) {
        log.information(QStringLiteral("Cannot open port ") + shown);
    }
}

void closeTestBoardPort(TZwrotnicaPortuDanych& zwrotnica, TerminalLog& log) {
    TCommPort& port = zwrotnica.port();
    if (!port.GetConnected()) {
        log.information(QStringLiteral("Port alredy closed!"));
        return;
    }
    port.CloseCommPort();
    log.information(QStringLiteral("Port closed."));
}

CommandResult TestBoardExchange::write(std::string_view name, std::string_view arguments) {
    // The command is the name followed directly by the argument bytes. For example, "$LCDT" with
    // byte 7 is six bytes.
    std::string text(name);
    text += arguments;
    // text is captured by reference and lives until runSeveral returns. The caller receives
    // runSeveral's result.
    return runner_.runSeveral([&] {
        // The line end is the channel's own.
        runner_.channel().sendRaw(text);
        return CommandResult{};
    });
}

CommandResult TestBoardExchange::send(std::string_view name, const QString& information) {
    if (!information.isEmpty()) runner_.channel().terminal().information(information);
    return write(name, {});
}

CommandResult TestBoardExchange::sendByte(std::string_view name, unsigned value,
                                          const QString& informationPrefix) {
    // The range check comes before logging and sending, so a throw leaves nothing on the terminal
    // or the line.
    if (value > 0xFF)
        throw std::out_of_range(std::string(name) + ": " + std::to_string(value) + " is no byte");
    if (!informationPrefix.isEmpty())
        runner_.channel().terminal().information(informationPrefix + QString::number(value));
    // The byte goes out as it stands. For example, 65 appends 'A' to the name.
    return write(name, std::string(1, static_cast<char>(value)));
}

CommandResult TestBoardExchange::sendWord(std::string_view name, unsigned value) {
    if (value > 0xFFFF)
        throw std::out_of_range(std::string(name) + ": " + std::to_string(value) + " does not fit 16 bits");
    // The high byte goes first: 0x1234 sends 0x12 then 0x34, and 300 sends 0x01 then 0x2C.
    return write(name, std::string{static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)});
}

CommandResult TestBoardExchange::lcdTest(const QString& fieldText) {
    const auto value = parseTestByte(fieldText);
    if (!value)
        throw std::invalid_argument("'" + fieldText.toStdString() +
                                    "' is no byte (0 to 255 or 0x00 to 0xff)");
    // The log shows the field's text as typed, not the parsed value.
    runner_.channel().terminal().information(QStringLiteral("LCD test...") + fieldText);
    return write(testcmd::kLcdTest, std::string(1, static_cast<char>(*value)));
}

CommandResult TestBoardExchange::togglePin(char port, int pin) {
    if (pin < 0 || pin > 0xFF) throw std::out_of_range("pin " + std::to_string(pin) + " is no byte");
    runner_.channel().terminal().information(
        QStringLiteral("Toggle Port%1: Pin%2").arg(QLatin1Char(port)).arg(pin));
    // The port letter is sent unchecked as the first argument byte. For example, 'B' with pin 3
    // gives "$PINT", 'B', 0x03.
    return write(testcmd::kPinToggle, std::string{port, static_cast<char>(pin)});
}

} // namespace fdx
