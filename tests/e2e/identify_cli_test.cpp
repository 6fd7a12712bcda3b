// fusiondesk-cli identifying welder-sim: every kind of unit at both line rates, the search's
// two passes over the candidate ports, and the answers when nothing is found.
#include "clirun.h"
#include "welder_sim_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {
// "name: value" lines of the identification.
std::map<std::string, std::string> identificationFields(const std::string& out) {
    // Each line is split at its first ": ". For example, "baud: 19200" gives "baud" → "19200".
    // Lines without ": " are skipped, and a repeated name keeps its last value.
    std::map<std::string, std::string> result;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (const auto colon = line.find(": "); colon != std::string::npos)
            result[line.substr(0, colon)] = line.substr(colon + 2);
    return result;
}

// Each run gets HOME in the test's scratch folder.
class CliTest : public ::testing::Test {
  protected:
    // home is passed to every run, so each one uses the test's scratch folder as HOME.
    fdx::e2e::CliRun run(std::vector<std::string> args) { return fdx::e2e::runCli(std::move(args), home); }

    // A settings file as the demo writes it: the simulator's port in ModemCOM.
    std::string settingsNaming(const std::string& port) {
        // The file is rewritten on each call, and its path is returned for use with --settings.
        const QString path = home.filePath("demo.ini");
        QFile file(path);
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(("[Settings]\nModemCOM=" + port + "\nLanguage=1\n").c_str());
        return path.toStdString();
    }

    QTemporaryDir home;
};

// One kind of unit: the simulator options that make it, and the identification fields expected
// back. An empty serial stands for a unit that prints no serial line.
struct KindCase {
    const char* name;
    std::vector<std::string> simOptions;
    std::string kind;
    std::string type;
    std::string serial;
    std::string memory;
    std::string arm;
    std::string fullFeature;
};

// Gives googletest the case name to print instead of the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// Each parameter pairs one unit kind with one line rate.
class IdentifyKinds : public CliTest, public ::testing::WithParamInterface<std::tuple<KindCase, int>> {};

const KindCase kKinds[] = {
    {"old",
     {"--kind", "old", "--type", "ZGRZ-200"},
     "old unit (ZGRZ)",
     "ZGRZ-200",
     "",
     "not reported",
     "no",
     "no"},
    {"vc",
     {"--kind", "vc", "--type", "ZDX-400 GPS", "--serial", "KX24-0417"},
     "new unit (AGRE)",
     "ZDX-400 GPS",
     "KX24-0417",
     "4000",
     "no",
     "yes"},
    {"vd",
     {"--kind", "vd", "--type", "ZDX-315", "--serial", "0099"},
     "new unit (AGRE)",
     "ZDX-315",
     "0099",
     "499",
     "no",
     "yes"},
    {"arm",
     {"--kind", "arm", "--type", "ZDX-ARM", "--serial", "A-1"},
     "new unit (AGRE)",
     "ZDX-ARM",
     "A-1",
     "499",
     "yes",
     "yes"},
    {"identity",
     {"--kind", "vc", "--handshake-info", "full", "--type", "KX-400 PE", "--serial", "77-1"},
     "new unit (AGRE)",
     "KX-400 PE",
     "77-1",
     "4000",
     "no",
     "yes"},
    {"nowner",
     {"--kind", "vd", "--handshake-info", "no-owner", "--type", "ZDX-8", "--serial", "S8"},
     "new unit (AGRE)",
     "ZDX-8",
     "S8",
     "499",
     "no",
     "yes"},
};
} // namespace

TEST_P(IdentifyKinds, FindsTheSimulatorAtItsRate) {
    // The rate is added to the case's own options, so every kind is simulated at both rates.
    const auto& [c, baud] = GetParam();
    std::vector<std::string> options = c.simOptions;
    options.insert(options.end(), {"--baud", std::to_string(baud)});
    fdx::e2e::WelderSimProcess sim(options);
    const fdx::e2e::CliRun result = run({"identify", "--port", sim.devicePath()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto fields = identificationFields(result.out);
    EXPECT_EQ(fields.at("kind"), c.kind);
    EXPECT_EQ(fields.at("type"), c.type);
    // Old units print no serial line, so a missing field is compared as the empty string.
    EXPECT_EQ(fields.count("serial") ? fields.at("serial") : "", c.serial);
    EXPECT_EQ(fields.at("memory capacity"), c.memory);
    EXPECT_EQ(fields.at("ARM controller"), c.arm);
    EXPECT_EQ(fields.at("full-feature"), c.fullFeature);
    EXPECT_EQ(fields.at("port"), sim.devicePath());
    EXPECT_EQ(fields.at("baud"), std::to_string(baud));
    // At 115200 the first pass, at 19200, has found nobody on the port.
    EXPECT_EQ(result.err.find("Welder not found.") != std::string::npos, baud == 115200) << result.err;
}

// Six kinds times two rates make twelve tests, named by the lambda as for example "vc_115200".
INSTANTIATE_TEST_SUITE_P(EveryKindAndRate, IdentifyKinds,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Values(19200, 115200)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) + "_" +
                                    std::to_string(std::get<1>(param.param));
                         });

