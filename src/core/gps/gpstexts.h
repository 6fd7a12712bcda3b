#pragma once
#include "core/app/screentext.h"

namespace fdx::txt {

// Receiver status line of the GPS panel.
inline constexpr ScreenText kGpsNoSignal = {"GPS nie nadaje", "No GPS signal"};
inline constexpr ScreenText kGpsOk = {"GPS OK", "GPS OK"};
inline constexpr ScreenText kGpsNoPositionAndTime = {"Brak danych pozycji i czasu",
                                                     "No position and time data"};
inline constexpr ScreenText kGpsNoPosition = {"Brak danych pozycji", "No position data"};
inline constexpr ScreenText kGpsReceiverError = {"Błąd odbiornika GPS", "GPS receiver error"};

// Where the position came from.
inline constexpr ScreenText kGpsSourceReceiver = {"Odbiornik GPS ", "GPS receiver"};
inline constexpr ScreenText kGpsSourceManual = {"GPS manualnie", "Manual GPS"};

// Fix precision classes: low, medium, high, unknown, and index 4 for an unreadable HDOP.
inline constexpr ScreenList<5> kGpsPrecisionWords = {{"Niska", "Średnia", "Wysoka", "Nieznana", "???"},
                                                     {"Low", "Medium", "High", "Unknown", "???"}};

inline constexpr ScreenText kYes = {"Tak", "Yes"};
inline constexpr ScreenText kNo = {"Nie", "No"};

// Panel placeholders for a weld without GPS data.
inline constexpr ScreenText kGpsNoValue = {"-", "-"};
inline constexpr ScreenText kGpsNoCoordinate = {"-- -- --.--  ", "-- -- --.--  "};
inline constexpr ScreenText kGpsSettingUnreadable = {"???", "???"};

inline constexpr ScreenText kNoGpsInWeld = {"Ten zgrzew nie zawiera współrzędnych GPS!",
                                            "This weld contains no GPS data!"};

} // namespace fdx::txt
