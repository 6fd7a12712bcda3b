/*
 * Screen texts for the weld archive, namely its menus, import and erase messages, the query and
 * statistics tabs and the settings tab. Each ScreenText holds the Polish text first and the
 * English second. Each ScreenList<N> holds N items in each language, in the same order. Texts with
 * %1 or %2 leave those places for numbers or names supplied where the text is shown.
 */
#pragma once
#include "core/app/screentext.h"

namespace fdx::txt {

inline constexpr ScreenText ArchiveAddMenu{"Dodaj do archiwum", "Add to archive"};
inline constexpr ScreenText ArchiveWindowMenu{"Archiwum zgrzewów...", "Weld archive..."};
inline constexpr ScreenText ArchiveWindowTitle{"Archiwum zgrzewów", "Weld archive"};
// %1 new, %2 already kept, %3 in conflict.
inline constexpr ScreenText ArchiveImported{
    "Zarchiwizowano zgrzewy: nowe %1, już w archiwum %2, w konflikcie %3.",
    "Welds archived: %1 new, %2 already kept, %3 in conflict."};
inline constexpr ScreenText ArchiveFailed{"Zgrzewy nie zostały zarchiwizowane:",
                                          "The welds were not archived:"};
// Like ArchiveFailed, it ends with a colon, ready for the error text to follow.
inline constexpr ScreenText ArchiveUnavailable{"Archiwum jest niedostępne:", "The archive cannot be used:"};
// Shown when the table has no welder serial, which every archived weld needs as part of its
// identity.
inline constexpr ScreenText ArchiveNoSerial{
    "Tabela nie podaje numeru seryjnego zgrzewarki, więc jej zgrzewów nie można zarchiwizować.",
    "The table names no welder serial number, so its welds cannot be archived."};
inline constexpr ScreenText ArchiveNothing{"Tabela nie zawiera zgrzewów do zarchiwizowania.",
                                           "The table holds no welds to archive."};
// %1 welds of %2 in the table are not archived.
inline constexpr ScreenText ArchiveEraseMissing{
    "Zgrzewów tej zgrzewarki, których nie ma w archiwum: %1 (z %2 w tabeli). Zarchiwizować je przed "
    "wymazaniem "
    "pamięci zgrzewarki?",
    "%1 of the %2 welds of this welder in the table are not in the archive. Archive them before erasing the "
    "welder's memory?"};
inline constexpr ScreenText ArchiveEraseUnknown{
    "Zgrzewów tej zgrzewarki nie ma w tabeli, więc nie wiadomo, ile z nich brakuje w archiwum. Pobrać je "
    "teraz "
    "(trafią do archiwum) przed wymazaniem pamięci zgrzewarki?",
    "This welder's welds are not in the table, so it is not known how many of them the archive lacks. "
    "Download "
    "them now (they go into the archive) before erasing the welder's memory?"};
inline constexpr ScreenText ArchiveQueryCaption{"Zapytanie do archiwum", "Archive query"};
inline constexpr ScreenText ArchiveQueryTab{"Wyszukiwanie", "Search"};
inline constexpr ScreenText ArchiveStatsTab{"Statystyki", "Statistics"};
inline constexpr ScreenText ArchiveFrom{"Od dnia", "From"};
inline constexpr ScreenText ArchiveTo{"Do dnia", "To"};
inline constexpr ScreenText ArchiveWelder{"Zgrzewarka (nr seryjny)", "Welder (serial)"};
inline constexpr ScreenText ArchiveOperator{"Operator", "Operator"};
inline constexpr ScreenText ArchiveLocation{"Lokalizacja", "Location"};
inline constexpr ScreenText ArchiveReference{"Nr referencyjny", "Reference"};
inline constexpr ScreenText ArchiveFitting{"Producent kształtki", "Fitting maker"};
inline constexpr ScreenText ArchiveResult{"Wynik", "Result"};
// The three entries follow the order of ArchiveFilter::Result: Any, Good, Faulty.
inline constexpr ScreenList<3> ArchiveResults{{"Wszystkie", "Prawidłowe", "Błędne"},
                                              {"All", "Good", "Faulty"}};
inline constexpr ScreenText ArchiveLayout{"Postać", "Form"};
// The first entry names the welds counted as dat in LayoutCounts, and the second the xls ones.
inline constexpr ScreenList<2> ArchiveLayouts{{"z pobrań i plików .dat", "z tabel .xls"},
                                              {"downloads and .dat files", ".xls tables"}};
// The choice that leaves a filter field unset.
inline constexpr ScreenText ArchiveAny{"(dowolna)", "(any)"};
inline constexpr ScreenText ArchiveSearch{"Szukaj", "Search"};
inline constexpr ScreenText ArchiveOpenInTable{"Otwórz w tabeli", "Open in table"};
// %1 is the number of welds found in the chosen form.
inline constexpr ScreenText ArchiveFound{"Znalezione zgrzewy: %1", "Welds found: %1"};
// %1 is the number of welds in the form not chosen.
inline constexpr ScreenText ArchiveFoundOther{" (oraz %1 w drugiej postaci)", " (and %1 in the other form)"};
inline constexpr ScreenText ArchiveBy{"Według", "By"};
// The eight entries follow the order of StatsDimension: Day, Week, Month, Operator, Welder, Error,
// Fitting, Temperature.
inline constexpr ScreenList<8> ArchiveDimensions{{"dnia", "tygodnia", "miesiąca", "operatora", "zgrzewarki",
                                                  "kodu błędu", "producenta kształtki",
                                                  "temperatury otoczenia [°C]"},
                                                 {"day", "week", "month", "operator", "welder", "error code",
                                                  "fitting maker", "ambient temperature [°C]"}};
inline constexpr ScreenText ArchiveWelds{"Zgrzewy", "Welds"};
inline constexpr ScreenText ArchiveFaulty{"Błędne", "Faulty"};
// The share of faulty welds among all welds of a row, in percent.
inline constexpr ScreenText ArchiveFaultyShare{"Błędne [%]", "Faulty [%]"};
inline constexpr ScreenText ArchiveKey{"Wartość", "Value"};
inline constexpr ScreenText ArchiveExportCsv{"Eksportuj CSV...", "Export CSV..."};
inline constexpr ScreenText ArchiveExportPng{"Zapisz wykres PNG...", "Save chart as PNG..."};
// %1 is the number of values drawn and %2 the number of rows in the statistics.
inline constexpr ScreenText ArchiveChartShows{"Wykres pokazuje ostatnie %1 z %2 wartości.",
                                              "The chart shows the last %1 of %2 values."};
inline constexpr ScreenText ArchiveSaveFailed{"Nie można zapisać pliku:", "The file cannot be written:"};

} // namespace fdx::txt

