// A release made by scripts/make-release with a fresh key: OpenSSL verifies it outside the
// program, fusiondesk-cli verify-update accepts it only whole and under its key, and the program
// installs it after fetching it from weldnet-stub.
#include "core/app/eventlog.h"
#include "core/app/screentext.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updateinstaller.h"
#include "core/update_testrelease.h"
#include "weldnet_stub_harness.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;
using test::readFile;
using test::writeFile;

namespace {

const QString kRepository = QStringLiteral(FDX_SOURCE_DIR);
// A shell script used as the application file; its exact bytes are compared later with what the
// installer put in place.
const QByteArray kProgram = "#!/bin/sh\necho FusiondeskX 2.4\n";

// exitCode stays -1 when the program did not finish within the limit or ended by a signal.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a program with a minimal environment: only PATH, HOME set to the test's home folder and,
// when given, FDX_BIN. Variables from the caller's own environment therefore cannot change how the
// program behaves.
ProgramRun run(const QString& program, const QStringList& arguments, const QTemporaryDir& home,
               const QByteArray& input = {}, const QString& bin = {}) {
    QProcess process;
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    environment.insert(QStringLiteral("HOME"), home.path());
    if (!bin.isEmpty()) environment.insert(QStringLiteral("FDX_BIN"), bin);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The input is written and the channel closed before waiting, so a program that reads standard
    // input sees end-of-file and does not block.
    process.write(input);
    process.closeWriteChannel();
    // A run still going after 60 seconds gives the default ProgramRun, with exit code -1 and empty
    // texts.
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Each test makes a fresh Ed25519 key pair with the openssl command, so the program knows the
// release key only when a settings file supplies it.
class UpdateReleaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid() && work.isValid());
        key = work.filePath(QStringLiteral("release-key.pem"));
        ASSERT_EQ(run(QStringLiteral("openssl"),
                      {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"),
                       QStringLiteral("-out"), key},
                      home)
                      .exitCode,
                  0);
        publicPem = work.filePath(QStringLiteral("release-key.pub.pem"));
        ASSERT_EQ(run(QStringLiteral("openssl"),
                      {QStringLiteral("pkey"), QStringLiteral("-in"), key, QStringLiteral("-pubout"),
                       QStringLiteral("-out"), publicPem},
                      home)
                      .exitCode,
                  0);
        // An Ed25519 public key in DER SubjectPublicKeyInfo form ends with the raw 32 key bytes,
        // so right(32) extracts them; this raw form goes into the UpdatePublicKey setting as
        // base64 and into the installer as it is.
        QProcess der;
        der.start(QStringLiteral("openssl"),
                  {QStringLiteral("pkey"), QStringLiteral("-pubin"), QStringLiteral("-in"), publicPem,
                   QStringLiteral("-outform"), QStringLiteral("DER")});
        ASSERT_TRUE(der.waitForFinished());
        publicKey = der.readAllStandardOutput().right(32);

