/*
 * Decides what an update check does once the manifest is read: verification first, then any
 * downloaded archive, then the version comparison.
 */
#include "core/update/updatecheck.h"

#include "core/update/archivecheck.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatetexts.h"
#include "core/update/updateversion.h"

namespace fdx {

UpdateStep nextUpdateStep(const FusiondeskManifest& manifest, const UpdateInstaller& installer,
                          const QByteArray& publicKey, const QString& serviceHost,
                          const QString& programVersion) {
    try {
        verifyUpdateManifest(manifest, publicKey);
        // Called only for its check; the address it builds is not needed here.
        updateArchiveAddress(manifest, serviceHost);
    } catch (const ManifestError& e) {
        // Wraps both language texts in the "Update refused" sentence, keeping Polish and English
        // in their own places.
        throw ManifestError(filled(kTextUpdateRefused, LocalText{e.text(kPolish), e.text(kEnglish)}));
    }
    if (manifest.currentVersion.isEmpty()) return UpdateStep::Stop;
    const VersionVerdict verdict = compareVersions(manifest.currentVersion, programVersion);
    if (verdict == VersionVerdict::Unreadable) return UpdateStep::Stop;
    // A present archive is handled before the comparison: it is checked, and a bad one deleted,
    // even when the published version is not newer.
    if (installer.hasArchive(manifest)) {
        if (!installer.verifyArchive(manifest, publicKey).good) return UpdateStep::ArchiveDamaged;
        return manifest.currentVersion == programVersion ? UpdateStep::ConfirmInstalled
                                                         : UpdateStep::AskToInstall;
    }
    return verdict == VersionVerdict::Newer ? UpdateStep::OfferDownload : UpdateStep::UpToDate;
}

} // namespace fdx
