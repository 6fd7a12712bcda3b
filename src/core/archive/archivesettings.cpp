/*
 * Reads the archive settings from TSettings and opens the archive. The ArchiveDatabase setting
 * becomes an ArchiveLocation, and for a server the password comes from the vault.
 */
#include "core/archive/archivesettings.h"

#include "core/app/passwordvault.h"
#include "core/app/settings.h"

#include <QDir>

namespace fdx {

ArchiveLocation archiveLocation(const TSettings& settings) {
    const QString text = settings.valueOr(QLatin1String(kArchiveDatabaseKey), QString());
    // The default archive lives in the working folder, which may not be made yet.
    if (text.trimmed().isEmpty()) QDir().mkpath(TSettings::GetWorkingDirectory());
    return parseArchiveLocation(text, TSettings::GetWorkingDirectory());
}

bool archiveDownloads(const TSettings& settings) {
    // Any value other than "0" after trimming, including an absent setting, means on.
    return settings.valueOr(QLatin1String(kArchiveDownloadsKey), QStringLiteral("1")).trimmed() !=
           QLatin1String("0");
}

std::unique_ptr<ArchiveDatabase> openArchive(const ArchiveLocation& location, PasswordVault* vault) {
    // SQLite locations, and calls without a vault, pass an empty password.
    const QString password = location.isPostgres() && vault ? vault->readPassword() : QString();
    return std::make_unique<ArchiveDatabase>(location, password);
}

} // namespace fdx
