// The controller test commands against welder-sim, checked on the frames and the raw test board
// blocks the simulator received; and the command line's memory reads.
#include "clirun.h"
#include "core/service/memoryexchange.h"
#include "core/service/servicelink.h"
#include "core/service/testboardexchange.h"
#include "servicesimline.h"
#include "welder_sim_harness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// A frame body: the template's body with bytes put at frame positions.
std::string body(std::string templateBody, std::initializer_list<std::pair<std::size_t, std::string>> puts) {
    // Every frame body is 24 bytes: a shorter template is padded with blanks, so the 22-character
    // kJ gains two trailing spaces, and a longer one is cut.
    templateBody.resize(24, ' ');
    for (const auto& [position, text] : puts)
        templateBody.replace(position - 2, text.size(), text);
    return templateBody;
}

// Template for the reads whose frames start with J, the page and weld page reads; each case fills
// in its own bytes over the X filler.
const std::string kJ = "JXXXXXXXX-XXXXXXXXXXXX";

// Each test builds its own line and simulator, started as an arm welder unless other options are
// given. The two exchanges are members, so they are built after the base class and drive the same
// runner it holds.
struct SimLine : ServiceSimLine {
    explicit SimLine(std::vector<std::string> options = {"--kind", "arm"})
        : ServiceSimLine(std::move(options)) {}
    MemoryExchange memory{runner};
    TestBoardExchange board{runner};
};

// One memory command and what it must put on the wire. The body is compared byte for byte with the
// single frame the simulator logs, while answered need only appear somewhere in the reply.
struct FrameCase {
    const char* name;
    std::function<CommandResult(MemoryExchange&)> send;
    std::string body;     // what the welder receives
    std::string answered; // a text of the welder's answer
};

// Lets GoogleTest print a case by its name rather than as the raw bytes of the struct.
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(MemoryFrames, CarryTheirPayloadWhereTheWelderReadsIt) {
    const FrameCase& c = GetParam();
    SimLine line;
    const CommandResult result = c.send(line.memory);
    EXPECT_TRUE(result.done()) << line.sim.log();
    // The command must produce exactly one frame. Comparing the hexBytes forms makes a mismatch
    // readable in the failure message.
    const auto frames = line.frames(1);
    ASSERT_EQ(frames.size(), 1u) << line.sim.log();
    EXPECT_EQ(hexBytes(frames[0]), hexBytes(c.body));
    // The reply is only searched, because the simulator's answer holds more than the checked
    // fragment, for example the 0030 line of a page dump.
    EXPECT_NE(result.reply.find(c.answered), std::string::npos) << result.reply;
}

