/*
 * Turns settings text into the main window's start-up values and decisions. Integers fall back to
 * defaults when a key is missing or is not an integer, and the language is forced to 0 or 1.
 * Boolean settings accept true/false words or numbers, and a missing Autoupdate key is created in
 * memory.
 */
#include "core/app/startupsettings.h"

#include "core/app/eventlog.h"

namespace fdx {
namespace {
// For example, " 7 " gives 7, while "7x" or a missing key gives the fallback.
int intKey(const TSettings& settings, const char* key, int fallback) {
    const QString name = QString::fromLatin1(key);
    if (!settings.KeyExists(name)) return fallback;
    bool ok = false;
    const int value = settings.GetValue(name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}
} // namespace

StartupValues StartupValues::fromSettings(const TSettings& settings, bool loaded) {
    StartupValues values;
    // Without a load every field keeps its member default, so mapZoom is 0, not the 18 used when a
    // loaded file has no MapZoom key.
    if (!loaded) return values;
    values.modemCom = settings.valueOr(QStringLiteral("ModemCOM"), {});
    values.modemComBaud = intKey(settings, "ModemCOMbaud", 0);
    // Only 1 selects English; 2, -1 and non-numbers give 0, which is Polish.
    values.language = intKey(settings, "Language", 0) == 1 ? 1 : 0;
    values.loadMeasurements = intKey(settings, "LoadMeasurements", 0) != 0;
    values.historyWidth = intKey(settings, "HistoryWidth", 0);
    values.mapZoom = intKey(settings, "MapZoom", 18);
    return values;
}

int firstShowLanguage(const TSettings& settings, QLocale::Language systemLanguage) {
    if (settings.KeyExists(QStringLiteral("Language")))
        return settings.GetValue(QStringLiteral("Language")).trimmed() == QLatin1String("1") ? 1 : 0;
    return systemLanguage == QLocale::Polish ? 0 : 1;
}

std::optional<bool> settingToBool(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (ok) return number != 0.0;
    return std::nullopt;
}

AutoupdateAtStart autoupdateAtStart(TSettings& settings) {
    const QString key = QStringLiteral("Autoupdate");
    if (!settings.KeyExists(key)) {
        // The "0" exists only in memory until the store is saved.
        settings.SetValue(key, QStringLiteral("0"));
        return AutoupdateAtStart::Created;
    }
    const auto value = settingToBool(settings.GetValue(key));
    if (!value) {
        EventLog::line(std::string_view("Autoupdate setting throws undefined"));
        return AutoupdateAtStart::Unreadable;
    }
    return *value ? AutoupdateAtStart::Check : AutoupdateAtStart::NoCheck;
}

} // namespace fdx