TEST_F(CliTest, SearchSweepsTheCandidatesAt19200BeforeFindingTheWelderAt115200) {
    fdx::e2e::WelderSimProcess sim({"--baud", "115200", "--kind", "vc"});
    const std::string settings = settingsNaming(sim.devicePath());
    // "ports" lists the candidate ports, one per line; the settings file's ModemCOM port is
    // expected first.
    const fdx::e2e::CliRun ports = run({"ports", "--settings", settings});
    ASSERT_EQ(ports.exitCode, 0);
    std::vector<std::string> candidates;
    std::istringstream lines(ports.out);
    for (std::string line; std::getline(lines, line);)
        candidates.push_back(line);
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.front(), sim.devicePath());

    const fdx::e2e::CliRun result = run({"identify", "--settings", settings});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(identificationFields(result.out).at("baud"), "115200");
    // The position where the 115200 pass begins in the log.
    const auto at115200 = result.err.find("Baud 115200.Port open.");
    ASSERT_NE(at115200, std::string::npos) << result.err;
    for (const auto& candidate : candidates) {
        const auto asked = result.err.find("Serial port " + candidate + " ?");
        // A candidate never asked gives npos, the largest value, so it fails this check just as
        // one asked too late does.
        EXPECT_LT(asked, at115200) << candidate << " was not tried at 19200 first";
    }
    // The two spaces before "OK!" are part of the expected log line.
    EXPECT_NE(result.err.find("Serial port " + sim.devicePath() + "  OK!"), std::string::npos);
}

