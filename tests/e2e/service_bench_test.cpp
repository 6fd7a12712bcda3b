// The identity, diagnostics and keypad commands against welder-sim, checked on the frames the
// simulator received; and the command line's provision, adc and key for an end-of-line bench.
#include "clirun.h"
#include "core/service/diagnosticsexchange.h"
#include "core/service/diagnosticvalues.h"
#include "core/service/identityexchange.h"
#include "core/service/keypadexchange.h"
#include "core/service/servicelink.h"
#include "servicesimline.h"
#include "welder_sim_harness.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

// The service exchanges over the simulator's line.
struct BenchLine : ServiceSimLine {
    using ServiceSimLine::ServiceSimLine;
    // Each exchange is built on the same runner, so its commands share the line and their frames
    // appear on it in the order they are sent.
    IdentityExchange identity{runner};
    DiagnosticsExchange diagnostics{runner};
    KeypadExchange keypad{runner};
};

TEST(ServiceBenchSim, FramesAsTheWelderReceivesThem) {
    BenchLine line;
    // The date goes out as one byte per digit: 05.03.2021 becomes 0,5,0,3,2,0,2,1 after "VI".
    ASSERT_TRUE(line.identity.setCalibrationDate({5, 3, 2021}).done());
    ASSERT_TRUE(line.identity.setModel(13).done());
    ASSERT_TRUE(line.diagnostics.setFiring(20000).done());
    // The per-mille track bar at position 50 of the range 50 to 1000.
    ASSERT_TRUE(line.diagnostics
                    .setPerMille(static_cast<unsigned>(perMilleValue(50, kArmTriacRange.perMilleMin,
                                                                     kArmTriacRange.perMilleMax)),
                                 false)
                    .done());
    ASSERT_TRUE(line.diagnostics.startWeld({39, 5, 400, 0}).done());
    ASSERT_TRUE(line.diagnostics.setAdcSamplingTime(3).done());
    ASSERT_TRUE(line.diagnostics.setAdcPrescaler(9).done());
    ASSERT_TRUE(line.keypad.WyslijKodKlawisza(15).done());
    ASSERT_TRUE(line.keypad.WyslijKodKlawisza(11).done());

    // Nine frames, one for each command above; diagnostics and keypad frames follow the identity
    // ones.
    const std::vector<std::string> frames = line.frames(9);
    ASSERT_EQ(frames.size(), 9u) << line.sim.log();
    EXPECT_EQ(frames[0].substr(0, 10), "VI" + bytes({0, 5, 0, 3, 2, 0, 2, 1}));
    // The frame starts with a command byte, which is skipped here, then the model name the
    // simulator associates with index 13.
    EXPECT_EQ(frames[1].substr(1, 7), "QV90MAX");
    EXPECT_EQ(frames[1][23], 13) << "position 25 of the frame";
    // Firing 20000 is sent as two bytes, high byte first: 0x4E20.
    EXPECT_EQ(frames[2].substr(0, 3), "X" + bytes({0x4E, 0x20}));
    // Position 50 maps to per mille 1000, sent high byte first as 0x03E8.
    EXPECT_EQ(frames[3].substr(0, 4), "x" + bytes({0x03, 0xE8}) + "S");
    // The weld start carries 39 and 5 as separate bytes, then 400 s as 0x0190 and a cooling time
    // of 0.
    EXPECT_EQ(frames[4].substr(0, 8), "V5" + bytes({0x03, 39, 5, 0x01, 0x90, 0}));
    // Each ADC setter sends both fields with the one it leaves alone as 0xFF, which the simulator
    // logs as 255; the first two bytes are not checked.
    EXPECT_EQ(frames[5].substr(2, 3), bytes({0x17, 3, 0xFF}));
    EXPECT_EQ(frames[6].substr(2, 3), bytes({0x17, 0xFF, 9}));
    // Key codes go out as a single byte after "V3".
    EXPECT_EQ(frames[7].substr(0, 3), "V3" + bytes({15}));
    EXPECT_EQ(frames[8].substr(0, 3), "V3" + bytes({11}));
    const std::string log = line.sim.log();
    // These log lines show that the simulator decoded each frame to the intended values, not just
    // received its bytes.
    for (const char* understood :
         {"calibration date 05.03.2021", "model \"QV90MAX\" index 13", "firing 20000", "per mille 1000 S",
          "remote weld start 39,5 V, 400 s, cooling 0 s", "sampling time 3, prescaler 255",
          "sampling time 255, prescaler 9", "key 15 (Start)", "key 11 (Stop)"})
        EXPECT_NE(log.find(understood), std::string::npos) << understood << "\n" << log;
}