        // The built programs as a release takes them: the real command-line program and the application.
        bin = work.filePath(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FDX_BIN_DIR "/fusiondesk-cli"),
                                bin + QStringLiteral("/fusiondesk-cli")));
        ASSERT_TRUE(writeFile(bin + QStringLiteral("/FusiondeskX"), kProgram));
        // setPermissions replaces every permission bit, leaving the script readable, writable and
        // executable by its owner only.
        QFile::setPermissions(bin + QStringLiteral("/FusiondeskX"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        out = work.filePath(QStringLiteral("out"));
    }

    // A settings file for the command-line program with the release key and the service host.
    QString settingsWith(const QString& lines) {
        // Each call writes a new numbered file, so earlier settings in the same test are never
        // overwritten. The counter is shared with statementFile; for example, settings-1.ini may
        // be followed by statement-2.txt.
        const QString path = work.filePath(QStringLiteral("settings-%1.ini").arg(++settingsCount));
        EXPECT_TRUE(writeFile(path, ("[Settings]\n" + lines).toUtf8()));
        return path;
    }

    ProgramRun makeRelease(const QString& settings) {
        // make-release gets the private key, the output folder and a settings file; FDX_BIN tells
        // it which bin folder holds the programs to pack.
        return run(kRepository + QStringLiteral("/scripts/make-release"),
                   {key, out, QStringLiteral("--settings"), settings}, home, {}, bin);
    }

    ProgramRun verifyUpdate(const QString& archive, const QString& settings,
                            const QString& manifest = QString()) {
        // When no manifest is given, the check uses the Fusiondesk.xml that make-release wrote
        // into out.
        return run(QStringLiteral(FDX_BIN_DIR "/fusiondesk-cli"),
                   {QStringLiteral("verify-update"),
                    manifest.isEmpty() ? out + QStringLiteral("/Fusiondesk.xml") : manifest, archive,
                    QStringLiteral("--settings"), settings},
                   home);
    }

    // The text the release key signs, written out here as a publisher's own tool would.
    QString statementFile(const FusiondeskManifest& manifest, const QByteArray& digest) {
        // Rebuilds the signed text from the manifest's fields and a hex digest, so OpenSSL can
        // check the signature without the program's code. The digest is passed separately so that
        // a statement for a tampered archive can be built too.
        const QString path = work.filePath(QStringLiteral("statement-%1.txt").arg(++settingsCount));
        EXPECT_TRUE(writeFile(path, "FusiondeskX update\nversion=" + manifest.currentVersion.toUtf8() +
                                        "\narchive=" + manifest.application.toUtf8() + "\nsize=" +
                                        manifest.applicationSize.toUtf8() + "\nsha256=" + digest + "\n"));
        return path;
    }

    // The archive make-release is expected to write for the 2.4 program.
    QString archive() const { return out + QStringLiteral("/FusiondeskX_2_4.zip"); }

    QTemporaryDir home;
    QTemporaryDir work;
    QString key;
    QString publicPem;
    QByteArray publicKey;
    QString bin;
    QString out;
    int settingsCount = 0;
};

TEST_F(UpdateReleaseTest, OpenSslVerifiesTheReleaseAndOneChangedByteIsRefused) {
    // The setting carries the raw 32-byte public key in base64.
    const QString keySetting =
        settingsWith("UpdatePublicKey=" + QString::fromLatin1(publicKey.toBase64()) + "\n");
    const ProgramRun made = makeRelease(keySetting);
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    const FusiondeskManifest manifest =
        ParseFusiondeskManifest(readFile(out + QStringLiteral("/Fusiondesk.xml")));
    const QByteArray bytes = readFile(archive());
    // The manifest's size and Sha256 must describe the archive exactly as it lies on disk.
    EXPECT_EQ(manifest.applicationSize, QString::number(bytes.size()));
    EXPECT_EQ(manifest.sha256.toLatin1(),
              QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());

    const QString signature = work.filePath(QStringLiteral("statement.sig"));
    // The manifest stores the signature in base64, while pkeyutl reads raw signature bytes from a
    // file.
    ASSERT_TRUE(writeFile(signature, QByteArray::fromBase64(manifest.signature.toLatin1())));
    const QString statement =
        statementFile(manifest, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // -rawin makes pkeyutl verify over the whole statement file, which Ed25519 needs because it
    // signs the message itself and not a prehashed digest.
    const QStringList opensslVerify = {QStringLiteral("pkeyutl"),
                                       QStringLiteral("-verify"),
                                       QStringLiteral("-pubin"),
                                       QStringLiteral("-inkey"),
                                       publicPem,
                                       QStringLiteral("-rawin"),
                                       QStringLiteral("-in"),
                                       statement,
                                       QStringLiteral("-sigfile"),
                                       signature};
    const ProgramRun verified = run(QStringLiteral("openssl"), opensslVerify, home);
    EXPECT_EQ(verified.exitCode, 0) << verified.out.toStdString() << verified.err.toStdString();
    EXPECT_TRUE(verified.out.contains(QStringLiteral("Signature Verified Successfully")));

    const ProgramRun good = verifyUpdate(archive(), keySetting);
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    // The tests' built-in key did not sign this release.
    const ProgramRun otherKey = verifyUpdate(archive(), settingsWith(QString()));
    // Exit code 4 marks an archive or manifest that was read and then refused.
    EXPECT_EQ(otherKey.exitCode, 4);
    EXPECT_TRUE(otherKey.err.contains(QStringLiteral("Signature"))) << otherKey.err.toStdString();

    QByteArray tampered = bytes;
    // Flipping the lowest bit of the middle byte keeps the size the same, so only the digest can
    // reveal the change, and the error must name SHA-256.
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
    const QString tamperedPath = work.filePath(QStringLiteral("tampered.zip"));
    ASSERT_TRUE(writeFile(tamperedPath, tampered));
    const ProgramRun refused = verifyUpdate(tamperedPath, keySetting);
    EXPECT_EQ(refused.exitCode, 4);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("SHA-256"))) << refused.err.toStdString();
    // A statement with the tampered archive's digest is text the key never signed, so OpenSSL must
    // refuse it as well.
    const QString tamperedStatement =
        statementFile(manifest, QCryptographicHash::hash(tampered, QCryptographicHash::Sha256).toHex());
    // replaceInStrings works on a copy and swaps only the statement path, so every other argument
    // matches the passing run.
    EXPECT_NE(run(QStringLiteral("openssl"),
                  QStringList(opensslVerify).replaceInStrings(statement, tamperedStatement), home)
                  .exitCode,
              0);

    // A missing archive gives exit code 3, and a key setting that is not a usable key gives 2;
    // both differ from the refusal code 4.
    EXPECT_EQ(verifyUpdate(work.filePath(QStringLiteral("missing.zip")), keySetting).exitCode, 3);
    EXPECT_EQ(verifyUpdate(archive(), settingsWith(QStringLiteral("UpdatePublicKey=AAAA\n"))).exitCode, 2);
}

