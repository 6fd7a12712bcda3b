/*
 * Holds the screen texts of the download, erase, recovery and calendar dialogs as compile-time
 * ScreenText pairs, Polish first and English second. Code picks one of the pair by indexing it
 * with the language.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the downloads and their dialogs.
namespace fdx::txt {

// Caption of the dialog where the user chooses which data to download.
inline constexpr ScreenText StartDialogCaption{"Wybierz zakres danych do pobrania",
                                               "Choose the data to download"};
// Offers to fetch the welding measurements as well, and warns that this doubles the download time.
inline constexpr ScreenText StartDialogMeasurements{
    "Pobierz również pomiary parametrów zgrzewania (Pobieranie danych będzie trwało dwa razy dłużej)",
    "Download the welding measurements too (the download will take twice as long)"};
// Button captions; Start reads the same in both languages.
inline constexpr ScreenText StartButton{"Start", "Start"};
inline constexpr ScreenText CancelButton{"Anuluj", "Cancel"};

// Both loading texts read alike in Polish but differ in English; progressText uses the welds text
// for both the weld and the sample stages.
inline constexpr ScreenText ProgressLoadingData{"Pobieranie danych...", "Loading data..."};
inline constexpr ScreenText ProgressLoadingWelds{"Pobieranie danych...", "Loading welding data......"};
inline constexpr ScreenText ProgressSkipping{"Pomijanie błędnych danych...", "Skipping faulty records..."};
inline constexpr ScreenText ProgressRetrieving{"Odzyskiwanie danych...", "Retrieving deleted data..."};
// Box text for an empty welder memory.
inline constexpr ScreenText WelderMemoryEmpty{"Pamięć zgrzewarki jest pusta!", "Welder memory is empty!"};
// The error box after four unanswered requests for one weld (the Polish text has always said 3).
inline constexpr ScreenText WelderAttemptsExhausted{
    "Po 3 próbach zgrzewarka nie odpowiada. Sprawdź kabel lub wyłącz a nastepnie włącz zgrzewarkę!",
    "Welder is not responding. Check the cable or turn off/on the welder!"};

// The report commands, when the table holds unsaved data.
inline constexpr ScreenText ReportCloseDataWindow{
    "Przed połączeniem ze zgrzewarką okno danych musi zostać zamknięte.Czy zapisać dane do pliku?",
    "Before connecting to the welder data window must be closed.Save data to a file?"};

// Erase texts: the question asked before the memory is wiped, followed by the two result messages.
inline constexpr ScreenText EraseQuestion{"Jesteś pewien że chcesz wymazać pamięć zgrzewarki??",
                                          "Are you sure you want to erase welders' memory?"};
inline constexpr ScreenText EraseDone{"Pamięć zgrzewarki wymazana!", "Welder's memory erased!"};
inline constexpr ScreenText EraseFailed{
    "Nie można wymazać pamięci zgrzewarki! Sprawdź kabel lub wyłącz a nastepnie włącz zgrzewarkę!",
    "Unable to erase welder's memory! Check the cable or turn off/on the welder!"};

// The question that opens recovery of erased welds.
inline constexpr ScreenText RecoveryQuestion{"Odzyskiwanie danych z pamięci zgrzewarki. Kontynuować?",
                                             "Do you want to restore deleted fusion data?"};
// The recovery's final message: good count, a space, the second text, faulty count.
inline constexpr ScreenText RecoveryGoodCount{"Odzyskano poprawnych zgrzewów: ",
                                              "Welds successfuly uploaded: "};
inline constexpr ScreenText RecoveryFaultyCount{" w tym zgrzewów błędnych lub pustych rekordów: ",
                                                " ,empty or faulty records: "};

inline constexpr ScreenText WaitText{"Czekaj...", "Wait..."};

// Calendar dialog texts: the caption, both date fields in day-month-year form, the month and year
// pickers, the buttons and the invalid-date error.
inline constexpr ScreenText CalendarCaption{"Filtrowanie danych w/g zakresu dat",
                                            "Data filtering by time period"};
inline constexpr ScreenText CalendarFrom{"Data początkowa (dd-mm-rrrr)", "Form date (dd-mm-yyyy)"};
inline constexpr ScreenText CalendarTo{"Data końcowa (dd-mm-rrrr)", "To date (dd-mm-yyyy)"};
inline constexpr ScreenText CalendarMonth{"Miesiąc:", "Month:"};
inline constexpr ScreenText CalendarYear{"Rok:", "Year:"};
inline constexpr ScreenText CalendarAccept{"Akceptuj", "Accept"};
inline constexpr ScreenText CalendarCancel{"Anuluj", "Cancel"};
inline constexpr ScreenText InvalidDate{"Niepoprawna data!", "Invalid date!"};
// Twelve month names for each language, in calendar order.
inline constexpr ScreenList<12> MonthNames{
    {"Styczeń ", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
     "Październik", "Listopad", "Grudzień"},
    {"Styczeń ", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień",
     "Październik", "Listopad", "Grudzień"}};

} // namespace fdx::txt
