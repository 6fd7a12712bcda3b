// The secrets in the desktop's keyring, against a real Secret Service (GNOME keyring in a D-Bus
// session of the test's own, see with-keyring): the web password and the storage account's secret
// move out of the settings file into the keyring, are read back from there, and are removed.
#include "app/keychainvault.h"
#include "core/app/passwordvault.h"
#include "core/app/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {

class KeyringTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString ini() const { return dir.filePath(QStringLiteral("FusiondeskX.INI")); }
    QByteArray iniBytes() const {
        QFile file(ini());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

struct Slot {
    const char* entry;
    // The settings file's own keeping of the secret where no keyring answers.
    std::function<std::unique_ptr<PasswordVault>(TSettings&)> fallback;
};

const Slot kSlots[] = {
    {"WeldnetPassword", [](TSettings& s) { return std::make_unique<SettingsPasswordVault>(s); }},
    {"StorageSecretKey",
     [](TSettings& s) { return std::make_unique<SettingsSecret>(s, QStringLiteral("StorageSecretKey")); }},
};

} // namespace

TEST_F(KeyringTest, ASecretTheSettingsFileKeptMovesIntoTheKeyring) {
    for (const Slot& slot : kSlots) {
        const QString secret = QStringLiteral("zażółć-%1").arg(QLatin1String(slot.entry));
        TSettings settings(ini());
        slot.fallback(settings)->writePassword(secret);
        settings.ZapiszKonfiguracje();
        ASSERT_FALSE(settings.valueOr(QLatin1String(slot.entry), QString()).isEmpty()) << slot.entry;

        KeychainPasswordVault vault(QLatin1String(slot.entry), slot.fallback(settings));
        ASSERT_TRUE(vault.inKeyring()) << "the Secret Service answers";
        EXPECT_EQ(vault.readPassword(), secret) << slot.entry;
        EXPECT_TRUE(settings.valueOr(QLatin1String(slot.entry), QString()).isEmpty())
            << slot.entry << " left the settings file";
        settings.ZapiszKonfiguracje();
        EXPECT_FALSE(iniBytes().contains(secret.toUtf8())) << slot.entry;

        // A vault made later (the next start) finds it in the keyring.
        TSettings next(ini());
        ASSERT_TRUE(next.OdczytajKonfiguracje());
        KeychainPasswordVault again(QLatin1String(slot.entry), slot.fallback(next));
        EXPECT_EQ(again.readPassword(), secret) << slot.entry;

        again.writePassword(QString());
        EXPECT_TRUE(again.readPassword().isEmpty()) << slot.entry << " removed";
        EXPECT_TRUE(
            KeychainPasswordVault(QLatin1String(slot.entry), slot.fallback(next)).readPassword().isEmpty())
            << slot.entry;
    }
}

TEST_F(KeyringTest, TheTwoSecretsAreKeptApart) {
    TSettings settings(ini());
    KeychainPasswordVault web(QStringLiteral("WeldnetPassword"), kSlots[0].fallback(settings));
    KeychainPasswordVault storage(QStringLiteral("StorageSecretKey"), kSlots[1].fallback(settings));
    web.writePassword(QStringLiteral("web"));
    storage.writePassword(QStringLiteral("storage"));
    EXPECT_EQ(web.readPassword(), QStringLiteral("web"));
    EXPECT_EQ(storage.readPassword(), QStringLiteral("storage"));
    web.writePassword(QString());
    EXPECT_EQ(storage.readPassword(), QStringLiteral("storage"));
    storage.writePassword(QString());
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
