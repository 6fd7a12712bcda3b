#pragma once
#include "core/app/passwordvault.h"

#include <memory>

namespace fdx {

// A secret in the system keyring (Secret Service or KWallet through QtKeychain) under the entry's
// name. When no keyring answers, the fallback (the settings file) keeps it as before; a secret
// found there is moved into the keyring once the keyring answers.
class KeychainPasswordVault final : public PasswordVault {
  public:
    KeychainPasswordVault(QString entry, std::unique_ptr<PasswordVault> fallback);
    ~KeychainPasswordVault() override;
    QString readPassword() override;
    void writePassword(const QString& password) override;
    bool inKeyring() const override { return keyring_; }

  private:
    QString entry_;
    std::unique_ptr<PasswordVault> fallback_;
    bool keyring_ = false;
};

} // namespace fdx
