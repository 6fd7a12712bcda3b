#pragma once
#include "core/update/fusiondeskmanifest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace fdx {

// The release could not be made; the text is the one the developer's error box shows.
class ReleaseBundleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReleaseBundleRequest {
    QString outputFolder;
    // Stored in the archive by their names alone, as the installer unpacks them.
    QStringList files;
    // The Ed25519 private key in PEM form that signs the release's statement.
    QByteArray privateKeyPem;
    // The service host (scheme, host, port); the archive is published in its "/ftp/" folder.
    QString serviceHost;
};

struct ReleaseBundle {
    QString archivePath;
    QString manifestPath;
    FusiondeskManifest manifest;
};

// "FusiondeskX_2_4.zip": the program's name, major and minor version.
QString releaseArchiveName();

// The programs a release carries from a program folder: "FusiondeskX" first, then
// "fusiondesk-cli" when it is there. ReleaseBundleError when FusiondeskX is not there.
QStringList releaseProgramFiles(const QString& programFolder);

// Replaces the archive and "Fusiondesk.xml" in the output folder: zips the files with "7za" (found
// on PATH) and writes the manifest with the archive's size, SHA-256 digest and the signature of
// the release's statement (version, archive name, size and digest).
ReleaseBundle MakeZipBundleAndManifest(const ReleaseBundleRequest& request);

} // namespace fdx
