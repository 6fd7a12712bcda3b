/*
 * Declares constexpr ScreenText pairs with the Polish wording first and the English second,
 * grouped by the service page that shows them. Because they are inline constexpr in a header, each
 * constant has one definition in every file that includes it. Many pairs repeat the same text in
 * both languages, so those captions do not change when the language does.
 * kWeldRegistrationQuestion is a bare char pointer and has no English form.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the service pages that drive the welder's power and measuring stages: the DAC,
// the triac, the PID regulator with the remote weld start, the feature switches and the service
// barcodes.
namespace fdx::txt {

// These generic captions are shared by several pages; Plus, Minus and RangeSet read the same in
// both languages, while the button captions around them are translated.
inline constexpr ScreenText ButtonSendValue{"Wyślij", "Send"};
inline constexpr ScreenText ButtonOn{"Włącz", "On"};
inline constexpr ScreenText ButtonOff{"Wyłącz", "Off"};
inline constexpr ScreenText RangeSet{"Set", "Set"};
inline constexpr ScreenText Plus{"+", "+"};
inline constexpr ScreenText Minus{"-", "-"};
// One caption serves a pair of bounds, with the slash standing between the lower and the upper
// value in both languages.
inline constexpr ScreenText FromTo{"Zakres od / do", "Range from / to"};

// "DAC".
inline constexpr ScreenText DacGroup{"DAC", "DAC"};
// The bracketed unit in DacVolts is kept unchanged in both languages, as are the units in the
// other captions below.
inline constexpr ScreenText DacPosition{"Pozycja", "Position"};
inline constexpr ScreenText DacVolts{"Napięcie DAC [V]", "DAC voltage [V]"};
inline constexpr ScreenText DacChannel{"Kanał ADC", "ADC channel"};
// These are two routing choices for the DAC1 output; RoutingOn and RoutingOff, just below, are
// identical in both languages.
inline constexpr ScreenText DacRouting1{"DAC1 na OPAMP1 IN+", "DAC1 to OPAMP1 IN+"};
inline constexpr ScreenText DacRouting2{"DAC1 na OPAMP2 (oba wejścia)", "DAC1 to OPAMP2 (both inputs)"};
inline constexpr ScreenText RoutingOn{"ON", "ON"};
inline constexpr ScreenText RoutingOff{"OFF", "OFF"};
inline constexpr ScreenText McpGroup{"MCP3425", "MCP3425"};
// The chip name stays as written in both languages; only the prompts McpChooseGain and
// McpChooseScans are translated.
inline constexpr ScreenText McpGain{"MCP 3425 GAIN", "MCP 3425 GAIN"};
inline constexpr ScreenText McpChooseGain{"Wybierz wzmocnienie", "Choose the gain"};
inline constexpr ScreenText McpScans{"Liczba pom do średniej", "Scans averaged"};
inline constexpr ScreenText McpChooseScans{"Wybierz liczbę skanowań", "Choose the number of scans"};
// The literal is split over two source lines only for width and is still one string, as in every
// multi-line entry here.
inline constexpr ScreenText McpCalibrate{"Uruchom kalibrację rezystancji",
                                         "Start the resistance calibration"};
// The OHMS gain and inhibit captions read the same in both languages, while McpUnlock and McpLock
// are translated.
inline constexpr ScreenText McpOhmsGainOn{"OHMS Gain ON", "OHMS Gain ON"};
inline constexpr ScreenText McpOhmsGainOff{"OHMS Gain OFF", "OHMS Gain OFF"};
inline constexpr ScreenText McpTransmit{"Transmituj dane ADC MCP3425", "Transmit the MCP3425 ADC data"};
inline constexpr ScreenText McpStart{"Start", "Start"};
inline constexpr ScreenText McpStop{"Stop", "Stop"};
inline constexpr ScreenText McpInhibit{"Inhibit MCP3425", "Inhibit MCP3425"};
inline constexpr ScreenText McpUnlock{"Odblokuj", "Unlock"};
inline constexpr ScreenText McpLock{"Blokuj", "Lock"};
inline constexpr ScreenText ResistanceRelayOn{"Włącz przekaźnik pom. rezystancji",
                                              "Resistance measuring relay on"};
inline constexpr ScreenText ResistanceRelayOff{"Wyłącz przekaźnik pom. rezystancji",
                                               "Resistance measuring relay off"};
// This names a second converter chip beside the MCP3425, and the chip name is left untranslated in
// both texts.
inline constexpr ScreenText MuxDelay{"Opóźnienie MUX/Inhibit skanowania kanałów ICL7109",
                                     "MUX/Inhibit delay of the ICL7109 channel scan"};

// "Triak".
inline constexpr ScreenText FiringGroup{"Kąt załączenia triaka", "Triac firing"};
inline constexpr ScreenText FiringDelay{"Opóźnienie [ms]", "Delay [ms]"};
inline constexpr ScreenText FiringHighByte{"Starszy bajt", "High byte"};
// ArmPreset and AvrPreset share their Polish wording and differ only in the PWM prefix of the
// second.
inline constexpr ScreenText ArmPreset{"Ustaw domyślny zakres", "Set the default range"};
inline constexpr ScreenText AvrPreset{"PWM Ustaw domyślny zakres", "PWM Set the default range"};
inline constexpr ScreenText TriacMax{"Set Triac Max", "Set Triac Max"};
inline constexpr ScreenText TriacMin{"Set Triac Min", "Set Triac Min"};
inline constexpr ScreenText TriacSignalOff{"Wyłącz sygnał na triak", "Switch the triac signal off"};
// The drive is labelled in percent, as the bracketed sign in both languages shows.
inline constexpr ScreenText PerMilleGroup{"Wysterowanie triaka [%]", "Triac drive [%]"};
inline constexpr ScreenText ConsoleOutput{"Console output", "Console output"};
inline constexpr ScreenText SetDefaultRangeFirst{"Ustaw domyslny zakres!", "Set the default range first!"};
inline constexpr ScreenText GeneratorGroup{"Generator", "Generator"};
inline constexpr ScreenText RelaysGroup{"Przekaźniki", "Relays"};
// Relay captions come in On/Off pairs; the triac relay pair is translated, while the power relay
// pair reads in English in both languages.
inline constexpr ScreenText TriacRelayOn{"Włącz przekaźnik triaka", "Triac relay on"};
inline constexpr ScreenText TriacRelayOff{"Wyłącz przekaźnik triaka", "Triac relay off"};
inline constexpr ScreenText TriacRelaySafe{"Bezpiecznie", "Safely"};
inline constexpr ScreenText PowerRelayOn{"POWER RELAY ON", "POWER RELAY ON"};
inline constexpr ScreenText PowerRelayOff{"POWER RELAY OFF", "POWER RELAY OFF"};
inline constexpr ScreenText PidDisplayOn{"Włącz wyświetlanie param. PID", "Show the PID values"};
inline constexpr ScreenText PidDisplayOff{"Wyłącz wyświetlanie param. PID", "Hide the PID values"};
inline constexpr ScreenText AutoTriacStart{"Start auto triak", "Start auto triac"};
inline constexpr ScreenText AutoTriacStop{"Stop auto triak", "Stop auto triac"};
// DtbGroup and DtbBoard are separate constants with near-identical texts, so either can be
// reworded without touching the other.
inline constexpr ScreenText DtbGroup{"DTB - Double TriacBoard", "DTB - Double TriacBoard"};
inline constexpr ScreenText DtbBoard{"DTB - Double Triac Board", "DTB - Double Triac Board"};
inline constexpr ScreenText DtbAutomatic{"Automatycznie", "Automatic"};
// DtbAutomatic, DtbTriac1 and DtbTriac2 are the three choices of which triac works, and DtbReport
// asks which one that is.
inline constexpr ScreenText DtbTriac1{"Tylko triak 1", "Triac 1 only"};
inline constexpr ScreenText DtbTriac2{"Tylko triak 2", "Triac 2 only"};
inline constexpr ScreenText DtbReport{"Który triak?", "Which triac?"};
inline constexpr ScreenText DtbRelay1{"Załącz przekaźnik triaka 1", "Triac 1 relay"};
inline constexpr ScreenText DtbRelay2{"Załącz przekaźnik triaka 2", "Triac 2 relay"};
inline constexpr ScreenText DtbOvervoltage1{"Zawsze Overvoltage Triaka 1", "Triac 1 always overvoltage"};
inline constexpr ScreenText DtbOvervoltage2{"Zawsze Overvoltage Triaka 2", "Triac 2 always overvoltage"};
inline constexpr ScreenText DtbReset{"Reset DTB", "Reset DTB"};

// "PID" and the remote weld start.
inline constexpr ScreenText PidGroup{"Regulator PID", "PID regulator"};
inline constexpr ScreenText PidProgram{"Zaprogramuj", "Program"};
inline constexpr ScreenText PidRead{"Odczytaj ", "Read"};
inline constexpr ScreenText PidDivisor{"Dzielnik skalujący", "Scaling divisor"};
inline constexpr ScreenText PidAngle{"Krok kąta triaka", "Triac angle step"};
inline constexpr ScreenText PidCompute{"Oblicz", "Compute"};
inline constexpr ScreenText Prescalers{"Podaj preskalery kanałów pomiarowych",
                                       "Read the measuring channels' prescalers"};
inline constexpr ScreenText Measurements{"Pobierz Pomiary", "Read the measurements"};
inline constexpr ScreenText WeldNumber{"Numer zgrzewu", "Weld number"};
inline constexpr ScreenText Increment{"Inkrementuj", "Increment"};
inline constexpr ScreenText RemoteStartGroup{"Zdalny start zgrzewania", "Remote weld start"};
inline constexpr ScreenText RemoteVoltage{"Napięcie [V]", "Voltage [V]"};
inline constexpr ScreenText RemoteVolts{"V (całe)", "V (whole)"};
inline constexpr ScreenText RemoteTenths{"V (dziesiąte)", "V (tenths)"};
// Both times are in whole or fractional seconds, the same unit that RemoteRepeatRunning's period
// counts in.
inline constexpr ScreenText RemoteWeldTime{"Czas zgrzewania [s]", "Welding time [s]"};
inline constexpr ScreenText RemoteCoolTime{"Czas studzenia [s]", "Cooling time [s]"};
inline constexpr ScreenText RemoteStartButton{"Zgrzewanie START ", "Welding START"};
// The %1 in RemoteRepeatRunning, two lines down, is a placeholder for the repeat period in
// seconds, so both language forms must keep it exactly once.
inline constexpr ScreenText RemoteRepeat{"Automatycznie startuj kolejny zgrzew",
                                         "Start the next weld automatically"};
// The main window's status bar while the automatic repeat runs, and after a lost link stopped it.
inline constexpr ScreenText RemoteRepeatRunning{"Auto-start zgrzewu co %1 s", "Auto weld start every %1 s"};
inline constexpr ScreenText RemoteRepeatStop{"Zatrzymaj", "Stop"};
// Unlike RemoteRepeatRunning, this text holds no %1, so no value is filled into it before it is
// shown.
inline constexpr ScreenText RemoteRepeatLinkLost{"Auto-start zatrzymany: brak połączenia",
                                                 "Auto weld start stopped: link lost"};

// "Zaawansowane".
inline constexpr ScreenText FeaturesGroup{"Funkcje zgrzewarki", "Welder features"};
inline constexpr ScreenText WeldRegistration{"Rejestracja zgrzewów", "Weld registration"};
// Asked before the registration is switched off; the same text in both languages.
inline constexpr const char* kWeldRegistrationQuestion =
    "Przy następnym włączeniu zgrzewarki rejestracja zgrzewów zostanie przywrócona.Wyłączyć "
    "tymczasowo rejestrację?";
inline constexpr ScreenText ResistanceControl{"Kontrola rezystancji", "Resistance control"};
// Encryption captions the feature switch, and its EncryptionOn and EncryptionOff buttons read in
// English in both languages.
inline constexpr ScreenText Encryption{"Szyfrowanie transmisji po RS232", "RS232 transmission encryption"};
inline constexpr ScreenText EncryptionOn{"Encryption ON", "Encryption ON"};
inline constexpr ScreenText EncryptionOff{"Encryption OFF", "Encryption OFF"};
inline constexpr ScreenText GpsReceiver{"Odbiornik GPS", "GPS receiver"};
inline constexpr ScreenText VoltageRamp{"Welding Voltage Ramp", "Welding Voltage Ramp"};
// This caption belongs to the feature group's read button and is translated like the feature names
// above it.
inline constexpr ScreenText ConfigurationData{"Pobierz dane konfiguracji", "Read the configuration data"};

// "Barcodes".
inline constexpr ScreenText BarcodeAutoTest{"Auto-test", "Auto-test"};
// The barcode button captions read the same in both languages.
inline constexpr ScreenText BarcodeInfo{"Info", "Info"};
inline constexpr ScreenText BarcodeStart{"START", "START"};
inline constexpr ScreenText BarcodeStop{"STOP", "STOP"};
// The text ends in a colon and a space so that another text can follow it directly; a code of 23
// or 25 digits fails the 24-digit rule it states.
inline constexpr ScreenText BarcodeNot24Digits{"Kod serwisowy musi mieć 24 cyfry: ",
                                               "A service code must have 24 digits: "};

} // namespace fdx::txt
