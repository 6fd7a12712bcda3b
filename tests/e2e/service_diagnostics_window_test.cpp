// The service pages that drive the welder's stages (DAC, triac, PID with the remote weld start,
// feature switches, service barcodes) in real windows against welder-sim, checked on the frames
// the simulator received.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "servicewindowfixture.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/link/connectioncontroller.h"
#include "ui/service/adcpage.h"
#include "ui/service/barcodepage.h"
#include "ui/service/dacpage.h"
#include "ui/service/featurepage.h"
#include "ui/service/panelserwisowy.h"
#include "ui/service/pidpage.h"
#include "ui/service/remoteweldrepeat.h"
#include "ui/service/remoteweldstatus.h"
#include "ui/service/triacpage.h"
#include "ui/shell/mainform.h"
#include "welder_sim_harness.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace fdx;
using test::ModalAnswerer;

namespace {
// Frame positions run two ahead of the body's index: position 2 is the body's first byte, the
// command letter. std::string::at throws std::out_of_range on a short body, so a frame that is too
// short fails the test instead of reading past its end.
unsigned byteAt(const std::string& body, std::size_t framePosition) {
    return static_cast<unsigned char>(body.at(framePosition - 2));
}

class ServiceDiagnosticsWindowTest : public e2e::ServiceWindowTest {
  protected:
    // setCurrentIndex alone does not emit activated, which Qt emits only on user choice. The page
    // reacts to activated, so it is emitted by hand.
    void activate(QComboBox* combo, int index) {
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
};
} // namespace

// Choosing the first entry, "39,5", splits it into 39 in the whole-volt field and 5 in the tenths
// field. Those two values lead the frame at positions 5 and 6.
TEST_F(ServiceDiagnosticsWindowTest, RemoteStartSendsTheFrameAndItsRepeatStaysInTheStatusBarUntilStopped) {
    connect();
    showPage("TabSheet7");
    TPidPage& pid = *panel().pidPage();
    activate(child<QComboBox>(pid, "CBNapZgrzZdalnyStart"), 0); // "39,5"
    EXPECT_EQ(child<QLineEdit>(pid, "EUzgrzCalk")->text(), "39");
    EXPECT_EQ(child<QLineEdit>(pid, "EUzgrzDzies")->text(), "5");
    child<QPushButton>(pid, "BRemoteStart")->click();
    // frames(prefix, n) is asked for the frames starting with the prefix and waits for n of them.
    // The size check shows how many actually arrived.
    const auto start = frames(std::string("V5\x03", 3), 1);
    ASSERT_EQ(start.size(), 1u) << sim->log();
    const unsigned expected[] = {39, 5, 0x01, 0x90, 0};
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(byteAt(start[0], 5 + k), expected[k]) << "position " << 5 + k;

    TRemoteWeldRepeat& repeat = *panel().remoteWeld();
    TRemoteWeldStatus& status = windows->remoteWeldStatus();
    EXPECT_FALSE(status.isVisibleTo(&windows->MForm()));
    // Checking the box is what starts the repeat. The 412000 ms interval is shown in the status
    // bar as 412 s.
    child<QCheckBox>(pid, "CheckBox6")->setChecked(true);
    ASSERT_TRUE(repeat.running());
    EXPECT_EQ(repeat.timer().interval(), 412000);
    EXPECT_TRUE(status.isVisibleTo(&windows->MForm()));
    EXPECT_EQ(status.text(), "Auto weld start every 412 s");
    test::saveShot(windows->MForm(), QStringLiteral("en_remote_weld_status"));
    // The status text follows the language switch. The program is switched back to English so the
    // rest of the test reads English texts.
    windows->MForm().SBPolskiClick();
    EXPECT_EQ(status.text(), "Auto-start zgrzewu co 412 s");
    test::saveShot(windows->MForm(), QStringLiteral("pl_remote_weld_status"));
    windows->MForm().SBAngielskiClick();

    // Closing the panel leaves the repeat running; its next tick sends the same frame.
    panel().close();
    EXPECT_TRUE(repeat.running());
    // The timer slot is called directly instead of waiting out the interval. The second frame must
    // equal the first byte for byte.
    repeat.TAutoStartZgrzTimer();
    const auto again = frames(std::string("V5\x03", 3), 2);
    ASSERT_EQ(again.size(), 2u) << sim->log();
    EXPECT_EQ(again[1], again[0]);

    // The status bar's button stops it, and the panel's box follows.
    child<QPushButton>(status, "BStopRemoteWeld")->click();
    EXPECT_FALSE(repeat.running());
    EXPECT_FALSE(status.isVisibleTo(&windows->MForm()));
    EXPECT_FALSE(child<QCheckBox>(pid, "CheckBox6")->isChecked());
}

TEST_F(ServiceDiagnosticsWindowTest, ALostLinkStopsTheRepeatBeforeAnotherStart) {
    connect();
    showPage("TabSheet7");
    TPidPage& pid = *panel().pidPage();
    // A welding time of 30 gives a 42000 ms interval.
    child<QLineEdit>(pid, "ECzasZgrz")->setText("30");
    child<QCheckBox>(pid, "CheckBox6")->setChecked(true);
    TRemoteWeldRepeat& repeat = *panel().remoteWeld();
    ASSERT_TRUE(repeat.running());
    EXPECT_EQ(repeat.timer().interval(), 42000);
    panel().close();
    // With the simulator stopped, the next tick finds the link gone. It stops the repeat, says why
    // in the status bar and unchecks the panel's box.
    sim->stop();
    repeat.TAutoStartZgrzTimer();
    EXPECT_FALSE(repeat.running());
    EXPECT_EQ(windows->remoteWeldStatus().text(), "Auto weld start stopped: link lost");
    EXPECT_FALSE(child<QCheckBox>(pid, "CheckBox6")->isChecked());
}

TEST_F(ServiceDiagnosticsWindowTest, ANonNumericFieldIsNamedAndNothingIsSent) {
    connect();
    showPage("TabSheet7");
    TPidPage& pid = *panel().pidPage();
    child<QLineEdit>(pid, "ECzasZgrz")->setText("4x0");
    {
        // ModalAnswerer answers each message box with Ok and keeps its text. Both the start button
        // and the box name the same bad field, so two equal texts are expected.
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(pid, "BRemoteStart")->click();
        child<QCheckBox>(pid, "CheckBox6")->setChecked(true);
        EXPECT_EQ(ok.texts, QStringList(2, "This field must hold a number: Welding time [s] (0–65535)"));
    }
    EXPECT_FALSE(panel().remoteWeld()->running());
    // The refused box is left unchecked, so the panel does not show a repeat that is not running.
    EXPECT_FALSE(child<QCheckBox>(pid, "CheckBox6")->isChecked());
    child<QLineEdit>(pid, "EPd")->setText("x");
    {
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(pid, "BPidProgramArm")->click();
        EXPECT_EQ(ok.texts, QStringList{"This field must hold a number: PID Pd (0–99)"});
    }
    // A command after them goes out; the refused ones never did.
    child<QPushButton>(pid, "BPrescalers")->click();
    // The V8 frame shows the link still works. The two empty queries, asked for zero frames, show
    // that neither the remote start nor the PID write was ever sent.
    ASSERT_EQ(frames("V8", 1).size(), 1u);
    EXPECT_TRUE(frames(std::string("V5\x03", 3), 0).empty());
    EXPECT_TRUE(frames("V9W", 0).empty());
    // The prescaler lines, each on a line of its own.
    const QString terminal = child<QTextEdit>(panel(), "Terminal")->toPlainText();
    EXPECT_TRUE(terminal.contains("[RX]: CH1 PRESKALER 2\n[RX]: CH2 PRESKALER 4\n"))
        << terminal.toStdString();
    EXPECT_TRUE(terminal.contains("[RX]: CH8 PRESKALER 16")) << terminal.toStdString();
}

TEST_F(ServiceDiagnosticsWindowTest, PidWrittenAndReadBackInTheArmAndAvrForms) {
    connect();
    showPage("TabSheet7");
    TPidPage& pid = *panel().pidPage();
    // The six two-digit fields are sent back to back, so their text joins into "123405067809" at
    // positions 5 to 16. "05" and "09" must keep their leading zeros on the way back.
    const char* edits[] = {"EPc", "EPd", "EIc", "EId", "EDc", "EDd"};
    const char* values[] = {"12", "34", "05", "06", "78", "09"};
    // Both forms run through the same steps. The write frames add up, so the AVR pass looks at the
    // second V9W frame.
    for (const bool arm : {true, false}) {
        SCOPED_TRACE(arm ? "ARM" : "AVR");
        for (int k = 0; k < 6; ++k)
            child<QLineEdit>(pid, edits[k])->setText(QString::fromLatin1(values[k]));
        child<QLineEdit>(pid, "EMianownik")->setText(arm ? "4321" : "1234");
        child<QLineEdit>(pid, "EtriacAngle")->setText(arm ? "300" : "25");
        child<QPushButton>(pid, arm ? "BPidProgramArm" : "BPidProgramAvr")->click();
        const auto written = frames("V9W", arm ? 1 : 2);
        ASSERT_EQ(written.size(), arm ? 1u : 2u);
        EXPECT_EQ(written.back().substr(3, 12), "123405067809");
        // The divisor goes high byte first at positions 17 and 18: 4321 is 0x10E1.
        EXPECT_EQ(byteAt(written.back(), 17) << 8 | byteAt(written.back(), 18), arm ? 4321u : 1234u);
        // The triac angle's low byte is at position 19. For ARM, 300 (0x012C) sends 0x2C there and
        // 0x01 at position 20; AVR's 25 takes one byte.
        EXPECT_EQ(byteAt(written.back(), 19), arm ? 300u & 0xFF : 25u);
        if (arm) {
            EXPECT_EQ(byteAt(written.back(), 20), 300u >> 8);
        }
        // Cleared, then read back from the welder (its answer comes in pieces).
        for (const char* name : edits)
            child<QLineEdit>(pid, name)->clear();
        child<QLineEdit>(pid, "EMianownik")->clear();
        child<QLineEdit>(pid, "EtriacAngle")->clear();
        child<QPushButton>(pid, arm ? "BPidReadArm" : "BPidReadAvr")->click();
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(child<QLineEdit>(pid, edits[k])->text(), values[k]) << edits[k];
        EXPECT_EQ(child<QLineEdit>(pid, "EMianownik")->text(), arm ? "4321" : "1234");
        EXPECT_EQ(child<QLineEdit>(pid, "EtriacAngle")->text(), arm ? "300" : "25");
    }
    // In order, the V9 frames are: ARM write, ARM read, AVR write, AVR read. So reads[1] is the
    // ARM read, asked with r, and reads[3] is the AVR read, asked with R.
    const auto reads = frames("V9", 4);
    ASSERT_EQ(reads.size(), 4u);
    EXPECT_EQ(reads[1].substr(0, 3), "V9r") << "the ARM form asks with r";
    EXPECT_EQ(reads[3].substr(0, 3), "V9R");

    child<QLineEdit>(pid, "Edit1")->setText("17");
    child<QCheckBox>(pid, "CBInkrementuj")->setChecked(true);
    child<QPushButton>(pid, "BMeasurements")->click();
    // One measurement press sends four V2 frames, lettered U, I, Z and F. Each carries the field's
    // 17 as the digit values 0, 0, 1, 7 at positions 5 to 8.
    const auto data = frames("V2", 4);
    ASSERT_EQ(data.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(data[k][2], "UIZF"[k]);
        EXPECT_EQ(data[k].substr(3, 4), std::string({0, 0, 1, 7}));
    }
    // With the increment box checked, the field steps from 17 to 18 after sending.
    EXPECT_EQ(child<QLineEdit>(pid, "Edit1")->text(), "18");
    shots(QStringLiteral("service_pid"));
}

TEST_F(ServiceDiagnosticsWindowTest, TriacFiringPerMilleAndGeneratorFrames) {
    connect();
    showPage("TabSheet2");
    TTriacPage& triac = *panel().triacPage();
    {
        // Before a range is set, the per-mille send is refused with a message and sends nothing.
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(triac, "BPerMilleSend")->click();
        EXPECT_EQ(ok.texts, QStringList{"Set the default range first!"});
    }
    // The ARM preset sets the firing range to 1000–20000 and puts the bar at its top.
    child<QPushButton>(triac, "BArmPreset")->click();
    auto* firing = child<QSlider>(triac, "TrackBar1");
    EXPECT_EQ(firing->minimum(), 1000);
    EXPECT_EQ(firing->maximum(), 20000);
    EXPECT_EQ(firing->value(), 20000);
    EXPECT_EQ(child<QLabel>(triac, "Label21")->text(), QLocale().toString(347.2, 'f', 1) + " ms");
    child<QPushButton>(triac, "BFiringSend")->click();
    child<QPushButton>(triac, "BFiringMinus")->click();
    auto* perMille = child<QSlider>(triac, "TBTriacPercent");
    EXPECT_EQ(perMille->minimum(), 50);
    EXPECT_EQ(perMille->maximum(), 1000);
    perMille->setValue(50);
    EXPECT_EQ(child<QLabel>(triac, "LTriacPercentVal")->text(), QLocale().toString(100.0, 'f', 1) + " %");
    child<QPushButton>(triac, "BPerMilleSend")->click();
    child<QSlider>(triac, "TBGenFreq")->setValue(0x1234);
    child<QPushButton>(triac, "BGenSend")->click();

    // Both X frames carry the firing value high byte first at positions 3 and 4: 20000 is 0x4E20.
    const auto fired = frames("X", 2);
    ASSERT_EQ(fired.size(), 2u) << sim->log();
    EXPECT_EQ(byteAt(fired[0], 3), 0x4Eu);
    EXPECT_EQ(byteAt(fired[0], 4), 0x20u);
    EXPECT_EQ(byteAt(fired[1], 3) << 8 | byteAt(fired[1], 4), 19999u) << "\"-\" steps once, then sends";
    // The per-mille bar is inverted: the value sent is 1050 minus the bar. Bar 50 shows 100.0 %
    // and sends 1000; bar 105 below sends 945 and shows 94.5 %.
    const auto drive = frames("x", 1);
    ASSERT_EQ(drive.size(), 1u);
    EXPECT_EQ(byteAt(drive[0], 3) << 8 | byteAt(drive[0], 4), 1000u);
    EXPECT_EQ(byteAt(drive[0], 5), unsigned('S'));
    // The generator frequency is sent high byte first at positions 5 and 6.
    const auto generator = frames(std::string("V6\x16", 3), 1);
    ASSERT_EQ(generator.size(), 1u);
    EXPECT_EQ(byteAt(generator[0], 5) << 8 | byteAt(generator[0], 6), 0x1234u);

    // "Auto": a move sends at once; "Wyłącz sygnał na triak" sends 0xFFFF and parks at the top.
    child<QCheckBox>(triac, "CheckBox4")->setChecked(true);
    firing->setValue(5000);
    ASSERT_EQ(frames("X", 3).size(), 3u);
    // The bar's move to 5000 went out at once, as the third X frame.
    EXPECT_EQ(byteAt(frames("X", 3)[2], 3) << 8 | byteAt(frames("X", 3)[2], 4), 5000u);
    child<QPushButton>(triac, "BTriacSignalOff")->click();
    const auto off = frames("X", 4);
    ASSERT_EQ(off.size(), 4u);
    EXPECT_EQ(byteAt(off[3], 3) << 8 | byteAt(off[3], 4), 0xFFFFu);
    EXPECT_EQ(firing->value(), 20000);
    // Asking for a fifth X frame finds only four, so moving the bar back to the top did not send.
    EXPECT_EQ(frames("X", 5).size(), 4u) << "parking the bar sends nothing more";

    // "Console output": each move of the per-mille bar is logged as sent text, and the frame's
    // position 5 keeps its filler so the welder echoes the drive on its console.
    child<QCheckBox>(triac, "CBConsoleOutput")->setChecked(true);
    // With the per-mille Auto box checked, moving the bar sends at once.
    child<QCheckBox>(triac, "CBTriacPercentAuto")->setChecked(true);
    perMille->setValue(105);
    const auto logged = frames("x", 2);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(byteAt(logged[1], 3) << 8 | byteAt(logged[1], 4), 945u);
    EXPECT_EQ(byteAt(logged[1], 5), unsigned('X'));
    EXPECT_TRUE(child<QTextEdit>(panel(), "Terminal")->toPlainText().contains("Setting triac to 94.5 %"));
    child<QCheckBox>(triac, "CBTriacPercentAuto")->setChecked(false);
    child<QCheckBox>(triac, "CBConsoleOutput")->setChecked(false);

    // The safe relay: the lowest drive first, then the relay.
    child<QPushButton>(triac, "BTriacRelayOn")->click();
    const auto relay = frames("Z", 1);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(byteAt(relay[0], 3), 1u);
    EXPECT_EQ(byteAt(frames("x", 3)[2], 3) << 8 | byteAt(frames("x", 3)[2], 4), 50u);
    shots(QStringLiteral("service_triac"));
}

TEST_F(ServiceDiagnosticsWindowTest, DoubleTriacBoardButtonsSendTheirFrames) {
    connect();
    showPage("TabSheet2");
    TTriacPage& triac = *panel().triacPage();
    // Each press lists the bytes expected from position 4 on. Only those positions are checked.
    struct Press {
        const char* control;
        std::vector<unsigned> positions4To6;
    };
    const std::vector<Press> presses = {
        {"BDtbAutomatic", {0x18, 0}},
        {"BDtbTriac1", {0x18, 1}},
        {"BDtbTriac2", {0x18, 2}},
        {"BDtbReport", {0x18, 255}},
        {"BDtbRelay1", {0x19, 1}},
        {"BDtbRelay2", {0x19, 2}},
        {"CBDtbOvervoltage2", {0x1A, 2, 1}},
        {"CBDtbOvervoltage2", {0x1A, 2, 0}},
        {"BDtbReset", {0x1B}},
        {"BDtbOn", {0x1D, 1}},
        {"BDtbOff", {0x1D, 0}},
    };
    for (const Press& press : presses)
        child<QAbstractButton>(triac, press.control)->click();
    // Every press sends exactly one V6 frame, in press order, so sent[k] belongs to presses[k].
    const auto sent = frames("V6", presses.size());
    ASSERT_EQ(sent.size(), presses.size()) << sim->log();
    for (std::size_t k = 0; k < presses.size(); ++k)
        for (std::size_t p = 0; p < presses[k].positions4To6.size(); ++p)
            EXPECT_EQ(byteAt(sent[k], 4 + p), presses[k].positions4To6[p])
                << presses[k].control << " position " << 4 + p;
}

TEST_F(ServiceDiagnosticsWindowTest, ObliczAndTheTerminalCopySendNothing) {
    connect();
    showPage("TabSheet7");
    TPidPage& pid = *panel().pidPage();
    // frames with an empty prefix and no wait counts every frame received so far. The same count
    // at the end shows the calculation and the copy sent nothing.
    const std::size_t before = frames("", 0).size();
    auto* divisor = child<QLineEdit>(pid, "EMianownik");
    auto* result = child<QLabel>(pid, "LPreskaler");
    // Both numeric labels equal 255 divided by the divisor: 255/5000 is 0.051 and 255/2.5 is 102.
    // "2,5" shows that a decimal comma is read. A zero or non-numeric divisor shows "?".
    for (const auto& [typed, shown] :
         std::vector<std::pair<QString, QString>>{{"5000", QLocale().toString(0.051, 'g', 6)},
                                                  {"2,5", QLocale().toString(102.0, 'g', 6)},
                                                  {"0", "?"},
                                                  {"5k", "?"}}) {
        divisor->setText(typed);
        child<QPushButton>(pid, "BOblicz")->click();
        EXPECT_EQ(result->text(), shown) << typed.toStdString();
    }
    child<QPushButton>(panel(), "BCopyTerminal")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), child<QTextEdit>(panel(), "Terminal")->toPlainText());
    // The terminal already holds text from connecting, so the clipboard check is not comparing two
    // empty strings.
    EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
    EXPECT_EQ(frames("", 0).size(), before);
}

