#pragma once
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updatetexts.h"

#include <QByteArray>
#include <QString>

namespace fdx {

class UpdateInstaller;

// What an update check does once the manifest is read.
enum class UpdateStep {
    Stop,             // no published version, or a number that cannot be read: nothing is shown
    UpToDate,         // the program is the newest
    OfferDownload,    // a newer version can be downloaded
    ArchiveDamaged,   // the downloaded archive was refused and deleted
    ConfirmInstalled, // the downloaded archive's version is running: say so, then delete the archive
    AskToInstall,     // a checked archive waits to be installed
};

// Decides the check's next step. ManifestError ("Update refused: " and why) when the manifest does
// not verify under publicKey or its archive address is not the service host's "/ftp/" folder:
// nothing it names is then offered, fetched or touched. A downloaded archive in the program folder
// is checked (size, digest) before anything else is offered; a bad one is deleted.
UpdateStep nextUpdateStep(const FusiondeskManifest& manifest, const UpdateInstaller& installer,
                          const QByteArray& publicKey, const QString& serviceHost,
                          const QString& programVersion = QLatin1String(kProgramVersion));

} // namespace fdx
