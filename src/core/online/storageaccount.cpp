/*
 * Reads the storage endpoint, region and access key from the settings and takes the secret from
 * the caller. It refuses an account that lacks credentials or has no usable http or https
 * endpoint.
 */
#include "core/online/storageaccount.h"

#include "core/app/settings.h"

#include <stdexcept>

namespace fdx {
namespace {

QString setting(const TSettings& settings, const char* key, const char* fallback = "") {
    const QString value = settings.valueOr(QString::fromLatin1(key), QString()).trimmed();
    // Values are trimmed, and a blank one counts as missing: it falls back to the given default,
    // or to "" when there is none.
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

} // namespace

StorageAccount StorageAccount::fromSettings(const TSettings& settings, const QString& secretKey) {
    StorageAccount account;
    // StrictMode makes a malformed address invalid rather than tolerated, so the endpoint check
    // below rejects it.
    account.endpoint = QUrl(setting(settings, "StorageEndpoint", kDefaultStorageEndpoint), QUrl::StrictMode);
    account.region = setting(settings, "StorageRegion", kDefaultStorageRegion);
    account.accessKeyId = setting(settings, "StorageAccessKeyId");
    account.secretKey = secretKey.trimmed();
    QStringList missing;
    if (account.accessKeyId.isEmpty()) missing << QStringLiteral("StorageAccessKeyId");
    if (account.secretKey.isEmpty()) missing << QStringLiteral("StorageSecretKey");
    // Both missing credentials are named in one message, joined by " and ", together with the
    // settings file's path.
    if (!missing.isEmpty())
        throw std::runtime_error(
            QStringLiteral("The marker upload has no storage account: set %1 in the settings file %2.")
                .arg(missing.join(QStringLiteral(" and ")), settings.iniPath())
                .toStdString());
    const QString scheme = account.endpoint.scheme();
    // Checked only after the credentials, so an account missing both reports the credentials. The
    // message quotes the setting without its default.
    if (!account.endpoint.isValid() || account.endpoint.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw std::runtime_error(
            QStringLiteral("The setting StorageEndpoint is not an http or https address: %1")
                .arg(setting(settings, "StorageEndpoint"))
                .toStdString());
    return account;
}

} // namespace fdx
