#pragma once
#include "core/update/archivecheck.h"
#include "core/update/fusiondeskmanifest.h"

#include <QByteArray>
#include <QString>

namespace fdx {

// How an installation ended. The window shows the missing-unpacker page for kNoUnzipper, the
// damaged-file page for kArchiveDamaged, and "Error " + result + " - file access !" for the rest.
enum InstallResult : int {
    kInstalled = 0,
    kNoUnzipper = 1,
    kRenameFailed = 2,
    kUnpackFailed = 3, // the previous executable is back in place
    kRestoreFailed = 4,
    kFolderNotWritable = 5,
    kArchiveDamaged = 6,
};

struct InstallOutcome {
    int result = kInstalled;
    // For the user: what went wrong (the event log line, the folder that cannot be written, or the
    // damaged-file text); empty when installed.
    QString message;
};

// Whether a program folder belongs to the system's package manager: the system's own folders
// under /usr (not /usr/local, where an administrator installs by hand).
bool packageManagedFolder(const QString& canonicalFolder);

// Installs a downloaded update into the program's own folder: the archive lies there under the
// manifest's name, and "7za" (found on PATH) unpacks it over the executable "FusiondeskX", whose
// previous version is kept as "FusiondeskX.old" and restored when unpacking fails.
class UpdateInstaller {
  public:
    // language: the interface language of the event log's version word.
    UpdateInstaller(QString programFolder, int language);

    const QString& programFolder() const { return folder_; }
    // The downloaded archive's place; ManifestError when the manifest's name is not a plain file name.
    QString archivePath(const FusiondeskManifest& manifest) const;
    bool hasArchive(const FusiondeskManifest& manifest) const;
    // Checks the manifest's signature and the downloaded archive's size and digest; a bad archive
    // is deleted and its problem written to the event log.
    ArchiveCheck verifyArchive(const FusiondeskManifest& manifest, const QByteArray& publicKey) const;
    // Deletes the archive (after the update it carried is confirmed installed).
    bool removeArchive(const FusiondeskManifest& manifest) const;

    // Checks the unpacker, the folder's write access and the archive before anything is moved;
    // then keeps the executable as the fallback copy and unpacks the archive into the folder.
    // ManifestError when the manifest's archive name is not a plain file name.
    InstallOutcome install(const FusiondeskManifest& manifest, const QByteArray& publicKey) const;
    // Empty when the program may change the folder, else why not: a file cannot be made in it (an
    // installation for all users), or it is the package manager's even for root.
    QString folderWriteProblem() const;

  private:
    QString path(const char* name) const;
    InstallOutcome failed(int result, const QString& logLine) const;
    bool unpack(const QString& unzipper, const QString& archive) const;

    QString folder_;
    int language_;
};

} // namespace fdx
