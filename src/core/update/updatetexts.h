/*
 * Holds the update feature's fixed values and texts: the program version, the executable,
 * fallback, unpacker and manifest file names, and the words of the update window, its boxes and
 * the event log. Each ScreenText lists the Polish text first and the English second, and the
 * interface language picks one. Texts with %1 or %2 are templates whose gaps the caller fills in.
 * The plain char constants have one form for both languages.
 */
#pragma once
#include "core/app/screentext.h"

namespace fdx {

// The program's own version, major "." minor, as comparisons and messages write it.
inline constexpr const char* kProgramVersion = "2.4";
// The executable the update replaces, its fallback copy, and the unpacker it runs.
inline constexpr const char* kProgramExecutable = "FusiondeskX";
// The name the current executable is renamed to before unpacking; when unpacking fails, the
// installer renames it back.
inline constexpr const char* kProgramFallback = "FusiondeskX.old";
// Found on PATH by the installer; when it is absent, the installation ends before any file is
// moved.
inline constexpr const char* kUnzipper = "7za";
// The manifest's file name in the service host's "/ftp/" folder and in a release.
inline constexpr const char* kManifestFileName = "Fusiondesk.xml";

// Used as the message of an installation refused for a damaged archive.
inline constexpr ScreenText kTextFileCorrupted = {"Plik aktualizacji jest uszkodzony!",
                                                  "The update file is damaged!"};
// Written before the version number in event log lines, in the language the installer was given.
inline constexpr ScreenText kTextVersionWord = {"Wersja: ", "Version: "};

// The update window (its caption, pages and buttons) and its boxes.
inline constexpr ScreenText kTextUpdateCaption = {"Aktualizacja oprogramowania", "Software update"};
// Shown while the manifest is fetched and compared.
inline constexpr ScreenText kTextChecking = {"Sprawdzanie dostępności nowej wersji programu...",
                                             "Checking software updates..."};
// Shown when compareVersions finds the published number above the program's.
inline constexpr ScreenText kTextNewVersion = {"Dostępna jest nowa wersja programu Fusiondesk!",
                                               "A new version of Fusiondesk is available!"};
inline constexpr ScreenText kTextDownloadNow = {"Pobierz nową wersję", "Download the new version"};
inline constexpr ScreenText kTextDownloading = {"Trwa pobieranie oprogramowania.",
                                                "Software download is in progress."};
// The double space after the comma is part of the displayed text.
inline constexpr ScreenText kTextDownloadInBackground = {
    "Możesz zamknąć to okno i kontynuować pracę,  pobieranie będzie odbywało się w tle.",
    "You may close this window to continue working, download will continue in the background."};
inline constexpr ScreenText kTextAbortDownload = {"Przerwij pobieranie", "Cancel download"};
inline constexpr ScreenText kTextCloseWindow = {"Zamknij okno", "Close window"};
inline constexpr ScreenText kTextDownloaded = {"Nowa wersja programu została pobrana.",
                                               "A new version of Fusiondesk has been downloaded."};
inline constexpr ScreenText kTextRestart = {"Uruchom program ponownie.", "Restart Fusiondesk."};
// Shown when the published version is not above the running one.
inline constexpr ScreenText kTextNewest = {"Aktualnie posiadasz najnowszą wersję programu.",
                                           "This version of Fusiondesk is the newest."};
inline constexpr ScreenText kTextConnectionProblem = {"Problem z połączeniem, spróbuj ponownie poźniej...",
                                                      "Cannot connect to server, try again later..."};
inline constexpr ScreenText kTextCancelled = {"Pobieranie zostało przerwane.", "Download cancelled."};
inline constexpr ScreenText kTextRetryDownload = {"Uruchom ponownie pobieranie aktualizacji.",
                                                  "Uruchom ponownie pobieranie aktualizacji."};
// Shown while install runs, before the program restarts.
inline constexpr ScreenText kTextInstalling = {"Instalowanie aktualizacji. Program uruchomi się ponownie...",
                                               "Update installation. Fusiondesk will restart"};
// The page for the missing-unpacker result.
inline constexpr ScreenText kTextNoUnzipper = {"Brak aplikacji 7zip do dekompresji archiwum!",
                                               "Cannot decompress the archive, 7zip.exe is missing!"};
inline constexpr ScreenText kTextReinstall = {
    "Pobierz i zainstaluj ponownie program FusiondeskX i uruchom aktualizację.",
    "Download and reinstall Fusiondesk then run update."};
inline constexpr ScreenText kTextClose = {"Zamknij", "Close"};
// The box that asks before install starts; nothing is moved before the user confirms.
inline constexpr ScreenText kTextInstallQuestion = {
    "Pobrano plik aktualizacji, kliknij OK aby rozpocząć instalację.",
    "Software update was downloaded. Click OK to start installation."};
// The running version's number follows this text.
inline constexpr ScreenText kTextUpdated = {"Aktualizacja przebiegła poprawnie. Uruchomiona wersja: ",
                                            "Software was updated successfully. Current version: "};
// The offered version's line, Polish in both languages: running + version + ", " + available + version.
inline constexpr const char* kTextVersionRunning = "Uruchomiona wersja: ";
// Ends with a space so the version number can follow directly.
inline constexpr const char* kTextVersionAvailable = "wersja dostępna: ";
// A program folder the user cannot write belongs to an installation for all users; %1 is the folder.
inline constexpr ScreenText kTextSystemInstallation = {
    "Ta instalacja programu jest aktualizowana przez menedżer pakietów systemu.",
    "This installation of Fusiondesk is updated by the system's package manager."};
// %1 is the folder path; the text tells the user that the refusal came before any download or
// move.
inline constexpr ScreenText kTextFolderNotWritable = {
    "Folder programu %1 nie jest zapisywalny: nic nie zostało pobrane ani przeniesione.",
    "The program folder %1 cannot be written: nothing was downloaded or moved."};
// Why a manifest or a downloaded archive is not taken. The English texts are also the event log's
// and the command line's.
inline constexpr ScreenText kTextManifestUnreadable = {"plik manifestu jest nieczytelny (%1)", "%1"};
// %1 is the reason, taken from one of the texts below.
inline constexpr ScreenText kTextUpdateRefused = {"aktualizacja odrzucona: %1", "Update refused: %1"};
// %1 is the list of missing fields. The Polish sentence already says "brak" (lacks), so its field
// texts below are bare names, while the English ones carry their own "no".
inline constexpr ScreenText kTextManifestLacks = {
    "w manifeście brak %1, a aktualizacja bez nich nigdy nie jest przyjmowana",
    "the manifest carries %1: an update without them is never taken"};
inline constexpr ScreenText kTextNoSha256 = {"Sha256", "no Sha256"};
inline constexpr ScreenText kTextNoSignature = {"Signature", "no Signature"};
// Joins the two missing fields when the manifest lacks both, as in "no Sha256 and no Signature".
inline constexpr ScreenText kTextAnd = {" i ", " and "};
// %1 is the ApplicationSize text exactly as the manifest gives it.
inline constexpr ScreenText kTextSizeNotNumber = {
    "ApplicationSize '%1' w manifeście nie jest liczbą bajtów",
    "the manifest's ApplicationSize '%1' is not a number of bytes"};
// %1 is the manifest's Sha256 text; a digest must be 64 hexadecimal digits.
inline constexpr ScreenText kTextNotDigest = {
    "Sha256 '%1' w manifeście nie jest skrótem SHA-256 (64 cyfry szesnastkowe)",
    "the manifest's Sha256 '%1' is not a SHA-256 digest (64 hexadecimal digits)"};
// The signature must cover all four fields: version, archive name, size and digest.
inline constexpr ScreenText kTextNotSigned = {
    "Signature w manifeście nie podpisuje jego wersji, nazwy archiwum, rozmiaru i skrótu kluczem "
    "UpdatePublicKey",
    "the manifest's Signature does not sign its version, archive name, size and digest under the "
    "UpdatePublicKey key"};
// %1 is the manifest's address and %2 the only one accepted, built from the WeldnetHost setting's
// /ftp/ folder.
inline constexpr ScreenText kTextForeignAddress = {
    "adres archiwum '%1' w manifeście nie jest '%2': aktualizacja jest pobierana tylko z folderu /ftp/ "
    "ustawienia WeldnetHost",
    "the manifest's archive address '%1' is not '%2': an update is fetched only from the WeldnetHost "
    "setting's /ftp/ folder"};
// Refuses names that are not plain file names, so the archive is always written inside the program
// folder.
inline constexpr ScreenText kTextNotPlainName = {
    "nazwa archiwum '%1' w manifeście nie jest zwykłą nazwą pliku",
    "the manifest's archive name '%1' is not a plain file name"};
// %1 is the size found on disk and %2 the size the manifest gives, both in bytes.
inline constexpr ScreenText kTextArchiveSize = {"archiwum ma %1 bajtów, a manifest podaje %2",
                                                "the archive has %1 bytes, the manifest says %2"};
// %1 names the archive that could not be read to its end.
inline constexpr ScreenText kTextArchiveNotWhole = {"nie można odczytać całego %1", "cannot read %1 whole"};
// Shown when the computed digest of the downloaded archive differs from the signed one in the
// manifest.
inline constexpr ScreenText kTextArchiveDigest = {
    "skrót SHA-256 archiwum nie jest podpisanym skrótem z manifestu",
    "the archive's SHA-256 digest is not the signed one of the manifest"};

// The action that failed, before its reason, on the update window's pages.
inline constexpr ScreenText kTextCheckFailed = {"Sprawdzanie aktualizacji nie powiodło się: %1",
                                                "The update check failed: %1"};
// %1 is the reason the download failed.
inline constexpr ScreenText kTextDownloadFailed = {"Pobieranie aktualizacji nie powiodło się: %1",
                                                   "The update download failed: %1"};
// %1 is the reason the archive was refused after it was downloaded.
inline constexpr ScreenText kTextArchiveRefused = {"Pobrany plik aktualizacji odrzucono: %1",
                                                   "The downloaded update was refused: %1"};

// Event log lines of a failed check and a failed download.
inline constexpr const char* kLogManifestFailed = "Nie można pobrać pliku manifestu: ";
// The trailing space separates this text from what the log line adds after it.
inline constexpr const char* kLogArchiveFailed = "Nie można pobrać pliku ";

inline constexpr const char* kTextBundleMade = "Utworzono pakiet Fusiondesk do wysłania na serwer!";
inline constexpr const char* kTextBundleFailed = "Nie można utworzyć pakietu do wysłania na serwer!";
// Ends with a colon, so the reason is appended after it; the text on the line above stands alone.
inline constexpr const char* kTextBundleZipFailed = "Nie można utworzyć pakietu do wysłania na serwer:";

} // namespace fdx
