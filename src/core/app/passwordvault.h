#pragma once
#include <QString>

#include <utility>

namespace fdx {

class TSettings;

// Where the web-service password is kept. The system keyring keeps it best; where none answers
// it is kept enciphered in the settings file (WeldnetPassword), which is then readable by its
// owner only.
class PasswordVault {
  public:
    virtual ~PasswordVault() = default;
    // The stored password; empty when none is stored.
    virtual QString readPassword() = 0;
    // Stores the password (empty removes it) into the vault; the settings store is saved by the
    // caller. Throws std::runtime_error when the vault refuses it.
    virtual void writePassword(const QString& password) = 0;
    // True when the system keyring keeps the password, false for the settings file.
    virtual bool inKeyring() const = 0;
};

// The settings file's WeldnetPassword, enciphered with the settings key.
class SettingsPasswordVault final : public PasswordVault {
  public:
    explicit SettingsPasswordVault(TSettings& settings) : settings_(settings) {}
    QString readPassword() override;
    void writePassword(const QString& password) override;
    bool inKeyring() const override { return false; }

  private:
    TSettings& settings_;
};

// A secret kept as it stands under a settings key: the storage account's secret, which an
// administrator writes into the settings file (then readable by its owner only).
class SettingsSecret final : public PasswordVault {
  public:
    SettingsSecret(TSettings& settings, QString key) : settings_(settings), key_(std::move(key)) {}
    QString readPassword() override;
    void writePassword(const QString& secret) override;
    bool inKeyring() const override { return false; }

  private:
    TSettings& settings_;
    QString key_;
};

} // namespace fdx

namespace fdx {

// Keeps nothing: for a secret that must never go into the settings file (the archive server's
// password). Where no keyring answers, the server's own password file serves instead.
class NoStoredPassword final : public PasswordVault {
  public:
    explicit NoStoredPassword(QString whereInstead) : whereInstead_(std::move(whereInstead)) {}
    QString readPassword() override { return {}; }
    // Throws std::runtime_error saying where to keep the secret instead; clearing is accepted.
    void writePassword(const QString& password) override;
    bool inKeyring() const override { return false; }

  private:
    QString whereInstead_;
};

} // namespace fdx
