// fusiondesk-cli gps-sim as the GPS receiver of a welder on the bench: what a pseudo-terminal
// receives in a run of two seconds, the end by a signal, and the values it refuses before it
// opens anything.
#include "clirun.h"
#include "nmealistener.h"
#include "toolprocess.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

using namespace fdx::e2e;
using namespace std::chrono_literals;

TEST(GpsSimCli, TwoSecondsOfGoodSignalReachThePort) {
    QTemporaryDir home;
    NmeaListener gps;
    const CliRun run =
        runCli({"gps-sim", "--port", gps.path(), "--set", "good", "--utc", "101500", "--lat", "5003.12000",
                "--ns", "N", "--lon", "01956.54000", "--ew", "E", "--seconds", "2"},
               home);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, gps.path() + " opened.\nPort closed.\n");
    // The pause gives the listener time to take in the last bytes written before the port was
    // closed.
    std::this_thread::sleep_for(100ms);
    const std::vector<std::string> lines = gps.lines();
    // Two seconds give two bursts of nine lines each: eight sentences and the comment line, so 2 ×
    // 9 = 18.
    ASSERT_EQ(lines.size(), 18u) << gps.received();
    // Holds only if the last byte received is a newline, that is, if no line was cut off partway.
    EXPECT_EQ(gps.received().size(), gps.received().rfind('\n') + 1) << "a line cut short";
    for (std::size_t burst = 0; burst < 2; ++burst) {
        EXPECT_TRUE(lines[burst * 9].starts_with("$GPRMC,101500.00,A,5003.12000,N,01956.54000,E,"))
            << lines[burst * 9];
        EXPECT_EQ(lines[burst * 9 + 8], "$COMMENT Dobry sygnal\r\n");
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_TRUE(lines[k].ends_with("\r\n")) << lines[k];
        // The ninth line of each burst, the $COMMENT line, carries no checksum, so it is not
        // checked.
        if (k % 9 != 8) {
            EXPECT_TRUE(nmeaChecksumValid(lines[k])) << lines[k];
        }
    }
}

TEST(GpsSimCli, ASignalEndsTheRunAndClosesThePort) {
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    NmeaListener gps;
    ToolProcess cli("fusiondesk-cli", {"gps-sim", "--port", gps.path(), "--set", "time", "--utc-now"});
    qputenv("HOME", realHome);
    EXPECT_EQ(cli.firstLine(), gps.path() + " opened.");
    // Waits up to 100 × 30 ms, about three seconds, for one whole burst, which is seven lines in
    // the time set.
    for (int k = 0; k < 100 && gps.lines().size() < 7; ++k)
        std::this_thread::sleep_for(30ms);
    EXPECT_EQ(gps.speed(), static_cast<speed_t>(B9600));
    EXPECT_EQ(cli.stop(SIGINT), 0);
    EXPECT_EQ(cli.restOfOutput(1s), "Port closed.\n");
    const std::vector<std::string> lines = gps.lines();
    ASSERT_GE(lines.size(), 7u);
    // The time field holds the current UTC time, six digits.
    const QTime sent =
        QTime::fromString(QString::fromStdString(lines[0].substr(7, 6)), QStringLiteral("HHmmss"));
    ASSERT_TRUE(sent.isValid()) << lines[0];
    const int apart = std::abs(sent.secsTo(QDateTime::currentDateTimeUtc().time()));
    // Measures the gap across midnight as well: an apart of 86395 s counts as 86400 − 86395 = 5 s.
    EXPECT_LE(std::min(apart, 86400 - apart), 10) << lines[0];
    EXPECT_EQ(lines[6], "$COMMENT Tylko data i czas\r\n");
    // A burst in the time set is seven lines, so a count that is a multiple of seven means the
    // signal ended only between bursts.
    EXPECT_EQ(lines.size() % 7, 0u) << "the run stopped within a burst";
}

TEST(GpsSimCli, RefusedValuesOpenNothing) {
    QTemporaryDir home;
    NmeaListener gps;
    const std::vector<std::vector<std::string>> refused = {
        {"--set", "strong"},
        {"--set", "good", "--utc", "246000"},
        {"--set", "good", "--utc", "1015"},
        {"--set", "good", "--utc", "101500", "--utc-now"},
        {"--set", "good", "--lat", "9000.00001"},
        {"--set", "good", "--lat", "5260.00000"},
        {"--set", "good", "--lat", "52.5"},
        {"--set", "good", "--lon", "18100.00000"},
        {"--set", "good", "--lon", "2100.72132"},
        {"--set", "good", "--ns", "E"},
        {"--set", "good", "--ew", "w"},
        {"--set", "good", "--seconds", "0"},
        {"--set", "good", "--seconds", "two"},
        {"--set"},
    };
    // Each case is taken by value, so the prefix is put in front of a copy and not of the table's
    // entry.
    for (std::vector<std::string> args : refused) {
        args.insert(args.begin(), {"gps-sim", "--port", gps.path()});
        const CliRun run = runCli(args, home);
        EXPECT_EQ(run.exitCode, 2) << args.back() << ": " << run.err;
        EXPECT_EQ(run.out, "") << args.back();
    }
    const CliRun noPort = runCli({"gps-sim", "--set", "good", "--seconds", "1"}, home);
    EXPECT_EQ(noPort.exitCode, 2) << noPort.err;
    std::this_thread::sleep_for(100ms);
    // No run reached the listener, including the refused runs and the one with no port given.
    EXPECT_EQ(gps.received(), "");
}

TEST(GpsSimCli, APortThatCannotBeOpenedEndsWithThree) {
    QTemporaryDir home;
    // The folder is new and empty, so this path does not exist.
    const std::string missing = home.filePath("ttyGPS").toStdString();
    const CliRun run = runCli({"gps-sim", "--port", missing, "--set", "cold", "--seconds", "1"}, home);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out, "Cannot open port " + missing + "\n");
    EXPECT_NE(run.err.find("does not exist"), std::string::npos) << run.err;
}
