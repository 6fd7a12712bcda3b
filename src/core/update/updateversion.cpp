/*
 * Turns version texts into numbers by dropping their dots and decides from them whether a
 * published update is newer than the running program.
 */
#include "core/update/updateversion.h"

namespace fdx {

std::optional<long long> versionNumber(const QString& version) {
    QString digits = version;
    // Every dot is removed, so "2.10" becomes 210 and is newer than "2.4", which becomes 24.
    digits.remove(u'.');
    bool ok = false;
    // An empty text or one with any non-digit left fails here and gives nothing.
    const long long number = digits.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return number;
}

VersionVerdict compareVersions(const QString& published, const QString& program) {
    const auto publishedNumber = versionNumber(published);
    const auto programNumber = versionNumber(program);
    if (!publishedNumber || !programNumber) return VersionVerdict::Unreadable;
    // Equal numbers count as up to date; only a strictly higher published number offers an update.
    return *programNumber < *publishedNumber ? VersionVerdict::Newer : VersionVerdict::UpToDate;
}

} // namespace fdx