namespace fdx::txt {

inline constexpr ScreenText ArchiveSettingsTab{"Ustawienia", "Settings"};
// The address form carries no password, and parseArchiveLocation refuses one that does.
inline constexpr ScreenText ArchiveWhere{"Archiwum: plik SQLite lub postgresql://użytkownik@serwer:port/baza",
                                         "Archive: an SQLite file or postgresql://user@host:port/dbname"};
// Names the same file as kDefaultArchiveFile.
inline constexpr ScreenText ArchiveWhereDefault{"puste: Archiwum.sqlite w folderze roboczym",
                                                "empty: Archiwum.sqlite in the working folder"};
inline constexpr ScreenText ArchiveChooseFile{"Wybierz plik...", "Choose file..."};
inline constexpr ScreenText ArchiveEveryDownload{"Archiwizuj każde pobranie zgrzewów do tabeli",
                                                 "Archive every download of welds into the table"};
inline constexpr ScreenText ArchivePassword{"Hasło serwera archiwum", "Archive server password"};
// An empty password field keeps whatever the keyring already holds.
inline constexpr ScreenText ArchivePasswordNote{
    "Hasło trafia do systemowego pęku kluczy, nigdy do pliku ustawień. Puste pole: bez zmian.",
    "The password goes into the system keyring, never into the settings file. Empty: unchanged."};
// The settings are saved and the archive is then checked.
inline constexpr ScreenText ArchiveSave{"Zapisz i sprawdź", "Save and check"};
inline constexpr ScreenText ArchiveReady{"Archiwum gotowe: %1", "The archive is ready: %1"};
inline constexpr ScreenText ArchiveSettingsFailed{"Ustawienia archiwum nie zostały zapisane:",
                                                  "The archive settings were not saved:"};

} // namespace fdx::txt