TEST_F(ServiceDiagnosticsWindowTest, AutomaticTriacRunStepsDownAndStopsAtTheRangeEnd) {
    connect();
    showPage("TabSheet2");
    TTriacPage& triac = *panel().triacPage();
    child<QLineEdit>(triac, "Edit4")->setText("100");
    child<QLineEdit>(triac, "Edit5")->setText("102");
    child<QPushButton>(triac, "BSetFiringMax")->click();
    auto* firing = child<QSlider>(triac, "TrackBar1");
    firing->setValue(102);
    child<QPushButton>(triac, "BAutoTriak")->click();
    EXPECT_TRUE(triac.autoTriacRunning());
    EXPECT_EQ(triac.autoTriacTimer().interval(), 500);
    EXPECT_EQ(child<QPushButton>(triac, "BAutoTriak")->text(), "Stop auto triac");
    // The range is 100–102 and the bar starts at 102. The first two ticks send 101 and then 100,
    // and the third tick, at the range end, stops the run without sending.
    for (int tick = 0; tick < 3; ++tick)
        triac.TimerTriakTimer();
    EXPECT_FALSE(triac.autoTriacRunning());
    EXPECT_EQ(child<QPushButton>(triac, "BAutoTriak")->text(), "Start auto triac");
    const auto sent = frames("X", 2);
    ASSERT_EQ(sent.size(), 2u);
    // Position 4 is the low byte of the firing value, which alone holds these values below 256.
    EXPECT_EQ(byteAt(sent[0], 4), 101u);
    EXPECT_EQ(byteAt(sent[1], 4), 100u);
    const auto relay = frames("Z", 1);
    ASSERT_EQ(relay.size(), 1u);
    EXPECT_EQ(byteAt(relay[0], 3), 0u) << "the run begins with the button's tag, 0";
}

