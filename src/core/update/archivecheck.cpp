#include "core/update/archivecheck.h"

#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

namespace fdx {

ArchiveCheck checkUpdateArchive(const FusiondeskManifest& manifest, const QString& archivePath,
                                const QByteArray& publicKey) {
    const auto refuse = [](const QString& why) { return ArchiveCheck{false, why}; };
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("cannot read %1: %2").arg(archivePath, file.errorString()));
    const QString size = QString::number(file.size());
    if (size != manifest.applicationSize.trimmed())
        return refuse(QStringLiteral("the archive has %1 bytes, the manifest says %2")
                          .arg(size, manifest.applicationSize.trimmed()));
    const QByteArray archive = file.readAll();
    if (QString::number(archive.size()) != size)
        return refuse(QStringLiteral("cannot read %1 whole").arg(archivePath));
    const QString digest = manifest.sha256.trimmed();
    if (digest.isEmpty()) return refuse(QStringLiteral("the manifest carries no Sha256 digest"));
    if (QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() != digest.toLower().toLatin1())
        return refuse(QStringLiteral("the archive's SHA-256 digest is not the manifest's"));
    const QString signatureText = manifest.signature.trimmed();
    if (signatureText.isEmpty()) return refuse(QStringLiteral("the manifest carries no Signature"));
    const auto signature =
        QByteArray::fromBase64Encoding(signatureText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !ed25519Verify(publicKey, archive, signature.decoded))
        return refuse(
            QStringLiteral("the manifest's Signature is not the archive's under the UpdatePublicKey key"));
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
