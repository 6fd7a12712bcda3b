/*
 * Bilingual text tables for weld data: grid column titles for the DAT and XLS layouts, the
 * welder's error texts by code, the fault texts of the status mask by bit, and the words for
 * status, fittings, setting mode and outputs. The title at index i of a column list names record
 * field i. DAT position 22 is the weld evaluation, while XLS has no evaluation column, so from the
 * error code onward each XLS title sits one index lower (error code at 22 instead of 23). The DAT
 * list goes on past the transformer temperature with the event register at 37 and the four sample
 * series at 38 to 41, the fields decodeSampleSeries fills. kErrorTexts is indexed by error code,
 * and every non-empty text except code 0's begins with its code number and a dot. Because the
 * filter and errorTextIn compare trimmed texts, the trailing padding does not affect matching
 * there.
 */
#pragma once
#include "core/app/screentext.h"

#include <array>

namespace fdx::txt {

// Grid header of the DAT layout, by position.
inline constexpr ScreenList<42> kDatColumnTitles = {{"GPS",
                                                     "Nr zgrzewu",
                                                     "Data",
                                                     "Czas",
                                                     "Operator",
                                                     "Lokalizacja",
                                                     "Nr Referencyjny",
                                                     "Rodzaj Nastawy",
                                                     "Producent kształtki",
                                                     "Typ Kształtki",
                                                     "Średnica 1",
                                                     "Średnica 2",
                                                     "U zgrzewania[V]",
                                                     "U zgrzewania średnie[V]",
                                                     "Prąd zgrzewania min[A]",
                                                     "Prąd zgrzewania max[A]",
                                                     "Czas zgrzewania zadany[s]",
                                                     "Czas zgrzewania wykonany[s]",
                                                     "Czas studzenia zadany[min]",
                                                     "Czas studzenia wykonany[min]",
                                                     "Rezystancja [Ohm]",
                                                     "Temp.Ot. [C]",
                                                     "Ocena zgrzewu",
                                                     "Kod Błędu",
                                                     "Status zgrzewarki",
                                                     "Kod kreskowy",
                                                     "Traceability 1",
                                                     "Traceability 2",
                                                     "Traceability 3",
                                                     "Traceability 4",
                                                     "Częstotliwość zasilania min [Hz]",
                                                     "Częstotliwość zasilania max [Hz]",
                                                     "Częstotliwość zasilania avr [Hz]",
                                                     "Napięcie zasilania min [V]",
                                                     "Napięcie zasilania max [V]",
                                                     "Napięcie zasilania avr [V]",
                                                     "Temperatura trafa [C]",
                                                     "Rejestr zdarzeń",
                                                     "Napięcie zgrzewania",
                                                     "Prąd zgrzewania [A]",
                                                     "Napięcie zasilania [V]",
                                                     "Częstotliwość zasilania [Hz]"},
                                                    {"GPS",
                                                     "Weld No",
                                                     "Date",
                                                     "Time",
                                                     "Operator",
                                                     "Job location",
                                                     "Reference",
                                                     "Auto/Manual",
                                                     "Fitting Manufacturer",
                                                     "Type of Fitting",
                                                     "Diameter 1",
                                                     "Diameter 2",
                                                     "Welding Voltage",
                                                     "Welding Voltage Avr.",
                                                     "Welding Current min[A]",
                                                     "Welding Current max[A]",
                                                     "Welding time expected[s]",
                                                     "Welding time elapsed[s]",
                                                     "Cooling time expected[min]",
                                                     "Cooling time elapsed[min]",
                                                     "Fitting resistance [Ohms]",
                                                     "Ambient Temp. [C]",
                                                     "Weld Evaluation",
                                                     "Error code",
                                                     "Welder Status",
                                                     "Fitting Barcode",
                                                     "Traceability 1",
                                                     "Traceability 2",
                                                     "Traceability 3",
                                                     "Traceability 4",
                                                     "Supply Freq min[Hz]",
                                                     "Supply Freq max[Hz]",
                                                     "Supply Freq avr[Hz]",
                                                     "Supply Voltage min[V]",
                                                     "Supply Voltage max[V]",
                                                     "Supply Voltage avr[V]",
                                                     "Toroid temperature [C]",
                                                     "Event register",
                                                     "Fusion voltage [V]",
                                                     "Welding Current [A]",
                                                     "Supply Voltage [V]",
                                                     "Supply Freq [Hz]"}};

// Grid header of the XLS layout, by position (the event register at 36 has no title).
inline constexpr ScreenList<36> kXlsColumnTitles = {{"GPS",
                                                     "Nr zgrzewu",
                                                     "Data",
                                                     "Czas",
                                                     "Operator",
                                                     "Lokalizacja",
                                                     "Nr Referencyjny",
                                                     "Rodzaj Nastawy",
                                                     "Producent kształtki",
                                                     "Typ Kształtki",
                                                     "Średnica 1",
                                                     "Średnica 2",
                                                     "U zgrzewania[V]",
                                                     "U zgrzewania średnie[V]",
                                                     "Prąd zgrzewania min[A]",
                                                     "Prąd zgrzewania max[A]",
                                                     "Czas zgrzewania zadany[s]",
                                                     "Czas zgrzewania wykonany[s]",
                                                     "Czas studzenia zadany[min]",
                                                     "Czas studzenia wykonany[min]",
                                                     "Rezystancja [Ohm]",
                                                     "Temp.Ot. [C]",
                                                     "Kod Błędu",
                                                     "Status zgrzewarki",
                                                     "Kod kreskowy",
                                                     "Traceability 1",
                                                     "Traceability 2",
                                                     "Traceability 3",
                                                     "Traceability 4",
                                                     "Częstotliwość zasilania min [Hz]",
                                                     "Częstotliwość zasilania max [Hz]",
                                                     "Częstotliwość zasilania avr [Hz]",
                                                     "Napięcie zasilania min [V]",
                                                     "Napięcie zasilania max [V]",
                                                     "Napięcie zasilania avr [V]",
                                                     "Temperatura trafa [C]"},
                                                    {"GPS",
                                                     "Weld No",
                                                     "Date",
                                                     "Time",
                                                     "Operator",
                                                     "Job location",
                                                     "Reference",
                                                     "Auto/Manual",
                                                     "Fitting Manufacturer",
                                                     "Type of Fitting",
                                                     "Diameter 1",
                                                     "Diameter 2",
                                                     "Welding Voltage",
                                                     "Welding Voltage Avr.",
                                                     "Welding Current min[A]",
                                                     "Welding Current max[A]",
                                                     "Welding time expected[s]",
                                                     "Welding time elapsed[s]",
                                                     "Cooling time expected[min]",
                                                     "Cooling time elapsed[min]",
                                                     "Fitting resistance [Ohms]",
                                                     "Ambient Temp. [C]",
                                                     "Error code",
                                                     "Welder Status",
                                                     "Fitting Barcode",
                                                     "Traceability 1",
                                                     "Traceability 2",
                                                     "Traceability 3",
                                                     "Traceability 4",
                                                     "Supply Freq min[Hz]",
                                                     "Supply Freq max[Hz]",
                                                     "Supply Freq avr[Hz]",
                                                     "Supply Voltage min[V]",
                                                     "Supply Voltage max[V]",
                                                     "Supply Voltage avr[V]",
                                                     "Toroid temperature [C]"}};

// The welder's error codes 0 to 22; empty slots have no text. Trailing spaces belong to the
// texts (the welder pads them to its 24-character display).
inline constexpr std::array<ScreenText, 23> kErrorTexts = {{
    {"Zgrzew prawidlowy", "Welding correct"},
    {"1.Brak ksztaltki", "1.No fitting"},
    {"2.Awaria zgrzewarki", "2.Welder malfunction"},
    {"3.Zgrzewanie przerwane  ", "3.Weld. stopped by user."},
    {"4.Nap. zgrzew. za niskie", "4.Weld. voltage too low"},
    {"5.Nap.zgrzew. za wysokie", "5.Weld. voltage too high"},
    {"6.Za wysoki prad zgrzew.", "6.Weld.current too high."},
    {"7.Przerwa zasilania.", "7.Power supply fail."},
    {"8.Zwarcie elektrozlaczki", "8.Fitting turns shorted."},
    {"9.Zwarcie przew.grzewcz.", "9.Output cables shorted."},
    {"10.Nap.zasil.zbyt niskie", "10.Supply volt. too low."},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"16.Zgrzewarka przegrzana", "16.Welder too hot.      "},
    {"", ""},
    {"", ""},
    {"", ""},
    {"20.Awaria zgrzewarki.", "20.Welder malfunction.  "},
    {"", ""},
    {"22.Zbyt niski prąd zgrz.", "22.Welding current low  "},
}};