TEST_F(UpdateReleaseTest, AManifestChangedAfterSigningIsRefusedWithItsReason) {
    const QString keySetting =
        settingsWith("UpdatePublicKey=" + QString::fromLatin1(publicKey.toBase64()) + "\n");
    ASSERT_EQ(makeRelease(keySetting).exitCode, 0);
    const FusiondeskManifest made =
        ParseFusiondeskManifest(readFile(out + QStringLiteral("/Fusiondesk.xml")));
    // The first four cases change a signed field without signing again, so the signature fails.
    // The name cases change a signed field too, yet each expects its name reason, which must
    // therefore be reported. The URL is not part of the signed text, so archive elsewhere keeps a
    // valid signature and only the host rule can refuse it.
    const test::ManifestChange cases[] = {
        {"version raised", [](FusiondeskManifest& m) { m.currentVersion = QStringLiteral("9.9"); },
         "Signature does not sign"},
        {"archive renamed",
         [](FusiondeskManifest& m) { m.application = QStringLiteral("FusiondeskX_9_9.zip"); },
         "Signature does not sign"},
        {"size changed", [](FusiondeskManifest& m) { m.applicationSize += u'0'; }, "Signature does not sign"},
        {"digest changed", [](FusiondeskManifest& m) { m.sha256 = QString(64, u'0'); },
         "Signature does not sign"},
        {"no Signature", [](FusiondeskManifest& m) { m.signature.clear(); }, "carries no Signature"},
        {"no Sha256 nor Signature",
         [](FusiondeskManifest& m) {
             m.sha256.clear();
             m.signature.clear();
         },
         "carries no Sha256 and no Signature"},
        {"name out of the folder", [](FusiondeskManifest& m) { m.application = QStringLiteral("../x.zip"); },
         "is not a plain file name"},
        {"name an option", [](FusiondeskManifest& m) { m.application = QStringLiteral("-rf.zip"); },
         "is not a plain file name"},
        {"absolute name", [&](FusiondeskManifest& m) { m.application = archive(); },
         "is not a plain file name"},
        {"backslash", [](FusiondeskManifest& m) { m.application = QStringLiteral("..\\x.zip"); },
         "is not a plain file name"},
        {"archive elsewhere",
         [](FusiondeskManifest& m) {
             m.applicationUrl = QStringLiteral("http://evil.example/") + m.application;
         },
         "fetched only from the WeldnetHost setting's /ftp/ folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy of the manifest make-release wrote, then overwrites the
        // same changed.xml.
        FusiondeskManifest manifest = made;
        c.change(manifest);
        const QString path = work.filePath(QStringLiteral("changed.xml"));
        ASSERT_TRUE(writeFile(path, writeFusiondeskManifest(manifest)));
        // The unchanged archive is checked, so only the manifest differs from the good release.
        const ProgramRun refused = verifyUpdate(archive(), keySetting, path);
        EXPECT_EQ(refused.exitCode, 4) << refused.out.toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String(c.reason))) << refused.err.toStdString();
        EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
    }
}

