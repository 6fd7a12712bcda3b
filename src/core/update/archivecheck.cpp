#include "core/update/archivecheck.h"

#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace fdx {

namespace {

QString lowerCaseDigest(const FusiondeskManifest& manifest) {
    return manifest.sha256.trimmed().toLower();
}

[[noreturn]] void refuse(const QString& why) {
    throw ManifestError(why.toStdString());
}

// Scheme, host, port (the scheme's default left out), path, query and fragment, as QUrl writes
// them: two texts of the same address compare equal.
QString comparable(QUrl url) {
    const int defaultPort = url.scheme() == QLatin1String("https")  ? 443
                            : url.scheme() == QLatin1String("http") ? 80
                                                                    : -1;
    if (url.port() == defaultPort) url.setPort(-1);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QByteArray updateStatement(const FusiondeskManifest& manifest) {
    return (QStringLiteral("%1 update\nversion=%2\narchive=%3\nsize=%4\nsha256=%5\n")
                .arg(QLatin1String(kProgramExecutable), manifest.currentVersion, manifest.application,
                     manifest.applicationSize.trimmed(), lowerCaseDigest(manifest)))
        .toUtf8();
}

QString signUpdateStatement(const FusiondeskManifest& manifest, const QByteArray& privateKeyPem) {
    return QString::fromLatin1(ed25519Sign(privateKeyPem, updateStatement(manifest)).toBase64());
}

void verifyUpdateManifest(const FusiondeskManifest& manifest, const QByteArray& publicKey) {
    checkedArchiveName(manifest);
    QStringList missing;
    if (manifest.sha256.trimmed().isEmpty()) missing << QStringLiteral("no Sha256");
    if (manifest.signature.trimmed().isEmpty()) missing << QStringLiteral("no Signature");
    if (!missing.isEmpty())
        refuse(QStringLiteral("the manifest carries %1: an update without them is never taken")
                   .arg(missing.join(QStringLiteral(" and "))));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    if (!decimal.match(manifest.applicationSize.trimmed()).hasMatch())
        refuse(QStringLiteral("the manifest's ApplicationSize '%1' is not a number of bytes")
                   .arg(manifest.applicationSize));
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    if (!digest.match(lowerCaseDigest(manifest)).hasMatch())
        refuse(QStringLiteral("the manifest's Sha256 '%1' is not a SHA-256 digest (64 hexadecimal digits)")
                   .arg(manifest.sha256));
    const auto signature = QByteArray::fromBase64Encoding(manifest.signature.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !ed25519Verify(publicKey, updateStatement(manifest), signature.decoded))
        refuse(QStringLiteral("the manifest's Signature does not sign its version, archive name, size and "
                              "digest under the UpdatePublicKey key"));
}

QUrl updateArchiveAddress(const FusiondeskManifest& manifest, const QString& serviceHost) {
    const QUrl address(serviceHost + QStringLiteral("/ftp/") + checkedArchiveName(manifest));
    if (comparable(QUrl(manifest.applicationUrl, QUrl::StrictMode)) != comparable(address))
        refuse(
            QStringLiteral("the manifest's archive address '%1' is not '%2': an update is fetched only from "
                           "the WeldnetHost setting's /ftp/ folder")
                .arg(manifest.applicationUrl, address.toString()));
    return address;
}

ArchiveCheck checkUpdateArchive(const FusiondeskManifest& manifest, const QString& archivePath,
                                const QByteArray& publicKey) {
    const auto refused = [](const QString& why) { return ArchiveCheck{false, why}; };
    try {
        verifyUpdateManifest(manifest, publicKey);
    } catch (const ManifestError& e) {
        return refused(QString::fromStdString(e.what()));
    }
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("cannot read %1: %2").arg(archivePath, file.errorString()));
    const QString size = QString::number(file.size());
    if (size != manifest.applicationSize.trimmed())
        return refused(QStringLiteral("the archive has %1 bytes, the manifest says %2")
                           .arg(size, manifest.applicationSize.trimmed()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || QString::number(file.pos()) != size)
        return refused(QStringLiteral("cannot read %1 whole").arg(archivePath));
    if (QString::fromLatin1(hash.result().toHex()) != lowerCaseDigest(manifest))
        return refused(QStringLiteral("the archive's SHA-256 digest is not the signed one of the manifest"));
    return {true, QString()};
}

QString checkedArchiveName(const FusiondeskManifest& manifest) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    const QString& name = manifest.application;
    if (!plainName.match(name).hasMatch() || name == QLatin1String(kProgramExecutable) ||
        name == QLatin1String(kProgramFallback))
        throw ManifestError("the manifest's archive name '" + manifest.application.toStdString() +
                            "' is not a plain file name");
    return manifest.application;
}

} // namespace fdx
