// The identity, diagnostics and keypad commands against a scripted welder on a pseudo-terminal
// that records each deciphered frame body and answers in pieces: the bytes each command puts in
// its frame, the answers it takes, the values it derives.
#include "core/service/diagnosticsexchange.h"
#include "core/service/diagnosticvalues.h"
#include "core/service/identityexchange.h"
#include "core/service/keypadexchange.h"
#include "core/service/nameplate.h"
#include "core/service/servicetexts.h"
#include "service_testline.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace fdx;
using namespace fdx::test;

namespace {
// A frame body as written in the command's table: the bytes given, then spaces to 24.
std::string spaced(std::string head) {
    // Pads with spaces up to 24 bytes, and resize cuts a longer head to 24, so each expected body
    // is compared at the frame's full width. For example, spaced("VXP") is "VXP" followed by 21
    // spaces.
    head.resize(24, ' ');
    return head;
}
// Turns each int into one raw byte, so payloads can hold zero and values above 127 that a literal
// would end early on or need escapes for. Each value is narrowed to char, so only 0 to 255 keep
// their meaning.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

// The runner is declared before the three exchanges, so it is already constructed when each of
// them receives it. All three then send through the same service channel and the same welder job
// list.
struct CommandLine : ServiceLine {
    // Because the runner takes link.jobs, a job held on that list turns every command of this rig
    // into Busy before anything is written.
    ServiceCommandRunner runner{service.channel, link.jobs};
    IdentityExchange identity{runner};
    DiagnosticsExchange diagnostics{runner};
    KeypadExchange keypad{runner};
};

// One row of the frame test. The name also becomes the test's suffix through the lambda that
// closes the instantiation.
struct FrameCase {
    const char* name;
    // Runs one command on the rig and returns its result; that command may send several frames, as
    // the measurement-data row does.
    std::function<CommandResult(CommandLine&)> send;
    std::vector<std::string> bodies; // what the welder receives, in order
    bool answered = true;            // the command waits for the answer
};

// The welder confirms each frame with "OK", split in two pieces with a pause between.
class CommandFrames : public ::testing::TestWithParam<FrameCase> {};

// The welder answers each frame with "O" after 20 ms and "K\r\n" 60 ms later, so a command that
// passes here keeps reading across that gap and joins the pieces.
TEST_P(CommandFrames, PutTheirPayloadWhereTheWelderReadsIt) {
    const FrameCase& c = GetParam();
    CommandLine line;
    // With answered false the welder writes nothing back, so the command must finish without any
    // reply.
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        return c.answered ? inPieces(line.peer, {{20, "O"}, {60, "K\r\n"}}) : std::string();
    });
    const CommandResult result = c.send(line);
    EXPECT_TRUE(result.done());
    // A command that awaits no answer is done before the welder has read it.
    EXPECT_TRUE(
        waitFor([&] { return welder.commands().size() >= c.bodies.size(); }, std::chrono::seconds(2)));
    // The whole list is compared, so an extra, missing or reordered frame fails as well as a wrong
    // payload.
    EXPECT_EQ(welder.commands(), c.bodies);
    if (c.answered) {
        // The two pieces come back joined and without the CR LF that ended them.
        EXPECT_EQ(result.reply, "OK");
    }
    EXPECT_TRUE(line.service.monitor.enabled()) << "the monitor runs again after the command";
}

// The filler of the templates written "X" after their command letter.
const std::string kX = "XXXXXXXX-XXXXXXXXXXXX";

