#pragma once
#include "core/app/screentext.h"

// Screen texts of the report files.
namespace fdx::txt {

// Saving: the target cannot be opened, or writing it failed (the Polish texts serve both
// interface languages).
inline constexpr ScreenText FileOpenForWriteFailed{
    "Nie można otworzyć pliku do zapisu! Spróbuj wybrać inną nazwę pliku.",
    "Nie można otworzyć pliku do zapisu! Spróbuj wybrać inną nazwę pliku."};
inline constexpr ScreenText FileWriteFailed{"Błąd zapisu! Plik może być otwarty w innym programie!",
                                            "Błąd zapisu! Plik może być otwarty w innym programie!"};

inline constexpr ScreenText FileUnableToOpen{"Nie można otworzyć pliku!", "Unable to open file!"};
inline constexpr ScreenText FileOpening{"Otwieranie pliku.", "Opening file..."};

inline constexpr ScreenText DatNotReportFile{"To nie jest plik raportów zgrzewania!",
                                             "This is not a fusion report file!"};
// Two signatures in one file: a welder wrote over a file of the same name on its flash drive.
inline constexpr ScreenText DatOverwritten{
    "Wykryto błąd pliku! Możliwe, że pamięć przenośna zawierała już plik o takiej samiej nazwie  i dane "
    "zgrzewów zostały nadpisane. Wyczyść pamięć przenośną i zgraj zgrzewy jeszcze raz.",
    "Corrupted data found! It is possible that a file by the same name already existed on your flash "
    "drive, therefore data was overwritten. Erase the flash drive and download data again."};
// Follows DatOverwritten after a line break.
inline constexpr ScreenText DatSendToSupport{
    "Jeśli błąd się powtarza, prześlij ten plik do serwisu producenta zgrzewarki.",
    "If the fault persists, send this file to the welder maker's support."};
inline constexpr ScreenText DatCorrupted{"Błąd odczytu danych. Zawartość pliku niepoprawna!",
                                         "File corrupted. Unable to read data!"};
inline constexpr ScreenText DatDataError{
    "Wykryto błąd pliku! Możliwe że nie udało się odczytać wszystkich danych. Sprawdź czy liczba zgrzewów "
    "w tabeli zgadza się z liczbą zgrzewów w zgrzewarce, lub sprawdź czy zgadza się ona z liczbą zgrzewów "
    "w pliku XLS.",
    "Corrupted data found! It is possible that not all welds have been read. Check if number of welds in "
    "the table matches one displayed by the welder. You may also check if number of welds in the table "
    "matches the XLS file."};
// Follows DatDataError after a line break when the file's first row does not decipher although
// every row is framed as the format wants: the link key is the likely cause.
inline constexpr ScreenText DatOtherLinkKey{
    "Plik jest cały, ale jego wierszy nie da się odszyfrować kluczem łącza tego programu: prawdopodobnie "
    "zapisała go zgrzewarka z innym kluczem łącza. Sprawdź ustawienie LinkKey (klucz łącza twoich "
    "zgrzewarek) i otwórz plik ponownie.",
    "The file is whole, but its rows do not decipher with this program's link key: it was probably "
    "written by a welder with another link key. Check the LinkKey setting (your welders' link key) and "
    "open the file again."};

} // namespace fdx::txt

namespace fdx::txt {

// The file dialogs' filters: description and patterns alternating, separated by "|".
inline constexpr ScreenText OpenFilter{
    "Wszystkie obsługiwane pliki |*.txt;*.dat;*.fp3;*.xls|Zgrzewy w wersji "
    "tekstowej|*.txt|Zgrzewy zaszyfrowane|*.dat|Zgrzewy w tabeli|*.xls|Protokoły zgrzewania|*.fp3",
    "All supported files|*.txt;*.dat;*.fp3;*.xls|Fusion report as text file|*.txt|Encrypted fusion "
    "data|*.dat|XLS table data|*.xls|Fusion protocole|*.fp3"};
inline constexpr ScreenText SaveDatFilter{"Raporty zaszyfrowane|*.dat", "Raporty zaszyfrowane|*.dat"};
inline constexpr ScreenText SaveXlsFilter{"Zgrzewy w tabeli|*.xls", "Zgrzewy w tabeli|*.xls"};
inline constexpr ScreenText SaveTextFilter{"Raporty w wersji tekstowej|*.txt",
                                           "Fusion report as text file|*.txt"};
inline constexpr ScreenText SaveHtmlOrTextFilter{
    "Raporty w wersji HTML|*.htm;*.html|Raporty w wersji tekstowej|*.txt",
    "Fusion report as HTML file|*.htm;*.html|Fusion report as text file|*.txt"};

inline constexpr ScreenText SaveXlsOnlyAsXls{
    "Plik tabeli zgrzewów w formacie XLS możesz zapisać tylko w formacie XLS!",
    "Plik tabeli zgrzewów w formacie XLS możesz zapisać tylko w formacie XLS!"};
inline constexpr ScreenText SaveDatOnlyAsDat{"Plik w formacie DAT możesz zapisać tylko w formacie DAT!",
                                             "Plik w formacie DAT możesz zapisać tylko w formacie DAT!"};
// Save As: before and after the file name (without its folder).
inline constexpr ScreenText ReplaceFileBefore{"Plik: '", "File: '"};
inline constexpr ScreenText ReplaceFileAfter{"' już istnieje. Zastąpić ten plik?",
                                             "' already exists. Do you want to replace it?"};
// The text export's own English wording of the same question.
inline constexpr ScreenText ExportReplaceFileAfter{"' już istnieje. Zastąpić ten plik?",
                                                   "' already exists.Replace?"};
inline constexpr ScreenText FileFormatUnknown{"Nieznany format pliku!", "File format unknown!"};
// %1 welds shown of %2: Yes saves the shown ones, No (the default) all of them.
inline constexpr ScreenText SaveOnlyShownQuestion{"Widocznych jest %1 z %2 zgrzewów: zapisać tylko te?",
                                                  "%1 of %2 welds are shown: save only these?"};
inline constexpr ScreenText SaveDataToFileQuestion{"Zapisać dane do pliku?", "Save data to the file?"};
inline constexpr ScreenText ExportOpenNowQuestion{
    "Raport został zapisany w pliku tekstowym. Chcesz go teraz otworzyć?",
    "Welding report was saved as text. Do you want to open it now?"};

// The spreadsheet export: its two sheets, the columns it adds to the table's, the welder sheet's
// rows.
inline constexpr ScreenText SheetWelds{"Zgrzewy", "Welds"};
inline constexpr ScreenText SheetWelder{"Zgrzewarka", "Welder"};
inline constexpr ScreenText ColumnDateTime{"Data i czas", "Date and time"};
inline constexpr ScreenText ColumnFault{"Opis błędu", "Fault"};
inline constexpr ScreenText WelderType{"Typ zgrzewarki", "Welder type"};
inline constexpr ScreenText WelderSerial{"Numer seryjny", "Serial number"};
inline constexpr ScreenText WelderSource{"Plik źródłowy", "Source file"};
inline constexpr ScreenText WelderExported{"Czas eksportu", "Export time"};
inline constexpr ScreenText WelderIncomplete{"NIEKOMPLETNY", "INCOMPLETE"};
inline constexpr ScreenText SaveSpreadsheetFilter{"Arkusz kalkulacyjny|*.xlsx", "Spreadsheet|*.xlsx"};
inline constexpr ScreenText SpreadsheetExported{"Zapisano zgrzewy w arkuszu (%1): %2",
                                                "Welds written to the spreadsheet (%1): %2"};

} // namespace fdx::txt
