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
inline constexpr const char* kTextBundleMade = "Utworzono pakiet Fusiondesk do wysłania na serwer!";
inline constexpr const char* kTextBundleFailed = "Nie można utworzyć pakietu do wysłania na serwer!";
inline constexpr const char* kTextBundleZipFailed = "Nie można utworzyć pakietu do wysłania na serwer:";

} // namespace fdx
