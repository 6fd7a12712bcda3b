/*
 * Holds the fixed texts of the weld table's text reports as compile-time constants. ScreenText
 * pairs give a Polish then an English text and serve the reports made in the interface language:
 * the simplified table, the full table, their legends, short fitting names and the save errors.
 * ReportText and the plain arrays serve the 80-column report in four languages and are read by
 * columnreport.cpp. Each table's heading rows and its blank line have the same number of
 * bar-separated cells.
 */
#pragma once
#include "core/app/screentext.h"

#include <array>
#include <span>

// Texts of the weld table's text reports. The fixed-width lines are plain ASCII so that every
// character takes one column.
namespace fdx::txt {

// The Editor reports (interface language).
inline constexpr ScreenText ReportFirstLine{"Zgrzewarka elektrooporowa: KORVEX ",
                                            "Electrofusion welder: KORVEX "};

// The simplified table's two heading rows, 16 cells each; every literal is two adjacent strings
// joined into one line. By their texts the cells hold date, time, number, setting mode, maker,
// fitting type, set voltage, welding and cooling times, ambient temperature, resistance, error
// code, operator, location and job reference.
inline constexpr std::array<ScreenText, 2> kSimplifiedHeader = {{
    {"|   Data   |Godz.|Nr.|A|Prod|     Typ      |Uzad|Czas zgrzew.|Czas zgrzew.|Czas studz.|Temperat.|"
     "Rezystancja |Nr   |Nazwa operatora     |Lokalizacja zgrzewu |Numer budowy        |",
     "|   Date   |Time |Nr.|A|Manu|   Fitting    |Uset|Welding time|Weld.time   |Cooling    |Ambient  |"
     "Fitt.resis- |Error|Operator name       |Job location        |Job reference       |"},
    {"| zgrzewu  |zgrz.|   |M|kszt|  ksztaltki   |[V] |wymagany [s]|wykonany [s]|wykonany[m]|otocz.[C]|"
     "kszt. [Ohm] |Bledu|                    |                    |                    |",
     "|          |     |   |M|fact|     type     |[V] |set.     [s]|elapsed  [s]|elapsed [m]|temper[C]|"
     "tance [Ohm] |     |                    |                    |                    |"},
}};
// The simplified table's blank weld line: the same 16 cells, with a comma already standing in the
// voltage cell and in the resistance cell.
inline constexpr const char* kSimplifiedTemplate =
    "|          |     |   | |    |              |  , |            |            |           |         |"
    "         ,  |     |                    |                    |                    |";

// layoutTablePrint in textprint.cpp finds the last report line equal to this title in the source's
// language, keeps the report up to and including it, and appends its own legend; kSimplifiedLegend
// below holds codes 0 to 10, each at its code's index.
inline constexpr ScreenText SimplifiedLegendTitle{"LEGENDA", "LEGEND"};
// By error code; the other codes have no legend line.
inline constexpr std::array<ScreenText, 11> kSimplifiedLegend = {{
    {"0 - Zgrzew prawidłowy.", "0 - Welding correct, user inspected the joint."},
    {"1 - Przerwa w obwodzie zgrzewania lub brak kształtki.", "1 - Fitting open circuit (no fitting)"},
    {"2 - Awaria zgrzewarki.", "2 - Welder malfunction."},
    {"3 - Przerwanie zgrzewania klawiszem STOP.", "3 - Welding interruped by the user."},
    {"4 - Zbyt niskie napięcie zgrzewania", "4 - Output voltage too low."},
    {"5 - Zbyt wysokie napięcie zgrzewania.", "5 - Output voltage too high."},
    {"6 - Zbyt wysoki prąd zgrzewania.", "6 - Output current too high."},
    {"7 - Przerwa zasilania.", "7 - Power supply failure."},
    {"8 - Zwarcie uzwojeń elektrozłączki.", "8 - Shorted turn detected in fitting."},
    {"9 - Zwarcie w obwodzie zgrzewania.", "9 - Welding cables shorted."},
    {"10- Napięcie zasilania zbyt niskie.", "10- Supply voltage too low."},
}};

// The full table's four heading rows, five cells each. Read down a column they give the four
// fields stacked there, e.g. the first column weld number, date and time, fitting type and error
// code, and the last the four traceability codes.
inline constexpr std::array<ScreenText, 4> kFullHeader = {{
    {"|Numer zgrzewu           |Nazwa operatora      |Napiecie zadane         |Czas studzenia wymagany |"
     "Kod Traceability #1       |",
     "|Weld number             |Operator name        |Welding voltage-set     |Cooling time expected   |"
     "Traceability #1           |"},
    {"|Data i czas zgrzewu     |Lokalizacja zgrzewu  |Napiecie wykonane       |Czas studzenia wykonany |"
     "Kod Traceability #2       |",
     "|Date and Time           |Job location         |Welding voltage average |Cooling time elapsed    |"
     "Traceability #2           |"},
    {"|Typ Ksztaltki           |Nr referencyjny      |Czas zgrzewania wymagany|Rezystancja ksztaltki   |"
     "Kod Traceability #3       |",
     "|Type of fitting         |Job Reference        |Welding time expected   |Fitting resistance      |"
     "Traceability #3           |"},
    {"|Numer bledu             |Temperatura otoczenia|Czas zgrzewania wykonany|Kod kreskowy ksztaltki  |"
     "Kod Traceability #4       |",
     "|Error code              |Ambient temperature  |Welding time elapsed    |Fitting barcode         |"
     "Traceability #4           |"},
}};
// The full table's blank row: the five cells of kFullHeader, with nothing preset in them.
inline constexpr const char* kFullTemplate =
    "|                        |                     |                        |"
    "                        |                          |";

// Short fitting type names of both reports, for the type codes 92 to 98.
inline constexpr std::array<ScreenText, 7> kFittingShortNames = {{
    {"Siodlo", "Saddle"},
    {"Redukcja", "Reducer"},
    {"Tro.Naw.", "Tap.Tee"},
    {"Mufa", "Coupler"},
    {"Zaslepka", "Cap"},
    {"Trojnik", "Tee"},
    {"Kolano", "Elbow"},
}};

// The 80-column report has texts of its own in four report languages.
struct ReportText {
    // Polish; reportText in columnreport.cpp decodes each of the four as UTF-8.
    const char* pl;
    // English, reportText's fallback for every language value without its own text.
    const char* en;
    // Czech, for kReportCzech.
    const char* cs;
    // Romanian, for kReportRomanian.
    const char* ro;
};

// The report's first line; its leading spaces stay, since buildColumnReport adds it untrimmed.
inline constexpr ReportText ColumnReportTitle{
    "                         WYKAZ ZGRZEWOW", "                         FUSION REPORT",
    "                         SEZNAM SVARU", "                   SPECIFICATIA SUDURILOR"};
// Prefix of each group line; the trimmed reference number follows with no space, e.g.
// "Construction site ID:" and "B7" give "Construction site ID:B7".
inline constexpr ReportText ColumnReportGroup{
    "Numer budowy:", "Construction site ID:", "Cislo stavby:", "Numarul constructiei:"};
// The Polish report's heading rows. Their cells are 10, 5, 2, 4, 1, 4, 10, 4, 4, 3, 3, 2, 2, 3, 4
// and 2 wide, the widths of kCellWidths, so with 17 bars each row is 80 characters and lines up
// with the weld lines; kColumnHeaderOther keeps the same widths for the other languages.
inline constexpr std::array<const char*, 2> kColumnHeaderPl = {
    "|   DATA   |GODZ.|NR| NR |A|PROD|   TYP    |Uzad|Uwyk|Czz|Czw|Sz|Sw|To |REZ |OC|",
    "| ZGRZEWU  |ZGRZ.|OP|ZGRZ|M|KSZT|KSZTALTKI |[V] |[V] |sek|sek|mi|mi|stC|omy |EN|"};
// English, Czech and Romanian reports.
inline constexpr std::array<const char*, 2> kColumnHeaderOther = {
    "| FUSION   |FUSIO|OP|FUS.|A|PROD|ELECTROFIT|Uset|Uavr|Ts |Te |Cs|Ce|Ta | RES|EV|",
    "|  DATE    |TIME |ER|NR  |M|UCER|-TING TYPE|[V] |[V] |sec|sec|mi|mi|o^C|ohm |AL|"};
// The 16 cells left empty, closing each group heading before its dashed line.
inline constexpr const char* kColumnEmptyTableLine =
    "|          |     |  |    | |    |          |    |    |   |   |  |  |   |    |  |";
// Opens and closes the legend block.
inline constexpr const char* kColumnLegendRuler =
    "|------------------------------------------------------------------------------|";

// The legend blocks' lines without their closing spaces and bar ("|" alone is an empty line).
inline constexpr std::array<const char*, 20> kColumnLegendPl = {
    "|LEGENDA",
    "|  +  - zgrzew prawidlowy zaakceptowany klawiszem TAK.",
    "|  -  - brak akceptacji zgrzewu klawiszem.",
    "|Nr 1 - brak zasilania lub wylaczenie zgrzewarki",
    "|Nr 2 - brak styku w obwodzie grzania.",
    "|Nr 3 - przerwanie grzania kl. STOP.",
    "|",
    "|NR/OP - Numer operatora",
    "|NR/ZGRZ. - Numer kolejny zgrzewu",
    "|A/R - Rodzaj nastawy: A-automatyczna(skaner), R-reczna",
    "|PROD/KSZT - Nazwa producenta elektrozlaczki.",
    "|Uzad - Napiecie zadane przez operatora lub za pomoca skanera.",
    "|Uwyk - Wartosc srednia napiecia podczas zgrzewania.",
    "|Czz  - Wartosc czasu zgrzewania zadanego podczas nastawy.",
    "|Czw  - Rzeczywisty czas (w sekundach) zgrzewania.",
    "|Sz - Wartosc czasu studzenia zadanego podczas nastawy.  [min]",
    "|Sw   - Rzeczywisty czas (w minutach) studzenia.",
    "|To/stC - Temperatura otoczenia w momencie nastawy zgrzewania.",
    "|REZ/omy - Wartosc rezystancji elektrozlaczki. [W Ohmach]",
    "|OC/EN - Ocena zgrzewu przez operatora lub numer bledu.",
};
// English legend, printed for kReportEnglish, kReportEnglishToo and any unlisted value; it has 19
// lines to the Polish block's 20, lacking the empty "|" line.
inline constexpr std::array<const char*, 19> kColumnLegendEn = {
    "|LEGEND",
    "|  +  - Fusion correct,  accepted by pressing the OK key.",
    "|  -  - Fusion  not accepted by the user.",
    "|Nr 1 - No power supply  or device turned off",
    "|Nr 2 - Output  circuit broken (no fitting)",
    "|Nr 3 - Fusion  interruped with the STOP key.",
    "|OPER - Unique operator ID number",
    "|FUS./NR  - Weld number",
    "|A/M - AUTOMATIC/MANUAL fusion parameters setting.",
    "|PRODUCER - Name of the fitting producer.",
    "|Uset - Voltage set by the operator or by using the scanner.",
    "|Uavr - Average fitting voltage during fusion.",
    "|Ts   - fusion  time set by the operator or by the scanner.",
    "|Te   - Fusion  time (in seconds) elapsed during fusion.",
    "|Cs - Cooling time set by the operator or by the scanner.[min",
    "|Ce   - Cooling time (in minutes) elapsed during fusion.",
    "|Ta/o^C - Ambient temperature at the time of fusion  setup.[C",
    "|RES/ohm - Resistance of the electrofitting. [Ohm].",
    "|EVAL - Fusion  result evaluation or fusion  error if occured.",
};
// Czech legend, 19 lines; it explains the column names of kColumnHeaderOther (OPER, FUS./NR, Uset
// and the rest), which the Czech report prints.
inline constexpr std::array<const char*, 19> kColumnLegendCs = {
    "|LEGENDA",
    "|  +  - spravny svar potvrzeny klavesou OK.",
    "|  -  - Chybi potvrzeni svaru klavesou.",
    "|Nr 1 - Chybi proud nebo je svarecka vypnuta",
    "|Nr 2 - Neni kontakt v topnem obvodu.",
    "|Nr 3 - Preruseni ohrevu klav. STOP.",
    "|OPER - Cislo operatora.",
    "|FUS./NR  - Porad cislo svaru.",
    "|A/M - Druh nastaveni. A-automaticke (skaner), M-rucni.",
    "|PRODUCER - Nazev vyrobce elektrospojky.",
    "|Uset - Napeti urcene obsluhou nebo s pouzitim ctecky",
    "|Uavr - Prumerna hodnota napeti pri svarovani.",
    "|Ts  - Delka doby svarovani urcena pri nastaveni.",
    "|Te  - Skutecna doba (v sekundach) svarovani.",
    "|Cs - Delka doby chlazeni urcena pri nastaveni  [min]",
    "|Ce   - Skutecna doba (v minutach) chlazeni.",
    "|Ta/o^C - Teplota okoli ve chvili nastaveni svarovani",
    "|RES/ohm - Hodnota rezistence elektrotvarovky [v Ohm].",
    "|EVAL - Hodnoceni svaru obsluhou nebo cislem chyby.",
};
// Romanian legend, 19 lines, explaining the same kColumnHeaderOther names as the Czech one.
inline constexpr std::array<const char*, 19> kColumnLegendRo = {
    "|EXPLICATIE",
    "|  +  - sudura corecta confirmata cu tasta DA.",
    "|  -  - sudura nu sa confirmat cu tasta",
    "|Nr 1 - lipsa de alimentare sau deconectarea aparatului de sudura",
    "|Nr 2 - lipsa contactului in circuitul de incalzire.",
    "|Nr 3 - intreruperea incalzirii cu tasta STOP.",
    "|OPER - Numarul operatorului",
    "|FUS./NR  - Numarul succesiv a sudurii",
    "|A/M - Optiune de selectare: A-automatica(scaner), M-manuala",
    "|PRODUCER - Denumirea producatorului de electrofiting.",
    "|Uset - Tensiunea selectata de operator sau cu ajutorul scanerului",
    "|Uavr - Valoarea medie a tensiunii in timpul sudurii.",
    "|Ts   - Timpul sudurii selectat de operator sau cu ajutorul scanerului.",
    "|Te   - Timpul real (in secunde) de sudare.",
    "|Cs - Timpul de racire selectat de operator sau cu ajutorul scanerului [min]",
    "|Ce   - Timpul real (in minute) de racire.",
    "|Ta/o^C - Temperatura mediului inconjurator in momentul selectarii sudurii.",
    "|RES/ohm - Valoarea rezistentei ohmice a electrofitingului. [In Ohm]",
    "|EVAL - Evaluarea sudurii de operator sau numarul erorii.",
};

// Saving the 80-column report.
inline constexpr ScreenText ReportFileOpenError{"Błąd otwierania pliku do zapisu!",
                                                "Unable to save the file.File open error!"};
// An HTML name chosen while the weld table is hidden (only a table can go into an HTML file).
inline constexpr ScreenText ReportHtmlRefused{
    "Tego typu danych nie można zapisac w pliku HTML (*.htm). Zapisz jako plik tekstowy (*.txt) !",
    "This type of data cannot be saved as an HTML (*.htm) file. Save it as a text file (*.txt) !"};

} // namespace fdx::txt