// Addresses and numbers go out big-endian. Page 16777214 is 00 FF FF FE after the A at position 5,
// the weld page of weld 3 is page 768, sent as 00 00 03 00, and changeWeldParameter(300, 5, 1000)
// gives 01 2C, 05, 03 E8. Weld numbers and pointer values go as four decimal digits, one per byte,
// so 1234 is 01 02 03 04 and 56 is 00 00 05 06. With no text, Vinculum tag 2 sends e and CR, while
// tag 3 leaves the template as it is.
INSTANTIATE_TEST_SUITE_P(
    Service, MemoryFrames,
    ::testing::Values(
        FrameCase{"arm_page_16777214", [](MemoryExchange& m) { return m.readPage(16777214, true, 0, false); },
                  body(kJ, {{5, "A"}, {6, byteString({0, 0xFF, 0xFF, 0xFE})}}), "0030: 2E 2F"},
        FrameCase{"avr_page_7_second_byte_2",
                  [](MemoryExchange& m) { return m.readPage(7, false, 2, false); },
                  body(kJ, {{3, byteString({7, 2})}}), "0030:"},
        FrameCase{"weld_page_of_weld_3", [](MemoryExchange& m) { return m.readWeldPage(3, true, false); },
                  body(kJ, {{5, "A"}, {6, byteString({0, 0, 3, 0})}}), "0030:"},
        FrameCase{"weld_1234", [](MemoryExchange& m) { return m.readWeld(1234, false); },
                  body("OXXXXXXXX-XXXXXXXXXXXX", {{3, byteString({1, 2, 3, 4})}}), "STATUS"},
        FrameCase{"write_pointer_VC",
                  [](MemoryExchange& m) { return m.writePointer(MemoryPointer::WriteIndex, 1234); },
                  body("VCXXXXXXX-XXXXXXXXXXXX", {{4, byteString({1, 2, 3, 4})}}), "OK"},
        FrameCase{"welds_done_VD",
                  [](MemoryExchange& m) { return m.writePointer(MemoryPointer::WeldsDone, 56); },
                  body("VDXXXXXXX-XXXXXXXXXXXX", {{4, byteString({0, 0, 5, 6})}}), "OK"},
        FrameCase{"weld_counter_VE",
                  [](MemoryExchange& m) { return m.writePointer(MemoryPointer::WeldNumber, 9999); },
                  body("VEXXXXXXX-XXXXXXXXXXXX", {{4, byteString({9, 9, 9, 9})}}), "OK"},
        FrameCase{"write_lock", [](MemoryExchange& m) { return m.setEepromWriteLock(true); },
                  body("VGH" + byteString({1}) + "XXXXX-XXXXXXXXXXXX", {}), "LOCKED"},
        FrameCase{"eeprom_1_test", [](MemoryExchange& m) { return m.testEeprom(1); },
                  body("VP" + byteString({1}) + "XXXXXX-XXXXXXXXXXXX", {}), "TEST OK"},
        FrameCase{"serial_flash_erase", [](MemoryExchange& m) { return m.eraseSerialFlash(); },
                  body("VFXXXXXERASEXXXXXXXXXX", {}), "SF ERASED"},
        FrameCase{"weld_300_field_5_to_1000",
                  [](MemoryExchange& m) { return m.changeWeldParameter(300, 5, 1000); },
                  body("V6" + byteString({0x0C}), {{5, byteString({0x01, 0x2C, 5, 0x03, 0xE8})}}), "OK"},
        FrameCase{"vinculum_tag_4", [](MemoryExchange& m) { return m.vinculumCommand(4, "DIR"); },
                  body("V6" + byteString({0x01}), {{5, byteString({4}) + "DIR\r"}}), "D:\\>"},
        FrameCase{"vinculum_tag_2", [](MemoryExchange& m) { return m.vinculumCommand(2); },
                  body("V6" + byteString({0x01}), {{5, byteString({2}) + "e\r"}}), "e"},
        FrameCase{"vinculum_tag_3_template", [](MemoryExchange& m) { return m.vinculumCommand(3); },
                  body("V6" + byteString({0x01}), {}), "Bad Command"},
        FrameCase{"data_request_command_mode", [](MemoryExchange& m) { return m.setDataRequest(true); },
                  body("V5" + byteString({0x09, 0x00, 1}), {}), "CMD MODE"},
        FrameCase{"cts_disabled", [](MemoryExchange& m) { return m.setCts(true); },
                  body("V5" + byteString({0x09, 0x02, 1}), {}), "CTS 1"},
        FrameCase{"debug_port_on", [](MemoryExchange& m) { return m.setDebugPort(true); },
                  body("V5" + byteString({0x09}) + "XX", {{5, byteString({4})}}), "OK"},
        FrameCase{"red_led_on", [](MemoryExchange& m) { return m.setLamp(WelderLamp::Red, true); },
                  body("V6" + byteString({0x02}) + "XX", {{5, "R" + byteString({1})}}), "OK"},
        FrameCase{"cable_relay_off",
                  [](MemoryExchange& m) { return m.setLamp(WelderLamp::CableRelay, false); },
                  body("V6" + byteString({0x02}) + "XX", {{5, "P" + byteString({0})}}), "OK"}),
    [](const auto& param) { return std::string(param.param.name); });

// 16777215 is one past the arm limit of 16777214, so the read is refused before anything is
// written.
TEST(MemoryFramesRefused, ArmPageAboveTheLimitSendsNothing) {
    SimLine line;
    std::vector<QString> red;
    // Collects every Error-kind terminal line in order; other kinds are dropped.
    line.service.terminal.setSink([&](TerminalKind kind, const QString& text) {
        if (kind == TerminalKind::Error) red.push_back(text);
    });
    EXPECT_EQ(line.memory.readPage(16777215, true, 0, false).outcome, ServiceOutcome::Refused);
    EXPECT_EQ(red, std::vector<QString>{QStringLiteral("16777215 - jest za duża!")});
    // A command after it is the first frame the welder sees.
    ASSERT_TRUE(line.memory.readPage(1, true, 0, false).done());
    const auto frames = line.frames(1);
    ASSERT_EQ(frames.size(), 1u);
    // Page 1 with the arm flag gives A and 00 00 00 01, so the single logged frame is this read
    // and not the refused one.
    EXPECT_EQ(hexBytes(frames[0]), hexBytes(body(kJ, {{5, "A"}, {6, byteString({0, 0, 0, 1})}})));
}

