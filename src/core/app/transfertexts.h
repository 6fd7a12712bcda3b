#pragma once
#include "core/app/screentext.h"

namespace fdx {

// Why a transfer to or from a service ended early; %1 is the host.
inline constexpr ScreenText kTextNoAnswer = {"brak odpowiedzi z %1 przez %2 s", "no answer from %1 for %2 s"};
inline constexpr ScreenText kTextConnectionEnded = {"połączenie z %1 urwało się po %2 z %3 bajtów",
                                                    "the connection to %1 ended after %2 of %3 bytes"};
inline constexpr ScreenText kTextCannotWrite = {"nie można zapisać %1: %2", "cannot write %1: %2"};
inline constexpr ScreenText kTextCannotRead = {"nie można odczytać %1: %2", "cannot read %1: %2"};

} // namespace fdx