TEST_F(UpdateReleaseTest, AReleaseFetchedFromTheServiceInstallsOverTheProgram) {
    // out must exist before the stub starts serving it; make-release then writes the release into
    // the folder being served.
    ASSERT_TRUE(QDir().mkpath(out));
    e2e::WeldnetStubProcess stub({"--files", out.toStdString()});
    const QString host = QStringLiteral("http://127.0.0.1:%1").arg(stub.port());
    // With WeldnetHost pointing at the stub, the manifest's applicationUrl is expected under that
    // host, as the assertion below checks.
    const ProgramRun made = makeRelease(settingsWith(QStringLiteral("WeldnetHost=%1\n").arg(host)));
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();

    const e2e::HttpReply manifestReply = e2e::httpGet(stub.port(), "/ftp/Fusiondesk.xml");
    ASSERT_EQ(manifestReply.status, 200);
    const FusiondeskManifest manifest =
        ParseFusiondeskManifest(QByteArray::fromStdString(manifestReply.body));
    ASSERT_TRUE(manifest.applicationUrl.startsWith(host + QStringLiteral("/ftp/")));
    const e2e::HttpReply archiveReply =
        e2e::httpGet(stub.port(), manifest.applicationUrl.mid(host.size()).toStdString());
    ASSERT_EQ(archiveReply.status, 200);

    // The program folder starts with an older FusiondeskX and the fetched archive under the
    // manifest's file name.
    QTemporaryDir program;
    // The event log is pointed into the program folder only while install runs and reset right
    // after, before the temporary folder goes away.
    EventLog::setFolder(program.path());
    ASSERT_TRUE(writeFile(program.filePath(QStringLiteral("FusiondeskX")), "the running 2.3"));
    ASSERT_TRUE(
        writeFile(program.filePath(manifest.application), QByteArray::fromStdString(archiveReply.body)));
    // The installer is given this test's raw public key, the one that signed the release.
    const InstallOutcome outcome = UpdateInstaller(program.path(), kPolish).install(manifest, publicKey);
    EventLog::setFolder({});
    EXPECT_EQ(outcome.result, kInstalled) << outcome.message.toStdString();
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("FusiondeskX"))), kProgram);
    // The replaced program must be kept beside the new one as FusiondeskX.old.
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("FusiondeskX.old"))), "the running 2.3");
    // The archive also carried the command-line program and the repository's README.md, and each
    // must arrive byte for byte.
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("fusiondesk-cli"))),
              readFile(bin + QStringLiteral("/fusiondesk-cli")));
    EXPECT_EQ(readFile(program.filePath(QStringLiteral("README.md"))),
              readFile(kRepository + QStringLiteral("/README.md")));
    // Running the unpacked fusiondesk-cli shows it was installed whole and can still be executed.
    const ProgramRun installedCli =
        run(program.filePath(QStringLiteral("fusiondesk-cli")), {QStringLiteral("--help")}, home);
    EXPECT_EQ(installedCli.exitCode, 0) << "the unpacked program does not run";
}

} // namespace
