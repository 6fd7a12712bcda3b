#pragma once
#include "core/app/screentext.h"

// Screen texts of the welder link: the search window, its message boxes and the status texts.
namespace fdx::txt {

inline constexpr ScreenText SearchCaption{"Wyszukiwanie zgrzewarki....", "Searching for the welder...."};
inline constexpr ScreenText SearchAbort{"Przerwij", "Abort"};
inline constexpr ScreenText SearchCheckCable{
    "Upewnij się że zgrzewarka podłaczona jest do komputera odpowiednim kablem transmisji i naciśnij OK.",
    "Make sure welder is connected to this computer using the right transmission cable and click OK."};
inline constexpr ScreenText WelderNotRespondingCheckCable{
    "Zgrzewarka nie odpowiada. Sprawdź kabel lub wyłącz a nastepnie włącz zgrzewarkę!",
    "Welder is not responding. Check the cable or turn off/on the welder!"};
inline constexpr ScreenText WelderNotResponding{"Zgrzewarka nie odpowiada!", "Welder is not responding!"};

// Status bar panel 0 after an identification...
inline constexpr ScreenText StatusWelderConnected{" Zgrzewarka podłączona...", "Welder connected..."};
inline constexpr ScreenText StatusWelderDisconnected{" Zgrzewarka niepodłączona...",
                                                     "Welder disconnected..."};
// ...and from the status monitor's tick.
inline constexpr ScreenText MonitorWelderConnected{"Zgrzewarka podłączona", "Welder connected"};
inline constexpr ScreenText MonitorWelderDisconnected{"Zgrzewarka niepodłączona", "Welder disconnected"};

} // namespace fdx::txt
