#pragma once
#include "core/app/screentext.h"
#include "core/update/fusiondeskmanifest.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace fdx {

// What the check of a downloaded archive found; problem says why a bad one is refused.
struct ArchiveCheck {
    bool good = false;
    LocalText problem;
};

// The text a release's Signature signs, in UTF-8 with LF line ends:
// "FusiondeskX update\nversion=V\narchive=NAME\nsize=BYTES\nsha256=HEX\n" with the manifest's
// CurrentVersion and archive name as they stand, ApplicationSize without surrounding blanks and
// the digest in lower case. Signing the version and the name with the digest means a signed
// archive cannot be offered under another version or name.
QByteArray updateStatement(const FusiondeskManifest& manifest);

// The Base64 Ed25519 signature of the manifest's statement with the private key in PEM form.
QString signUpdateStatement(const FusiondeskManifest& manifest, const QByteArray& privateKeyPem);

// Checks a manifest before anything it names is fetched or installed: the archive name is a plain
// file name, ApplicationSize a number, Sha256 a SHA-256 digest in hex, and Signature the Ed25519
// signature of the statement under publicKey. ManifestError names what is wrong (every missing
// element at once).
void verifyUpdateManifest(const FusiondeskManifest& manifest, const QByteArray& publicKey);

// The only address the archive is fetched from: the service host, "/ftp/" and the archive's name.
// ManifestError when the manifest's url points anywhere else or the name is not a plain file name.
QUrl updateArchiveAddress(const FusiondeskManifest& manifest, const QString& serviceHost);

// The archive is installed only when its manifest verifies (above) and the archive's size is the
// manifest's ApplicationSize and its SHA-256 digest the manifest's Sha256. The file is only read.
ArchiveCheck checkUpdateArchive(const FusiondeskManifest& manifest, const QString& archivePath,
                                const QByteArray& publicKey);

// The archive's file name from the manifest when it names a plain file of the program folder:
// letters, digits, ".", "_" and "-", not starting with "." or "-", not the executable's or its
// fallback's name. Any other name could lead out of
// the folder or be taken by the unpacker as an option; ManifestError then.
QString checkedArchiveName(const FusiondeskManifest& manifest);

} // namespace fdx