TEST(ServiceBenchSim, ChannelReadsFollowTheWelderAndPidComesBackInBothForms) {
    BenchLine line({"--kind", "arm"});
    const std::array<bool, 8> all = {true, true, true, true, true, true, true, true};
    std::array<std::optional<double>, 8> multipliers;
    multipliers.fill(0.01);
    // Three reads make sure each reply reflects that read's values and not the first read's.
    for (int read = 0; read < 3; ++read) {
        const CommandResult result = line.diagnostics.readChannels();
        ASSERT_TRUE(result.done());
        // With every channel selected and a multiplier of 0.01, each volts value is the raw value
        // times 0.01, for example 512 giving 5.12.
        const auto channels = parseChannelLine(result.reply, all, multipliers);
        ASSERT_TRUE(line.sim.waitForLog("TZI: "));
        // The simulator notes the eight values it sent, in order.
        const std::string log = line.sim.log();
        std::size_t at = 0;
        // The log keeps every read, so the loop steps to the (read+1)-th "TZI: " line, the one for
        // this read.
        for (int k = 0; k <= read; ++k)
            at = log.find("TZI: ", at) + 5;
        QStringList sent = QString::fromStdString(log.substr(at, log.find('\n', at) - at)).split(' ');
        ASSERT_EQ(sent.size(), 8) << log;
        for (std::size_t k = 0; k < 8; ++k) {
            EXPECT_EQ(channels[k]->raw, sent[static_cast<qsizetype>(k)].toStdString());
            EXPECT_NEAR(*channels[k]->volts, sent[static_cast<qsizetype>(k)].toInt() * 0.01, 1e-9);
        }
    }
    for (const bool arm : {true, false}) {
        SCOPED_TRACE(arm ? "ARM" : "AVR");
        // ARM and AVR are written with different divisor and angle step values, so a read that
        // returned the other kind's settings would fail.
        const PidSettings written{{"02", "35", "00", "40", "01", "05"}, arm ? 4800 : 6000, arm ? 260 : 12};
        ASSERT_TRUE(line.diagnostics.writePid(written, arm).done());
        PidSettings read;
        ASSERT_TRUE(line.diagnostics.readPid(read, arm).done());
        EXPECT_EQ(read.digits, written.digits);
        EXPECT_EQ(read.divisor, written.divisor);
        EXPECT_EQ(read.angleStep, written.angleStep);
    }
}

// Each test gets its own temporary directory, which runCli receives as home.
class BenchCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    QTemporaryDir home;
};

