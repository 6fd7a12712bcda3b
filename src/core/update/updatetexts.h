#pragma once
#include "core/app/screentext.h"

namespace fdx {

// The program's own version, major "." minor, as comparisons and messages write it.
inline constexpr const char* kProgramVersion = "2.4";
// The executable the update replaces, its fallback copy, and the unpacker it runs.
inline constexpr const char* kProgramExecutable = "FusiondeskX";
inline constexpr const char* kProgramFallback = "FusiondeskX.old";
inline constexpr const char* kUnzipper = "7za";
// The manifest's file name in the service host's "/ftp/" folder and in a release.
inline constexpr const char* kManifestFileName = "Fusiondesk.xml";

inline constexpr ScreenText kTextFileCorrupted = {"Plik aktualizacji jest uszkodzony!",
                                                  "The update file is damaged!"};
inline constexpr ScreenText kTextVersionWord = {"Wersja: ", "Version: "};

// The update window (its caption, pages and buttons) and its boxes.
inline constexpr ScreenText kTextUpdateCaption = {"Aktualizacja oprogramowania", "Software update"};
inline constexpr ScreenText kTextChecking = {"Sprawdzanie dostępności nowej wersji programu...",
                                             "Checking software updates..."};
inline constexpr ScreenText kTextNewVersion = {"Dostępna jest nowa wersja programu Fusiondesk!",
                                               "A new version of Fusiondesk is available!"};
inline constexpr ScreenText kTextDownloadNow = {"Pobierz nową wersję", "Download the new version"};
inline constexpr ScreenText kTextDownloading = {"Trwa pobieranie oprogramowania.",
                                                "Software download is in progress."};
inline constexpr ScreenText kTextDownloadInBackground = {
    "Możesz zamknąć to okno i kontynuować pracę,  pobieranie będzie odbywało się w tle.",
    "You may close this window to continue working, download will continue in the background."};
inline constexpr ScreenText kTextAbortDownload = {"Przerwij pobieranie", "Cancel download"};
inline constexpr ScreenText kTextCloseWindow = {"Zamknij okno", "Close window"};
inline constexpr ScreenText kTextDownloaded = {"Nowa wersja programu została pobrana.",
                                               "A new version of Fusiondesk has been downloaded."};
inline constexpr ScreenText kTextRestart = {"Uruchom program ponownie.", "Restart Fusiondesk."};
inline constexpr ScreenText kTextNewest = {"Aktualnie posiadasz najnowszą wersję programu.",
                                           "This version of Fusiondesk is the newest."};
inline constexpr ScreenText kTextConnectionProblem = {"Problem z połączeniem, spróbuj ponownie poźniej...",
                                                      "Cannot connect to server, try again later..."};
inline constexpr ScreenText kTextCancelled = {"Pobieranie zostało przerwane.", "Download cancelled."};
inline constexpr ScreenText kTextRetryDownload = {"Uruchom ponownie pobieranie aktualizacji.",
                                                  "Uruchom ponownie pobieranie aktualizacji."};
inline constexpr ScreenText kTextInstalling = {"Instalowanie aktualizacji. Program uruchomi się ponownie...",
                                               "Update installation. Fusiondesk will restart"};
inline constexpr ScreenText kTextNoUnzipper = {"Brak aplikacji 7zip do dekompresji archiwum!",
                                               "Cannot decompress the archive, 7zip.exe is missing!"};
inline constexpr ScreenText kTextReinstall = {
    "Pobierz i zainstaluj ponownie program FusiondeskX i uruchom aktualizację.",
    "Download and reinstall Fusiondesk then run update."};
inline constexpr ScreenText kTextClose = {"Zamknij", "Close"};
inline constexpr ScreenText kTextInstallQuestion = {
    "Pobrano plik aktualizacji, kliknij OK aby rozpocząć instalację.",
    "Software update was downloaded. Click OK to start installation."};
inline constexpr ScreenText kTextUpdated = {"Aktualizacja przebiegła poprawnie. Uruchomiona wersja: ",
                                            "Software was updated successfully. Current version: "};
// The offered version's line, Polish in both languages: running + version + ", " + available + version.
inline constexpr const char* kTextVersionRunning = "Uruchomiona wersja: ";
inline constexpr const char* kTextVersionAvailable = "wersja dostępna: ";
// A program folder the user cannot write belongs to an installation for all users; %1 is the folder.
inline constexpr ScreenText kTextSystemInstallation = {
    "Ta instalacja programu jest aktualizowana przez menedżer pakietów systemu.",
    "This installation of Fusiondesk is updated by the system's package manager."};
inline constexpr ScreenText kTextFolderNotWritable = {
    "Folder programu %1 nie jest zapisywalny: nic nie zostało pobrane ani przeniesione.",
    "The program folder %1 cannot be written: nothing was downloaded or moved."};
// Event log lines of a failed check and a failed download.
inline constexpr const char* kLogManifestFailed = "Nie można pobrać pliku manifestu: ";
inline constexpr const char* kLogArchiveFailed = "Nie można pobrać pliku ";

inline constexpr const char* kTextBundleMade = "Utworzono pakiet Fusiondesk do wysłania na serwer!";
inline constexpr const char* kTextBundleFailed = "Nie można utworzyć pakietu do wysłania na serwer!";
inline constexpr const char* kTextBundleZipFailed = "Nie można utworzyć pakietu do wysłania na serwer:";

} // namespace fdx
