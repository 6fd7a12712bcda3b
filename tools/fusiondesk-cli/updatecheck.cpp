/*
 * Fetches the update manifest from the WeldnetHost service and checks it. It verifies the
 * manifest's signature and archive address with the configured public key, then compares the
 * published version with the running one. The download is asynchronous, so a local QEventLoop runs
 * until the finished or failed signal quits it; only then is the body parsed. A failed download or
 * unparsable text throws ReadError. A manifest that fails verification gives kExitRefused.
 * Otherwise four lines are printed: the published version, the running version, whether the
 * published one is newer, and the archive address.
 */
#include "cli.h"

#include "core/online/weldnetaddress.h"
#include "core/update/archivecheck.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updatedownload.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"
#include "core/update/updateversion.h"

#include <QEventLoop>
#include <QUrl>
#include <cstdio>

namespace fdx::cli {

int runUpdateCheck(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--settings"});
    const TSettings settings = loadSettings(options);
    const QByteArray publicKey = updatePublicKey(settings);
    // The address is the host, then "/ftp/", then the manifest file name.
    const QString address =
        weldnetHost(settings) + QStringLiteral("/ftp/") + QLatin1String(kManifestFileName);

    // The download fails by itself on a host that stays silent.
    UpdateDownload download(
        QStringLiteral("%1 %2").arg(QLatin1String(kProgramExecutable), QLatin1String(kProgramVersion)));
    QEventLoop loop;
    QByteArray body;
    QString error;
    // Exactly one of the two handlers ends the loop. The finished handler fills body, and the
    // failed handler fills error with the English text.
    QObject::connect(&download, &UpdateDownload::finished, &loop, [&](const QByteArray& answer) {
        body = answer;
        loop.quit();
    });
    QObject::connect(&download, &UpdateDownload::failed, &loop, [&](const LocalText& why) {
        error = why.en;
        loop.quit();
    });
    download.getManifest(QUrl(address));
    // Blocks here until finished or failed has fired.
    loop.exec();
    if (!error.isEmpty())
        throw ReadError("cannot read the update manifest " + address.toStdString() + ": " +
                        error.toStdString() + " (is the WeldnetHost setting the service's address?)");

    FusiondeskManifest manifest;
    try {
        manifest = ParseFusiondeskManifest(body);
    } catch (const ManifestError& e) {
        throw ReadError(address.toStdString() + ": " + e.what());
    }
    QUrl archive;
    try {
        verifyUpdateManifest(manifest, publicKey);
        // The archive address is built from the manifest and the host. A ManifestError from either
        // step is reported as a refusal, not a read error.
        archive = updateArchiveAddress(manifest, weldnetHost(settings));
    } catch (const ManifestError& e) {
        std::fprintf(stderr, "fusiondesk-cli update-check: the manifest %s is refused: %s\n",
                     address.toStdString().c_str(), e.what());
        return kExitRefused;
    }
    const char* newer = "no";
    // UpToDate keeps "no". Unreadable means the published version could not be compared, so
    // newness is reported as unknown.
    switch (compareVersions(manifest.currentVersion, QLatin1String(kProgramVersion))) {
    case VersionVerdict::Newer:
        newer = "yes";
        break;
    case VersionVerdict::UpToDate:
        break;
    case VersionVerdict::Unreadable:
        newer = "unknown (the published version is no number)";
        break;
    }
    std::printf("published version: %s\nrunning version: %s\nnewer: %s\narchive: %s\n",
                manifest.currentVersion.toStdString().c_str(), kProgramVersion, newer,
                archive.toString().toStdString().c_str());
    return 0;
}

} // namespace fdx::cli
