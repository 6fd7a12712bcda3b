/*
 * Declares constexpr ScreenText pairs, with the Polish wording first and the English second, for
 * the identity page, the nameplate window, the work-counter barcodes, the ADC page and the remote
 * keypad. The numbered identity items here run 1, 2, 4, 5, 6 and 7. Item 3, the date and time, is
 * kept with the clock texts as ItemDateTime.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the service pages for the welder's identity, the nameplate window, the ADC page
// and the remote keypad.
namespace fdx::txt {

// "Ustawienia serwisowe": the new welder's identity.
inline constexpr ScreenText ItemModelName{"1. Nazwa", "1. Name"};
inline constexpr ScreenText ItemSerialNumber{"2. Nr Seryjny", "2. Serial number"};
inline constexpr ScreenText ItemCalibrationDate{"4. Data kalibracji", "4. Calibration date"};
inline constexpr ScreenText ItemSaleDate{"5. Data sprzedaży", "5. Date of sale"};
inline constexpr ScreenText ItemFirstWeldDate{"6. Data 1 zgrzewu", "6. Date of the first weld"};
inline constexpr ScreenText ItemCalibrationPeriod{"7.Okres kalibracji", "7. Calibration period"};
// This note heads the steps meant for a welder that has already been tested.
inline constexpr ScreenText NewWelderNote{"Wykonac po przetestowaniu zgrzewarki:",
                                          "To do once the welder has been tested:"};
inline constexpr ScreenText ChooseModel{"Wybierz", "Choose"};
// ButtonSet, ButtonSend and ButtonSetPeriod are separate constants with different Polish wording,
// so each button's caption can change on its own.
inline constexpr ScreenText ButtonSet{"USTAW", "SET"};
inline constexpr ScreenText ButtonSend{"Wyslij", "Send"};
inline constexpr ScreenText ButtonSetPeriod{"Ustaw", "Set"};
inline constexpr ScreenText ButtonToday{"Dzisiaj", "Today"};
inline constexpr ScreenText ButtonZero{"Zeruj", "Zero"};
// This is the unit word for the calibration period's count, lower-case in both languages.
inline constexpr ScreenText Months{"miesięcy", "months"};
inline constexpr ScreenText GroupServiceSettings{"USTAWIENIA SERWISOWE", "SERVICE SETTINGS"};
inline constexpr ScreenText CheckPresence{"Sprawdz obencosc zgrzewarki", "Check that the welder is there"};
inline constexpr ScreenText CheckType{"Sprawdz typ zgrzewarki", "Check the welder type"};
inline constexpr ScreenText Identification{"Identyfikacja zgrzewarki", "Identify the welder"};
inline constexpr ScreenText WeldCount{"Podaj liczbę zgrzewów", "Number of welds"};
// EditionStd and EditionMax each set one of the two named modes, and ZeroCounters and MemoryReset
// are the page's clearing commands.
inline constexpr ScreenText EditionStd{"Ustaw tryb STD", "Set STD mode"};
inline constexpr ScreenText EditionMax{"Ustaw tryb MAX", "Set MAX mode"};
inline constexpr ScreenText ZeroCounters{"Wyzeruj liczniki zgrzewów ", "Zero the weld counters"};
inline constexpr ScreenText MemoryReset{"Reset Pamięci", "Memory reset"};
inline constexpr ScreenText ChooseWelderName{"Wybierz nazwęzgrzewarki!", "Choose the welder's name!"};
// A field that does not hold a number: its name follows.
inline constexpr ScreenText NotANumber{"To pole musi zawierać liczbę: ", "This field must hold a number: "};
// Like NotANumber, this text ends in a colon and a space, so another text follows it directly.
inline constexpr ScreenText OutOfRangeBefore{"Wartość poza zakresem: ", "Value out of range: "};
// These are lower-case names of the three date fields, shaped to follow one of the messages above.
inline constexpr ScreenText FieldDay{"dzień", "day"};
inline constexpr ScreenText FieldMonth{"miesiąc", "month"};
inline constexpr ScreenText FieldYear{"rok", "year"};

// "Tabliczka znamionowa" and the nameplate window.
inline constexpr ScreenText MakePlate{"Utwórz tabliczkę znamionową", "Make the rating plate"};
// PlateCaption and KeypadCaption are identifier-like captions, identical in both languages, so
// those window titles do not change with the language.
inline constexpr ScreenText PlateCaption{"FTabliczka", "FTabliczka"};
inline constexpr ScreenText PlateSerialGroup{"Numer seryjny", "Serial number"};
inline constexpr ScreenText PlateClear{"Wyczyść", "Clear"};
inline constexpr ScreenText PlateYear{"Rod produkcji", "Year of production"};
inline constexpr ScreenText PlatePrint{"Drukuj", "Print"};
inline constexpr ScreenText PlatePreview{"Podgląd wydruku", "Print preview"};
inline constexpr ScreenText PlateQuit{"Zamknij Fusiondesk", "Close Fusiondesk"};
inline constexpr ScreenText PlateNoCe{"Bez znaku CE (przed 2004)", "No CE mark (before 2004)"};
inline constexpr ScreenText PlateTitle{"Tabliczka znamionowa", "Rating plate"};

// "Barcodes".
inline constexpr ScreenText BarcodeWorkCounter{"Wyswietl licznik pracy", "Show the work counter"};
// The two work-counter barcodes are paired here: one shows the count and the other zeroes it.
inline constexpr ScreenText BarcodeZeroCounter{"Zeruj licznik pracy", "Zero the work counter"};

// "ADC".
inline constexpr ScreenText AdcRead{"Pobierz", "Read"};
inline constexpr ScreenText AdcAuto{"Auto", "Auto"};
inline constexpr ScreenText AdcAllOn{"All ON", "All ON"};
inline constexpr ScreenText AdcAllOff{"All OFF", "All OFF"};
inline constexpr ScreenText AdcProgram{"Programuj ustawienia ADC", "Program the ADC settings"};
inline constexpr ScreenText AdcReadSettings{"Pobierz ustawienia ADC", "Read the ADC settings"};
inline constexpr ScreenText AdcClearRaw{"Zeruj statystykę", "Clear the statistics"};
inline constexpr ScreenText AdcClearVolts{"Zeruj statystykę [V]", "Clear the statistics [V]"};
// The text spells out the multiplier rule: a meter reading of 2.5 V against a raw value of 500
// gives 2.5 / 500 = 0.005.
inline constexpr ScreenText AdcMeter{"Miernik: mnożnik = wskazanie miernika / wartość surowa",
                                     "Meter: multiplier = meter reading / raw value"};
inline constexpr ScreenText AdcPrescaler{"Ustaw preskaler ADC", "Set the ADC prescaler"};
inline constexpr ScreenText AdcQuantum{"Kwant ARM [V]", "ARM quantum [V]"};
inline constexpr ScreenText AdcSamplingTime{"Czas próbkowania", "Sampling time"};
inline constexpr ScreenText AdcPrescalerList{"Preskaler", "Prescaler"};
// Both languages hold twelve column headings joined by '|' in the same order, so splitting either
// text at '|' gives matching columns; the last three repeat Min, Max and the difference in volts.
inline constexpr ScreenText AdcHeadings{
    "Kanał|ON|Surowa|Wskaźnik|Mnożnik|Napięcie|Min|Max|Różnica|Min [V]|Max [V]|Różnica [V]",
    "Channel|ON|Raw|Gauge|Multiplier|Voltage|Min|Max|Difference|Min [V]|Max [V]|Difference [V]"};
// The values derived from a read and the DAC.
inline constexpr ScreenText AdcDerived{"CH2/DAC|Temp. wew. [°C]|Temp. zew. [°C]|Kanał DAC/DAC",
                                       "CH2/DAC|Temp. in [°C]|Temp. out [°C]|DAC channel/DAC"};

// The remote keypad.
inline constexpr ScreenText KeypadCaption{"FormKeypad", "FormKeypad"};
// These are the keypad window's captions; the panel names are translated, while the caption above
// them is the same in both languages.
inline constexpr ScreenText ShowKeypad{"Pokarz klawiaturę", "Show the keypad"};
inline constexpr ScreenText OpenServicePanel{"Otwórz panel serwisowy", "Open the service panel"};
inline constexpr ScreenText KeypadFirstPanel{"Panel 1", "Panel 1"};
inline constexpr ScreenText KeypadSecondPanel{"Panel 2", "Panel 2"};
inline constexpr ScreenText WeldStop{"Zgrzew STOP", "Weld STOP"};

} // namespace fdx::txt
