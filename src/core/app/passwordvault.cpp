#include "core/app/passwordvault.h"

#include "core/app/settings.h"

namespace fdx {
namespace {
const QString kPasswordKey = QStringLiteral("WeldnetPassword");
} // namespace

QString SettingsPasswordVault::readPassword() {
    const QString stored = settings_.valueOr(kPasswordKey, QString());
    return stored.isEmpty() ? QString() : settings_.decodePassword(stored);
}

void SettingsPasswordVault::writePassword(const QString& password) {
    settings_.SetValue(kPasswordKey, password.isEmpty() ? QString() : settings_.encodePassword(password));
}

QString SettingsSecret::readPassword() {
    return settings_.valueOr(key_, QString()).trimmed();
}

void SettingsSecret::writePassword(const QString& secret) {
    settings_.SetValue(key_, secret);
}

} // namespace fdx
