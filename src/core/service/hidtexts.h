/*
 * Holds the bilingual screen texts of the service panel's HID tab: button captions, status lines
 * and the messages the open and write steps report. Each pair has the Polish text first and the
 * English one second. Some of them take one %1 argument.
 */
#pragma once
#include "core/app/screentext.h"

#include <array>

// Screen texts of the service panel's HID tab.
namespace fdx::txt {

// Reports the device as present or absent; see HidPresent and HidAbsent.
inline constexpr ScreenText HidCheckPresence{"Sprawdź obecność", "Check presence"};
// Open pipe and Close pipe keep the same caption in both languages.
inline constexpr ScreenText HidOpenPipe{"Open pipe", "Open pipe"};
inline constexpr ScreenText HidClosePipe{"Close pipe", "Close pipe"};
// Sends the typed string to the device.
inline constexpr ScreenText HidWriteString{"Write string", "Write string"};
// TZA is the same command text IdentityExchange::presenceCheck sends over the service link.
inline constexpr ScreenText HidSendFrame{"Wyślij TZA", "Send TZA"};
// Clears the tab's console window.
inline constexpr ScreenText HidClearConsole{"Wyczyść okno", "Clear the window"};
// Status lines for the reader thread and for an input report that holds data.
inline constexpr ScreenText HidReaderRunning{"Wątek odczytu pracuje", "Reader thread runs"};
inline constexpr ScreenText HidReportHasData{"Raport wejściowy z danymi", "Input report holds data"};

// %1 the device path.
inline constexpr ScreenText HidPresent{"Urządzenie HID obecne: %1", "HID device present: %1"};
// The IDs in the message are fixed text and read the same in both languages.
inline constexpr ScreenText HidAbsent{"Brak urządzenia HID (VID 16C0, PID 0480)",
                                      "No HID device (VID 16C0, PID 0480)"};
// Shown once the read pipe opens.
inline constexpr ScreenText HidPipeOpen{"Read pipe open...", "Read pipe open..."};
// The open's answers 1 to 4.
inline constexpr std::array<ScreenText, 4> HidOpenErrors{{
    {"Błąd: 1 - urządzenie już otwarte", "Error: 1 - the device is open already"},
    {"Błąd: 2 - nie można otworzyć urządzenia HID do odczytu",
     "Error: 2 - the HID device cannot be opened for reading"},
    {"Błąd: 3 - nie można otworzyć urządzenia HID do zapisu",
     "Error: 3 - the HID device cannot be opened for writing"},
    {"Błąd: 4 - nie można utworzyć wątku HID_Read_Thread",
     "Error: 4 - the HID_Read_Thread cannot be created"},
}};
// %1 the number of bytes.
inline constexpr ScreenText HidSent{"Wysłano: %1 bajtów", "Sent: %1 bytes"};
// %1 the system's error code.
inline constexpr ScreenText HidWriteFailed{"WriteFile zwróciło błąd: %1", "WriteFile returned an error: %1"};

} // namespace fdx::txt
