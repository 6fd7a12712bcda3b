/*
 * Builds a signed release from a private key file and the program folder. The key is read whole,
 * the folder's release files are gathered, and MakeZipBundleAndManifest writes the output into a
 * folder beside the key. Each failure is written to the event log and shown in an error box;
 * success is shown in an information box.
 */
#include "ui/update/releasebundlecommand.h"

#include "core/app/eventlog.h"
#include "core/online/weldnetaddress.h"
#include "core/update/releasebundle.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"
#include "ui/common/messageboxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fdx {

void MakeZipBundleAndManifestFromKey(const QString& keyFile, const QString& programFolder,
                                     const TSettings& settings, QWidget* parent) {
    const auto failed = [parent](const QString& detail) {
        EventLog::line(detail);
        msg::error(parent, detail);
    };
    QFile key(keyFile);
    if (!key.open(QIODevice::ReadOnly)) {
        failed(QStringLiteral("%1 (%2: %3)")
                   .arg(QString::fromUtf8(kTextBundleFailed), keyFile, key.errorString()));
        return;
    }
    ReleaseBundleRequest request;
    request.privateKeyPem = key.readAll();
    // For example, a key at /keys/release.pem gives the output folder /keys/UploadThisToServer.
    request.outputFolder = QFileInfo(keyFile).absoluteDir().filePath(QStringLiteral("UploadThisToServer"));
    request.serviceHost = weldnetHost(settings);
    // Only these two exception types are caught. The bundle error's text is shown alone, the key
    // error's after kTextBundleFailed.
    try {
        request.files = releaseProgramFiles(programFolder);
        MakeZipBundleAndManifest(request);
    } catch (const ReleaseBundleError& e) {
        failed(QString::fromUtf8(e.what()));
        return;
    } catch (const UpdateKeyError& e) {
        failed(
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(kTextBundleFailed), QString::fromUtf8(e.what())));
        return;
    }
    msg::information(parent, QString::fromUtf8(kTextBundleMade));
}

} // namespace fdx
