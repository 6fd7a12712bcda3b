#pragma once
#include "core/update/fusiondeskmanifest.h"

#include <QByteArray>
#include <QString>

namespace fdx {

// What the check of a downloaded archive found; problem says why a bad one is refused.
struct ArchiveCheck {
    bool good = false;
    QString problem;
};

// The archive is installed only when its size is the manifest's ApplicationSize (blanks around
// it removed), its SHA-256 digest is the manifest's Sha256 and the manifest's Signature is the
// Ed25519 signature of its bytes under publicKey. The file is only read.
ArchiveCheck checkUpdateArchive(const FusiondeskManifest& manifest, const QString& archivePath,
                                const QByteArray& publicKey);

// The archive's file name from the manifest when it names a plain file of the program folder:
// letters, digits, ".", "_" and "-", not starting with "." or "-", not the executable's or its
// fallback's name. Any other name could lead out of
// the folder or be taken by the unpacker as an option; ManifestError then.
QString checkedArchiveName(const FusiondeskManifest& manifest);

} // namespace fdx
