// fusiondesk-cli config against welder-sim: a file written and read back, a refused file that
// sends nothing, an entry the welder loses, a welder too slow to answer.
#include "clirun.h"
#include "welder_sim_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// Each test gets its own scratch folder as HOME, and run hands it to runCli. runCli also writes
// its captured "stdout" and "stderr" files into that folder, so file() must not be given either
// name.
class ConfigCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }

    // Writes text into the scratch folder under name and returns the path for the command line. A
    // failed open is only an EXPECT, so the test goes on and the command then meets a missing or
    // empty file.
    std::string file(const char* name, const std::string& text) {
        const QString path = home.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text.data(), static_cast<qint64>(text.size()));
        return path.toStdString();
    }

    QTemporaryDir home;
};

// At 19200 baud the welder is found in the search's first pass.
std::vector<std::string> at19200(std::vector<std::string> options) {
    // The baud option goes after the caller's options, so at19200({"--latency", "300"}) yields
    // {"--latency", "300", "--baud", "19200"}.
    options.insert(options.end(), {"--baud", "19200"});
    return options;
}

// Every list has a fixed length: five operators, four locations, three references and two owner
// lines, as the refusal of a two-entry references list shows. The entries hold blanks, inner and
// leading spaces, a one-letter name and "{|}", whose last character is the one the read turns into
// a space.
const std::string kConfig = R"({
  "operators": ["JAN KOWALSKI 1234567", "  ANNA  NOWAK", "", "Z", "OPERATOR 5"],
  "locations": ["BUDOWA 7", "ul. Polna 12/14", "KM 12+300", "{|}"],
  "references": ["REF/2024/0001", "", "12345678901234567890"],
  "owner": ["WOD-KAN SP. Z O.O.", "TEL. +48 12 345 678"],
  "inventory": "INW/2024/0042"
})";
} // namespace

TEST_F(ConfigCli, WrittenFileIsReadBack) {
    WelderSimProcess sim(at19200({}));
    const CliRun write = run({"config", "write", file("config.json", kConfig), "--port", sim.devicePath()});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    const std::string out = home.filePath("back.json").toStdString();
    const CliRun read = run({"config", "read", "--port", sim.devicePath(), "-o", out});
    ASSERT_EQ(read.exitCode, 0) << read.err;
    QJsonObject expected = parsed(kConfig);
    // The welder's list read turns 0x7D into a space, and trailing blanks are cut.
    QJsonArray locations = expected["locations"].toArray();
    // "{|}" is read back as "{| ", and cutting the trailing blank leaves "{|". Leading and inner
    // spaces survive, so "  ANNA  NOWAK" comes back unchanged and needs no edit here.
    locations[3] = "{|";
    expected["locations"] = locations;
    EXPECT_EQ(parsed(slurp(out)), expected) << slurp(out);
}

TEST_F(ConfigCli, ListsLeftOutAreNotWritten) {
    WelderSimProcess sim(at19200({}));
    const CliRun write = run(
        {"config", "write", file("inventory.json", R"({"inventory": "NR 9"})"), "--port", sim.devicePath()});
    ASSERT_EQ(write.exitCode, 0) << write.err;
    // The test waits until the inventory write shows in the simulator's log before reading it.
    // That way the absence checks below run on a log that already holds the one command sent.
    EXPECT_TRUE(sim.waitForLog("TZVNW: \"NR 9"));
    const std::string log = sim.log();
    for (const char* other : {"TZS ", "TZ1 ", "TZ2 ", "TZVLW", "TZVMW"})
        EXPECT_EQ(log.find(other), std::string::npos) << other;
}

TEST_F(ConfigCli, RefusedFileSendsNothing) {
    WelderSimProcess sim(at19200({}));
    // The file breaks four rules at once: a 21-character operator, "Ł" in an owner line, an owner
    // line of "~" and an unknown member. Standard error must name every one of them, not just the
    // first.
    const std::string path = file("bad.json", R"({
      "operators": ["A", "TWENTY-ONE CHARACTERS", "", "", ""],
      "owner": ["Łukasz", "~"],
      "inventory": "OK",
      "operator": []
    })");
    const CliRun result = run({"config", "write", path, "--port", sim.devicePath()});
    EXPECT_EQ(result.exitCode, 2);
    for (const char* named : {"operators entry 2", "owner entry 1: \"Łukasz\" holds \"Ł\"", "owner entry 2",
                              "unknown member \"operator\"", "nothing was sent to the welder"})
        EXPECT_NE(result.err.find(named), std::string::npos) << named << "\n" << result.err;
    // The simulator is stopped first so its byte count is final. "received 0 bytes" then shows
    // that the refusal (exit 2) came before any traffic.
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_NE(sim.log().find("received 0 bytes"), std::string::npos) << sim.log();
}

TEST_F(ConfigCli, ListShorterThanTheWeldersIsRefused) {
    // /dev/null as the port works because the length check refuses the file before any port is
    // used.
    const CliRun result =
        run({"config", "write", file("short.json", R"({"references": ["A", "B"]})"), "--port", "/dev/null"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("references must be a list of 3 texts"), std::string::npos) << result.err;
}

TEST_F(ConfigCli, EntryNotConfirmedIsNamedWithWhatWasNotWritten) {
    // The simulator leaves operators entry 3 unconfirmed. The command exits with 3 and lists what
    // was written (entries 1 to 2) and what was not (the rest, in the file's order).
    WelderSimProcess sim(at19200({"--unconfirmed-entry", "3"}));
    const CliRun result = run({"config", "write", file("config.json", kConfig), "--port", sim.devicePath()});
    EXPECT_EQ(result.exitCode, 3);
    for (const char* named :
         {"The welder did not confirm operators entry 3.", "written: operators entries 1 to 2",
          "not written: operators entries 3 to 5, locations, references, owner, inventory"})
        EXPECT_NE(result.err.find(named), std::string::npos) << named << "\n" << result.err;
    // Writing stops at the first unconfirmed entry, so entry 4 never reaches the welder.
    EXPECT_EQ(sim.log().find("TZS entry 4"), std::string::npos);
}

TEST_F(ConfigCli, WelderTooSlowForTheShortWait) {
    // Identified fine, but its answers come 300 ms late: the lists' multi-line read waits long
    // enough, the owner line's short wait does not.
    WelderSimProcess sim(at19200({"--latency", "300"}));
    const std::string out = home.filePath("slow.json").toStdString();
    const CliRun result = run({"config", "read", "--port", sim.devicePath(), "-o", out});
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(
        result.err.find("Welder is not responding! The welder did not answer the read of owner entry 1."),
        std::string::npos)
        << result.err;
    // A failed read leaves no half-written output file behind.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
}