// Each port that could not be opened is named in the no-welder message with the port's reason.
TEST_F(CliTest, NoWelderIsAClearFailureNamingWhyEachPortWasRefused) {
    fdx::e2e::WelderSimProcess sim({"--baud", "19200"});
    // Another process holds the simulator's port.
    const int holder = ::open(sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An exclusive, non-blocking lock, so the CLI finds the port held rather than waiting for it.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string missing = home.filePath("ttyUSB9").toStdString();
    const std::string plainFile = home.filePath("notatty").toStdString();
    // A file that exists but is not a terminal device.
    std::ofstream(plainFile) << "not a device\n";
    struct Case {
        std::string port;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {missing, "Serial port " + missing + " does not exist"},
        {sim.devicePath(), "Serial port " + sim.devicePath() + " is in use by another program."},
        {plainFile, plainFile + " is not a serial port"},
        {"/dev/null", "/dev/null is not a serial port"},
    };
    for (const auto& c : cases) {
        const fdx::e2e::CliRun result = run({"identify", "--port", c.port});
        // Exit code 1 means no welder was found, as opposed to 2 for a refused command line.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find(c.port + " cannot open port."), std::string::npos) << result.err;
        const auto message = result.err.find("no welder answered");
        ASSERT_NE(message, std::string::npos) << result.err;
        // The reason is searched for only after the no-welder message, and on its own line
        // indented by two spaces.
        EXPECT_NE(result.err.find("\n  " + c.reason, message), std::string::npos) << result.err;
        // Nothing opened, so the link key cannot be at fault.
        EXPECT_EQ(result.err.find("LinkKey"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    ::close(holder);
    EXPECT_EQ(sim.stop(), 0);
    // The simulator got no bytes, because the CLI never opened its port.
    EXPECT_NE(sim.log().find("received 0 bytes"), std::string::npos) << sim.log();
}

// A port that opens but never answers may have a welder with another link key behind it.
TEST_F(CliTest, SilentPortPointsAtTheLinkKey) {
    // The simulator uses a link key that differs from the CLI's, so it cannot read the CLI's
    // frames and stays silent.
    fdx::e2e::WelderSimProcess sim({"--baud", "19200", "--link-key", "Other-Makers-Key!"});
    const fdx::e2e::CliRun result = run({"identify", "--port", sim.devicePath()});
    EXPECT_EQ(result.exitCode, 1);
    const auto message = result.err.find("no welder answered");
    ASSERT_NE(message, std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\n  " + sim.devicePath() + " opened, but nothing answered.", message),
              std::string::npos)
        << result.err;
    // The link-key hint must come after the no-welder message, not before it.
    EXPECT_NE(result.err.find("check the LinkKey setting", message), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// Each command's synopsis stands on a line of its own, its summary indented below it, and no
// line is wider than a terminal.
TEST_F(CliTest, HelpLinesDoNotRunTogether) {
    const fdx::e2e::CliRun help = run({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    std::vector<std::string> lines;
    // The words of the help with its line breaks and indents taken out.
    std::string words;
    std::istringstream text(help.out);
    for (std::string line; std::getline(text, line);) {
        EXPECT_LE(line.size(), 79u) << line;
        lines.push_back(line);
        if (const auto start = line.find_first_not_of(' '); start != std::string::npos)
            words += line.substr(start) + ' ';
    }
    for (const std::string synopsis :
         {"ports [--settings FILE]", "identify [--port PATH] [--settings FILE]",
          "download [--port PATH] [--samples] [-o FILE] [--archive] [--settings FILE]"}) {
        // The synopsis must be a whole line, indented by exactly two spaces.
        const auto at = std::find(lines.begin(), lines.end(), "  " + synopsis);
        ASSERT_NE(at, lines.end()) << synopsis << " is not on a line of its own:\n" << help.out;
        ASSERT_NE(at + 1, lines.end());
        // The summary line below it starts at column six.
        EXPECT_EQ((at + 1)->find_first_not_of(' '), 6u) << *(at + 1);
    }
    for (const char* told : {"\"complete\": false and \"reason\": the failure text", "3 the download failed"})
        EXPECT_NE(words.find(told), std::string::npos) << told << "\n" << help.out;
}

// A settings file that cannot be used is refused with the settings reader's own reason; the
// user's own settings file is said on standard error when it cannot be used, and the command goes
// on with the built-in settings; a file a Windows program wrote in Windows-1250 is read.
TEST_F(CliTest, SettingsFilesAreReadOrRefusedWithTheReadersReason) {
    const auto write = [&](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const QByteArray binary("[Settings]\nLanguage=1\n\0\0\0\0", 26);
    const struct {
        QByteArray bytes;
        const char* reason;
    } refused[] = {
        {binary, "binary data on line 3 (byte 0x00)"},
        {"[Other]\nLanguage=1\n", "it holds no [Settings] section"},
    };
    const QString ini = home.filePath("s.ini");
    // The same file is rewritten for each case.
    for (const auto& c : refused) {
        write(ini, c.bytes);
        const fdx::e2e::CliRun result = run({"ports", "--settings", ini.toStdString()});
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find("cannot read settings file " + ini.toStdString() + ": " + c.reason + "\n"),
                  std::string::npos)
            << result.err;
    }

    // The user's own file: said, and the built-in settings used (no ModemCOM port first).
    const QString own = home.filePath("Documents/FusiondeskX/FusiondeskX.INI");
    write(own, binary);
    const fdx::e2e::CliRun defaults = run({"ports"});
    // The unusable file only draws a warning; the command still succeeds.
    EXPECT_EQ(defaults.exitCode, 0) << defaults.err;
    EXPECT_NE(
        defaults.err.find("warning: the settings file " + own.toStdString() +
                          " is not read (binary data on line 3 (byte 0x00)); the built-in settings are used"),
        std::string::npos)
        << defaults.err;

    // Windows-1250: the port's name with a Polish letter comes first in the list, as ModemCOM does.
    write(
        own,
        "[Settings]\r\nCompanyData=Zak\xB3\x61\x64 \x8Cruba<br/>\r\nModemCOM=/dev/ttyMiesza\xB3\x61rka\r\n");
    const fdx::e2e::CliRun windows = run({"ports"});
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    // Nothing on standard error shows the file was read without complaint.
    EXPECT_TRUE(windows.err.empty()) << windows.err;
    // The first line of the list is the ModemCOM port, converted to UTF-8.
    EXPECT_EQ(windows.out.substr(0, windows.out.find('\n')), "/dev/ttyMieszałarka");
}

TEST_F(CliTest, BadCommandLinesAndSettingsAreRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    QFile badKey(home.filePath("badkey.ini"));
    ASSERT_TRUE(badKey.open(QIODevice::WriteOnly));
    badKey.write("[Settings]\nLinkKey=tooshort\n");
    badKey.close();
    const std::vector<Case> cases = {
        {{"identify", "--bogus"}, "unknown option '--bogus'"},
        {{"identify", "--port"}, "needs a value"},
        {{"identify", "--settings", home.filePath("absent.ini").toStdString()},
         "cannot read settings file " + home.filePath("absent.ini").toStdString() + ": it does not exist"},
        {{"identify", "--settings", badKey.fileName().toStdString()}, "LinkKey"},
        {{"ports", "--port", "/dev/ttyS0"}, "unknown option '--port'"},
        {{"teleport"}, "unknown command 'teleport'"},
        {{}, "Usage: fusiondesk-cli"},
    };
    for (const auto& c : cases) {
        const fdx::e2e::CliRun result = run(c.args);
        EXPECT_EQ(result.exitCode, 2) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        // Checked in every case, including those that never read the bad key file.
        EXPECT_EQ(result.err.find("tooshort"), std::string::npos) << "the key is not shown";
    }
    // --help exits with 0, unlike the refused command lines above.
    const fdx::e2e::CliRun help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("identify [--port PATH] [--settings FILE]"), std::string::npos);
}
