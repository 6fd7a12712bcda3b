// fusiondesk-cli download against welder-sim: the JSON it writes (valid, one record of 38 or 42
// fields per weld, fields as the welder stored them in UTF-8) and its answers to failures.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "download_testlink.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// Each run gets HOME in the test's scratch folder.
class DownloadCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    static std::string slurp(const QString& path) { return e2e::slurp(path.toStdString()); }

    QTemporaryDir home;
};

// The welder at 19200 baud is found in the search's first pass, which keeps these runs short.
std::vector<std::string> at19200(std::vector<std::string> options) {
    options.insert(options.end(), {"--baud", "19200"});
    return options;
}

QJsonObject parsed(const std::string& json) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << json;
    return document.object();
}
} // namespace

TEST_F(DownloadCli, WritesEveryWeldAsJsonInUtf8) {
    for (const bool samples : {false, true}) {
        const std::vector<std::string> welder = {"--welds", "6", "--seed", "4", "--type", "ZDX-400 GPS"};
        WelderSimProcess sim(at19200(welder));
        std::vector<std::string> args = {"download", "--port", sim.devicePath()};
        if (samples) args.insert(args.end(), {"--samples", "-o", home.filePath("welds.json").toStdString()});
        const CliRun result = run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.err.find("6 of 6 welds downloaded"), std::string::npos) << result.err;
        const std::string json = samples ? slurp(home.filePath("welds.json")) : result.out;
        const QJsonObject root = parsed(json);
        EXPECT_EQ(root.value("welder").toString(), "ZDX-400 GPS KX24-0417");
        EXPECT_EQ(root.value("layout").toString(), "DAT");
        const QJsonArray records = root.value("records").toArray();
        ASSERT_EQ(records.size(), 6);

        SimPort line(sim.devicePath(), 19200);
        bool polishLetters = false;
        for (int n = 1; n <= 6; ++n) {
            const QJsonArray fields = records.at(n - 1).toArray();
            ASSERT_EQ(fields.size(), samples ? 42 : 38);
            line.sendCommand(numberedBody("3", n));
            const std::string row = line.readLine().value_or("");
            std::string fromJson;
            for (int position = 1; position <= 37; ++position)
                if (position != 22) fromJson += fields.at(position).toString().toStdString();
            EXPECT_EQ(fromJson, cp1250ToUtf8(row.substr(0, 294))) << "weld " << n;
            polishLetters = polishLetters || QString::fromStdString(fromJson).contains(
                                                 QRegularExpression("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
            if (samples) {
                EXPECT_EQ(fields.at(41).toString().size(), 224);
            }
        }
        EXPECT_TRUE(polishLetters) << "the generated welds carry Polish names";
    }
}

TEST_F(DownloadCli, EmptyMemoryIsAnEmptyList) {
    WelderSimProcess sim(at19200({"--welds", "0"}));
    const CliRun result = run({"download", "--port", sim.devicePath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(parsed(result.out).value("records").toArray().isEmpty());
    EXPECT_NE(result.err.find("Welder memory is empty!"), std::string::npos);
}

TEST_F(DownloadCli, FailuresExitWithAClearMessageAndNoOutput) {
    struct Case {
        std::vector<std::string> simOptions;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {{"--welds", "5", "--silent-after", "2"}, 3, "no answer for weld 3 of 5 after 4 attempts"},
        {{"--count-reply", "4000"}, 3, "answered \"4000\" for the number of stored welds"},
        {{"--welds", "5", "--hangup-after", "1"}, 3, "the connection to the welder was lost"},
    };
    for (const Case& c : cases) {
        WelderSimProcess sim(at19200(c.simOptions));
        const std::string output = home.filePath("out.json").toStdString();
        const CliRun result = run({"download", "--port", sim.devicePath(), "-o", output});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(output)));
    }
    const CliRun noWelder = run({"download", "--port", home.filePath("ttyUSB9").toStdString()});
    EXPECT_EQ(noWelder.exitCode, 1);
    EXPECT_NE(noWelder.err.find("no welder answered"), std::string::npos) << noWelder.err;
    EXPECT_TRUE(noWelder.out.empty());
}

TEST_F(DownloadCli, CommandLineIsChecked) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"download", "--samples=yes"}, "option '--samples' takes no value"},
        {{"download", "-o"}, "option '--output' needs a value"},
        {{"download", "--bogus"}, "unknown option '--bogus'"},
        {{"identify", "--samples"}, "unknown option '--samples'"},
        {{"identify", "-o", "x"}, "unknown option '-o'"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    }
    const CliRun help = run({"--help"});
    EXPECT_NE(help.out.find("download [--port PATH] [--samples] [-o FILE] [--settings FILE]"),
              std::string::npos);
}