// Dates send each digit as its own byte, so 5 March 2021 becomes 0,5,0,3,2,0,2,1. Sixteen-bit
// values go high byte first: 20000 is 0x4E 0x20, 1000 is 0x03 0xE8 and 2047 is 0x07 0xFF. The arm
// PID write sends 300 low byte first as 0x2C 0x01, while the other variant sends 15 as one byte.
// Payload bytes take the place of template filler, which is why kX is cut by the payload's length.
// The keypad and sampling rows are not built with spaced: one ends in two spaces, the other fills
// with 0xFF.
INSTANTIATE_TEST_SUITE_P(
    Service, CommandFrames,
    ::testing::Values(
        FrameCase{"calibration_date_5_march_2021",
                  [](CommandLine& l) {
                      // The date is given as day, month, year. "VI" heads the eight digit bytes,
                      // and spaced fills the rest of the frame.
                      return l.identity.setCalibrationDate({5, 3, 2021});
                  },
                  {spaced("VI" + bytes({0, 5, 0, 3, 2, 0, 2, 1}))}},
        FrameCase{"sale_and_first_weld_dates",
                  [](CommandLine& l) {
                      // A zero date still sends its eight digit bytes, all of them zero, rather
                      // than being left out.
                      return l.identity.setSaleDates({17, 11, 2024}, {0, 0, 0});
                  },
                  {spaced("VK" + bytes({1, 7, 1, 1, 2, 0, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0}))}},
        FrameCase{"model_item_13",
                  [](CommandLine& l) { return l.identity.setModel(13); },
                  {"NQV90MAX" + std::string(15, ' ') + bytes({13})}},
        FrameCase{"model_item_16_is_empty",
                  [](CommandLine& l) { return l.identity.setModel(16); },
                  {"N" + std::string(22, ' ') + bytes({16})}},
        FrameCase{"serial_number_of_15",
                  [](CommandLine& l) { return l.identity.setSerialNumber("ABC/1234567-890"); },
                  {spaced("VHABC/1234567-890")}},
        FrameCase{"editions", [](CommandLine& l) { return l.identity.setEdition(true); }, {spaced("VXP")}},
        FrameCase{"calibration_period_no_answer",
                  [](CommandLine& l) { return l.identity.setCalibrationPeriod(24); },
                  {spaced(bytes({'V', '5', 6, 24}))},
                  false},
        FrameCase{"identity_questions",
                  [](CommandLine& l) { return l.identity.identification(); },
                  {spaced("4" + kX)}},
        FrameCase{"firing_20000",
                  [](CommandLine& l) { return l.diagnostics.setFiring(20000); },
                  {spaced("X" + bytes({0x4E, 0x20}) + kX.substr(2))}},
        FrameCase{"per_mille_with_S",
                  [](CommandLine& l) { return l.diagnostics.setPerMille(1000, false); },
                  {spaced("x" + bytes({0x03, 0xE8}) + "S" + kX.substr(3))}},
        FrameCase{"per_mille_console_output",
                  [](CommandLine& l) { return l.diagnostics.setPerMille(500, true); },
                  {spaced("x" + bytes({0x01, 0xF4}) + kX.substr(2))}},
        FrameCase{"generator",
                  [](CommandLine& l) { return l.diagnostics.setGenerator(0x1234); },
                  {spaced("V6" + bytes({0x16, 0x12, 0x34}) + "XXXX-XXXXXXXXXXXX")}},
        FrameCase{"remote_start_39_5_V_400_s",
                  [](CommandLine& l) { return l.diagnostics.startWeld({39, 5, 400, 0}); },
                  {spaced("V5" + bytes({0x03, 39, 5, 0x01, 0x90, 0}))},
                  false},
        FrameCase{"sampling_time",
                  [](CommandLine& l) { return l.diagnostics.setAdcSamplingTime(6); },
                  {"V6" + bytes({0x17, 6}) + std::string(20, '\xFF')}},
        FrameCase{"prescaler",
                  [](CommandLine& l) { return l.diagnostics.setAdcPrescaler(14); },
                  {"V6" + bytes({0x17, 0xFF, 14}) + std::string(19, '\xFF')}},
        FrameCase{
            "channel_switches",
            [](CommandLine& l) {
                // Each true becomes byte 255 and each false byte 0, one byte per switch, and the
                // filler resumes at the template's ninth character.
                return l.diagnostics.writeChannelSwitches(
                    {true, false, true, true, false, false, true, true});
            },
            {spaced("P" + bytes({255, 0, 255, 255, 0, 0, 255, 255}) + kX.substr(8))}},
        FrameCase{"dac_routing_2_on",
                  [](CommandLine& l) { return l.diagnostics.setDacRouting(2, true); },
                  {spaced("V6" + bytes({0x0E, 2, 0, 1}) + "XXX-XXXXXXXXXXXX")}},
        FrameCase{"dac_value",
                  [](CommandLine& l) { return l.diagnostics.setDac(2047); },
                  {spaced("V6" + bytes({0x0D, 1, 0x07, 0xFF}) + "XXX-XXXXXXXXXXXX")}},
        FrameCase{"feature_13_on",
                  [](CommandLine& l) { return l.diagnostics.setFeature(13, true); },
                  {spaced("V4" + bytes({13, 1}))}},
        FrameCase{"registration_off_sends_1",
                  [](CommandLine& l) { return l.diagnostics.setWeldRegistration(false); },
                  {spaced("V57" + bytes({1}))}},
        FrameCase{
            "resistance_control",
            [](CommandLine& l) { return l.diagnostics.setSwitch(MeasureSwitch::ResistanceControl, true); },
            {spaced("V0" + bytes({0, 1}))}},
        FrameCase{"encryption_off_sends_1",
                  [](CommandLine& l) { return l.diagnostics.setSwitch(MeasureSwitch::EncryptionOff, true); },
                  {spaced("V6" + bytes({0x11, 1}))}},
        FrameCase{"overvoltage_triac_2",
                  [](CommandLine& l) { return l.diagnostics.setAlwaysOvervoltage(2, true); },
                  {spaced("V6" + bytes({0x1A, 2, 1}) + "XXXX-XXXXXXXXXXXX")}},
        FrameCase{
            "pid_write_arm",
            [](CommandLine&
                   l) { return l.diagnostics.writePid({{"1", "50", "0", "20", "00", "05"}, 5000, 300}, true); },
            {spaced("V9W015000200005" + bytes({0x13, 0x88, 300 & 0xFF, 300 >> 8}))}},
        FrameCase{
            "pid_write_avr",
            [](CommandLine&
                   l) { return l.diagnostics.writePid({{"1", "50", "0", "20", "00", "05"}, 5000, 15}, false); },
            {spaced("V9W015000200005" + bytes({0x13, 0x88, 15}))}},
        FrameCase{"measurement_data_four_frames",
                  [](CommandLine& l) { return l.diagnostics.readMeasurementData(307); },
                  {spaced("V2U" + bytes({0, 3, 0, 7}) + "XX-XXXXXXXXXXXX"),
                   spaced("V2I" + bytes({0, 3, 0, 7}) + "XX-XXXXXXXXXXXX"),
                   spaced("V2Z" + bytes({0, 3, 0, 7}) + "XX-XXXXXXXXXXXX"),
                   spaced("V2F" + bytes({0, 3, 0, 7}) + "XX-XXXXXXXXXXXX")}},
        FrameCase{"keypad_start",
                  [](CommandLine& l) { return l.keypad.WyslijKodKlawisza(key::kStart); },
                  {"V3" + bytes({15}) + "XXXXXX-XXXXXXXXXXXX  "}},
        FrameCase{"keypad_stop",
                  [](CommandLine& l) { return l.keypad.WyslijKodKlawisza(key::kStop); },
                  {"V3" + bytes({11}) + "XXXXXX-XXXXXXXXXXXX  "}},
        FrameCase{"welder_reset",
                  [](CommandLine& l) { return l.diagnostics.resetWelder(); },
                  {spaced("V6" + bytes({0x1C, 'X', 0}) + "XXXX-XXXXXXXXXXXX")}}),
    [](const auto& test) { return std::string(test.param.name); });