// Fault bits of the welder status mask, bit 0 first.
inline constexpr ScreenList<16> kWelderStatusBits = {
    {"Awaria czujnika temperatury otoczenia", "Awaria czujnika temperatury wewnętrznej",
     "Zbyt niskie napięcie zgrzewania", "Zbyt wysokie napięcie zgrzewania", "Awaria triaka",
     "Zbyt niskie napięcie zasilania", "Zbyt wysokie napięcie zasilania", "Błąd pomiaru",
     "Zbyt niska częstotliwość nap. zasilania", "Zbyt wysoka częstotliwość nap. zasilania",
     "Błąd zapisu do pamięci wewnętrznej", "Zadziałał wyłącznik termiczny trafa",
     "1 test kształtki:brak kształtki.", "2 test obwodu:awaria triaka.", "2 test obwodu:brak kształtki.",
     "Przerwa zasilania."},
    {"Ambient temperature sensor fault", "Transformer temperature sensor fault", "Output voltage too low",
     "Output voltage too high", "Triac fail", "Supply voltage too low", "Supply voltage too high",
     "Voltage measurement fault", "Supply frequency too low", "Supply frequency too high",
     "Internal memory write error", "Toroid thermal switch tripped", "Output test 1.No fitting.",
     "Output test 2.Triac fault.", "Output test 2.No fitting.", "Power supply interrupted."}};