TEST(MemoryFramesRefused, ASilentVinculumChipIsSaidSo) {
    // The simulator is told to leave frames starting with V6 and byte 0x01 unanswered. The length
    // is passed so the string holds exactly those three bytes.
    SimLine line({"--kind", "arm", "--unanswered", std::string("V6\x01", 3)});
    std::vector<QString> information;
    line.service.terminal.setSink([&](TerminalKind kind, const QString& text) {
        if (kind == TerminalKind::Information) information.push_back(text);
    });
    // Without an answer the outcome is NotResponding rather than Refused, because the frame did go
    // out.
    EXPECT_EQ(line.memory.vinculumCommand(2).outcome, ServiceOutcome::NotResponding);
    // Two information lines are expected: first the frame as sent, with its non-printing bytes
    // written as bracketed hex, then the program's own notice.
    EXPECT_EQ(information, (std::vector<QString>{QStringLiteral("TZV6[0x01][0x02]e[0x0D][0x0D][0x0A]"),
                                                 QStringLiteral("FusionDesk:Vinculum nie odpowiada")}));
    // Confirms from the simulator's side that the frame arrived and was left without a reply on
    // purpose.
    ASSERT_TRUE(line.sim.waitForLog("not answered as asked")) << line.sim.log();
    // The lamps are not the chip: they still answer.
    EXPECT_TRUE(line.memory.setLamp(WelderLamp::Blue, true).done());
}

// A test board command and the exact raw block the simulator must log for it, line ending
// included.
struct RawCase {
    const char* name;
    std::function<CommandResult(TestBoardExchange&)> send;
    std::string block;
};

void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

class TestBoardBlocks : public ::testing::TestWithParam<RawCase> {};

TEST_P(TestBoardBlocks, GoOutAsTheyStand) {
    const RawCase& c = GetParam();
    SimLine line;
    ASSERT_TRUE(c.send(line.board).done());
    // Waits until the first raw block appears in the simulator's log.
    ASSERT_TRUE(line.sim.waitForLog("welder-sim: raw ")) << line.sim.log();
    // The pause gives a second, unwanted block time to reach the log, so the single-block check
    // below can catch it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string log = line.sim.log();
    EXPECT_EQ(loggedRawBlocks(log), std::vector<std::string>{hexBytes(c.block)});
    // A skipped line anywhere in the log fails the case.
    EXPECT_EQ(log.find("skipped"), std::string::npos) << log;
}

