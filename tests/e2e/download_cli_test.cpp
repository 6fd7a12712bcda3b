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
    // Reads a file given as a QString, which the QString paths from home.filePath need.
    static std::string slurp(const QString& path) { return e2e::slurp(path.toStdString()); }

    QTemporaryDir home;
};

// The welder at 19200 baud is found in the search's first pass, which keeps these runs short.
std::vector<std::string> at19200(std::vector<std::string> options) {
    // 19200 comes first in the search, so the simulator answers on the first baud tried.
    options.insert(options.end(), {"--baud", "19200"});
    return options;
}

// The part of a TZ3 line that the record's fields hold, in UTF-8.
std::string storedPart(const std::string& row) {
    // The first 294 bytes of the row are converted from CP1250 to UTF-8. That is the text the
    // record's fields, joined again by rowOf, are compared against.
    return cp1250ToUtf8(row.substr(0, 294));
}
} // namespace

TEST_F(DownloadCli, WritesEveryWeldAsJsonInUtf8) {
    // The first pass writes to standard output with 38 fields per record. The second adds
    // --samples and -o, so the JSON goes to a file with 42 fields per record.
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
        // No serial is passed to the simulator, so "KX24-0417" is its own serial, joined to the
        // given type.
        EXPECT_EQ(root.value("welder").toString(), "ZDX-400 GPS KX24-0417");
        EXPECT_EQ(root.value("layout").toString(), "DAT");
        EXPECT_EQ(root.value("complete"), QJsonValue(true));
        EXPECT_FALSE(root.contains("reason"));
        const QJsonArray records = root.value("records").toArray();
        ASSERT_EQ(records.size(), 6);

        // After the CLI has exited, the test opens the same device itself at 19200. It asks for
        // each weld by number and compares the answer with the JSON record.
        SimPort line(sim.devicePath(), 19200);
        bool polishLetters = false;
        for (int n = 1; n <= 6; ++n) {
            const std::vector<std::string> fields = fieldsOf(records.at(n - 1));
            ASSERT_EQ(fields.size(), samples ? 42u : 38u);
            line.sendCommand(numberedBody("3", n));
            const std::string row = line.readLine().value_or("");
            const std::string fromJson = rowOf(fields);
            EXPECT_EQ(fromJson, storedPart(row)) << "weld " << n;
            // polishLetters only needs one weld with a Polish letter. That proves the CP1250 to
            // UTF-8 conversion was exercised, not just plain ASCII.
            polishLetters = polishLetters || QString::fromStdString(fromJson).contains(
                                                 QRegularExpression("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]"));
            if (samples) {
                // QString::size counts UTF-16 units, so the 42nd field must hold 224 of them.
                EXPECT_EQ(QString::fromStdString(fields.at(41)).size(), 224);
            }
        }
        EXPECT_TRUE(polishLetters) << "the generated welds carry Polish names";
    }
}

