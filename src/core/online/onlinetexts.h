/*
 * Holds the fixed texts of the online page, the map panel and the help page as constexpr
 * ScreenText pairs, with the Polish text first and the English second. Where both slots hold the
 * same text, that text shows in either language. markerupload.cpp fills UploadFailed through
 * filled(), with the reason as %1.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the web service pages: the "Korvex ON-LINE" page, the map panel and help.
namespace fdx::txt {

inline constexpr ScreenText OnlinePageCaption{"Korvex ON-LINE", "Korvex ON-LINE"};
inline constexpr ScreenText BrowserInfoDesign{"Przejdź do Weldnety korzystając z menu",
                                              "Przejdź do Weldnety korzystając z menu"};
// A marker upload that got no answer from the storage service; %1 says why.
inline constexpr ScreenText UploadFailed{"Wysyłanie znaczników nie powiodło się: %1",
                                         "The marker upload failed: %1"};
inline constexpr ScreenText PageLoading{"Trwa ładowanie strony...", "Loading..."};
inline constexpr ScreenText NoInternet{"Brak połączenia internetowego.", "Brak połączenia internetowego."};
inline constexpr ScreenText HintBack{"Poprzednia strona", "Previous page"};
inline constexpr ScreenText HintNext{"Następna strona", "Next page"};
inline constexpr ScreenText HintReload{"Załaduj stronę ponownie", "Reload page"};
inline constexpr ScreenText HintHome{"Przejdź do Weldnety bez logowania", "Go to Weldnet without logging in"};
inline constexpr ScreenText HintLogin{
    "Zaloguj się do Weldnety używając zapisanego w programie loginu i hasła",
    "Log in to Weldnet with the login and password stored in the program"};
inline constexpr ScreenText HintOpenInBrowser{"Otwórz bieżącą stronę w domyślnej przeglądarce interentowej",
                                              "Open current page in default web browser"};
// Adjacent literal pieces join into one text, so the space at the end of a piece is all that
// separates the words on either side.
inline constexpr ScreenText AskOpenInBrowser{"Czy chcesz otworzyć bieżącą stronę w domyślnej przeglądarce "
                                             "internetowej?",
                                             "Do you want to open current page in default browser?"};
inline constexpr ScreenText MissingCredentials{
    "Żeby zalogować się do Weldnety z programu Fusiondesk przejdź do menu 'Opcje' i  w sekcji 'Weldneta' "
    "wpisz swój login oraz hasło do Weldnety.",
    "In order to log in to Weldnet from Fusiondesk go to 'Options' then 'Weldnet' and enter you login and "
    "password."};
// The space before the closing quote of each first piece joins it to the next piece. Without it,
// two words would run together.
inline constexpr ScreenText OnlyWeldnet{
    "Możesz się poruszać jedynie w obrębie Weldnety. Czy chcesz otworzyć "
    "stronę główną Korvex w domyślnej przeglądarce?",
    "Within Fusiondesk you may only browse the Weldnet. Would you like to "
    "open Korvex website in default browser?"};

inline constexpr ScreenText MapLoading{"Trwa ładowanie mapy...", "Loading map..."};
inline constexpr ScreenText MapLoadError{"Błąd ładowania mapy!", "Map loading error!"};
inline constexpr ScreenText ShowMapHint{"Pokaż mapę", "Show map"};
// These five captions come in the order of MapContent's switches and of its MS letters F, G, P, L,
// D.
inline constexpr ScreenText MapShowFitting{"Kształtka", "Fitting"};
inline constexpr ScreenText MapShowGps{"GPS/Nastawa", "GPS/Setting"};
inline constexpr ScreenText MapShowParams{"Parametry", "Parameters"};
inline constexpr ScreenText MapShowLines{"Linie", "Lines"};
inline constexpr ScreenText MapShowDistances{"Odległości", "Distances"};
inline constexpr ScreenText MapZoomIn{"Przybliż", "Zoom in"};
inline constexpr ScreenText MapZoomOut{"Oddal", "Zoom out"};
inline constexpr ScreenText MapExpand{"Powiększ panel mapy", "Expand map panel"};
inline constexpr ScreenText MapCollapse{"Zmniejsz panel mapy", "Collapse map panel"};
inline constexpr ScreenText MapClose{"Zamknij mapę", "Close map"};
inline constexpr ScreenText MapCopyUrl{"Kopiuj adres", "Copy address"};
inline constexpr ScreenText MapExport{"Eksportuj mapę...", "Export map..."};
inline constexpr ScreenText MapExportNothing{
    "Żaden zgrzew nie jest zaznaczony na mapie: nie ma czego eksportować.",
    "No weld is marked for the map: there is nothing to export."};
// Description and pattern alternate, separated by "|": GeoJSON with *.geojson, then KML with
// *.kml. Both languages use the same text.
inline constexpr ScreenText MapExportFilter{"GeoJSON (QGIS)|*.geojson|KML (Google Earth)|*.kml",
                                            "GeoJSON (QGIS)|*.geojson|KML (Google Earth)|*.kml"};
inline constexpr ScreenText HelpCaption{"Pomoc", "Help"};
// The escaped quotes put "home" in quotation marks inside the text.
inline constexpr ScreenText HelpInfoDesign{"Kliknij ikonę \"home\" aby przejść do pomocy",
                                           "Kliknij ikonę \"home\" aby przejść do pomocy"};
// The help hints are separate constants even though HelpHintBack and HelpHintReload equal HintBack
// and HintReload in both languages. Either set can change without touching the other.
inline constexpr ScreenText HelpHintBack{"Poprzednia strona", "Previous page"};
inline constexpr ScreenText HelpHintNext{"Kolejna strona", "Next page"};
inline constexpr ScreenText HelpHintReload{"Załaduj stronę ponownie", "Reload page"};
inline constexpr ScreenText HelpHintHome{"Strona główna Pomocy", "Help home page"};
inline constexpr ScreenText HelpAskOpenInBrowser{
    "Czy chcesz otworzyć bieżącą stronę w domyślnej przeglądarce internetowej?",
    "Czy chcesz otworzyć bieżącą stronę w domyślnej przeglądarce internetowej?"};
inline constexpr ScreenText HelpNeedsInternet{
    "Musisz mieć połączenie internetowe!",
    "This is an on-line help, you need internet connection to browse it!"};
inline constexpr ScreenText HelpNoInternet{"Brak połączenia internetowego!", "No internet connection!"};
inline constexpr ScreenText HelpAskDownload{
    "Chcesz rozpocząć pobieranie w domyślnej przeglądarce internetowej?",
    "Chcesz rozpocząć pobieranie w domyślnej przeglądarce internetowej?"};
// As with the texts above, the trailing spaces of the pieces separate the words once the pieces
// join.
inline constexpr ScreenText HelpOnlyHelpPages{"Możesz się poruszać jedynie w obrębie stron pomocy. Czy "
                                              "chcesz otworzyć stronę główną Korvex w domyślnej "
                                              "przeglądarce?",
                                              "Możesz się poruszać jedynie w obrębie stron pomocy. Czy "
                                              "chcesz otworzyć stronę główną Korvex w domyślnej "
                                              "przeglądarce?"};
// This is a plain text, not a ScreenText, so both languages show it. Its two trailing spaces
// belong to the text.
inline constexpr const char* kNoCoordinate = "-- -- --.--  ";

} // namespace fdx::txt
