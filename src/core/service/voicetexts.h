/*
 * Bilingual screen texts of the voice-message tab: WAV check meanings, reasons an upload is
 * refused, per-page progress texts and control captions. Each ScreenText pairs a Polish text with
 * an English one, and %1 and %2 are filled in by the code that shows them. wavCheckText joins the
 * Wav* meanings with their check numbers.
 */
#pragma once
#include "core/app/screentext.h"

// Screen texts of the voice-message tab and its upload.
namespace fdx::txt {

// wavInfoLines starts the pane's first line with this caption and appends the check text, e.g.
// "Check result: 0 - the file is valid".
inline constexpr ScreenText WavCheckCaption{"Wynik sprawdzenia: ", "Check result: "};
inline constexpr ScreenText WavValid{"plik poprawny", "the file is valid"};
// wavCheckText also uses this meaning for CannotOpen, because it starts from this text and only
// replaces it for the other checks.
inline constexpr ScreenText WavCannotOpen{"nie można otworzyć pliku", "the file cannot be opened"};
// The 44 here matches WavFile::kHeaderSize, the size below which the check is TooShort.
inline constexpr ScreenText WavTooShort{"plik krótszy niż 44 bajty nagłówka",
                                        "the file is shorter than the 44 header bytes"};
inline constexpr ScreenText WavNoRiff{"brak znacznika \"RIFF\"", "no \"RIFF\" tag"};
inline constexpr ScreenText WavNoWave{"brak znacznika \"WAVE\"", "no \"WAVE\" tag"};
inline constexpr ScreenText WavNoFmt{"brak znacznika \"fmt \"", "no \"fmt \" tag"};
inline constexpr ScreenText WavNoData{"brak znacznika \"data\"", "no \"data\" tag"};

// Why a file is not uploaded; %1 the file's check or its sizes.
inline constexpr ScreenText VoiceBadHeader{"Nagłówek pliku WAV jest błędny (%1): nic nie wysłano.",
                                           "The WAV file's header is faulty (%1): nothing was sent."};
// %1 is the sound byte count and %2 is kVoiceMessageSize, which is 528 × 84 = 44352 bytes.
inline constexpr ScreenText VoiceTooLong{
    "Dane dźwięku mają %1 bajtów, a komunikat mieści %2: skróć nagranie; nic nie wysłano.",
    "The sound data holds %1 bytes and a message takes %2: shorten the recording; nothing was sent."};
// voiceFileFault fills %1 with the sound bytes the file actually holds and %2 with the data length
// from its header.
inline constexpr ScreenText VoiceCut{
    "Plik kończy się po %1 z %2 bajtów dźwięku zapowiedzianych w nagłówku: nic nie wysłano.",
    "The file ends after %1 of the %2 sound bytes its header announces: nothing was sent."};
// %1 is the highest message number accepted.
inline constexpr ScreenText VoiceBadMessage{"Numer komunikatu musi być liczbą od 1 do %1.",
                                            "The message number must be a number from 1 to %1."};

// The progress column of the message's row.
inline constexpr ScreenText VoicePageSending{"Strona %1 z %2...", "Page %1 of %2..."};
// upload fills %2 with the message's last page number, not a page count. For message 2 the texts
// run "Page 85 of 168" up to "Page 168 of 168".
inline constexpr ScreenText VoicePageDone{"Strona %1 z %2 OK!", "Page %1 of %2 OK!"};
inline constexpr ScreenText VoiceFailed{"Błąd!", "Error!"};
// outcomeText picks this before it looks at the outcome, so an aborted upload never shows
// "Programmed" or "Error!".
inline constexpr ScreenText VoiceAborted{"Przerwano!", "Aborted!"};
// This text is shown only for a Done outcome without abort. VoiceFailed covers every other
// outcome.
inline constexpr ScreenText VoiceProgrammed{"Zaprogramowany", "Programmed"};

// The page's controls.
inline constexpr ScreenText VoiceRefresh{"Odświerz", "Refresh"};
inline constexpr ScreenText VoicePlay{"Odtwórz komunikat", "Play message"};
inline constexpr ScreenText VoiceProgram{"Zaprogramuj", "Program"};
inline constexpr ScreenText VoiceAbort{"Przerwij", "Abort"};
inline constexpr ScreenText VoiceColumnNumber{"Nr", "No."};
inline constexpr ScreenText VoiceColumnFile{"Plik", "File"};
inline constexpr ScreenText VoiceColumnText{"Komunikat", "Message"};
inline constexpr ScreenText VoiceColumnProgress{"Postęp", "Progress"};
inline constexpr ScreenText VoiceNumberCaption{"Nr komunikatu", "Message no."};
inline constexpr ScreenText VoiceFileCaption{"Plik", "File"};
inline constexpr ScreenText VoiceTextCaption{"Komunikat", "Message"};
// %1 the folder.
inline constexpr ScreenText VoiceNoFiles{"Brak plików .wav w folderze %1", "No .wav files in the folder %1"};
inline constexpr ScreenText VoiceChooseMessage{"Wybierz komunikat z listy.",
                                               "Choose a message from the list."};
inline constexpr ScreenText VoiceNoSoundDevice{"Brak urządzenia dźwiękowego: komunikatu nie można odtworzyć.",
                                               "There is no sound device: the message cannot be played."};

} // namespace fdx::txt
