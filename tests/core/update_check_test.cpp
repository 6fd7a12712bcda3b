/*
 * Tests how nextUpdateStep picks the next step of an update check from a published manifest, the
 * program folder and whether a finished download already sits there. SetUp makes a signed test
 * release in a temporary folder and points the event log there. Each test then either re-signs
 * that manifest under a chosen version through step, or hands a changed manifest to stepOf.
 * download copies the release's archive into the program folder under the manifest's application
 * name, which is where the check looks for it.
 */
#include "core/app/eventlog.h"
#include "core/update/updatecheck.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"
#include "update_testrelease.h"

#include <functional>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::test;

namespace {

class UpdateCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sends the event log into the temporary folder, so nothing is written outside it;
        // TearDown resets it.
        EventLog::setFolder(dir.path());
        folder = dir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // The release holds one file, FusiondeskX, whose bytes are "program"; by the tests below
        // its manifest carries version 2.4.
        bundle = makeTestRelease(dir, {{QStringLiteral("FusiondeskX"), "program"}});
    }
    void TearDown() override { EventLog::setFolder({}); }

    // The archive is looked for under the manifest's application name directly inside the program
    // folder.
    QString archive() const { return folder + u'/' + bundle.manifest.application; }
    void download() const { ASSERT_TRUE(QFile::copy(bundle.archivePath, archive())); }

    // The check of the release published, signed, under the version given.
    UpdateStep step(const QString& published) const {
        // A copy, so bundle.manifest keeps its own version and signature for the other calls.
        FusiondeskManifest manifest = bundle.manifest;
        manifest.currentVersion = published;
        // The manifest is signed again because a changed version alone no longer verifies, as the
        // first case of the refusal test shows.
        return stepOf(signedWithTestKey(manifest));
    }
    UpdateStep stepOf(const FusiondeskManifest& manifest) const {
        // The public key is decoded from base64, and kHost is the only host an archive may be
        // fetched from; a signed URL on another port is refused below.
        return nextUpdateStep(manifest, UpdateInstaller(folder, kPolish),
                              QByteArray::fromBase64(kDefaultUpdatePublicKey), kHost);
    }

    const QString kHost = QStringLiteral("http://127.0.0.1:8095");

    QTemporaryDir dir;
    QString folder;
    ReleaseBundle bundle;
};

TEST_F(UpdateCheckTest, WithoutADownloadTheVersionsDecide) {
    EXPECT_EQ(step(QStringLiteral("2.4")), UpdateStep::UpToDate);
    EXPECT_EQ(step(QStringLiteral("2.3")), UpdateStep::UpToDate);
    EXPECT_EQ(step(QStringLiteral("2.5")), UpdateStep::OfferDownload);
    EXPECT_EQ(step(QStringLiteral("2.10")), UpdateStep::OfferDownload);
    EXPECT_EQ(step(QString()), UpdateStep::Stop);
    EXPECT_EQ(step(QStringLiteral("2.x")), UpdateStep::Stop);
}

TEST_F(UpdateCheckTest, ADownloadedArchiveIsCheckedBeforeItIsOffered) {
    download();
    // A newer version with its archive already downloaded and verified goes straight to
    // AskToInstall.
    EXPECT_EQ(step(QStringLiteral("2.5")), UpdateStep::AskToInstall);
    // After the restart into the new version the same archive is only confirmed.
    EXPECT_EQ(step(QStringLiteral("2.4")), UpdateStep::ConfirmInstalled);
    EXPECT_TRUE(QFile::exists(archive()));
    // An unreadable version ends the check before the archive is touched.
    EXPECT_EQ(step(QStringLiteral("x")), UpdateStep::Stop);
    EXPECT_TRUE(QFile::exists(archive()));
}

TEST_F(UpdateCheckTest, APartialDownloadIsFoundByItsSizeAndDeleted) {
    QByteArray partial = readFile(bundle.archivePath);
    // Dropping the last 100 bytes makes the file smaller than its manifest says.
    partial.chop(100);
    ASSERT_TRUE(writeFile(archive(), partial));
    // The size mismatch makes the step ArchiveDamaged and deletes the file, so the next check no
    // longer sees a download and offers it again.
    EXPECT_EQ(step(QStringLiteral("2.5")), UpdateStep::ArchiveDamaged);
    EXPECT_FALSE(QFile::exists(archive()));
    EXPECT_EQ(step(QStringLiteral("2.5")), UpdateStep::OfferDownload);
}

TEST_F(UpdateCheckTest, AManifestThatDoesNotVerifyIsRefusedAndTouchesNothing) {
    download();
    const QByteArray archiveBytes = readFile(archive());
    // Each case has a name, a change applied to a copy of the signed manifest, and a fragment the
    // refusal text must contain.
    const ManifestChange cases[] = {
        // The 2.4 release's signature under a raised version: offered as newer before.
        {"version raised", [](FusiondeskManifest& m) { m.currentVersion = QStringLiteral("9.9"); },
         "Signature"},
        {"unsigned", [](FusiondeskManifest& m) { m.signature.clear(); }, "no Signature"},
        {"archive elsewhere, signed",
         [](FusiondeskManifest& m) {
             // The URL points at another port, and the manifest is then re-signed so that only the
             // host rule can refuse it.
             m.applicationUrl = QStringLiteral("http://127.0.0.1:9999/ftp/") + m.application;
             m = signedWithTestKey(m);
         },
         "fetched only from the WeldnetHost"},
    };
    for (const auto& c : cases) {
        FusiondeskManifest manifest = bundle.manifest;
        c.change(manifest);
        // manifestRefusal runs the check and returns the refusal text it collects.
        const QString refusal = manifestRefusal([&] { stepOf(manifest); });
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Update refused: ")))
            << c.name << ": " << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << c.name << ": " << refusal.toStdString();
        // The archive's bytes must match exactly, so a refused manifest neither rewrote nor
        // deleted the download.
        EXPECT_EQ(readFile(archive()), archiveBytes) << c.name;
    }
}

} // namespace
