#pragma once
#include "core/app/passwordvault.h"

#include <memory>

namespace fdx {

class TSettings;

// The password in the system keyring (Secret Service or KWallet through QtKeychain). When no
// keyring answers, the settings file keeps it as before; a password found there is moved into
// the keyring once the keyring answers.
class KeychainPasswordVault final : public PasswordVault {
  public:
    explicit KeychainPasswordVault(TSettings& settings);
    ~KeychainPasswordVault() override;
    QString readPassword() override;
    void writePassword(const QString& password) override;
    bool inKeyring() const override { return keyring_; }

  private:
    TSettings& settings_;
    SettingsPasswordVault fallback_;
    bool keyring_ = false;
};

} // namespace fdx
