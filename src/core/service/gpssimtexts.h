/*
 * Defines the bilingual screen texts of the GPS simulator page and the cloud client window as
 * compile-time ScreenText constants. Each holds a Polish text first and an English text second.
 * GpsSetNames lists the five sentence-set radio buttons in tag order.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the service panel's "GPS" page and of the cloud client window.
namespace fdx::txt {

// The page's two panes: the position and time fields, and the editable sentence sets.
inline constexpr ScreenText GpsLocationPage{"Ustawienia lokalizacji", "Location settings"};
inline constexpr ScreenText GpsPacketsPage{"Pakiety", "Sentence sets"};
// The format in the label is the one the default latitude "5213.79826" follows: two degree digits,
// then minutes.
inline constexpr ScreenText GpsLatitude{"Szerokość (ddmm.mmmmm)", "Latitude (ddmm.mmmmm)"};
inline constexpr ScreenText GpsNorthSouth{"N / S", "N / S"};
// Longitude has three degree digits, matching the default "02100.72132".
inline constexpr ScreenText GpsLongitude{"Długość (dddmm.mmmmm)", "Longitude (dddmm.mmmmm)"};
inline constexpr ScreenText GpsEastWest{"E / W", "E / W"};
// Six digits, the form utcTimeField writes into param_utc_time.
inline constexpr ScreenText GpsUtcTime{"Czas UTC (hhmmss)", "UTC time (hhmmss)"};
// The switch that makes each tick write the current UTC time into the time field.
inline constexpr ScreenText GpsUtcUpdate{"Aktualizuj", "Update"};
// The simulator's own serial port, separate from the welder link.
inline constexpr ScreenText GpsPort{"Port symulatora GPS", "GPS simulator port"};
// The two configuration buttons, one labelled home and one labelled work.
inline constexpr ScreenText GpsHomeConfiguration{"Konfiguracja domowa", "Home configuration"};
inline constexpr ScreenText GpsWorkConfiguration{"Konfiguracja firmowa", "Work configuration"};
// These button captions, like the auto-clear one below, read the same in both languages.
inline constexpr ScreenText GpsPortOpen{"GPS port open", "GPS port open"};
inline constexpr ScreenText GpsPortClose{"GPS port close", "GPS port close"};
// The check box behind TGPSSim::setAutoClear: the screen clears before each burst.
inline constexpr ScreenText GpsAutoClear{"Auto Clear Screen", "Auto Clear Screen"};
// The radio buttons of the sentence sets, by tag.
inline constexpr ScreenList<5> GpsSetNames{
    {"Zimny start", "Dylko data i czas", "Średni sygnał GPS", "Dobry sygnał GPS", "Dylko data"},
    {"Cold start", "Date and time only", "Medium GPS signal", "Good GPS signal", "Date only"}};

// The cloud client window.
inline constexpr ScreenText CloudClientCaption{"FuseArcClient", "FuseArcClient"};
// The pane of lines received by the cloud client.
inline constexpr ScreenText CloudReceived{"Odebrane", "Received"};
// Pause and its state line: while paused, received lines are shown in the panel's terminal
// instead.
inline constexpr ScreenText CloudPause{"Pauza", "Pause"};
inline constexpr ScreenText CloudPaused{"Wstrzymano: linie idą do terminala panelu",
                                        "Paused: lines go to the panel's terminal"};
// The caption says CR LF ends the typed line when it is sent.
inline constexpr ScreenText CloudLineToSend{"Linia do wysłania (z CR LF)", "Line to send (with CR LF)"};
// Sends the line typed in the edit above.
inline constexpr ScreenText CloudSend{"Wyślij", "Send"};

} // namespace fdx::txt
