#pragma once
#include <QString>
#include <optional>

namespace fdx {

// A version text as the update check compares it: every "." removed, the rest read as a decimal
// number ("2.10" is 210, "2.4" is 24). Nothing when the rest is not a number.
std::optional<long long> versionNumber(const QString& version);

enum class VersionVerdict {
    UpToDate,   // the published number is not above the program's
    Newer,      // an update is offered
    Unreadable, // either number cannot be read: the check ends without a word
};
VersionVerdict compareVersions(const QString& published, const QString& program);

} // namespace fdx
