/*
 * Guards the program's self-update. It builds the text that the manifest's signature covers and
 * checks a manifest's archive name, digest, size and Ed25519 signature. It also pins the archive
 * address to the service host's /ftp/ folder and checks a downloaded archive's size and SHA-256
 * against the manifest. Manifest failures throw ManifestError through refuse. checkUpdateArchive
 * turns those and its own file failures into an ArchiveCheck carrying a bilingual reason. Signing
 * and verification share updateStatement, so both cover the same bytes.
 */
#include "core/update/archivecheck.h"

#include "core/app/transfertexts.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace fdx {

namespace {

QString lowerCaseDigest(const FusiondeskManifest& manifest) {
    // Trimming and lower-casing let the manifest's digest match QCryptographicHash's lower-case
    // hex in any letter case.
    return manifest.sha256.trimmed().toLower();
}

[[noreturn]] void refuse(const LocalText& why) {
    throw ManifestError(why);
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
    // The signature covers these lines. Changing a field, its order or its format invalidates
    // every signature already made.
    return (QStringLiteral("%1 update\nversion=%2\narchive=%3\nsize=%4\nsha256=%5\n")
                .arg(QLatin1String(kProgramExecutable), manifest.currentVersion, manifest.application,
                     manifest.applicationSize.trimmed(), lowerCaseDigest(manifest)))
        .toUtf8();
}

QString signUpdateStatement(const FusiondeskManifest& manifest, const QByteArray& privateKeyPem) {
    return QString::fromLatin1(ed25519Sign(privateKeyPem, updateStatement(manifest)).toBase64());
}

void verifyUpdateManifest(const FusiondeskManifest& manifest, const QByteArray& publicKey) {
    // The archive name is checked first and throws for a name that is not plain.
    checkedArchiveName(manifest);
    std::vector<ScreenText> missing;
    if (manifest.sha256.trimmed().isEmpty()) missing.push_back(kTextNoSha256);
    if (manifest.signature.trimmed().isEmpty()) missing.push_back(kTextNoSignature);
    // A missing digest and a missing signature are reported together in one message, joined by
    // kTextAnd.
    if (!missing.empty()) {
        const auto listed = [&](int language) {
            QStringList names;
            for (const ScreenText& name : missing)
                names << name[language];
            return names.join(kTextAnd[language]);
        };
        refuse(filled(kTextManifestLacks, LocalText{listed(kPolish), listed(kEnglish)}));
    }
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    // The size must be decimal digits only after trimming; "12k" or "-5" are refused.
    if (!decimal.match(manifest.applicationSize.trimmed()).hasMatch())
        refuse(filled(kTextSizeNotNumber, manifest.applicationSize));
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$"));
    // A SHA-256 digest is 32 bytes, so it must be exactly 64 hex digits after lower-casing.
    if (!digest.match(lowerCaseDigest(manifest)).hasMatch()) refuse(filled(kTextNotDigest, manifest.sha256));
    // Invalid base64 aborts decoding and is refused in the same way as a wrong signature.
    const auto signature = QByteArray::fromBase64Encoding(manifest.signature.trimmed().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !ed25519Verify(publicKey, updateStatement(manifest), signature.decoded))
        refuse(filled(kTextNotSigned));
}

QUrl updateArchiveAddress(const FusiondeskManifest& manifest, const QString& serviceHost) {
    // The address is always built from serviceHost. The manifest's URL only has to name the same
    // address, otherwise both are shown and refused.
    const QUrl address(serviceHost + QStringLiteral("/ftp/") + checkedArchiveName(manifest));
    if (comparable(QUrl(manifest.applicationUrl, QUrl::StrictMode)) != comparable(address))
        refuse(filled(kTextForeignAddress, manifest.applicationUrl, address.toString()));
    return address;
}

ArchiveCheck checkUpdateArchive(const FusiondeskManifest& manifest, const QString& archivePath,
                                const QByteArray& publicKey) {
    const auto refused = [](const LocalText& why) { return ArchiveCheck{false, why}; };
    try {
        verifyUpdateManifest(manifest, publicKey);
    } catch (const ManifestError& e) {
        return refused({e.text(kPolish), e.text(kEnglish)});
    }
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return refused(filled(kTextCannotRead, archivePath, file.errorString()));
    const QString size = QString::number(file.size());
    // The sizes are compared as text, so a manifest size of "0123" fails against a file of 123
    // bytes even though it passed the digit check.
    if (size != manifest.applicationSize.trimmed())
        return refused(filled(kTextArchiveSize, size, manifest.applicationSize.trimmed()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads to the end, and a position short of the size means the archive was not read
    // whole.
    if (!hash.addData(&file) || QString::number(file.pos()) != size)
        return refused(filled(kTextArchiveNotWhole, archivePath));
    if (QString::fromLatin1(hash.result().toHex()) != lowerCaseDigest(manifest))
        return refused(filled(kTextArchiveDigest));
    return {true, {}};
}

QString checkedArchiveName(const FusiondeskManifest& manifest) {
    // A name must start with a letter, digit or underscore and contain only those, dots and
    // hyphens. So "../x", ".hidden" and anything with a slash are refused.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    const QString& name = manifest.application;
    // The archive also may not carry the program's own executable or fallback name.
    if (!plainName.match(name).hasMatch() || name == QLatin1String(kProgramExecutable) ||
        name == QLatin1String(kProgramFallback))
        refuse(filled(kTextNotPlainName, manifest.application));
    return manifest.application;
}

} // namespace fdx