// Each call below must throw before any frame leaves, and the throw must not leave the welder job
// held.
TEST(ServiceCommands, ValuesOutsideTheirRangeSendNothing) {
    CommandLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return std::string("OK\r\n"); });
    // Each bound sits next to a value the frame test accepts. Model 16 passes but 17 does not, a
    // 15-character serial passes but 16 characters do not, and a second start value of 5 passes
    // but 10 does not.
    const std::function<void()> refused[] = {
        [&] { line.identity.setModel(17); },
        [&] { line.identity.setCalibrationPeriod(0); },
        [&] { line.identity.setCalibrationPeriod(100); },
        [&] {
            // A five-digit year does not fit the four digit bytes that the date frame carries.
            line.identity.setCalibrationDate({5, 3, 20211});
        },
        [&] { line.identity.setSerialNumber("1234567890123456"); },
        [&] { line.identity.setSerialNumber(QString::fromUtf8("ŁÓDŹ")); },
        [&] {
            line.diagnostics.startWeld({39, 10, 400, 0});
        },
        [&] {
            // 400 goes as the two bytes 0x01 0x90, and 70000 is above what two bytes hold.
            line.diagnostics.startWeld({39, 5, 70000, 0});
        },
        [&] { line.diagnostics.setMcpGain(4); },
        [&] { line.diagnostics.setAveragedScans(11); },
        [&] {
            // A PID field that is not made of digits is refused.
            line.diagnostics.writePid({{"1", "x", "0", "2", "0", "5"}, 5000, 15}, false);
        },
        [&] {
            // The non-arm PID frame sends this value as one byte (15 in the frame test), so 256
            // cannot be carried.
            line.diagnostics.writePid({{"1", "5", "0", "2", "0", "5"}, 5000, 256}, false);
        },
        [&] { line.keypad.WyslijKodKlawisza(256); },
    };
    // EXPECT_ANY_THROW accepts any exception type, so the test does not pin which one each check
    // raises.
    for (const auto& call : refused)
        EXPECT_ANY_THROW(call());
    // The pause gives a frame that was written anyway time to reach the welder's record before the
    // empty check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(welder.commands().empty());
    // A refused call must hand the welder job back, or every later command would answer Busy.
    EXPECT_FALSE(line.link.jobs.busy());
}