TEST_F(ServiceDiagnosticsWindowTest, DacMcpAndAdcTimingFrames) {
    connect();
    showPage("TabSheet21");
    TDacPage& dac = *panel().dacPage();
    // Moving the slider already sends set[0] with 100. The plus button then sends set[1] with 101,
    // so the DAC stands at 101 for the ADC checks.
    child<QSlider>(dac, "TrackBarDAC")->setValue(100);
    EXPECT_EQ(child<QLabel>(dac, "Label83")->text(), "100");
    // The voltage label is the level times 0.000610501, with four decimals.
    EXPECT_EQ(child<QLabel>(dac, "Label91")->text(), QLocale().toString(100 * 0.000610501, 'f', 4));
    child<QPushButton>(dac, "BDacPlus")->click();
    const auto set = frames(std::string("V6\x0D", 3), 2);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_EQ(byteAt(set[0], 5), 1u);
    EXPECT_EQ(byteAt(set[0], 6) << 8 | byteAt(set[0], 7), 100u);
    EXPECT_EQ(byteAt(set[1], 6) << 8 | byteAt(set[1], 7), 101u);
    {
        // The gain button with no gain chosen, and the delay field holding "five", are each
        // refused with their own message, in click order.
        ModalAnswerer ok(QMessageBox::Ok);
        child<QPushButton>(dac, "BMcpGain")->click();
        child<QLineEdit>(dac, "EMuxInhDelay")->setText("five");
        child<QPushButton>(dac, "BMuxDelay")->click();
        EXPECT_EQ(ok.texts, (QStringList{"Choose the gain",
                                         "This field must hold a number: MUX/Inhibit delay of the ICL7109 "
                                         "channel scan (0–255)"}));
    }
    child<QComboBox>(dac, "CBMcpGain")->setCurrentIndex(2);
    child<QPushButton>(dac, "BMcpGain")->click();
    const auto gain = frames(std::string("V6\x06", 3), 1);
    ASSERT_EQ(gain.size(), 1u);
    EXPECT_EQ(byteAt(gain[0], 5), 2u);
    child<QPushButton>(dac, "BRouting1On")->click();
    // Turning routing 1 on enables its Off button. The frame carries 1 at positions 5 and 7.
    EXPECT_TRUE(child<QPushButton>(dac, "BRouting1Off")->isEnabled());
    const auto routing = frames(std::string("V6\x0E", 3), 1);
    ASSERT_EQ(routing.size(), 1u);
    EXPECT_EQ(byteAt(routing[0], 5), 1u);
    EXPECT_EQ(byteAt(routing[0], 7), 1u);
    activate(child<QComboBox>(dac, "CBDACChannelADC"), 1);
    shots(QStringLiteral("service_dac"));

    // The ADC page's derived values follow the read and where the DAC stands (101, CH1).
    showPage("TabSheet1");
    TAdcPage& adc = *panel().adcPage();
    child<QPushButton>(adc, "BReadAdc")->click();
    const int raw2 = adc.channel(1).raw->text().toInt();
    ASSERT_GT(raw2, 0);
    // Both labels are the channel's raw reading divided by the DAC level of 101.
    EXPECT_EQ(child<QLabel>(adc, "Label80")->text(), QLocale().toString(raw2 / 101.0, 'f', 3));
    EXPECT_EQ(child<QLabel>(adc, "Label114")->text(), QLocale().toString(raw2 / 101.0, 'f', 3));
    // Expected temperature: 0 * 2 minus 101 * 0.000610501, times 100, with one decimal.
    EXPECT_EQ(child<QLabel>(adc, "LTemp")->text(),
              QLocale().toString((0 * 2 - 101 * 0.000610501) * 100, 'f', 1));

    // The timing lists: the sampling time's index at 5 with 0xFF at 6, the prescaler's the other way.
    activate(child<QComboBox>(adc, "CB_ADCSamplingTime"), 3);
    activate(child<QComboBox>(adc, "CB_ADCPrescaler"), 5);
    // Each list sends its own V6 0x17 frame. Its index goes in its own position, and the other
    // position gets 0xFF.
    const auto timing = frames(std::string("V6\x17", 3), 2);
    ASSERT_EQ(timing.size(), 2u);
    EXPECT_EQ(byteAt(timing[0], 5), 3u);
    EXPECT_EQ(byteAt(timing[0], 6), 0xFFu);
    EXPECT_EQ(byteAt(timing[1], 5), 0xFFu);
    EXPECT_EQ(byteAt(timing[1], 6), 5u);
}