TEST_F(DownloadCli, EmptyMemoryIsAnEmptyList) {
    // With zero welds the download still succeeds: exit 0, complete true and an empty records
    // list. The empty-memory notice goes to standard error.
    WelderSimProcess sim(at19200({"--welds", "0"}));
    const CliRun result = run({"download", "--port", sim.devicePath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QJsonObject root = parsed(result.out);
    EXPECT_TRUE(root.value("records").toArray().isEmpty());
    EXPECT_EQ(root.value("complete"), QJsonValue(true));
    EXPECT_NE(result.err.find("Welder memory is empty!"), std::string::npos);
}

// The welder stops answering or hangs up part-way: what arrived is written, marked incomplete in
// JSON, each record the row of its own weld (weld 2 answers CRCERROR0 and has none), and standard
// error says how many of the welder's welds that is. A report file (.dat) gets them too.
TEST_F(DownloadCli, PartialDownloadWritesTheWeldsThatArrived) {
    enum class Output { Standard, Json, ReportFile };
    struct Case {
        std::vector<std::string> fault;
        Output output;
        std::vector<int> welds;
        const char* says;
    };
    // The simulator holds 7 welds, and weld 2 answers with a CRC error, so it is left out. Going
    // silent after 4 leaves welds 1, 3 and 4, three records. A hang-up after 5 leaves 1, 3, 4 and
    // 5, four records. Each fault is run to JSON output (standard output or file) and to a report
    // file.
    const Case cases[] = {
        {{"--silent-after", "4"}, Output::Standard, {1, 3, 4}, "no answer for weld 5 of 7 after 4 attempts"},
        {{"--hangup-after", "5"}, Output::Json, {1, 3, 4, 5}, "the connection to the welder was lost: "},
        {{"--hangup-after", "5"},
         Output::ReportFile,
         {1, 3, 4, 5},
         "the connection to the welder was lost: "},
        {{"--silent-after", "4"},
         Output::ReportFile,
         {1, 3, 4},
         "no answer for weld 5 of 7 after 4 attempts"},
    };
    const std::vector<std::string> welder = {"--welds", "7", "--seed", "11", "--crc-error-at", "2"};
    // WelderMemory is built from the same options and seed as the simulator, so it gives each
    // weld's expected row without asking the welder.
    WelderMemory memory(welder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault[0] + (c.output == Output::ReportFile ? " to a report file" : ""));
        std::vector<std::string> options = welder;
        options.insert(options.end(), c.fault.begin(), c.fault.end());
        WelderSimProcess sim(at19200(options));
        const QString output = home.filePath(c.output == Output::ReportFile ? "partial.dat" : "partial.json");
        // The previous case's file is removed so a stale file cannot pass this case.
        QFile::remove(output);
        std::vector<std::string> args = {"download", "--port", sim.devicePath()};
        if (c.output != Output::Standard) args.insert(args.end(), {"-o", output.toStdString()});
        const CliRun result = run(args);
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_NE(
            result.err.find(std::to_string(c.welds.size()) +
                            " welds of the 7 the welder holds were received before the failure and written"),
            std::string::npos)
            << result.err;
        QJsonObject root;
        if (c.output == Output::ReportFile) {
            // A report file has no complete or reason members to check. It is turned into JSON
            // with export, and only its records and welder are compared.
            const CliRun exported = run({"export", output.toStdString()});
            EXPECT_EQ(exported.exitCode, 0) << exported.err;
            root = parsed(exported.out);
        } else {
            root = parsed(c.output == Output::Json ? slurp(output) : result.out);
            EXPECT_EQ(root.value("complete"), QJsonValue(false));
            const std::string reason = root.value("reason").toString().toStdString();
            EXPECT_NE(reason.find(c.says), std::string::npos) << reason;
            // Standard error repeats the JSON reason word for word after the command's prefix.
            EXPECT_NE(result.err.find("fusiondesk-cli download: " + reason + "\n"), std::string::npos)
                << result.err;
        }
        EXPECT_EQ(root.value("welder").toString(), "ZDX-400 GPS KX24-0417");
        const QJsonArray records = root.value("records").toArray();
        ASSERT_EQ(records.size(), static_cast<qsizetype>(c.welds.size())) << result.err;
        for (std::size_t k = 0; k < c.welds.size(); ++k) {
            const int n = c.welds[k];
            const std::vector<std::string> fields = fieldsOf(records.at(static_cast<qsizetype>(k)));
            ASSERT_EQ(fields.size(), 38u);
            // Field 1 holds the weld number, so the gap left by weld 2 shows in the numbers.
            EXPECT_EQ(std::stoi(fields.at(1)), n) << "record " << k;
            EXPECT_EQ(rowOf(fields), storedPart(memory.row(n))) << "weld " << n;
        }
    }
}

// With no weld received there is nothing to write: no JSON, only the message.
TEST_F(DownloadCli, FailuresBeforeTheFirstWeldWriteNothing) {
    struct Case {
        std::vector<std::string> simOptions;
        int exitCode;
        const char* says;
    };
    // Each fault strikes before the first weld arrives: silence or a hang-up at once, or an
    // unusable count reply. Each exits with 3 and must leave no output file.
    const Case cases[] = {
        {{"--welds", "5", "--silent-after", "0"}, 3, "no answer for weld 1 of 5 after 4 attempts"},
        {{"--count-reply", "4000"}, 3, "answered \"4000\" for the number of stored welds"},
        {{"--welds", "5", "--hangup-after", "0"}, 3, "the connection to the welder was lost"},
    };
    for (const Case& c : cases) {
        WelderSimProcess sim(at19200(c.simOptions));
        const std::string output = home.filePath("out.json").toStdString();
        const CliRun result = run({"download", "--port", sim.devicePath(), "-o", output});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(output)));
    }
    // A path in the scratch folder that nothing answers on gives exit 1 and nothing on standard
    // output.
    const CliRun noWelder = run({"download", "--port", home.filePath("ttyUSB9").toStdString()});
    EXPECT_EQ(noWelder.exitCode, 1);
    EXPECT_NE(noWelder.err.find("no welder answered"), std::string::npos) << noWelder.err;
    EXPECT_TRUE(noWelder.out.empty());
}

// An output file that cannot be written is refused before the search: the welder hears nothing.
TEST_F(DownloadCli, OutputPathIsCheckedBeforeAnyPortIsOpened) {
    QFile plain(home.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        std::string path;
        std::string says;
    };
    const std::string missing = home.filePath("absent").toStdString();
    // Three unwritable outputs: a parent folder that does not exist, a folder as the output, and a
    // plain file used as a folder.
    const std::vector<Case> cases = {
        {missing + "/welds.json", "the folder " + missing + " does not exist"},
        {home.path().toStdString(), "it is a folder"},
        {plain.fileName().toStdString() + "/welds.json", plain.fileName().toStdString() + " is not a folder"},
    };
    WelderSimProcess sim(at19200({"--welds", "3"}));
    for (const Case& c : cases) {
        const CliRun result = run({"download", "--port", sim.devicePath(), "-o", c.path});
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("cannot write " + c.path + ": " + c.says), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("Usage: fusiondesk-cli download"), std::string::npos) << result.err;
        // No "Serial port" line shows the search never started. Each case exits with 2 and prints
        // the download usage.
        EXPECT_EQ(result.err.find("Serial port"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    EXPECT_EQ(sim.stop(), 0);
    // Stopping the simulator fixes its byte counts: zero in both directions after all three
    // refused runs.
    EXPECT_NE(sim.log().find("sent 0 bytes, received 0 bytes"), std::string::npos) << sim.log();
}

TEST_F(DownloadCli, CommandLineIsChecked) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Option errors are checked per command, so options valid for download are unknown to
    // identify. Each case exits with 2.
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
    EXPECT_NE(help.out.find("download [--port PATH] [--samples] [-o FILE] [--archive] [--settings FILE]"),
              std::string::npos);
}