// The welder here stays silent. The short-wait command leaves no terminal record, the channel read
// writes the single red line, and the start still counts as done because it never waits.
TEST(ServiceCommands, SilenceIsNotRespondingAndTheRedLineOnlyWhereTheWaitWritesIt) {
    CommandLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return std::string(); });
    EXPECT_EQ(line.identity.setEdition(false).outcome, ServiceOutcome::NotResponding);
    EXPECT_TRUE(line.lines.empty()) << "the short wait shows nothing";
    // The channel read waits the longer way, and it is the only call here that writes
    // kNoWelderAnswerLine as an Error record.
    EXPECT_EQ(line.diagnostics.readChannels().outcome, ServiceOutcome::NotResponding);
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>{
                              {TerminalKind::Error, QString::fromUtf8(txt::kNoWelderAnswerLine)}}));
    // After the silent relay command timer2 is off; RelayAnswerStartsTimer2 shows it on after an
    // answer.
    EXPECT_EQ(line.diagnostics.setRelay(Relay::Power, true).outcome, ServiceOutcome::NotResponding);
    EXPECT_FALSE(line.service.timer2.enabled());
    EXPECT_TRUE(line.diagnostics.startWeld({40, 0, 400, 0}).done()) << "the start awaits no answer";
}

// While the job returned by tryStart is held, both commands return Busy and nothing reaches the
// welder.
TEST(ServiceCommands, BusyLinkSendsNothing) {
    CommandLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return std::string("OK\r\n"); });
    // job lives to the end of the test, so the list stays busy for both calls.
    const auto job = line.link.jobs.tryStart();
    EXPECT_EQ(line.keypad.WyslijKodKlawisza(1).outcome, ServiceOutcome::Busy);
    EXPECT_EQ(line.diagnostics.readMeasurementData(1).outcome, ServiceOutcome::Busy);
    // Gives any stray frame time to arrive before checking that the welder saw none.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(welder.commands().empty());
}

