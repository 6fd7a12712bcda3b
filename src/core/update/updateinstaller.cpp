/*
 * Installs a downloaded update into the program folder and answers questions about the archive
 * waiting there. install checks that the unzipper exists, that the folder may be written and that
 * the archive verifies. It then moves the running executable aside as the fallback, unpacks the
 * archive into the folder, and restores the fallback when no executable comes out. Archive paths
 * come from checkedArchiveName, so a refused name throws ManifestError. Failures are logged and
 * returned as an InstallOutcome with a result code.
 */
#include "core/update/updateinstaller.h"

#include "core/app/eventlog.h"
#include "core/update/updatetexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fdx {

namespace {

// Unpacking a release takes seconds; a hung unpacker is stopped after this long.
constexpr int kUnpackLimitMs = 10 * 60 * 1000;

// rename(2) with the system's error text on failure; empty when it worked.
QString renameFile(const QString& from, const QString& to) {
    // std::rename replaces an existing target and reports the cause of a failure through errno,
    // which is read straight after the call.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return {};
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

UpdateInstaller::UpdateInstaller(QString programFolder, int language)
    : folder_(QDir(programFolder).absolutePath()), language_(language) {}

QString UpdateInstaller::path(const char* name) const {
    return folder_ + u'/' + QLatin1String(name);
}

QString UpdateInstaller::archivePath(const FusiondeskManifest& manifest) const {
    // checkedArchiveName throws ManifestError for a refused name, so every caller of archivePath
    // can throw.
    return folder_ + u'/' + checkedArchiveName(manifest);
}

bool UpdateInstaller::hasArchive(const FusiondeskManifest& manifest) const {
    return QFileInfo(archivePath(manifest)).isFile();
}

ArchiveCheck UpdateInstaller::verifyArchive(const FusiondeskManifest& manifest,
                                            const QByteArray& publicKey) const {
    const QString archive = archivePath(manifest);
    ArchiveCheck check = checkUpdateArchive(manifest, archive, publicKey);
    if (!check.good) {
        // Logged in the installer's language, then deleted, so the next check finds no archive and
        // can offer the download again.
        EventLog::line(QStringLiteral("Update file %1 refused: %2").arg(archive, check.problem[language_]));
        QFile::remove(archive);
    }
    return check;
}

bool UpdateInstaller::removeArchive(const FusiondeskManifest& manifest) const {
    return QFile::remove(archivePath(manifest));
}

InstallOutcome UpdateInstaller::failed(int result, const QString& logLine) const {
    EventLog::line(logLine);
    return {result, logLine};
}

bool packageManagedFolder(const QString& canonicalFolder) {
    // The added slash makes "/usr" itself match while "/usrlib" does not. "/usr/bin" counts as
    // managed and "/usr/local/bin" does not.
    const QString folder = canonicalFolder + u'/';
    return folder.startsWith(QStringLiteral("/usr/")) && !folder.startsWith(QStringLiteral("/usr/local/"));
}

QString UpdateInstaller::folderWriteProblem() const {
    // Root can write anywhere; a packaged program is still changed only by its package manager.
    if (packageManagedFolder(QFileInfo(folder_).canonicalFilePath()))
        return QStringLiteral("the folder belongs to the system's package manager");
    // Trying is the only sure test: permission bits say nothing about read-only mounts or root.
    QTemporaryFile probe(folder_ + QStringLiteral("/.update-probe-XXXXXX"));
    // QTemporaryFile deletes the probe when it goes out of scope, so a successful test leaves
    // nothing behind.
    if (probe.open()) return {};
    return probe.errorString();
}

bool UpdateInstaller::unpack(const QString& unzipper, const QString& archive) const {
    QProcess process;
    // The working directory is the program folder, so "e" writes the files there.
    process.setWorkingDirectory(folder_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // "e": every file into the folder itself, without the archive's folders; "-aoa": overwrite
    // without asking. The archive's absolute path never reads as an option.
    process.start(unzipper, {QStringLiteral("e"), QStringLiteral("-aoa"), archive});
    if (!process.waitForStarted()) return false;
    // The limit is 600000 ms, as for zipping. A hung unpacker is killed and reaped, and install
    // then restores the fallback.
    if (!process.waitForFinished(kUnpackLimitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

InstallOutcome UpdateInstaller::install(const FusiondeskManifest& manifest,
                                        const QByteArray& publicKey) const {
    const QString unzipper = QStandardPaths::findExecutable(QLatin1String(kUnzipper));
    if (unzipper.isEmpty())
        return failed(kNoUnzipper,
                      QStringLiteral("Unzipper %1 does not exist!").arg(QLatin1String(kUnzipper)));
    if (const QString problem = folderWriteProblem(); !problem.isEmpty())
        return failed(
            kFolderNotWritable,
            QStringLiteral("Cannot install the update: the program folder %1 cannot be written (%2). "
                           "An installation for all users is updated by its package manager.")
                .arg(folder_, problem));
    // Kept for the unpack call and the messages; a refused name throws ManifestError here.
    const QString archiveName = checkedArchiveName(manifest);
    if (const ArchiveCheck check = verifyArchive(manifest, publicKey); !check.good)
        return {kArchiveDamaged, kTextFileCorrupted[language_]};

    const QString executable = path(kProgramExecutable);
    const QString fallback = path(kProgramFallback);
    // A fallback left from an earlier install is dropped. The running executable is then moved
    // aside rather than overwritten, and if that rename fails nothing in the folder has changed
    // beyond that.
    QFile::remove(fallback);
    if (const QString error = renameFile(executable, fallback); !error.isEmpty())
        return failed(kRenameFailed,
                      QStringLiteral("Cannot rename %1 to %2: %3")
                          .arg(QLatin1String(kProgramExecutable), QLatin1String(kProgramFallback), error));

    // A failed unpacker may leave a half-written executable: that counts as none.
    if (unpack(unzipper, folder_ + u'/' + archiveName) && QFileInfo(executable).isFile()) {
        // Execute bits for owner, group and others are added to whatever permissions the unpacked
        // file got.
        QFile::setPermissions(executable, QFile::permissions(executable) | QFileDevice::ExeOwner |
                                              QFileDevice::ExeGroup | QFileDevice::ExeOther);
        return {kInstalled, QString()};
    }
    const QString unpackFailure =
        QStringLiteral("Unzipping %1 fails! Restoring previous version: %2%3 of the application!")
            .arg(archiveName, kTextVersionWord[language_], QLatin1String(kProgramVersion));
    EventLog::line(unpackFailure);
    // The possibly half-written new executable is removed first, so the fallback can take its name
    // back.
    QFile::remove(executable);
    if (const QString error = renameFile(fallback, executable); !error.isEmpty())
        return failed(kRestoreFailed,
                      QStringLiteral("Unzipping fails!Cannot restore %1 to %2: %3")
                          .arg(QLatin1String(kProgramFallback), QLatin1String(kProgramExecutable), error));
    // Once restored, the old version runs again, but the result code still reports that unpacking
    // failed.
    return {kUnpackFailed, unpackFailure};
}

} // namespace fdx
