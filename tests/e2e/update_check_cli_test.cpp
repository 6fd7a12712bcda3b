// fusiondesk-cli update-check against weldnet-stub serving a manifest, and against a closed port.
#include "clirun.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update_testrelease.h"
#include "weldnet_stub_harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;
using test::signedWithTestKey;
using test::writeFile;

namespace {

// Each test gets its own home folder for the command-line program and its own served folder for
// weldnet-stub; each test body starts the stub itself, so it decides how long the port stays open.
class UpdateCheckCliTest : public ::testing::Test {
  protected:
    // Every later path is built from these folders, so the test stops when either could not be
    // made.
    void SetUp() override { ASSERT_TRUE(home.isValid() && served.isValid()); }
    std::string settingsFor(int port) {
        const QString path = home.filePath(QStringLiteral("settings.ini"));
        EXPECT_TRUE(writeFile(
            path, QStringLiteral("[Settings]\nWeldnetHost=http://127.0.0.1:%1\n").arg(port).toUtf8()));
        return path.toStdString();
    }
    // A manifest of the version given, signed with the tests' key (the default UpdatePublicKey).
    static FusiondeskManifest published(const char* version, int port) {
        FusiondeskManifest manifest;
        manifest.currentVersion = QString::fromLatin1(version);
        manifest.application = QStringLiteral("FusiondeskX_2_10.zip");
        // The archive URL lies under the same host's /ftp/ folder, so the unchanged manifest
        // passes the host rule, and only the archive elsewhere case moves it away.
        manifest.applicationUrl = QStringLiteral("http://127.0.0.1:%1/ftp/FusiondeskX_2_10.zip").arg(port);
        manifest.applicationSize = QStringLiteral("1234");
        manifest.sha256 = QString(64, u'a');
        return signedWithTestKey(manifest);
    }
    e2e::CliRun check(const FusiondeskManifest& manifest, int port) {
        // The manifest is written as Fusiondesk.xml into the served folder, which the refusal
        // message below names as /ftp/Fusiondesk.xml, and update-check then runs once against it.
        EXPECT_TRUE(
            writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")), writeFusiondeskManifest(manifest)));
        return e2e::runCli({"update-check", "--settings", settingsFor(port)}, home);
    }

    QTemporaryDir home;
    QTemporaryDir served;
};

// The cases expect a numeric comparison rather than a textual one: 2.10 is reported as newer while
// 2.4 and 2.3 are not, and 2.x, which cannot be compared, is reported as unknown.
TEST_F(UpdateCheckCliTest, PrintsThePublishedVersionWhetherItIsNewerAndTheArchive) {
    e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
    const struct {
        const char* published;
        const char* newer;
    } cases[] = {{"2.10", "yes"}, {"2.4", "no"}, {"2.3", "no"}, {"2.x", "unknown"}};
    for (const auto& c : cases) {
        // Puts the published version into every failure message from this iteration.
        SCOPED_TRACE(c.published);
        const FusiondeskManifest manifest = published(c.published, stub.port());
        const e2e::CliRun run = check(manifest, stub.port());
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The trailing line feed makes this match the whole value, so a printed 2.100 would not
        // pass for 2.10.
        EXPECT_NE(run.out.find("published version: " + std::string(c.published) + "\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("newer: " + std::string(c.newer)), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("archive: " + manifest.applicationUrl.toStdString() + "\n"), std::string::npos)
            << run.out;
    }
}

TEST_F(UpdateCheckCliTest, AManifestTheProgramWouldRefuseIsRefusedWithItsReason) {
    e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
    // named builds a change that renames the archive in both the application field and the URL and
    // then signs again. The signature therefore still holds, and only the file-name rule can
    // refuse the manifest.
    const auto named = [](const char* name) {
        return [name](FusiondeskManifest& m) {
            m.application = QString::fromLatin1(name);
            m.applicationUrl.replace(QStringLiteral("FusiondeskX_2_10.zip"), m.application);
            m = signedWithTestKey(m);
        };
    };
    // The cases that sign again (the named ones and archive elsewhere) must be refused by the name
    // or host check; the others break the signature or drop a required field.
    const test::ManifestChange cases[] = {
        {"version raised after signing",
         [](FusiondeskManifest& m) { m.currentVersion = QStringLiteral("9.9"); },
         "Signature does not sign its version, archive name, size and digest"},
        {"no Signature", [](FusiondeskManifest& m) { m.signature.clear(); }, "carries no Signature"},
        {"no Sha256", [](FusiondeskManifest& m) { m.sha256.clear(); }, "carries no Sha256"},
        {"name out of the folder", named("../x.zip"), "'../x.zip' is not a plain file name"},
        {"name an option", named("-rf.zip"), "'-rf.zip' is not a plain file name"},
        {"absolute name", named("/tmp/x.zip"), "'/tmp/x.zip' is not a plain file name"},
        {"backslash", named("a\\b.zip"), "'a\\b.zip' is not a plain file name"},
        {"archive elsewhere",
         [](FusiondeskManifest& m) {
             m.applicationUrl = QStringLiteral("http://evil.example/ftp/FusiondeskX_2_10.zip");
             m = signedWithTestKey(m);
         },
         "is fetched only from the WeldnetHost setting's /ftp/ folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly signed 2.10 manifest, so changes never pile up across
        // iterations.
        FusiondeskManifest manifest = published("2.10", stub.port());
        c.change(manifest);
        const e2e::CliRun run = check(manifest, stub.port());
        EXPECT_EQ(run.exitCode, 4) << run.out;
        // A refused manifest must print nothing on standard output, so no version line comes from
        // a manifest that failed its checks.
        EXPECT_TRUE(run.out.empty()) << run.out;
        // The message names the manifest's path first and the reason after it; the next line
        // checks the reason.
        EXPECT_NE(run.err.find("/ftp/Fusiondesk.xml is refused: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

TEST_F(UpdateCheckCliTest, AnUnreachableHostIsNamedWithANonZeroExit) {
    int closedPort = 0;
    {
        e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
        closedPort = stub.port();
    }
    const e2e::CliRun run = e2e::runCli({"update-check", "--settings", settingsFor(closedPort)}, home);
    // Exit code 3 marks a manifest that could not be read, while the refusal test expects 4 for
    // one that was read and then refused.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("cannot read the update manifest http://127.0.0.1:" + std::to_string(closedPort) +
                           "/ftp/Fusiondesk.xml: "),
              std::string::npos)
        << run.err;
}

// The stub runs, but the served folder holds no Fusiondesk.xml, so the request fails and gets the
// same exit code 3 as an unreachable host.
TEST_F(UpdateCheckCliTest, AMissingManifestIsAnError) {
    e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
    const e2e::CliRun run = e2e::runCli({"update-check", "--settings", settingsFor(stub.port())}, home);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("cannot read the update manifest"), std::string::npos) << run.err;
}

} // namespace
