/*
 * Bilingual captions, group titles and page names for the weld details panel above the weld table.
 * Each entry is a ScreenText pair or a ScreenList of Polish text followed by English text. The
 * constants are grouped in blocks for the panel's four pages: weld data, measurements, GPS and
 * filter. A ScreenList's size fixes how many entries each language row holds, so adding an entry
 * means raising the count and extending both rows together. Captions end in a colon and give their
 * units in brackets, while the filter page's field names have no colon.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the weld details panel above the weld table.
namespace fdx::txt {

// Pages of the panel: weld data, measurements, GPS, filter.
inline constexpr ScreenList<4> kPanelPages = {{"Dane zgrzewu", "Pomiary", "GPS", "Filtr"},
                                              {"Weld data", "Measurements", "GPS", "Filter"}};

// Group boxes of the weld data page.
inline constexpr ScreenText kGroupWeld = {"Zgrzew", "Weld"};
// Group titles for the weld data page; the Polish and English texts at the same slot name the same
// box.
inline constexpr ScreenText kGroupFitting = {"Kształtka", "Fitting"};
inline constexpr ScreenText kGroupWelding = {"Parametry zgrzewania", "Welding parameters"};
inline constexpr ScreenText kGroupResult = {"Wynik i zasilanie", "Result and supply"};
inline constexpr ScreenText kGroupTraceability = {"Identyfikowalność", "Traceability"};

// Captions of the weld data page.
inline constexpr ScreenText kCaptionWeldNumber = {"Nr zgrzewu:", "Weld No:"};
// One caption covers both the date and the time, which the weld record keeps as separate fields.
inline constexpr ScreenText kCaptionDate = {"Data, czas:", "Date, time:"};
inline constexpr ScreenText kCaptionOperator = {"Operator:", "Operator:"};
inline constexpr ScreenText kCaptionLocation = {"Lokalizacja:", "Job location:"};
inline constexpr ScreenText kCaptionReference = {"Nr ref.:", "Reference:"};
inline constexpr ScreenText kCaptionMaker = {"Producent:", "Manufacturer:"};
inline constexpr ScreenText kCaptionFittingType = {"Typ:", "Type:"};
inline constexpr ScreenText kCaptionDiameters = {"Średnice [mm]:", "Diameters [mm]:"};
inline constexpr ScreenText kCaptionBarcode = {"Kod kreskowy:", "Barcode:"};
// Caption for the setting mode, which the record keeps but the grid shows as a picture rather than
// as text.
inline constexpr ScreenText kCaptionSetting = {"Nastawa:", "Setting:"};
// Abbreviated so the caption fits beside its value; the unit stays in brackets as in the other
// captions.
inline constexpr ScreenText kCaptionAllowedCurrent = {"Prąd dop. [A]:", "Allowed I [A]:"};
// Set and done columns; the voltage row shows the set and the mean voltage.
inline constexpr ScreenList<2> kWeldingColumns = {{"zadane", "wykonane"}, {"set", "done"}};
// Unlike the other captions in this group, the voltage row fills both columns of kWeldingColumns
// with voltages: the set value and the mean.
inline constexpr ScreenText kCaptionVoltage = {"Napięcie [V]:", "Voltage [V]:"};
// Welding time is in seconds and cooling time in minutes, matching the units of the grid's set and
// done time columns.
inline constexpr ScreenText kCaptionWeldingTime = {"Czas zgrzewania [s]:", "Welding time [s]:"};
inline constexpr ScreenText kCaptionCoolingTime = {"Czas studzenia [min]:", "Cooling time [min]:"};
inline constexpr ScreenText kCaptionCurrent = {"Prąd zgrz. [A]:", "Weld. current [A]:"};
inline constexpr ScreenText kCaptionResistance = {"Rezystancja [Ω]:", "Resistance [Ω]:"};
inline constexpr ScreenText kCaptionAmbient = {"Temp. otoczenia [°C]:", "Ambient temp. [°C]:"};
inline constexpr ScreenText kCaptionStatus = {"Status:", "Status:"};
// Columns for the two supply rows below, in min, max, average order; both language rows must keep
// that order.
inline constexpr ScreenList<3> kSupplyColumns = {{"min", "max", "śr."}, {"min", "max", "avg"}};
inline constexpr ScreenText kCaptionSupplyVoltage = {"Nap. zasil. [V]:", "Supply volt. [V]:"};
inline constexpr ScreenText kCaptionSupplyFrequency = {"Częst. zasil. [Hz]:", "Supply freq. [Hz]:"};
// The traceability captions are the same in both languages, but each language row still needs all
// four entries.
inline constexpr ScreenList<4> kCaptionTraceability = {{"Trace 1:", "Trace 2:", "Trace 3:", "Trace 4:"},
                                                       {"Trace 1:", "Trace 2:", "Trace 3:", "Trace 4:"}};
// This is a hint rather than a caption, so it has no colon and no unit.
inline constexpr ScreenText kHintBarcodeLog = {"Dekodowanie kodu kreskowego kształtki",
                                               "Fitting barcode decoding"};

// Measurements page: the four sample series, as labels and as two plots.
inline constexpr ScreenList<4> kSeriesCaptions = {
    {"U zgrz. [V]:", "I zgrz. [A]:", "U zasil. [V]:", "f zasil. [Hz]:"},
    {"U weld [V]:", "I weld [A]:", "U supply [V]:", "f supply [Hz]:"}};
// The order matches decodeSampleSeries (welding voltage, welding current, supply voltage, supply
// frequency), so index j in this list and in kSeriesCaptions names series j.
inline constexpr ScreenList<4> kSeriesNames = {
    {"Napięcie zgrzewania", "Prąd zgrzewania", "Napięcie zasilania", "Częstotliwość zasilania"},
    {"Welding voltage", "Welding current", "Supply voltage", "Supply frequency"}};
// Axis title for the sample index, which runs over the 32 samples of each series.
inline constexpr ScreenText kSampleAxis = {"Nr próbki", "Sample No"};

// GPS page.
inline constexpr ScreenText kGroupGpsFix = {"Odbiór GPS", "GPS fix"};
// The three GPS page groups hold the live fix, the position, and the welder's own GPS settings.
inline constexpr ScreenText kGroupGpsPosition = {"Pozycja", "Position"};
inline constexpr ScreenText kGroupGpsSettings = {"Ustawienia GPS zgrzewarki", "Welder GPS settings"};
inline constexpr ScreenText kCaptionGpsStatus = {"Stan:", "Status:"};
inline constexpr ScreenText kCaptionSatellites = {"Liczba satelitów:", "Satellites:"};
// HDOP stays unchanged in both languages, like the other standard abbreviations.
inline constexpr ScreenText kCaptionHdop = {"HDOP:", "HDOP:"};
// The waiting time is given in seconds.
inline constexpr ScreenText kCaptionWaitingTime = {"Czas oczekiwania [s]:", "Waiting time [s]:"};
inline constexpr ScreenText kCaptionSource = {"Źródło:", "Source:"};
inline constexpr ScreenText kCaptionLatitude = {"Szerokość:", "Latitude:"};
inline constexpr ScreenText kCaptionLongitude = {"Długość:", "Longitude:"};
inline constexpr ScreenText kCaptionUtc = {"Czas UTC:", "UTC time:"};
// These four captions belong to the welder settings group, not to the live fix.
inline constexpr ScreenText kCaptionMinSatellites = {"Min. liczba satelitów:", "Min. satellites:"};
inline constexpr ScreenText kCaptionMinPrecision = {"Min. precyzja:", "Min. precision:"};
inline constexpr ScreenText kCaptionAveraging = {"Uśrednianie pozycji:", "Position averaging:"};
inline constexpr ScreenText kCaptionNoSignalWarning = {"Ostrzeżenie o braku sygnału:", "No signal warning:"};

// Filter page.
inline constexpr ScreenText kFilterOperator = {"Operator", "Operator"};
// The filter field names carry no colon because they label choices, not values.
inline constexpr ScreenText kFilterLocation = {"Lokalizacja", "Job location"};
inline constexpr ScreenText kFilterReference = {"Nr referencyjny", "Reference"};
// The error filter compares error texts, not numbers (see applyWeldFilter), even though the label
// says code.
inline constexpr ScreenText kFilterErrorText = {"Kod błędu", "Error code"};
// Bounds of the date filter; the comparison includes both ends.
inline constexpr ScreenText kFilterFrom = {"Od:", "From:"};
inline constexpr ScreenText kFilterTo = {"Do:", "To:"};
inline constexpr ScreenText kFilterTimePeriod = {"Zakres dat...", "Date range..."};
// The button text for clearing every filter test at once.
inline constexpr ScreenText kClearFilters = {"Wyczyść filtry", "Clear filters"};
inline constexpr ScreenText kGroupFilterFields = {"Filtruj według pól", "Filter by field"};
inline constexpr ScreenText kGroupFilterDates = {"Filtruj według daty", "Filter by date"};

} // namespace fdx::txt
