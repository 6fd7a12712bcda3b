/*
 * Holds the options dialog's fixed captions and messages, each as a Polish/English pair of UTF-8
 * literals. ScreenText's operator[] turns a pair into a QString only when it is asked for: index 0
 * gives the Polish text and any other index gives the English. The page captions form one
 * ScreenList, whose item k names the same page in both languages. Texts that take part in
 * formatting carry their own markers, and the rest are shown as they stand.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the options dialog.
namespace fdx::txt {

inline constexpr ScreenText OptionsCaption{"Opcje", "Options"};
// There are four page captions in page order. ScreenList::item reads them with std::array::at, so
// an index of 4 or more throws std::out_of_range instead of reading past the list.
inline constexpr ScreenList<4> OptionsPages{{"Dane frmy", "Raport zgrzewania", "Weldneta", "Aktalizacje"},
                                            {"Contractor name", "Welding report", "Weldnet", "Updates"}};
inline constexpr ScreenText OptionsSaveClose{"Zapisz i zamknij", "Save and close"};
inline constexpr ScreenText OptionsSave{"Zapisz", "Save"};
inline constexpr ScreenText OptionsCancel{"Anuluj", "Cancel"};

// These are the texts of the contractor page: the contractor block, its font size, and the logo
// picture with its stretch and preview choices.
inline constexpr ScreenText OptionsContractorData{"Dane wykonawcy", "Contractor data"};
inline constexpr ScreenText OptionsFontSize{"Rozmiar czcionki", "Font size"};
inline constexpr ScreenText OptionsLogo{"Logo", "Logo"};
inline constexpr ScreenText OptionsChooseLogo{"Wybierz zdjęcie", "Choose picture"};
inline constexpr ScreenText OptionsStretchLogo{"Rozciągnij na wydruku", "Stretch picture"};
inline constexpr ScreenText OptionsPreview{"Podglądnij protokół zgrzewania", "Preview welding report"};
// A '|' separates the label from the patterns, and ';' separates the patterns from each other.
// Only the label differs between the two languages; the five picture patterns are the same in
// both.
inline constexpr ScreenText OptionsPictureFilter{"Obrazy|*.png;*.jpg;*.jpeg;*.bmp;*.gif",
                                                 "Pictures|*.png;*.jpg;*.jpeg;*.bmp;*.gif"};

// These are the texts of the welding-report page: page orientation, subtitle, page numbering, the
// date/stamp/signature block, and the weld table's font size.
inline constexpr ScreenText OptionsOrientation{"Orientacja strony", "Page orientation"};
inline constexpr ScreenText OptionsVertical{"Pionowa", "Vertical"};
inline constexpr ScreenText OptionsHorizontal{"Pozioma", "Horizontal"};
inline constexpr ScreenText OptionsSubtitle{"Podtytuł", "Subtitle"};
inline constexpr ScreenText OptionsShowSubtitle{"Pokaż podtytuł", "Show subtitle"};
inline constexpr ScreenText OptionsShowPageNumbering{"Pokaż numerację stron", "Show page numbering"};
inline constexpr ScreenText OptionsShowSummary{"Pokaż 'Data, Pieczątka,Podpis'",
                                               "Show contractor stamp/signature'"};
inline constexpr ScreenText OptionsWeldsTableFont{"Rozmiar czcionki tabeli zgrzewów", "Weld table font size"};

// These are the texts of the web-service page: the credentials, a switch that shows the password's
// characters, and buttons that open the registration and password-reset pages, each with an
// explanatory line.
inline constexpr ScreenText OptionsLogin{"Login", "Login"};
inline constexpr ScreenText OptionsPassword{"Hasło", "Password"};
inline constexpr ScreenText OptionsEnterPassword{"Wprowadź hasło", "Enter password"};
inline constexpr ScreenText OptionsShowChars{"Pokaż znaki", "Show characters"};
inline constexpr ScreenText OptionsOpenRegistration{"Otwórz stronę rejestracji",
                                                    "Open registration web page"};
inline constexpr ScreenText OptionsOpenPasswordReset{"Otwórz stronę resetowania hasła",
                                                     "Open password reset web page"};
inline constexpr ScreenText OptionsRegistrationInfo{
    "Nie masz konta w Weldnecie? Zarejestruj się na stronie rejestracji.",
    "No Weldnet account yet? Register on the registration web page."};
inline constexpr ScreenText OptionsPasswordResetInfo{
    "Nie pamiętasz hasła? Ustaw nowe na stronie resetowania hasła.",
    "Forgot your password? Set a new one on the password reset page."};
// Where the password is kept: the system keyring, or (without one) the settings file.
inline constexpr ScreenText OptionsPasswordInKeyring{"Hasło jest przechowywane w systemowym pęku kluczy.",
                                                     "The password is kept in the system keyring."};
// This matches the settings-file vault. It enciphers the password with the settings key, and while
// the password is stored, each save replaces the file with owner-only read and write permission
// set before any byte is written.
inline constexpr ScreenText OptionsPasswordInSettings{
    "Brak systemowego pęku kluczy: hasło jest przechowywane zaszyfrowane w pliku ustawień, który może czytać "
    "tylko jego właściciel.",
    "No system keyring: the password is kept enciphered in the settings file, which only its owner can "
    "read."};

// The switch's state word is swapped in place: " wyłączona" / " włączona", " disabled" / " enabled".
inline constexpr ScreenText OptionsUpdateOff{"Automatyczna aktualizacja wyłączona",
                                             "Automatic update disabled"};
// This is the line shown under the automatic-update switch. The switch's own caption is the text
// above, with its state word swapped.
inline constexpr ScreenText OptionsUpdateInfo{
    "Po włączeniu program sprawdza przy każdym uruchomieniu, czy jest dostępna nowa wersja.",
    "When enabled, the program checks for a new version every time it starts."};

inline constexpr ScreenText OptionsSaveFailed{
    "Nie udało się zapisać konfiguracji. Uruchom program w trybie administratora!",
    "Nie udało się zapisać konfiguracji. Uruchom program w trybie administratora!"};
inline constexpr ScreenText OptionsCannotOpenFile{"Nie udało się otworzyć pliku!",
                                                  "Nie udało się otworzyć pliku!"};

} // namespace fdx::txt