// Words go high byte first, and every block ends in CR LF. Prescaler 1000 is 03 E8. A period of
// 0x0D0A sends 0D 0A as data before the real line end. lcdTest parses 0xff into the single byte
// FF. Impulse 0 still sends two zero bytes. togglePin('G', 5) appends the port letter to the tag
// and the pin as a byte. A bare command is just its tag and CR LF.
INSTANTIATE_TEST_SUITE_P(
    Service, TestBoardBlocks,
    ::testing::Values(RawCase{"timer_prescaler_1000",
                              [](TestBoardExchange& b) { return b.sendWord(testcmd::kTimerPrescaler, 1000); },
                              "$TIMP" + byteString({0x03, 0xE8, '\r', '\n'})},
                      RawCase{"period_with_line_end_bytes",
                              [](TestBoardExchange& b) { return b.sendWord(testcmd::kTimerPeriod, 0x0D0A); },
                              "$TIMD" + byteString({0x0D, 0x0A, '\r', '\n'})},
                      RawCase{"lcd_test_hex", [](TestBoardExchange& b) { return b.lcdTest("0xff"); },
                              "$LCDT" + byteString({0xFF, '\r', '\n'})},
                      RawCase{"contrast",
                              [](TestBoardExchange& b) { return b.sendByte(testcmd::kContrast, 37, "x"); },
                              "$LCDC" + byteString({37, '\r', '\n'})},
                      RawCase{"impulse_two_zero_bytes",
                              [](TestBoardExchange& b) { return b.sendWord(testcmd::kImpulse, 0); },
                              "$IMPS" + byteString({0, 0, '\r', '\n'})},
                      RawCase{"pin_toggle_G5", [](TestBoardExchange& b) { return b.togglePin('G', 5); },
                              "$PINTG" + byteString({5, '\r', '\n'})},
                      RawCase{"display_inverse",
                              [](TestBoardExchange& b) { return b.send(testcmd::kInverse, "LCD INVERSE"); },
                              "$LCDI\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

// parseTestByte trims blanks and takes a decimal value or a 0x/0X hex value in the range 0–255. It
// refuses 256 and 0x100, which overflow a byte, 0x with no digits, ff without the prefix, -1 and
// the empty text.
TEST(TestBoardBytes, LcdTestValueIsDecimalOrHexadecimal) {
    EXPECT_EQ(parseTestByte("0xff"), 0xFF);
    EXPECT_EQ(parseTestByte(" 0X0a "), 0x0A);
    EXPECT_EQ(parseTestByte("200"), 200);
    for (const char* bad : {"256", "0x100", "0x", "ff", "-1", ""})
        EXPECT_FALSE(parseTestByte(bad)) << bad;
}

// Each test gets a fresh temporary directory, passed to runCli as its home, so nothing one run
// saves carries into the next.
class MemoryCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    QTemporaryDir home;
};

TEST_F(MemoryCli, ReadsAWeldPageAndPrintsTheLines) {
    // --log-frames makes the simulator log the frames it receives, which the checks below read
    // back.
    WelderSimProcess sim({"--kind", "arm", "--log-frames"});
    const CliRun run = this->run({"memory", "weld-page", "3", "--port", sim.devicePath()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Weld 3 is page 768. Standard output carries the page heading and its first line, while the
    // diagnostic lines go to standard error.
    EXPECT_NE(run.out.find("STRONA 768\n0000: 00 01"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("Strona: 48\nSending: 0x00 0x00 0x03 0x00"), std::string::npos) << run.err;
    std::vector<std::string> pages;
    // Only frames starting with J are kept; any other frame in the log is ignored.
    for (const std::string& frame : loggedFrames(sim.log()))
        if (frame.starts_with("J")) pages.push_back(hexBytes(frame));
    EXPECT_EQ(pages, std::vector<std::string>{hexBytes(body(kJ, {{5, "A"}, {6, byteString({0, 0, 3, 0})}}))});
}

// kind picks the simulated welder, args follow the memory word on the command line, and why is a
// fragment the error text must contain.
struct RefusedCase {
    const char* kind;
    std::vector<std::string> args;
    const char* why;
};

// Each refusal must exit with code 2, name its reason on standard error and log no J or O frame.
// For example, an arm page of 16777215 names the limit 16777214, a vc welder names ARM for a weld
// page and AVR for page 256, and weld 10000 names 9999.
TEST_F(MemoryCli, RefusedReadsExitWith2AndSendNothing) {
    for (const RefusedCase& c :
         {RefusedCase{"arm", {"page", "16777215"}, "16777214"}, RefusedCase{"vc", {"weld-page", "3"}, "ARM"},
          RefusedCase{"vc", {"page", "256"}, "AVR"}, RefusedCase{"arm", {"weld", "10000"}, "9999"},
          RefusedCase{"arm", {"weld", "x"}, "not a number"}}) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        // A new simulator for each case, so its log holds only this run's frames.
        WelderSimProcess sim({"--kind", c.kind, "--log-frames"});
        std::vector<std::string> args{"memory"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // The port goes after the memory arguments and points at this case's simulator.
        args.insert(args.end(), {"--port", sim.devicePath()});
        const CliRun run = this->run(args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
        // J frames are page reads and O frames are weld reads; neither may appear, which shows the
        // refusal came before anything was sent.
        for (const std::string& frame : loggedFrames(sim.log()))
            EXPECT_FALSE(frame.starts_with("J") || frame.starts_with("O")) << hexBytes(frame);
    }
}
} // namespace
