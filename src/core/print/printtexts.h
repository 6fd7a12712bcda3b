/*
 * Holds the screen texts of text printing, each a ScreenText with its Polish and English text that
 * callers pick by the interface language index.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of text printing.
namespace fdx::txt {

inline constexpr ScreenText PrinterSetupCaption{"Ustawienia drukarki", "Printer setup"};
inline constexpr ScreenText PrinterSetupAccept{"OK", "OK"};
inline constexpr ScreenText PrintJobTitle{"Logger - Drukowanie danych...", "Logger - Printing data..."};
inline constexpr ScreenText PrintPageHeader{"Strona ", "Page "};
inline constexpr ScreenText PrintDateLabel{"Data wydruku:", "Printout date:"};
inline constexpr ScreenText NothingToPrint{"Brak danych do wydrukowania!", "Brak danych do wydrukowania!"};

} // namespace fdx::txt
