#pragma once
#include "core/app/settings.h"

#include <QLocale>
#include <optional>

namespace fdx {

// Main window fields taken from the settings at creation. When nothing was loaded they keep
// their zero values (the map zoom then starts at 0 until a zoom button moves it).
struct StartupValues {
    QString modemCom;
    int modemComBaud = 0;
    int language = 0;
    bool loadMeasurements = false;
    int historyWidth = 0;
    int mapZoom = 0;

    static StartupValues fromSettings(const TSettings& settings, bool loaded);
};

// The language at first show: the stored one, else Polish on a Polish system, else English.
int firstShowLanguage(const TSettings& settings, QLocale::Language systemLanguage);

// Text to boolean as the settings store writes it: "true"/"false" in any case, or a number
// (0 false, anything else true). Empty optional when the text is neither.
std::optional<bool> settingToBool(const QString& text);

enum class AutoupdateAtStart { Check, NoCheck, Created, Unreadable };
// Reads Autoupdate at first show; a missing key is created as "0", an unreadable value
// writes "Autoupdate setting throws undefined" to the event log.
AutoupdateAtStart autoupdateAtStart(TSettings& settings);

} // namespace fdx
