/*
 * Tests UpdateInstaller on a temporary program folder whose running program is a small shell
 * script. download builds a signed release from the given files and copies its archive into the
 * folder, as if it had just been downloaded. install runs the installer with kEnglish texts and
 * the default public key. log reads the event log back without time stamps, so messages can be
 * compared exactly. Each test checks both the outcome and what was left in the folder: the
 * program, its FusiondeskX.old fallback and the archive.
 */
#include "core/app/eventlog.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"
#include "update_testrelease.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fdx;
using namespace fdx::test;

namespace {

// Old and new program differ only in their bytes, so a file read shows which version is in place.
const QByteArray kOldProgram = "#!/bin/sh\necho old 2.4\n";
const QByteArray kNewProgram = "#!/bin/sh\necho new 2.5\n";

// A program folder holding the running version and a downloaded, signed release beside it.
class UpdateInstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
        folder = dir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(writeFile(inFolder("FusiondeskX"), kOldProgram));
        // Gives the old program the owner's execute bit, as an installed program has.
        QFile::setPermissions(inFolder("FusiondeskX"),
                              QFile::permissions(inFolder("FusiondeskX")) | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // Write permission comes back first because one test makes the folder read-only, and the
        // temporary folder could not be removed without it.
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EventLog::setFolder({});
    }

    QString inFolder(const char* name) const { return folder + u'/' + QLatin1String(name); }

    // Makes the release and puts its archive into the program folder as a finished download.
    void download(const ReleaseFiles& files) {
        const ReleaseBundle bundle = makeTestRelease(dir, files);
        manifest = bundle.manifest;
        ASSERT_TRUE(QFile::copy(bundle.archivePath, folder + u'/' + manifest.application));
    }
    QString archive() const { return folder + u'/' + manifest.application; }

    InstallOutcome install() const {
        return UpdateInstaller(folder, kEnglish)
            .install(manifest, QByteArray::fromBase64(kDefaultUpdatePublicKey));
    }

    // The event log's text without its time stamps.
    QString log() const {
        QString text;
        for (const QString& line :
             QString::fromUtf8(readFile(EventLog::path())).split(u'\n', Qt::SkipEmptyParts))
            text += line.mid(22) + u'\n';
        return text;
    }

    // The old program untouched, no fallback made, the download still there (or deleted).
    void expectNothingMoved(bool archiveKept) const {
        EXPECT_EQ(readFile(inFolder("FusiondeskX")), kOldProgram);
        EXPECT_FALSE(QFile::exists(inFolder("FusiondeskX.old")));
        EXPECT_EQ(QFile::exists(archive()), archiveKept);
    }

    QTemporaryDir dir;
    QString folder;
    FusiondeskManifest manifest;
};

TEST_F(UpdateInstallTest, UnpacksTheReleaseOverTheProgramAndKeepsTheOldOne) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}, {QStringLiteral("fusiondesk-cli"), "cli 2.5"}});
    // A stale fallback from an earlier update, which a successful install must replace with the
    // program it displaces.
    ASSERT_TRUE(writeFile(inFolder("FusiondeskX.old"), "a fallback from an earlier update"));
    const InstallOutcome outcome = install();
    EXPECT_EQ(outcome.result, kInstalled) << outcome.message.toStdString();
    EXPECT_EQ(readFile(inFolder("FusiondeskX")), kNewProgram);
    // The unpacked program must keep its execute bit.
    EXPECT_TRUE(QFileInfo(inFolder("FusiondeskX")).isExecutable());
    EXPECT_EQ(readFile(inFolder("FusiondeskX.old")), kOldProgram);
    EXPECT_EQ(readFile(inFolder("fusiondesk-cli")), "cli 2.5");
    // No folder of the packing machine comes along.
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // The archive stays for the confirmation on the next check.
    EXPECT_TRUE(QFile::exists(archive()));
}

TEST_F(UpdateInstallTest, WithoutTheUnpackerNothingIsMoved) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    const QByteArray path = qgetenv("PATH");
    // PATH names a folder that does not exist, so 7za cannot be found; the old PATH is restored
    // before any expectation runs.
    qputenv("PATH", dir.filePath(QStringLiteral("no-programs-here")).toLocal8Bit());
    const InstallOutcome outcome = install();
    qputenv("PATH", path);
    EXPECT_EQ(outcome.result, kNoUnzipper);
    // The missing unpacker is the only line logged, so it is found before any file is moved.
    EXPECT_EQ(log(), QStringLiteral("Unzipper 7za does not exist!\n"));
    expectNothingMoved(true);
}

TEST_F(UpdateInstallTest, ADamagedArchiveIsDeletedAndNothingMoved) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    QByteArray bytes = readFile(archive());
    // Flips bit 0x20 of the byte at one third of the file, keeping its size, so only the SHA-256
    // check can catch the damage, as the log check confirms.
    bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x20);
    ASSERT_TRUE(writeFile(archive(), bytes));
    const InstallOutcome outcome = install();
    EXPECT_EQ(outcome.result, kArchiveDamaged);
    EXPECT_EQ(outcome.message, QStringLiteral("The update file is damaged!"));
    EXPECT_TRUE(log().contains(QStringLiteral("SHA-256"))) << log().toStdString();
    expectNothingMoved(false);
}