TEST_F(ServiceDiagnosticsWindowTest, FeatureSwitchesAndTheWeldRegistrationQuestion) {
    connect();
    showPage("TabSheet6");
    TFeaturePage& features = *panel().featurePage();
    child<QPushButton>(features, "BFeature8On")->click();
    child<QPushButton>(features, "BFeature15Off")->click();
    const auto switched = frames("V4", 2);
    ASSERT_EQ(switched.size(), 2u);
    // Position 4 carries the feature number and position 5 carries 1 for on or 0 for off.
    EXPECT_EQ(byteAt(switched[0], 4), 8u);
    EXPECT_EQ(byteAt(switched[0], 5), 1u);
    EXPECT_EQ(byteAt(switched[1], 4), 15u);
    EXPECT_EQ(byteAt(switched[1], 5), 0u);
    const QString question = QString::fromUtf8(
        "Przy następnym włączeniu zgrzewarki rejestracja zgrzewów zostanie przywrócona.Wyłączyć "
        "tymczasowo rejestrację?");
    {
        // Answering No sends nothing. The same question is asked again for Yes.
        ModalAnswerer no(QMessageBox::No);
        child<QPushButton>(features, "BRegistrationOff")->click();
        EXPECT_EQ(no.texts, QStringList{question});
    }
    {
        ModalAnswerer yes(QMessageBox::Yes);
        child<QPushButton>(features, "BRegistrationOff")->click();
        EXPECT_EQ(yes.texts, QStringList{question});
    }
    // Two V57 frames are asked for but only one arrives, so only the Yes answer sent. It carries 1
    // at position 5.
    const auto registration = frames("V57", 2);
    ASSERT_EQ(registration.size(), 1u) << "only the Yes sent";
    EXPECT_EQ(byteAt(registration[0], 5), 1u);
    shots(QStringLiteral("service_features"));
}

