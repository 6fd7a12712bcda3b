/*
 * Builds a release: an archive of the program files, zipped by the external kUnzipper program, and
 * the signed manifest that describes it. MakeZipBundleAndManifest tests the key, clears the output
 * folder's old pair and zips through zipFiles. It then reads the archive back for its size and
 * SHA-256 digest, signs the statement and writes the manifest last. releaseProgramFiles supplies
 * the usual file list, and releaseArchiveName gives the name shared by the archive and the
 * manifest. Every failure leaves as ReleaseBundleError.
 */
#include "core/update/releasebundle.h"

#include "core/update/archivecheck.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace fdx {

namespace {

// The programs built beside the application that a release carries along when present.
// What an installation holds beside FusiondeskX; the simulator and the service stand-in are tools
// of the build, not of an installation, and would only clutter the program folder.
constexpr const char* kCompanionPrograms[] = {"fusiondesk-cli"};

// Zipping a release takes seconds; a hung zipper is stopped after this long.
constexpr int kZipLimitMs = 10 * 60 * 1000;

// A failed zipper may leave part of an archive: nothing of it stays.
[[noreturn]] void zipFailed(const QString& archive, const QString& detail) {
    QFile::remove(archive);
    throw ReleaseBundleError(
        QStringLiteral("%1%2 Error! %3")
            .arg(QString::fromUtf8(kTextBundleZipFailed), QLatin1String(kUnzipper), detail)
            .toStdString());
}

void zipFiles(const QString& archive, const QStringList& files) {
    // Looked up on PATH on each call. An empty result means none was found, and the error then
    // says so.
    const QString zipper = QStandardPaths::findExecutable(QLatin1String(kUnzipper));
    if (zipper.isEmpty()) zipFailed(archive, QStringLiteral("(not found on PATH)"));
    // "a" with "-tzip" asks for a zip-format archive at that path. Each file is passed by its
    // absolute path, so the request's relative paths need not match any working directory.
    QStringList arguments = {QStringLiteral("a"), QStringLiteral("-tzip"), archive};
    for (const QString& file : files)
        arguments << QFileInfo(file).absoluteFilePath();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Standard input is the null device, so a zipper that asks a question reads end of input
    // instead of hanging until the limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(zipper, arguments);
    if (!process.waitForStarted()) zipFailed(archive, process.errorString());
    // With kZipLimitMs at 600000 the message reads "(stopped after 600 s)". The process is killed
    // and reaped before the partial archive is removed.
    if (!process.waitForFinished(kZipLimitMs)) {
        process.kill();
        process.waitForFinished();
        zipFailed(archive, QStringLiteral("(stopped after %1 s)").arg(kZipLimitMs / 1000));
    }
    // A crash is told apart from a non-zero exit; only a normal exit with code 0 counts as
    // success.
    if (process.exitStatus() != QProcess::NormalExit) zipFailed(archive, QStringLiteral("(crashed)"));
    if (process.exitCode() != 0) zipFailed(archive, QString::number(process.exitCode()));
}

[[noreturn]] void writeFailed(const QString& detail) {
    throw ReleaseBundleError(
        QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kTextBundleFailed), detail).toStdString());
}

} // namespace

QString releaseArchiveName() {
    // The arguments fill %1, %2 and %3 in turn. For example, FusiondeskX, 2 and 4 give
    // "FusiondeskX_2_4.zip".
    return QStringLiteral("%1_%2_%3.zip")
        .arg(QLatin1String(kProgramExecutable))
        .arg(FDX_VERSION_MAJOR)
        .arg(FDX_VERSION_MINOR);
}

QStringList releaseProgramFiles(const QString& programFolder) {
    const QDir folder(programFolder);
    const QString executable = folder.absoluteFilePath(QLatin1String(kProgramExecutable));
    // The executable is required. The companions are added only when present, and always after it.
    if (!QFileInfo(executable).isFile())
        throw ReleaseBundleError(QStringLiteral("%1 (%2 is not in %3)")
                                     .arg(QString::fromUtf8(kTextBundleFailed),
                                          QLatin1String(kProgramExecutable), folder.absolutePath())
                                     .toStdString());
    QStringList files = {executable};
    for (const char* program : kCompanionPrograms)
        if (QFileInfo(folder.absoluteFilePath(QLatin1String(program))).isFile())
            files << folder.absoluteFilePath(QLatin1String(program));
    return files;
}

ReleaseBundle MakeZipBundleAndManifest(const ReleaseBundleRequest& request) {
    // A key that cannot sign stops the job before anything is replaced.
    ed25519Sign(request.privateKeyPem, QByteArray());
    const QDir out(request.outputFolder);
    // mkpath(".") creates the folder and any missing parents, and it also succeeds when the folder
    // already exists.
    if (!out.mkpath(QStringLiteral(".")))
        writeFailed(QStringLiteral("cannot make %1").arg(out.absolutePath()));
    ReleaseBundle bundle;
    bundle.archivePath = out.absoluteFilePath(releaseArchiveName());
    bundle.manifestPath = out.absoluteFilePath(QLatin1String(kManifestFileName));
    // Both files are removed before zipping, so a failure further on never leaves the previous
    // manifest beside a new archive.
    QFile::remove(bundle.archivePath);
    QFile::remove(bundle.manifestPath);

    zipFiles(bundle.archivePath, request.files);
    QFile archiveFile(bundle.archivePath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        writeFailed(QStringLiteral("cannot read %1: %2").arg(bundle.archivePath, archiveFile.errorString()));
    // Size and digest are taken from the bytes the zipper wrote, not from the input files, so they
    // describe the published archive exactly.
    const QByteArray archive = archiveFile.readAll();

    FusiondeskManifest& manifest = bundle.manifest;
    manifest.currentVersion = QLatin1String(kProgramVersion);
    manifest.application = releaseArchiveName();
    QString host = request.serviceHost;
    while (host.endsWith(u'/'))
        host.chop(1);
    manifest.applicationUrl = host + QStringLiteral("/ftp/") + manifest.application;
    manifest.applicationSize = QString::number(archive.size());
    manifest.sha256 =
        QString::fromLatin1(QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    // Signed last: the statement covers version, name, size and digest, so all four must already
    // be set.
    manifest.signature = signUpdateStatement(manifest, request.privateKeyPem);

    // QSaveFile writes to a temporary file and replaces the manifest only on commit, so a failed
    // write leaves no partial manifest.
    QSaveFile manifestFile(bundle.manifestPath);
    if (!manifestFile.open(QIODevice::WriteOnly) ||
        manifestFile.write(writeFusiondeskManifest(manifest)) < 0 || !manifestFile.commit())
        writeFailed(QStringLiteral("%1: %2").arg(bundle.manifestPath, manifestFile.errorString()));
    return bundle;
}

} // namespace fdx