// The pieces arrive 200, 400, 500 and 450 ms apart. The read must span each pause, drop the 0x1A
// bytes and log only complete lines. Bytes that came before the command must not appear.
TEST(ServiceCommands, PrescalerLinesRunUntilTheWelderIsQuietAndDropEndOfFile) {
    CommandLine line;
    // This is written before the welder script starts, and the 50 ms pause lets it arrive, so it
    // is already waiting when the command runs; it must not show up in the records.
    line.peer.write("stale\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        // After "SKALER 2\n", the 0x1A and the lone "\n" form a line that is empty once the 0x1A
        // is dropped, and that line is not logged. The 0x1A inside the CH2 piece is removed from
        // the middle of its line.
        return inPieces(line.peer, {{10, "CH1 PRE"},
                                    {200, "SKALER 2\n\x1A"},
                                    {400, "\n"},
                                    {500, "CH2 \x1APRESKALER 4\n"},
                                    {450, "CH3 PRESKALER 6"}});
    });
    const CommandResult result = line.diagnostics.readPrescalers();
    EXPECT_TRUE(result.done());
    // Only one frame is sent, and every line that follows is taken as the answer to it.
    EXPECT_EQ(welder.commands(), std::vector<std::string>{spaced("V8XXXXXXX-XXXXXXXXXXXX")});
    // Pauses of up to 500 ms keep the read going; the unfinished last line is not logged.
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>{{TerminalKind::Received, "CH1 PRESKALER 2"},
                                                       {TerminalKind::Received, "CH2 PRESKALER 4"}}));
}

TEST(ServiceCommands, RelayAnswerStartsTimer2) {
    CommandLine line;
    // The relay answer comes in three pieces 40 ms apart, with the CR and the LF split across the
    // last two.
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        return inPieces(line.peer, {{10, "\x00"
                                         "R"},
                                    {40, "ELAY\r"},
                                    {40, "\n"}});
    });
    // timer2 is switched on before the command, and the answered relay command must leave it on.
    line.service.timer2.setEnabled(true);
    EXPECT_TRUE(line.diagnostics.setRelay(Relay::Triac, true).done());
    // The triac relay goes as "Z" followed by byte 1.
    EXPECT_EQ(welder.commands(), std::vector<std::string>{spaced("Z" + bytes({1}) + "XXXXXXX-XXXXXXXXXXXX")});
    EXPECT_TRUE(line.service.timer2.enabled());
}

// One PID read case. arm picks the request, pieces are the pause-and-text pairs the welder writes
// in turn, and request is the expected frame head before padding.
struct PidCase {
    const char* name;
    bool arm;
    std::vector<std::pair<int, std::string>> pieces;
    std::string request;
};

class PidRead : public ::testing::TestWithParam<PidCase> {};

TEST_P(PidRead, TakesEveryFieldFromAnAnswerInPieces) {
    const PidCase& c = GetParam();
    CommandLine line;
    // The welder writes the pieces itself and returns nothing, so the answer arrives only as those
    // timed writes, with fields cut mid-value between pieces.
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        for (const auto& [pause, text] : c.pieces) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            line.peer.write(text);
        }
        return std::string();
    });
    // Every field starts at a value that no answer gives, so each assertion proves the read wrote
    // it.
    PidSettings pid{{"99", "99", "99", "99", "99", "99"}, 1, 1};
    ASSERT_TRUE(line.diagnostics.readPid(pid, c.arm).done());
    EXPECT_EQ(welder.commands(), std::vector<std::string>{spaced(c.request)});
    // Each of the six values is two characters. In the arm answer, "Kp=01.50 Ki=00.20 Kd=07.05"
    // gives 01, 50, 00, 20, 07 and 05.
    EXPECT_EQ(pid.digits, (std::array<QString, 6>{"01", "50", "00", "20", "07", "05"}));
    // In the arm answer, 4800 comes from PID_Sensivity. In the other answer it comes from the
    // digits after the twelve pair digits.
    EXPECT_EQ(pid.divisor, 4800);
    EXPECT_EQ(pid.angleStep, 12);
}