TEST_F(UpdateInstallTest, AnUnsignedArchiveIsDeletedAndNothingMoved) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    // The signature is cleared after the archive is in place, so it is verification alone that
    // rejects it.
    manifest.signature.clear();
    const UpdateInstaller installer(folder, kPolish);
    EXPECT_FALSE(installer.verifyArchive(manifest, QByteArray::fromBase64(kDefaultUpdatePublicKey)).good);
    // A failed verification deletes the archive even though install was never called.
    expectNothingMoved(false);
}

TEST_F(UpdateInstallTest, AReleaseWithoutTheProgramBringsTheOldOneBack) {
    // The release unpacks but holds no FusiondeskX, so the installer puts the old program back
    // from its fallback.
    download({{QStringLiteral("readme.txt"), "no program in here"}});
    const InstallOutcome outcome = install();
    EXPECT_EQ(outcome.result, kUnpackFailed);
    // The archive name and version in the message come from the manifest.
    const QString line =
        QStringLiteral("Unzipping FusiondeskX_2_4.zip fails! Restoring previous version: Version: 2.4 "
                       "of the application!");
    EXPECT_EQ(outcome.message, line);
    EXPECT_EQ(log(), line + u'\n');
    EXPECT_EQ(readFile(inFolder("FusiondeskX")), kOldProgram);
    // After the restore no FusiondeskX.old is left behind.
    EXPECT_FALSE(QFile::exists(inFolder("FusiondeskX.old")));
}

TEST_F(UpdateInstallTest, AMissingProgramCannotBeKeptAsTheFallback) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    // With no program to rename, no fallback can be made, and the install stops with the system's
    // error text in the log.
    ASSERT_TRUE(QFile::remove(inFolder("FusiondeskX")));
    const InstallOutcome outcome = install();
    EXPECT_EQ(outcome.result, kRenameFailed);
    EXPECT_EQ(log(),
              QStringLiteral("Cannot rename FusiondeskX to FusiondeskX.old: No such file or directory\n"));
    EXPECT_FALSE(QFile::exists(inFolder("FusiondeskX")));
}

TEST_F(UpdateInstallTest, AFolderTheUserCannotWriteIsNamedAndNothingMoved) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    // Mode 0555 makes the program folder read-only.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // Mode 0755 lets an unprivileged user pass through the temporary folder to reach the program
    // folder.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // Root writes anywhere: the installation then runs as an ordinary user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Drops to group and user 65534 when running as root, and exits 100 if that fails.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        const InstallOutcome outcome = install();
        const bool named = outcome.message.contains(folder);
        ::_exit(outcome.result == kFolderNotWritable && named ? 0 : 10 + outcome.result);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The parent checks that the child ended normally and that its code was 0.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectNothingMoved(true);
}

TEST(UpdateInstallFolder, SystemFoldersUnderUsrAreThePackageManagers) {
    // /usr and everything below it counts as the package manager's except /usr/local; /usrdata
    // shows the match is by whole path component, not by text prefix.
    const std::pair<const char*, bool> cases[] = {
        {"/usr/bin", true},
        {"/usr", true},
        {"/usr/lib/fusiondeskx", true},
        {"/usr/local/bin", false},
        {"/usr/local", false},
        {"/usrdata/bin", false},
        {"/opt/FusiondeskX/bin", false},
        {"/root/.local/opt/FusiondeskX/bin", false},
    };
    for (const auto& [folder, managed] : cases)
        EXPECT_EQ(packageManagedFolder(QString::fromLatin1(folder)), managed) << folder;
    // Even root, who can write there, moves nothing in a packaged program's folder.
    const QString problem = UpdateInstaller(QStringLiteral("/usr/bin"), 0).folderWriteProblem();
    EXPECT_TRUE(problem.contains(QStringLiteral("package manager"))) << problem.toStdString();
}

TEST_F(UpdateInstallTest, TheArchiveIsFoundByTheManifestsNameInTheProgramFolder) {
    download({{QStringLiteral("FusiondeskX"), kNewProgram}});
    const UpdateInstaller installer(folder, kPolish);
    EXPECT_TRUE(installer.hasArchive(manifest));
    EXPECT_TRUE(installer.verifyArchive(manifest, QByteArray::fromBase64(kDefaultUpdatePublicKey)).good);
    EXPECT_TRUE(installer.removeArchive(manifest));
    EXPECT_FALSE(installer.hasArchive(manifest));
    // A name that leads out of the program folder is rejected with ManifestError instead of being
    // looked up.
    manifest.application = QStringLiteral("../FusiondeskX");
    EXPECT_THROW(installer.hasArchive(manifest), ManifestError);
}

} // namespace
