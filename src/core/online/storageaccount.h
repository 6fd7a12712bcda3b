#pragma once
#include <QString>
#include <QUrl>

namespace fdx {

class TSettings;

// Where map marker files are stored and with which account: the settings StorageEndpoint
// (scheme, host and port of an S3-compatible service, buckets addressed by path), StorageRegion,
// StorageAccessKeyId, and the secret (kept in the system keyring, or as StorageSecretKey in the
// settings file where no keyring answers). The endpoint and region default to the storage
// service's US West (N. California) region; there are no default credentials.
struct StorageAccount {
    QUrl endpoint;
    QString region;
    QString accessKeyId;
    QString secretKey; // never logged or shown

    // Throws std::runtime_error naming the settings to fill in when the credentials or the
    // endpoint are missing or unusable.
    static StorageAccount fromSettings(const TSettings& settings, const QString& secretKey);
};

inline constexpr const char* kDefaultStorageEndpoint = "https://s3.us-west-1.amazonaws.com";
inline constexpr const char* kDefaultStorageRegion = "us-west-1";

} // namespace fdx
