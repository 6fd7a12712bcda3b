/*
 * Holds the shell's fixed texts as constants, each giving a Polish text followed by its English
 * one. A ScreenList carries two lists of the length in its template argument, in the order the
 * items appear on screen. The two lists must stay the same length and in the same order, because
 * an item's position pairs it with its translation.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the application shell: main window, menus, close and settings messages,
// about box and log viewer.
namespace fdx::txt {

// Seven top-level menus, from File to Help; the third one, connect to welder, matches HintSearch.
inline constexpr ScreenList<7> MainMenuTop{
    {"Plik", "Edycja", "Połącz ze zgrzewarką", "Transmisja danych", "Opcje", "Okno", "Pomoc"},
    {"File", "Edit", "Connect to welder", "Data transfer", "Options", "Window", "Help"}};

// "-" marks a separator.
inline constexpr ScreenList<14> MainMenuFile{
    {"Wyczyść ekran", "Otwórz...", "Zapisz jako...", "-", "Generuj protokół zgrzewania", "-",
     "Eksportuj tabelę zgrzewów do pliku tekstowego jako raport pełny",
     "Eksportuj tabelę zgrzewów do pliku tekstowego jako raport uproszczony",
     "Eksportuj do arkusza (.xlsx)...", "-", "Ustawienia drukarki....", "Drukuj...", "-", "Zakończ"},
    {"Clear screen", "Open...", "Save as...", "-", "Generate welding protocol", "-",
     "Export weld table to a text file as full report",
     "Export weld table to a text file as simplified report", "Export to spreadsheet (.xlsx)...", "-",
     "Printer setup....", "Print...", "-", "Exit"}};

// The "&" marks the letter Qt underlines as the keyboard shortcut in a menu text. Each list holds
// 18 items, four of them separators.
inline constexpr ScreenList<18> MainMenuEdit{
    {"Zaznacz &wszystko", "-", "Wytnij", "Kopiuj", "Wklej", "-", "Znajdź...", "Zamień...", "-",
     "Dodaj do mapy", "Usuń z mapy", "Usuń wszystkie z mapy", "-", "Zmień nazwę operatora",
     "Zmień lokalizację", "Zmień numer referencyjny", "-", "Usuń zaznaczone zgrzewy"},
    {"Select &All", "-", "Cut", "Copy", "Paste", "-", "Find...", "Replace...", "-", "Add to map",
     "Remove from map", "Remove all from map", "-", "Change operator name", "Change job location",
     "Change reference number", "-", "Delete selected welds"}};

// These six entries read like the six tool bar hints from HintReportFull to HintServicePanel,
// which carry the same actions.
inline constexpr ScreenList<6> MainMenuTransfer{
    {"Pobierz raport  pełny", "Pobierz raport uproszczony", "Pobierz zgrzewy do tabeli",
     "Wyczyść pamięc zgrzewarki", "Odzyskaj skasowane zgrzewy", "Konfiguruj zgrzewarkę"},
    {"Download full report", "Download simplified report", "Download welds to table", "Erase welder memory",
     "Recover erased welds", "Configure welder"}};

// The second entry is a name and reads the same in both languages.
inline constexpr ScreenList<2> MainMenuWindow{{"Raport zgrzewania", "Korvex ON-LINE"},
                                              {"Welding report", "Korvex ON-LINE"}};

inline constexpr ScreenList<3> MainMenuHelp{{"Pomoc", "Sprawdź aktualizacje", "O programie..."},
                                            {"Help", "Check for updates", "About..."}};

// The page tabs repeat the Window menu's two entries in the same order.
inline constexpr ScreenList<2> MainPageTabs{{"Raport zgrzewania", "Korvex ON-LINE"},
                                            {"Welding report", "Korvex ON-LINE"}};

// Tool bar hints.
inline constexpr ScreenText HintSearch{"Połącz ze zgrzewarką", "Connect to welder"};
inline constexpr ScreenText HintDeviceManager{"Menedżer urządzeń", "Device manager"};
// Both language hints are spelled the same in either interface, so each button names its language
// in that language.
inline constexpr ScreenText HintPolish{"Interfejs polski", "Interfejs polski"};
inline constexpr ScreenText HintEnglish{"English interface", "English interface"};
inline constexpr ScreenText HintReportFull{"Pobierz raport pełny", "Download full report"};
inline constexpr ScreenText HintReportSimple{"Pobierz raport uproszczony", "Download simplified report"};
inline constexpr ScreenText HintDownloadWelds{"Pobierz zgrzewy do tabeli", "Download welds to table"};
inline constexpr ScreenText HintEraseWelds{"Wyczyść pamięć zgrzewarki", "Erase welder memory"};
inline constexpr ScreenText HintRecoverWelds{"Odzyskaj skasowane zgrzewy", "Recover erased welds"};
inline constexpr ScreenText HintServicePanel{"Konfiguruj zgrzewarkę", "Configure welder"};

// A question asked before closing with unsaved changes.
inline constexpr ScreenText SaveChangesQuestion{"Chcesz zapisać wprowadzone zmiany??",
                                                "Do you want to save changes?"};
inline constexpr ScreenText SettingsSaveFailed{
    "Nie udało się zapisać konfiguracji. Uruchom program w trybie administratora!",
    "Cannot save configuration. Restart program in administrator mode and try again!"};
// %1 is filled with the damaged file's path and %2 with the name it will be kept under, as the
// text itself says.
inline constexpr ScreenText SettingsUnreadable{
    "Plik konfiguracji %1 jest uszkodzony i nie da się go odczytać. Program używa ustawień domyślnych; przy "
    "zapisie konfiguracji uszkodzony plik zostanie zachowany jako %2.",
    "The configuration file %1 is damaged and cannot be read. The program uses default settings; when the "
    "configuration is saved, the damaged file is kept as %2."};
// The trailing space lets the version number follow the label directly.
inline constexpr ScreenText VersionLabel{"Wersja: ", "Version: "};
inline constexpr ScreenText AboutCaption{"O programie", "About"};
inline constexpr ScreenText AboutText{
    "Program do pobierania, przeglądania i archiwizacji danych zgrzewania ze zgrzewarek elektrooporowych.",
    "Downloads, shows and archives the welding data of electrofusion welders."};

// The device manager button on a system without a hardware viewer.
inline constexpr ScreenText SerialPortsFound{"Porty szeregowe:", "Serial ports:"};
// Shown in place of a port list when the system finds no serial port.
inline constexpr ScreenText NoSerialPorts{"Nie znaleziono portów szeregowych.",
                                          "No serial ports were found."};

// Status bar, panel 2 when a cell is selected.
inline constexpr ScreenText StatusColumn{"Kolumna: ", "Column: "};
// Like StatusColumn, it ends in a space so the number can follow directly.
inline constexpr ScreenText StatusRow{"Wiersz: ", "Row: "};

// "Yes" to the close question while this version has no file saving: the window stays open.
} // namespace fdx::txt
