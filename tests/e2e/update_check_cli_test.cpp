// fusiondesk-cli update-check against weldnet-stub serving a manifest, and against a closed port.
#include "clirun.h"
#include "core/update/fusiondeskmanifest.h"
#include "weldnet_stub_harness.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class UpdateCheckCliTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(home.isValid() && served.isValid()); }
    std::string settingsFor(int port) {
        const QString path = home.filePath(QStringLiteral("settings.ini"));
        EXPECT_TRUE(writeFile(
            path, QStringLiteral("[Settings]\nWeldnetHost=http://127.0.0.1:%1\n").arg(port).toUtf8()));
        return path.toStdString();
    }

    QTemporaryDir home;
    QTemporaryDir served;
};

TEST_F(UpdateCheckCliTest, PrintsThePublishedVersionWhetherItIsNewerAndTheArchive) {
    e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
    const struct {
        const char* published;
        const char* newer;
    } cases[] = {{"2.10", "yes"}, {"2.4", "no"}, {"2.3", "no"}, {"2.x", "unknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.published);
        FusiondeskManifest manifest;
        manifest.currentVersion = QString::fromLatin1(c.published);
        manifest.application = QStringLiteral("FusiondeskX_2_10.zip");
        manifest.applicationUrl =
            QStringLiteral("http://127.0.0.1:%1/ftp/FusiondeskX_2_10.zip").arg(stub.port());
        manifest.applicationSize = QStringLiteral("1234");
        ASSERT_TRUE(
            writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")), writeFusiondeskManifest(manifest)));
        const e2e::CliRun run = e2e::runCli({"update-check", "--settings", settingsFor(stub.port())}, home);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("published version: " + std::string(c.published) + "\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("newer: " + std::string(c.newer)), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("archive: " + manifest.applicationUrl.toStdString() + "\n"), std::string::npos)
            << run.out;
    }
}

TEST_F(UpdateCheckCliTest, AnUnreachableHostIsNamedWithANonZeroExit) {
    int closedPort = 0;
    {
        e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
        closedPort = stub.port();
    }
    const e2e::CliRun run = e2e::runCli({"update-check", "--settings", settingsFor(closedPort)}, home);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_NE(run.err.find("cannot read the update manifest http://127.0.0.1:" + std::to_string(closedPort) +
                           "/ftp/Fusiondesk.xml: "),
              std::string::npos)
        << run.err;
}

TEST_F(UpdateCheckCliTest, AMissingManifestIsAnError) {
    e2e::WeldnetStubProcess stub({"--files", served.path().toStdString()});
    const e2e::CliRun run = e2e::runCli({"update-check", "--settings", settingsFor(stub.port())}, home);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("cannot read the update manifest"), std::string::npos) << run.err;
}

} // namespace