TEST_F(BenchCli, ProvisionSendsTheStepsInOrder) {
    WelderSimProcess sim({"--baud", "19200", "--log-frames"});
    const CliRun run =
        this->run({"provision", "--zero-counters", "--period", "24", "--first-weld", "02.01.2025", "--sold",
                   "17.11.2024", "--calibrated", "05.03.2021", "--mode", "max", "--serial", "QV-0042/24",
                   "--model", "QV 401 SE 800", "--port", sim.devicePath()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The steps run in a fixed order and each is printed as it completes; V5 is printed as sent
    // because no answer is awaited.
    EXPECT_EQ(run.out, "N QV 401 SE 800 (5): answered \"OK\"\n"
                       "VH QV-0042/24: answered \"OK\"\n"
                       "VXP (MAX): answered \"OK\"\n"
                       "VI 05.03.2021: answered \"OK\"\n"
                       "VK 17.11.2024 02.01.2025: answered \"OK\"\n"
                       "V5 0x06 24 months: sent (no answer expected)\n"
                       "VJ: answered \"OK\"\n");
    // VJ is the last step, so once its effect is logged all earlier frames are in the log too.
    ASSERT_TRUE(sim.waitForLog("weld counters zeroed"));
    std::vector<std::string> service;
    // Only the provisioning frames are kept, so other traffic on the line cannot shift the indices
    // below.
    for (const std::string& body : loggedFrames(sim.log()))
        if (body[0] == 'N' || body.starts_with("VH") || body.starts_with("VX") || body.starts_with("VI") ||
            body.starts_with("VK") || body.starts_with("VJ") || body.starts_with("V5"))
            service.push_back(body);
    ASSERT_EQ(service.size(), 7u) << sim.log();
    EXPECT_EQ(service[0].substr(0, 14), "NQV 401 SE 800");
    // Byte 23 holds the model index, the 5 printed next to the name in the output.
    EXPECT_EQ(service[0][23], 5);
    EXPECT_EQ(service[1].substr(0, 12), "VHQV-0042/24");
    EXPECT_EQ(service[2].substr(0, 3), "VXP");
    // VK carries the sold date and then the first-weld date, one byte per digit: 17112024 and then
    // 02012025.
    EXPECT_EQ(service[4].substr(0, 18), "VK" + bytes({1, 7, 1, 1, 2, 0, 2, 4, 0, 2, 0, 1, 2, 0, 2, 5}));
    EXPECT_EQ(service[5].substr(0, 4), "V5" + bytes({6, 24}));
    EXPECT_EQ(service[6].substr(0, 2), "VJ");
}

TEST_F(BenchCli, RefusedValueSendsNothing) {
    // Each case is refused by the command itself, for example 31.02 is not a date, channel 9 is
    // beyond the eight channels and three multipliers are fewer than eight.
    const std::vector<std::vector<std::string>> refused = {
        {"provision", "--model", "QV 401 SE 900"},
        {"provision", "--model", "QV90MAX", "--serial", "1234567890123456"},
        {"provision", "--calibrated", "31.02.2024"},
        {"provision", "--period", "100"},
        {"provision", "--period", "12", "--first-weld", "01.01.2024"},
        {"provision"},
        {"key", "start", "pause"},
        {"adc", "--channels", "1,9"},
        {"adc", "--multipliers", "1,2,3"},
        {"adc", "--count", "zero"},
    };
    for (const auto& args : refused) {
        // A fresh simulator per case makes its byte count cover that case alone.
        WelderSimProcess sim({"--baud", "19200"});
        std::vector<std::string> withPort = args;
        withPort.insert(withPort.end(), {"--port", sim.devicePath()});
        const CliRun run = this->run(withPort);
        EXPECT_EQ(run.exitCode, 2) << args.back() << ": " << run.err;
        EXPECT_NE(run.err.find("Usage: fusiondesk-cli " + args.front()), std::string::npos) << run.err;
        EXPECT_EQ(sim.stop(), 0);
        // Zero bytes received shows that the values are checked before the port is used for
        // anything.
        EXPECT_NE(sim.log().find("received 0 bytes"), std::string::npos) << args.back() << ": " << sim.log();
    }
}

TEST_F(BenchCli, UnansweredStepStopsTheRunNamingIt) {
    // The simulator stays silent on VXE, the mode step for std, as VXP is for max.
    WelderSimProcess sim({"--baud", "19200", "--unanswered", "VXE"});
    const CliRun run = this->run({"provision", "--model", "QV90MAX", "--mode", "std", "--period", "12",
                                  "--zero-counters", "--port", sim.devicePath()});
    // Exit code 3 marks a step that went unanswered, unlike code 2 for refused arguments; the
    // output keeps only the step answered before it.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.out, "N QV90MAX (13): answered \"OK\"\n");
    EXPECT_NE(run.err.find("the welder did not answer VXE (STD). Not sent: V5 0x06 12 months, VJ."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(sim.stop(), 0);
    const std::string log = sim.log();
    // Neither the period nor the counter reset reached the simulator, so the run stopped at the
    // silent step.
    EXPECT_EQ(log.find("calibration period"), std::string::npos) << log;
    EXPECT_EQ(log.find("weld counters"), std::string::npos) << log;
}

TEST_F(BenchCli, AdcWritesTheReadsAsCsvAndKeyPressesEachKey) {
    WelderSimProcess sim({"--baud", "19200", "--log-frames"});
    const std::string csv = home.filePath("adc.csv").toStdString();
    const CliRun adc = run({"adc", "--count", "3", "--interval-ms", "50", "--channels", "2,8",
                            "--multipliers", "0,0.5,0,0,0,0,0,0.01", "-o", csv, "--port", sim.devicePath()});
    ASSERT_EQ(adc.exitCode, 0) << adc.err;
    const QStringList lines = QString::fromStdString(slurp(csv)).split('\n', Qt::SkipEmptyParts);
    // A header line plus one line for each of the three reads.
    ASSERT_EQ(lines.size(), 4) << slurp(csv);
    EXPECT_EQ(lines[0], "read,ch2_raw,ch2_volts,ch8_raw,ch8_volts");
    const std::string log = sim.log();
    std::size_t at = 0;
    for (int read = 1; read <= 3; ++read) {
        at = log.find("TZI: ", at) + 5;
        const QStringList sent = QString::fromStdString(log.substr(at, log.find('\n', at) - at)).split(' ');
        const QStringList cells = lines[read].split(',');
        ASSERT_EQ(cells.size(), 5);
        EXPECT_EQ(cells[0], QString::number(read));
        // Channels 2 and 8 are the second and eighth sent values, indices 1 and 7; volts are raw
        // times that channel's multiplier, 0.5 and 0.01, with three decimals.
        EXPECT_EQ(cells[1], sent[1]);
        EXPECT_EQ(cells[2], QString::number(sent[1].toInt() * 0.5, 'f', 3));
        EXPECT_EQ(cells[3], sent[7]);
        EXPECT_EQ(cells[4], QString::number(sent[7].toInt() * 0.01, 'f', 3));
    }
    const CliRun key = run({"key", "menu", "7", "start", "200", "--port", sim.devicePath()});
    ASSERT_EQ(key.exitCode, 0) << key.err;
    // Named keys map to codes (menu 12, start 15) and numbers are sent as themselves.
    EXPECT_EQ(key.out, "key menu (12): answered \"OK\"\nkey 7 (7): answered \"OK\"\n"
                       "key start (15): answered \"OK\"\nkey 200 (200): answered \"OK\"\n");
    // 200 is the last key, so waiting for it ensures all four key frames are logged.
    ASSERT_TRUE(sim.waitForLog("TZV3: key 200"));
    std::vector<int> codes;
    for (const std::string& body : loggedFrames(sim.log()))
        if (body.starts_with("V3")) codes.push_back(static_cast<unsigned char>(body[2]));
    EXPECT_EQ(codes, (std::vector<int>{12, 7, 15, 200}));
}

} // namespace