// The arm case asks with the lower-case "V9r" and gets named fields. The other asks with "V9R" and
// gets a bare run of digits after "PIDR:", cut after its first four digits.
INSTANTIATE_TEST_SUITE_P(
    Service, PidRead,
    ::testing::Values(PidCase{"arm",
                              true,
                              {{10, "Kp=01.5"},
                               {120, "0 Ki=00.20 Kd=07"},
                               {150, ".05 PID_Sensivity=4800 CURR_"},
                               {100, "TRIAC_ANGLE_STEP=012\r"},
                               {120, "\n"}},
                              "V9r"},
                      PidCase{"avr",
                              false,
                              {{10, "PIDR:0150"}, {150, "00200705048"}, {150, "0012"}, {120, "\r\n"}},
                              "V9R"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ServiceCommands, ChannelReadIsLoggedAndZeroCountersReadsLines) {
    CommandLine line;
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        if (body[0] == 'I') return inPieces(line.peer, {{10, "\xFE"}, {700, ""}});
        return inPieces(line.peer, {{100, "ZEROWANIE\r\n"}, {300, "GOTOWE\r\n"}});
    });
    // Stale bytes before the read are discarded: the read itself finds no line.
    EXPECT_EQ(line.diagnostics.readChannels().outcome, ServiceOutcome::NotResponding);
    // Cleared so that only the counter command's records are compared.
    line.lines.clear();
    // Both lines arrive 300 ms apart and are logged as Received without their CR LF.
    EXPECT_TRUE(line.identity.zeroCounters().done());
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>{{TerminalKind::Received, "ZEROWANIE"},
                                                       {TerminalKind::Received, "GOTOWE"}}));
    // back() is used because the channel read's frame came first.
    EXPECT_EQ(welder.commands().back(), spaced("VJXXXXXXXXXXXXXXXXXXXX"));
}

// Fields sit every ten characters after "I: ". Channel 1's "01234" gives gauge 1234 and volts 1234
// × 0.01 = 12.34, and channel 2 gives 456 × 0.5 = 228.
TEST(ServiceValues, ChannelLineGivesRawGaugeAndVolts) {
    const std::string line = "I: 01234     00456     ABCDE     07777     00000     12";
    const std::array<bool, 8> ticked = {true, true, true, false, true, true, true, true};
    const std::array<std::optional<double>, 8> multipliers = {
        0.01, parseDecimal("0,5"), 1.0, 1.0, std::nullopt, 1.0, 1.0, 1.0};
    const auto channels = parseChannelLine(line, ticked, multipliers);
    ASSERT_TRUE(channels[0]);
    EXPECT_EQ(channels[0]->raw, "01234");
    EXPECT_EQ(channels[0]->gauge, 1234);
    ASSERT_TRUE(channels[0]->volts);
    // Compared as three-decimal text so that float rounding of 12.34 does not fail the check.
    EXPECT_EQ(QString::number(*channels[0]->volts, 'f', 3), "12.340");
    EXPECT_DOUBLE_EQ(*channels[1]->volts, 228);
    EXPECT_FALSE(channels[2]->gauge) << "ABCDE does not convert: ERR";
    EXPECT_FALSE(channels[3]) << "channel 4 is not ticked";
    EXPECT_EQ(channels[4]->gauge, 0);
    EXPECT_FALSE(channels[4]->volts) << "its multiplier does not convert";
    EXPECT_FALSE(channels[5]->gauge) << "the line ends inside channel 6";
    // Channel 7 starts past the line's end, so its raw text is empty even though it is ticked.
    EXPECT_EQ(channels[6]->raw, "");
}

// The multiplier is the reading divided by the raw value: 230 / 1000 = 0.23, 12.5 / 250 = 0.05,
// and 3.3 / 3300 = 0.001 after trimming spaces. A zero or non-numeric raw value, an empty reading
// or a reading with a unit gives 0.
TEST(ServiceValues, MeterMultiplierIsTheReadingOverTheRawValueOrZero) {
    struct Case {
        const char* measured;
        const char* raw;
        double multiplier;
    };
    for (const Case& c :
         {Case{"230", "01000", 0.23}, Case{"12,5", "00250", 0.05}, Case{" 3.3 ", "3300", 0.001},
          Case{"230", "00000", 0}, Case{"230", "ERR", 0}, Case{"", "01000", 0}, Case{"12 A", "01000", 0}})
        EXPECT_DOUBLE_EQ(meterMultiplier(QString::fromUtf8(c.measured), QString::fromUtf8(c.raw)),
                         c.multiplier)
            << c.measured << " / " << c.raw;
}

