#pragma once
#include "core/app/screentext.h"

// Screen texts of the service panel's command exchange and of its two configuration tabs. The
// panel also uses txt::HintServicePanel (the tool button and menu item that open it),
// txt::WelderNotResponding (its progress window's red panel) and txt::WaitText (the caption of a
// list's "Zapisz" button while the list is written).
namespace fdx::txt {

// The red terminal line of the single-line and relay reply waits when nothing came (a service
// text, Polish only).
inline constexpr const char* kNoWelderAnswerLine = ":Brak odpowiedzi zgrzewarki!";

inline constexpr ScreenText ServicePanelCaption{"PanelSerwisowy", "PanelSerwisowy"};
inline constexpr ScreenText TerminalInitialText{"Terminal", "Terminal"};

// The two tabs every user sees.
inline constexpr ScreenText TabWeldIdentification{"Dane identyfikacyjne zgrzewów",
                                                  "Weld identification data"};
inline constexpr ScreenText TabOwnerAndConfiguration{"Dane właściciela i konfiguracja zgrzewarki",
                                                     "Owner details and welder configuration"};

// The lists' captions.
inline constexpr ScreenText ListOperators{"Nazwa operatora", "Operator name"};
inline constexpr ScreenText ListLocations{"Lokalizacja zgrzewu", "Weld location"};
inline constexpr ScreenText ListReferences{"Numer referencyjny", "Reference number"};
inline constexpr ScreenText ListOwner{"Dane właściciela zgrzewarki", "Welder owner details"};
inline constexpr ScreenText ListInventory{"Numer inwentarzowy urządzenia", "Device inventory number"};

inline constexpr ScreenText ButtonSave{"Zapisz", "Save"};
inline constexpr ScreenText ButtonReadFromWelder{"Pobierz dane ze zgrzewarki", "Read from the welder"};
inline constexpr ScreenText ButtonSaveToWelder{"Zapisz do zgrzewarki", "Save to the welder"};

// TabSheet5's group and its controls.
inline constexpr ScreenText GroupWelderConfiguration{"Konfiguracja Zgrzewarki", "Welder configuration"};
inline constexpr ScreenText ReadTraceability{"Odczytuj kody Traceability", "Read traceability codes"};
inline constexpr ScreenText WelcomeOwnerDetails{"Po uruchomieniu zgrzewarki wyświetlaj dane właścicela",
                                                "Show the owner details when the welder starts"};
inline constexpr ScreenText WelcomeCalibrationService{"Kalibracja i Serwis", "Calibration and service"};

// The welder's menu language ("Zaawansowane" tab); item k is sent as index k.
inline constexpr ScreenText GroupLanguage{"Język", "Language"};
inline constexpr ScreenText ChooseLanguage{"Wybierz język", "Choose the language"};
inline constexpr ScreenList<4> WelderLanguages{{"Polski", "Angielski", "Holenderski", "Rosyjski"},
                                               {"Polish", "English", "Dutch", "Russian"}};

// The welder's clock.
inline constexpr ScreenText GroupNewWelder{"Konfiguracja NOWEJ zgrzewarki", "NEW welder set-up"};
inline constexpr ScreenText ItemDateTime{"3. Data i czas", "3. Date and time"};
inline constexpr ScreenText ButtonSetDate{"Ustaw datę", "Set the date"};
// The welder clock's six fields, in their order.
inline constexpr ScreenList<6> ClockFieldNames{{"Dzień", "Miesiąc", "Rok", "Godzina", "Minuta", "Sekunda"},
                                               {"Day", "Month", "Year", "Hour", "Minute", "Second"}};
inline constexpr ScreenText FollowComputerClock{"Aktualizuj zegar", "Follow the computer's clock"};

// Confirmation questions (Yes/No, "No" the default).
inline constexpr ScreenText ConfirmOperators{"Czy na pewno chcesz zapisać nowe dane operatorów?",
                                             "Are you sure you want to set new operators?"};
inline constexpr ScreenText ConfirmLocations{"Czy na pewno chcesz zapisać nowe lokalizacje zgrzewów?",
                                             "Are you sure you want to set the new weld locations?"};
inline constexpr ScreenText ConfirmReferences{"Czy na pewno chcesz zapisać nowe numery referencyjne?",
                                              "Are you sure you want to set the new reference numbers?"};
inline constexpr ScreenText ConfirmOwner{"Czy na pewno chcesz zapisać nowe dane właściciela zgrzewarki?",
                                         "Are you sure you want to set the new owner details?"};
inline constexpr ScreenText ConfirmInventory{"Czy na pewno chcesz zapisać nowy numer inwentarzowy?",
                                             "Are you sure you want to set a new inventory number?"};

// The key filter's message.
inline constexpr ScreenText NationalCharacters{"Zgrzewarka nie obsługuje polskich znaków.",
                                               "National characters are not allowed here."};
// The too-long message: the first text, the limit in decimal, the second text.
inline constexpr ScreenText TooLongBefore{"Tekst nie może przekraczać ", "Text cannot be more than "};
inline constexpr ScreenText TooLongAfter{" znaków!", " characters long!"};

// A list written in part: after "Zgrzewarka nie odpowiada!" the progress window names the entry the
// welder did not confirm (the list's caption and the entry's number from 1); the entries after it
// were not sent.
inline constexpr ScreenText EntryNotConfirmed{"Nie potwierdzono zapisu: ", "Not confirmed: "};
inline constexpr ScreenText LaterEntriesNotSent{"Dalsze pozycje nie zostały wysłane.",
                                                "The entries after it were not sent."};
// A read that stopped at an unanswered request names it the same way.
inline constexpr ScreenText EntryNotRead{"Nie odczytano: ", "Not read: "};

} // namespace fdx::txt