TEST_F(ServiceDiagnosticsWindowTest, ServiceBarcodesGoOutAsScannedAndTheWelderAnswers) {
    connect();
    showPage("TabSheet11");
    TBarcodePage& barcodes = *panel().barcodePage();
    auto* code = child<QComboBox>(barcodes, "C3");
    code->setEditText("12345");
    {
        ModalAnswerer ok(QMessageBox::Ok);
        // A five-digit code is refused with a message naming the button's Auto-test label, and
        // never reaches the simulator.
        child<QPushButton>(barcodes, "Button22")->click();
        EXPECT_EQ(ok.texts, QStringList{"A service code must have 24 digits: Auto-test"});
    }
    const std::string digits = "900100200300400500600701";
    code->setEditText(QString::fromStdString(digits));
    child<QPushButton>(barcodes, "Button22")->click();
    ASSERT_TRUE(sim->waitForLog("welder-sim: scanned code " + digits)) << sim->log();
    EXPECT_EQ(sim->log().find("scanned code 12345\n"), std::string::npos);
    // No "skipped" in the simulator's log means it took every byte of the code as part of it.
    EXPECT_EQ(sim->log().find("skipped"), std::string::npos) << "the code is no stray bytes";
    const QString terminal = child<QTextEdit>(panel(), "Terminal")->toPlainText();
    EXPECT_TRUE(terminal.contains(QString::fromStdString("CODE " + digits + " OK")))
        << terminal.toStdString();
    // The code sent is put at the top of the combo's list.
    EXPECT_EQ(code->findText(QString::fromStdString(digits)), 0) << "the code sent stays in its list";
    // A frame after the code is still a frame.
    showPage("TabSheet7");
    child<QPushButton>(*panel().pidPage(), "BPrescalers")->click();
    EXPECT_EQ(frames("V8", 1).size(), 1u);
    showPage("TabSheet11");
    shots(QStringLiteral("service_barcodes"));

    // The last code sent comes first; the lists outlive the program.
    const std::string second = "000000000000000000000017";
    code->setEditText(QString::fromStdString(second));
    child<QPushButton>(barcodes, "Button22")->click();
    ASSERT_TRUE(sim->waitForLog("welder-sim: scanned code " + second)) << sim->log();
    code->setEditText(QString::fromStdString(digits));
    child<QPushButton>(barcodes, "Button22")->click();
    // The mark has to be found a second time, after its first match, within 3000 ms. If it is
    // absent, npos + 1 wraps to 0 and the second search misses too.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::string log = sim->log();
            const std::string mark = "welder-sim: scanned code " + digits;
            return log.find(mark, log.find(mark) + 1) != std::string::npos;
        },
        3000));
    panel().close();
    test::closeProgramWindows(windows);
    // The windows are reopened from the same directory, so the saved lists are read back from
    // disk.
    windows = test::openProgramWindows(dir.path());
    ASSERT_TRUE(windows);
    auto* again = child<QComboBox>(*panel().barcodePage(), "C3");
    // Sending the first code again moved it to the top instead of adding a copy, so C3 holds two
    // codes. C1 stays empty because no code was sent through it.
    ASSERT_EQ(again->count(), 2);
    EXPECT_EQ(again->itemText(0).toStdString(), digits);
    EXPECT_EQ(again->itemText(1).toStdString(), second);
    EXPECT_EQ(again->currentText().toStdString(), digits);
    EXPECT_EQ(child<QComboBox>(*panel().barcodePage(), "C1")->count(), 0);
}
TEST_F(ServiceDiagnosticsWindowTest, ToolBarRegisterPreviewShowsTheKeypadAndResetGoesOut) {
    connect();
    EXPECT_FALSE(panel().keypad()->isVisible());
    // The register preview sends a V5 frame with 2 at position 4 and shows the keypad.
    child<QPushButton>(panel(), "BRegisterPreview")->click();
    const auto preview = frames("V5", 1);
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(byteAt(preview[0], 4), 2u);
    EXPECT_TRUE(panel().keypad()->isVisible());
    child<QPushButton>(panel(), "BResetWelder")->click();
    // The reset frame carries 0 at position 6.
    const auto reset = frames(std::string("V6\x1C", 3), 1);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(byteAt(reset[0], 6), 0u);
}
#endif