// Adding 0, 500, 300 and 900 leaves the minimum at 300, because a zero minimum counts as not yet
// set. The maximum is 900 and the difference 600; the volts, 3.0 to 9.0, differ by 6.
TEST(ServiceValues, StatisticsTakeAZeroMinimumAsUnset) {
    ChannelStatistics stats;
    for (const int raw : {0, 500, 300, 900}) {
        // The fields are raw text, gauge and volts, and here volts is raw × 0.01.
        ChannelValue value{"", raw, raw * 0.01};
        stats.add(value);
    }
    EXPECT_EQ(stats.raw().min, 300);
    EXPECT_EQ(stats.raw().max, 900);
    EXPECT_EQ(stats.raw().difference(), 600);
    ASSERT_TRUE(stats.volts());
    EXPECT_NEAR(stats.volts()->difference(), 6, 1e-9);
    // One value without volts makes volts() empty, even though every earlier value converted.
    stats.add({"ERR", std::nullopt, std::nullopt});
    EXPECT_FALSE(stats.volts()) << "a voltage that did not convert shows ?";
    // clear brings the maximum back to 0.
    stats.clear();
    EXPECT_EQ(stats.raw().max, 0);
}

TEST(ServiceValues, DerivedValuesAndTheirFailures) {
    std::array<std::optional<ChannelValue>, 8> channels;
    channels[1] = ChannelValue{"01000", 1000, 10.0};
    channels[3] = ChannelValue{"00250", 250, 0.25};
    channels[4] = ChannelValue{"00300", 300, 0.30};
    // With 400 as the second argument, channel 2's per-step value is its gauge 1000 / 400 = 2.5.
    // With 2 as the last argument, the chosen per-step value is that same 2.5.
    const DerivedValues values = deriveValues(channels, 400, 0.2, 2);
    EXPECT_DOUBLE_EQ(*values.channel2PerStep, 2.5);
    EXPECT_NEAR(*values.temperatureIn, 40, 1e-9);
    EXPECT_NEAR(*values.temperatureOut, 30, 1e-9);
    EXPECT_DOUBLE_EQ(*values.chosenPerStep, 2.5);
    // A 0, no third value and a last argument of 7 together leave the per-step, inlet and chosen
    // values empty rather than filled.
    const DerivedValues none = deriveValues(channels, 0, std::nullopt, 7);
    EXPECT_FALSE(none.channel2PerStep);
    EXPECT_FALSE(none.temperatureIn);
    EXPECT_FALSE(none.chosenPerStep);
}

TEST(ServiceValues, TriacAndRemoteStartArithmetic) {
    // A firing value of 20000 gives about 347.2 ms, within 0.05.
    EXPECT_NEAR(firingDelayMs(20000), 347.2, 0.05);
    // The per-mille mapping swaps the ends of the arm range: 50 gives 1000 and 1000 gives 50.
    EXPECT_EQ(perMilleValue(50, kArmTriacRange.perMilleMin, kArmTriacRange.perMilleMax), 1000);
    EXPECT_EQ(perMilleValue(1000, kArmTriacRange.perMilleMin, kArmTriacRange.perMilleMax), 50);
    // A remote-start value of 400 gives a repeat of 412000 ms.
    EXPECT_EQ(remoteStartRepeatMs(400), 412000);
}

// keyCode accepts decimal strings from 0 to 255 and the lower-case names. 256, a negative number,
// a capitalised name, empty text and a number with trailing letters all give no code.
TEST(ServiceValues, KeyNamesOfTheCommandLine) {
    const std::pair<const char*, std::optional<int>> names[] = {
        {"0", 0},      {"9", 9},   {"left", 10},  {"stop", 11}, {"menu", 12},
        {"right", 13}, {"ok", 14}, {"start", 15}, {"exit", 20}, {"255", 255},
        {"256", {}},   {"-1", {}}, {"Start", {}}, {"", {}},     {"1x", {}}};
    for (const auto& [name, code] : names)
        EXPECT_EQ(keyCode(name), code) << name;
}

