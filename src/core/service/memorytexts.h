/*
 * Holds the fixed labels and messages of the controller test pages as ScreenText pairs, with the
 * Polish text first and the English one second. Labels that read the same in both languages repeat
 * the text.
 */
#pragma once
#include "core/app/screentext.h"
#include "core/service/servicecontroltexts.h"

// Screen texts of the controller test pages: the weld memory and the Vinculum chip, the weld
// parameter change, scanner test and weld table editor of "Barcodes", and the display test
// board's pages and port.
namespace fdx::txt {

// "Vinculum i Pamięć zgrzewów".
inline constexpr ScreenText MemoryGroup{"Pamięć zgrzewów", "Weld memory"};
// Labels the weld read. The two lines after it label the page read and the read of a weld's first
// page in MemoryExchange.
inline constexpr ScreenText ReadWeld{"Pobierz zgrzew nr", "Read weld no."};
inline constexpr ScreenText ReadPage{"Pobierz stronę pamięci nr", "Read memory page no."};
inline constexpr ScreenText ReadWeldPage{"Pobierz stronę zgrzewu", "Read the weld's page"};
// Arrow labels, named for moving to the previous and the next weld.
inline constexpr ScreenText PreviousWeld{"<", "<"};
inline constexpr ScreenText NextWeld{">", ">"};
inline constexpr ScreenText IncrementPage{"Inkrementuj stronę", "Increment the page"};
// The second page byte is only sent to an AVR controller; readPage ignores it on ARM.
inline constexpr ScreenText SecondPageByte{"Drugi bajt strony (AVR)", "Second page byte (AVR)"};
inline constexpr ScreenText ShowCommand{"Show Command", "Show Command"};
// Lower-case names of the entry fields for the weld, the page and the second byte.
inline constexpr ScreenText FieldWeldNumber{"numer zgrzewu", "weld number"};
inline constexpr ScreenText FieldPageNumber{"numer strony", "page number"};
inline constexpr ScreenText FieldSecondByte{"drugi bajt strony", "second page byte"};
inline constexpr ScreenText PointersGroup{"Wskaźniki pamięci", "Memory pointers"};
inline constexpr ScreenText ReadMemoryState{"Odczytaj", "Read"};
// The three pointer labels carry the variable names that writePointer also uses, one for each
// MemoryPointer value.
inline constexpr ScreenText PointerWriteIndex{"Wskaznik zapisu w EEPROMIE (IndeksBazowyZapisuZgrzewow)",
                                              "EEPROM write pointer (IndeksBazowyZapisuZgrzewow)"};
inline constexpr ScreenText PointerWeldsDone{"Liczba wykonanych zgrzewów (LiczbaZgrzewow)",
                                             "Number of welds made (LiczbaZgrzewow)"};
inline constexpr ScreenText PointerWeldNumber{"Licznik zgrzewów (NrZgrzewu)", "Weld counter (NrZgrzewu)"};
inline constexpr ScreenText SavePointer{"Zapisz", "Save"};
// Labels of the two setEepromWriteLock choices. The test labels below match testEeprom's EEPROM 0
// and 1.
inline constexpr ScreenText LockEeprom{"Blokuj zapis do EEPROMów", "Lock EEPROM writes"};
inline constexpr ScreenText UnlockEeprom{"Odblokuj zapis do EEPROMów", "Unlock EEPROM writes"};
inline constexpr ScreenText TestEeprom0{"Test  pamięci (EEPROM 0)", "Memory test (EEPROM 0)"};
inline constexpr ScreenText TestEeprom1{"Test  pamięci (EEPROM 1)", "Memory test (EEPROM 1)"};
inline constexpr ScreenText SerialFlashErase{"SF ERASE", "SF ERASE"};
// Asked before eraseSerialFlash, since the erase loses the data the flash holds.
inline constexpr ScreenText ConfirmSerialFlashErase{
    "Czy na pewno chcesz wymazać pamięć szeregową flash zgrzewarki? Zapisane w niej dane zostaną utracone.",
    "Are you sure you want to erase the welder's serial flash? The data kept in it will be lost."};
inline constexpr ScreenText VinculumGroup{"Komunikacja z Vinculum", "Communication with the Vinculum"};
// Shown with the Vinculum commands: once one is sent, the welder keeps passing the chip's data to
// the Debug port.
inline constexpr ScreenText VinculumNote{
    "Po wykonaniu polecenia zgrzewarka bedzie ciągle wysyłać dane z Vinculum na port  Debug",
    "After the command the welder keeps sending the Vinculum's data to the Debug port"};
inline constexpr ScreenText VinculumSend{"Wyślij", "Send"};
// VinculumEcho, VinculumTemplate and VinculumText name what tags 2, 3 and 4 of vinculumCommand
// send.
inline constexpr ScreenText VinculumEcho{"Wyślij \"e\"", "Send \"e\""};
inline constexpr ScreenText VinculumTemplate{"Wyślij pustą ramkę", "Send an empty frame"};
inline constexpr ScreenText VinculumText{"Wyślij tekst", "Send the text"};
// Each label names the line level it sends, matching setDataRequest (1 for command mode) and
// setCts (0 enabled, 1 disabled).
inline constexpr ScreenText DataRequestCommand{"(Command MODE) DATA_REQ - 1", "(Command MODE) DATA_REQ - 1"};
inline constexpr ScreenText DataRequestData{"(Data MODE)  DATA_REQ - 0", "(Data MODE)  DATA_REQ - 0"};
inline constexpr ScreenText CtsEnable{"VNCL Enable CTS -> 0", "VNCL Enable CTS -> 0"};
inline constexpr ScreenText CtsDisable{"VNCL Disable CTS -> 1", "VNCL Disable CTS -> 1"};
// setDebugPort sends 4 for on and 3 for off.
inline constexpr ScreenText DebugPortOn{"Debug port 1 On", "Debug port 1 On"};
inline constexpr ScreenText DebugPortOff{"Debug port 1 Off", "Debug port 1 Off"};
inline constexpr ScreenText LampsGroup{"Diody LED i kabel", "LEDs and cable"};
// The lamp names follow WelderLamp's Blue, Yellow and Red; the cable check sets the CableRelay.
inline constexpr ScreenText LampBlue{"Niebieska", "Blue"};
inline constexpr ScreenText LampYellow{"Żółta", "Yellow"};
inline constexpr ScreenText LampRed{"Czerwona", "Red"};
inline constexpr ScreenText CableRelay{"Sprawdź kabel transmisji", "Check the transmission cable"};
inline constexpr ScreenText LampOn{"Włącz", "On"};
inline constexpr ScreenText LampOff{"Wyłącz", "Off"};

// "Barcodes": the weld parameter change, the scanner test and the weld table editor.
inline constexpr ScreenText ModifyGroup{"Zmiana parametru zgrzewu", "Weld parameter change"};
// Labels for the weld, register and value of changeWeldParameter; the register stands for an index
// into kWeldParameterNames.
inline constexpr ScreenText ModifyWeld{"Zgrzew nr", "Weld no."};
inline constexpr ScreenText ModifyField{"Rejestr", "Register"};
inline constexpr ScreenText ModifyValue{"Wartość", "Value"};
inline constexpr ScreenText Modify{"Modyfikuj", "Modify"};
inline constexpr ScreenText ChooseRegister{"Wybierz rejstr", "Choose a register"};
inline constexpr ScreenText FieldValue{"wartość", "value"};
inline constexpr ScreenText ScannerGroup{"Test Skanera", "Scanner test"};
inline constexpr ScreenText ScannerSend{"Wyslij", "Send"};
// The scanner-test message that asks for a code before sending.
inline constexpr ScreenText ScannerEmpty{"Wpisz kod do wysłania.", "Type a code to send."};
inline constexpr ScreenText CellEditorGroup{"Edycja tabeli zgrzewów", "Weld table editing"};
// Labels of the weld table cell editor; "Save and go to the next row" saves the cell and moves one
// row down.
inline constexpr ScreenText CellRow{"Wiersz", "Row"};
inline constexpr ScreenText CellColumn{"Kolumna", "Column"};
inline constexpr ScreenText CellValue{"Wartość", "Value"};
inline constexpr ScreenText CellLength{"Długość pola:", "Field length:"};
inline constexpr ScreenText CellSave{"Zapisz", "Save"};
inline constexpr ScreenText CellSaveNext{"Zapisz i zwiększ wiersz", "Save and go to the next row"};
inline constexpr ScreenText FieldRow{"wiersz", "row"};
inline constexpr ScreenText FieldColumn{"kolumna", "column"};
// Ends with a colon and a space, so the cell asked for is written straight after it.
inline constexpr ScreenText NoSuchCell{"W tabeli zgrzewów nie ma takiej komórki: ",
                                       "The weld table has no such cell: "};

// The display test board.
inline constexpr ScreenText OpenPort{"Open Port", "Open Port"};
inline constexpr ScreenText ClosePort{"Close Port", "Close Port"};
inline constexpr ScreenText TestCom{"Test COM", "Test COM"};
inline constexpr ScreenText LcdGroup{"Wyświetlacz LCD", "LCD display"};
// LCD test labels; most keep the same English wording in both languages.
inline constexpr ScreenText LcdTest{"Test LCD", "Test LCD"};
inline constexpr ScreenText LcdTestValue{"wartość testu", "test value"};
inline constexpr ScreenText LcdContrast{"Kontrast", "Contrast"};
inline constexpr ScreenText LcdAllPixels{"Set all pixels on", "Set all pixels on"};
inline constexpr ScreenText LcdBias{"Bias", "Bias"};
inline constexpr ScreenText LcdReadStatus{"Read Ststus Byte", "Read Ststus Byte"};
inline constexpr ScreenText LcdDuty{"Duty", "Duty"};
inline constexpr ScreenText LcdCommandTable{"Tablica komend", "Command table"};
inline constexpr ScreenText LcdNormal{"Display Normal", "Display Normal"};
inline constexpr ScreenText LcdInverse{"Display Inverse", "Display Inverse"};
inline constexpr ScreenText LcdPinToggle{"LCD Pin Toggle", "LCD Pin Toggle"};
// Timer settings for the prescaler, period, pulse width and repetition count. The English labels
// keep ARR and CCR in parentheses.
inline constexpr ScreenText TimerPrescaler{"Preskaler", "Prescaler"};
inline constexpr ScreenText TimerPeriod{"Okres (ARR)", "Period (ARR)"};
inline constexpr ScreenText TimerPulse{"Szerokość impulsu (CCR)", "Pulse width (CCR)"};
inline constexpr ScreenText TimerRepetition{"Licznik powtórzeń", "Repetition counter"};
inline constexpr ScreenText TimerSet{"Ustaw", "Set"};
inline constexpr ScreenText TimerImpulse{"Impuls", "Impuls"};
inline constexpr ScreenText TimerUpdate{"Gen Update Event", "Gen Update Event"};
// Labels naming the largest CCR and ARR values.
inline constexpr ScreenText MaxPulse{"Max CCR", "Max CCR"};
inline constexpr ScreenText MaxPeriod{"Max ARR", "Max ARR"};
// Group titles of the timer and PWM settings.
inline constexpr ScreenText TimerGroup{"Timer", "Timer"};
inline constexpr ScreenText PwmGroup{"PWM", "PWM"};

} // namespace fdx::txt
