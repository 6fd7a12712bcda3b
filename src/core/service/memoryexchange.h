#pragma once
#include "core/service/servicecommand.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

namespace fdx {

// The highest page number the ARM controller's page read takes (24 bits, the top value kept back).
inline constexpr std::uint32_t kLastArmPage = 16777214;
// The highest weld number of the weld read (four digits) and of the weld-page read (the weld
// times 256 fits the 24 bits of the page).
inline constexpr int kLastWeld = 9999;
inline constexpr int kLastWeldOfPage = 0xFFFF;
// The welder's memory pages per weld: a weld's page number is the weld number times this.
inline constexpr int kPagesPerWeld = 16;

// The three memory pointers of the weld memory, each written with its own command.
enum class MemoryPointer {
    WriteIndex, // "VC": the write pointer in the EEPROM (IndeksBazowyZapisuZgrzewow)
    WeldsDone,  // "VD": the number of welds made (LiczbaZgrzewow)
    WeldNumber, // "VE": the weld counter (NrZgrzewu)
};

// The lamps and the cable relay of the LED test ("V6" 0x02), by the letter the welder knows.
enum class WelderLamp : char { Blue = 'B', Yellow = 'Y', Red = 'R', CableRelay = 'P' };

// The fields of the welder's stored weld in the order the weld parameter change numbers them.
inline constexpr std::array<std::string_view, 44> kWeldParameterNames = {
    "NrZgrzewu",
    "Data[3]",
    "Czas[2]",
    "NazwaOperatora[ROZM_BUF_DANE_IDENT]",
    "Lokalizacja[ROZM_BUF_DANE_IDENT]",
    "NumerBudowy[ROZM_BUF_DANE_IDENT]",
    "TypNastawy",
    "ProducentPrzyboru[4]",
    "TypPrzyboru",
    "Srednica1",
    "Srednica2",
    "NapiecieZgrzewania",
    "NapiecieZgrzSrednie",
    "PradZgrzewaniaMin",
    "PradZgrzewaniaMax",
    "CzasZgrzewaniaZadany",
    "CzasZgrzewaniaWykonany",
    "CzasStudzeniaZadany",
    "CzasStudzeniaWykonany",
    "Rezystancja",
    "TempOtoczenia",
    "StatusZgrzewu",
    "KodBledu",
    "OcenaZgrzewu",
    "KodKreskowy[ROZM_KODU]",
    "Traceability1[ROZM_BUF_TRACE]",
    "Traceability2[ROZM_BUF_TRACE]",
    "PozycjaGPS[ROZM_BUF_GPS]",
    "Traceability4[ROZM_BUF_TRACE]",
    "NapiecieZasilaniaMin",
    "NapiecieZasilaniaMax",
    "NapiecieZasilaniaSrednie",
    "CzestotliwoscZasilaniaMin",
    "CzestotliwoscZasilaniaMax",
    "CzestotliwoscZasilaniaSrednia",
    "TempTransformatora",
    "RejestrZdarzen",
    "NumerSeryjnyZgrzewarki[ROZM_NR_SER]",
    "DataKalibracji[3]",
    "WersjaOprogramowania",
    "LiczbaProbek",
    "IndeksProbek",
    "StatusTransmisji",
    "SumaKontrolna",
};

// The weld memory, memory tests, the Vinculum USB-host chip and the lamp tests of the controller
// test page. Each command is one welder job; a value outside its range throws std::out_of_range
// naming it before anything is sent. The reads log every line received and an empty line after.
class MemoryExchange {
  public:
    explicit MemoryExchange(ServiceCommandRunner& runner) : runner_(runner) {}

    // "O": the weld's record lines; with showCommand the frame is dumped after the exchange.
    CommandResult readWeld(int weld, bool showCommand);
    // "J": a memory page. ARM: the page as 24 bits, a page above kLastArmPage logs the red
    // "... - jest za duża!" and is Refused, nothing sent. AVR: the page and the second byte, one
    // byte each. With showCommand the frame is dumped before it goes.
    CommandResult readPage(std::uint32_t page, bool arm, int secondByte, bool showCommand);
    // "J" for the first page of a weld (ARM only: an AVR controller logs "Tylko sterownik ARM!"
    // and is Refused). Logs the page and the four bytes that carry it first.
    CommandResult readWeldPage(int weld, bool arm, bool showCommand);

    CommandResult readMemoryState();                            // "VB"
    CommandResult writePointer(MemoryPointer which, int value); // "VC", "VD", "VE": 0 to 9999
    CommandResult setEepromWriteLock(bool locked);              // "VGH" 0x01 / 0x00
    CommandResult testEeprom(int eeprom);                       // "VP" 0x00 / 0x01
    // "VF": erases the welder's serial flash. The window asks first.
    CommandResult eraseSerialFlash();
    // "V6" 0x0C: a field (index into kWeldParameterNames) of a stored weld set to a 16-bit value.
    CommandResult changeWeldParameter(int weld, int index, int value);

    // "V6" 0x01: a command for the Vinculum chip by its button: 1 CR alone, 2 "e" and CR, 3 the
    // template as it stands, 4 the text and CR. The frame's bytes are logged before it goes and
    // the answer awaited up to CR; silence logs "FusionDesk:Vinculum nie odpowiada".
    CommandResult vinculumCommand(int tag, const QString& text = {});
    // "V5" 0x09 0x00: the chip's DATA_REQ line, 1 command mode, 0 data mode (as the Vinculum
    // commands).
    CommandResult setDataRequest(bool commandMode);
    // "V5" 0x09 0x02: the chip's CTS line, 0 enabled, 1 disabled; silence logs ":brak odpowiedzi".
    CommandResult setCts(bool disabled);
    // "V5" 0x09: debug port 1 on (4) or off (3).
    CommandResult setDebugPort(bool on);
    // "V6" 0x02: a lamp or the cable relay on or off.
    CommandResult setLamp(WelderLamp lamp, bool on);

  private:
    // A multi-line read with the frame given, then the empty line that ends it.
    CommandResult readLines(const ServiceCommand& command, const ServiceCommandRunner::Payload& payload);
    CommandResult crExchange(const ServiceCommand& command, const ServiceCommandRunner::Payload& payload,
                             const char* silentLine);

    ServiceCommandRunner& runner_;
};

// The frame's bytes other than spaces as one line: printable ones as they are, others as [0xNN].
QString frameBytesLine(const LinkFrame& frame);

} // namespace fdx