// A fresh plate has the serial disabled. Choosing a prefix fills the type with placeholders for
// the power not yet chosen, and the power choice then sets the power and both current labels.
TEST(Nameplate, Qv401Se800AfterAFreshShow) {
    NameplateModel plate;
    EXPECT_FALSE(plate.serialEnabled());
    plate.choose(NameplateModel::Box::Qv401Prefix, "SE");
    EXPECT_EQ(plate.type(), "QV401 SE XXXXXXX");
    EXPECT_EQ(plate.power(), "XXXXXXX") << "a prefix change leaves the power labels";
    plate.choose(NameplateModel::Box::Qv401Power, "800");
    EXPECT_EQ(plate.type(), "QV401 SE 800");
    EXPECT_EQ(plate.power(), "800W");
    EXPECT_EQ(plate.inputCurrent(), "5A AC");
    EXPECT_EQ(plate.outputCurrent(), "1-40A AC");
    // The plate is not complete before any serial digit or year.
    EXPECT_FALSE(plate.complete());
    EXPECT_TRUE(plate.keyEnabled("A"));
    EXPECT_TRUE(plate.keyEnabled("/"));
    // The single-letter keys and "/" are enabled for this model, but the two-letter "EU" key is
    // not.
    EXPECT_FALSE(plate.keyEnabled("EU"));
    plate.pressKey("1");
    EXPECT_FALSE(plate.complete()) << "no year yet";
    plate.choose(NameplateModel::Box::Year, "2004");
    // A serial digit plus a year completes the plate, and the year 2004 gives the CE mark.
    EXPECT_TRUE(plate.complete());
    EXPECT_TRUE(plate.ceMark());
    // Clearing the serial brings back the placeholder and makes the plate incomplete again.
    plate.clearSerial();
    EXPECT_EQ(plate.serialLabel(), "XXXXXXX") << "an empty serial number is not a complete plate";
    EXPECT_FALSE(plate.complete());
}

// Choosing a standard model after a year resets the year to its placeholder. The serial then takes
// only digits, up to six characters. A suffix choice clears the model box and the serial and
// raises the limit to 14.
TEST(Nameplate, Qv90StdLimitsAndAModelChangeAsksForTheYearAgain) {
    NameplateModel plate;
    plate.choose(NameplateModel::Box::Year, "2003");
    plate.choose(NameplateModel::Box::StandardModel, "QV90STD");
    EXPECT_EQ(plate.year(), "XXXXXXX");
    EXPECT_EQ(plate.boxText(NameplateModel::Box::Year), "XXXXXXX");
    EXPECT_EQ(plate.serialLimit(), 6);
    for (const char* key : {"A", "U", "EA", "EU", "/"})
        EXPECT_FALSE(plate.keyEnabled(key)) << key;
    for (const char* key : {"1", "2", "3", "4", "5", "00"})
        plate.pressKey(key);
    EXPECT_EQ(plate.serial(), "12345") << "\"00\" would pass the limit";
    plate.pressKey("6");
    EXPECT_EQ(plate.serial(), "123456");
    plate.pressKey("7");
    EXPECT_EQ(plate.serial(), "123456");
    EXPECT_EQ(plate.power(), "1200W");
    EXPECT_EQ(plate.inputCurrent(), "10A AC");
    plate.choose(NameplateModel::Box::Year, "2003");
    // The year 2003 gives the before-CE state and no CE mark.
    EXPECT_TRUE(plate.beforeCeMark());
    EXPECT_FALSE(plate.ceMark());
    plate.choose(NameplateModel::Box::OrveltaSuffix, "S");
    EXPECT_EQ(plate.boxText(NameplateModel::Box::StandardModel), "XXXXXXX");
    EXPECT_EQ(plate.type(), "ORVELTA XXXXXXX S");
    EXPECT_EQ(plate.serial(), "");
    EXPECT_EQ(plate.serialLimit(), 14);
    EXPECT_TRUE(plate.keyEnabled("EA"));
    EXPECT_FALSE(plate.keyEnabled("A"));
    // The years run from 1998 to 2051 inclusive, which is 54 items.
    EXPECT_EQ(NameplateModel::items(NameplateModel::Box::Year).size(), 2051 - 1998 + 1);
}

} // namespace
