/*
 * Implements the password vaults that keep their secret in the settings store. One enciphers the
 * web password with the settings key, one keeps a named secret as plain text, and one keeps
 * nothing. None of them saves the file; the caller saves it afterwards.
 */
#include "core/app/passwordvault.h"

#include "core/app/settings.h"

#include <stdexcept>

namespace fdx {
namespace {
const QString kPasswordKey = QStringLiteral("WeldnetPassword");
} // namespace

QString SettingsPasswordVault::readPassword() {
    const QString stored = settings_.valueOr(kPasswordKey, QString());
    return stored.isEmpty() ? QString() : settings_.decodePassword(stored);
}

void SettingsPasswordVault::writePassword(const QString& password) {
    // An empty password stores an empty value instead of erasing the key, so KeyExists stays true
    // and readPassword returns empty.
    settings_.SetValue(kPasswordKey, password.isEmpty() ? QString() : settings_.encodePassword(password));
}

QString SettingsSecret::readPassword() {
    // Whitespace around the value is dropped on read but kept on write.
    return settings_.valueOr(key_, QString()).trimmed();
}

void SettingsSecret::writePassword(const QString& secret) {
    settings_.SetValue(key_, secret);
}

} // namespace fdx

namespace fdx {

void NoStoredPassword::writePassword(const QString& password) {
    // Clearing is accepted quietly, so a caller can wipe the value without first checking which
    // vault it holds.
    if (password.isEmpty()) return;
    throw std::runtime_error(("No system keyring answers, and this password is never kept in the settings "
                              "file. " +
                              whereInstead_)
                                 .toStdString());
}

} // namespace fdx