// Bit 13 of a weld that never started heating: the triac broke down rather than failed its test.
inline constexpr ScreenText kTriacOvervoltage = {"Przebicie triaka.", "Triac overvoltage."};
// Short status words, identical in both languages except for the error word.
inline constexpr ScreenText kStatusError = {"Błąd!", "Error!"};
inline constexpr ScreenText kStatusOk = {"OK", "OK"};
inline constexpr ScreenText kStatusUnreadable = {"???", "???"};

// Fitting names of the detail panel.
inline constexpr ScreenText kFittingCoupler = {"Mufa", "Coupler"};
// The fitting names are kept as separate constants rather than a list, so each is reached by name
// instead of by index.
inline constexpr ScreenText kFittingSaddle = {"Siodło", "Saddle"};
inline constexpr ScreenText kFittingTee = {"Trójnik", "Tee"};
// A tapping tee has its own name, distinct from the plain tee above.
inline constexpr ScreenText kFittingTappingTee = {"Trójnik z nawiertką", "Tapping Tee"};
inline constexpr ScreenText kFittingCap = {"Zaślepka", "Cap"};
inline constexpr ScreenText kFittingReducer = {"Redukcja", "Reducer"};
// The last fitting name; adding another means adding a new constant.
inline constexpr ScreenText kFittingElbow = {"Kolano", "Elbow"};

// Setting mode word of automatic (barcode) welds in the XLS layout.
inline constexpr ScreenText kAutomaticSetting = {"Automatyczna", "Automatic"};
// The output names are the same in both languages and are numbered 1 and 2.
inline constexpr ScreenText kOutputTriac1 = {"TRIAC 1", "TRIAC 1"};
inline constexpr ScreenText kOutputTriac2 = {"TRIAC 2", "TRIAC 2"};

// The detail panel's barcode labels when the barcode gives no values.
inline constexpr ScreenText kNoData = {"b/d", "b/d"};
// Detail error label for a code without a text.
inline constexpr ScreenText kUnknownError = {"??", "??"};

} // namespace fdx::txt
