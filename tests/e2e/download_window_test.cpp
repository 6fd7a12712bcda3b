// The window's welder commands end to end against welder-sim: the table download with its
// dialogs and faults, the welder's reports arriving in the text area, erase and recovery.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/welds/columns.h"
#include "download_testlink.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/download/downloaddialogs.h"
#include "ui/link/connectioncontroller.h"
#include "ui/link/wyszukaj.h"
#include "ui/shell/mainform.h"
#include "ui/shell/mainmenu.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldtableview.h"
#include "welder_sim_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

namespace {
// Each test gets a scratch HOME and event log folder. SetUpTestSuite makes sure the application
// object exists once for the suite.
class DownloadWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The working folder Documents/FusiondeskX is made under the scratch HOME. The recovery
        // test later reads dump.txt from there.
        qputenv("HOME", dir.path().toUtf8()); // dump.txt goes to the working folder, made at start
        QDir().mkpath(dir.filePath("Documents/FusiondeskX"));
        EventLog::setFolder(dir.path());
    }
    void TearDown() override {
        // The program windows are closed before the simulator they are connected to is stopped.
        test::closeProgramWindows(windows);
        sim.reset();
    }
    // English interface (and the further settings lines), connected to a simulator started with
    // the options.
    void connect(std::vector<std::string> options, const char* settings = "") {
        // Every simulator here runs at 19200 baud with the full handshake information. The INI
        // holds Language=1 followed by any extra settings lines, which must end in a newline.
        options.insert(options.end(), {"--baud", "19200", "--handshake-info", "full"});
        sim = std::make_unique<e2e::WelderSimProcess>(options);
        QFile ini(dir.filePath("FusiondeskX.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QByteArray("[Settings]\nLanguage=1\n") + settings);
        ini.close();
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // Boxes shown during the search are answered with Ok. search must find the welder at the
        // simulator's device path.
        ModalAnswerer ok(QMessageBox::Ok);
        ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
    }
    TMForm& form() { return windows->MForm(); }
    StringGrid& grid() { return windows->grid(); }
    // Reads the weld number column of a grid row; row 0 is the title row.
    std::string weldNumber(int row) { return grid().Cell(datPosition(COL_NR_ZGRZEWU), row); }
    QString logText() {
        QFile log(EventLog::path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QTemporaryDir dir;
    std::unique_ptr<e2e::WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

// Weld 5 answers with a CRC error, so grid row 5 shows weld 6. The first record's voltage series
// is 224 characters long. The window ends with the table shown, the progress bar hidden, and the
// link's monitor and receiver running again.
TEST_F(DownloadWindowTest, DownloadsWeldsWithSamplesIntoTheTable) {
    connect({"--welds", "12", "--crc-error-at", "5", "--sample-pieces", "3", "--sample-gap", "40"});
    // Boxes shown during the download are answered with Ok and their texts collected. The download
    // must show none.
    ModalAnswerer answers(QMessageBox::Ok, true);
    windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    EXPECT_EQ(form().gridManager().RecordCount(), 11); // weld 5 answered CRCERROR0
    EXPECT_EQ(grid().RowCount(), 12);
    EXPECT_EQ(weldNumber(4), "0004");
    EXPECT_EQ(weldNumber(5), "0006");
    EXPECT_TRUE(form().gridManager().HasSampleSeries());
    EXPECT_EQ(form().gridManager().getValByColName(COL_SERIA_NAP_ZGRZ, 0).size(), 224u);
    EXPECT_TRUE(grid().isVisible());
    EXPECT_TRUE(windows->PanelZgrzewu()->isVisible());
    EXPECT_FALSE(form().findChild<QProgressBar*>("ProgressBar")->isVisible());
    EXPECT_TRUE(form().loadMeasurements()) << "the start dialog's box is remembered";
    EXPECT_TRUE(windows->connection().statusMonitorRunning());
    EXPECT_TRUE(windows->connection().receiverRunning());
    EXPECT_EQ(form().statusText(StatusPanel::Welder), "ZDX-400 GPS KX24-0417");
}

// "Połącz ze zgrzewarką" pressed while the download runs (its progress window pumps messages
// once per weld) must not start a search inside the download.
TEST_F(DownloadWindowTest, ConnectPressedDuringADownloadStartsNoSecondExchange) {
    connect({"--welds", "12", "--seed", "4"});
    bool pressedWhileBusy = false;
    bool commandsHeld = false;
    // The 400 ms timer fires while the download is pumping events. It records whether the window
    // was busy and its search and download commands were disabled, then presses every search entry
    // and the full report anyway.
    QTimer::singleShot(400, &form(), [&] {
        pressedWhileBusy = form().welderBusy();
        commandsHeld = !form().findChild<QToolButton*>("SBWyszukajZgrzewarke")->isEnabled() &&
                       !form().action(Command::Search)->isEnabled() &&
                       !form().findChild<QWidget*>("ToolBarPobieranieDanych")->isEnabled();
        form().findChild<QToolButton*>("SBWyszukajZgrzewarke")->click();
        form().action(Command::Search)->trigger();
        windows->connection().SBWyszukajZgrzewarkeClick();
        windows->downloads().SBPobierzRapPelnyClick();
    });
    ModalAnswerer answers(QMessageBox::Ok, true);
    windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    ASSERT_TRUE(pressedWhileBusy) << "the presses must come while the download runs";
    EXPECT_TRUE(commandsHeld);
    EXPECT_TRUE(answers.texts.isEmpty()) << "no search box: " << answers.texts.join('|').toStdString();
    EXPECT_FALSE(windows->Wyszukaj().isVisible());
    EXPECT_EQ(form().gridManager().RecordCount(), 12);
    EXPECT_EQ(weldNumber(12), "0012");
    EXPECT_TRUE(grid().isVisible()) << "the table stays shown";
    EXPECT_TRUE(windows->PanelZgrzewu()->isVisible());
    EXPECT_TRUE(form().connected());
    EXPECT_TRUE(form().findChild<QToolButton*>("SBWyszukajZgrzewarke")->isEnabled());
    EXPECT_TRUE(form().findChild<QWidget*>("ToolBarPobieranieDanych")->isEnabled());
    EXPECT_TRUE(windows->connection().statusMonitorRunning());
    EXPECT_TRUE(windows->connection().receiverRunning());
}

// The table's own commands pressed while a download fills the records (deleting, editing,
// clearing or ticking filters) wait for it: no record moves under the download, and every
// series lands on its own weld.
TEST_F(DownloadWindowTest, TableCommandsDuringADownloadMoveNoRecord) {
    const std::vector<std::string> welder = {"--welds", "12", "--seed", "9"};
    connect(welder);
    int pressed = 0;
    QTimer presses;
    // Every 50 ms, but only while the download runs and at least two records exist, this selects a
    // row and tries delete, the Delete key, operator change, filtering and the operator filter
    // box.
    QObject::connect(&presses, &QTimer::timeout, [&] {
        if (!form().welderBusy() || form().gridManager().RecordCount() < 2) return;
        ++pressed;
        grid().selectRows(1, 1);
        form().action(Command::DeleteWelds)->trigger();
        QTest::keyClick(&grid(), Qt::Key_Delete);
        form().action(Command::ChangeOperator)->trigger();
        windows->table().FiltrujDaneButtonClick();
        windows->PanelZgrzewu()->filterPage()->operatorBox()->click();
    });
    presses.start(50);
    // Any box is answered Yes, so a delete that asked for confirmation would go ahead. The test
    // also requires that no box appears.
    ModalAnswerer answers(QMessageBox::Yes, true);
    windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    presses.stop();
    ASSERT_GT(pressed, 3) << "the presses must come while the records come in";
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    const TGridManager& manager = form().gridManager();
    ASSERT_EQ(manager.RecordCount(), 12);
    e2e::WelderMemory memory(welder);
    for (int n = 1; n <= 12; ++n) {
        const auto& record = manager.GetRecord(n - 1);
        EXPECT_EQ(e2e::rowOf(record), memory.row(n).substr(0, kWeldRowLength)) << "weld " << n;
        const auto series = memory.series(n);
        EXPECT_TRUE(
            std::equal(series.begin(), series.end(), record.begin() + datPosition(COL_SERIA_NAP_ZGRZ)))
            << "the series of weld " << n;
    }
}

TEST_F(DownloadWindowTest, CountRepliesTheWindowRefuses) {
    struct Case {
        const char* reply;
        const char* box; // empty: the red progress window instead of a box
    };
    // A zero count shows the empty-memory box. The other replies show the red progress window
    // instead. TearDown and SetUp are called by hand between cases, so each case starts with fresh
    // windows and a fresh simulator.
    for (const Case& c :
         {Case{"0", "Welder memory is empty!"}, Case{"4000", ""}, Case{"-1", ""}, Case{"abc", ""}}) {
        connect({"--welds", "5", "--count-reply", c.reply});
        ModalAnswerer answers(QMessageBox::Ok);
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
        EXPECT_EQ(answers.texts.join('|').toStdString(), c.box) << c.reply;
        EXPECT_EQ(form().gridManager().RecordCount(), 0) << c.reply;
        // The red "not responding" window stays a while on its own, the window usable meanwhile.
        EXPECT_EQ(windows->FPobieranieDanych().alarmShown(), *c.box == '\0') << c.reply;
        // The alarm window closes by itself, which is waited for here for up to 4 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !windows->FPobieranieDanych().isVisible(); }, 4000))
            << c.reply;
        EXPECT_TRUE(windows->connection().statusMonitorRunning());
        TearDown();
        SetUp();
    }
}

// The welder stops answering after weld 16. The sixteen rows stay, one box reports the silence,
// and the status monitor resumes.
TEST_F(DownloadWindowTest, SilentWelderKeepsTheRowsAndShowsTheBox) {
    connect({"--welds", "30", "--silent-after", "16"});
    ModalAnswerer answers(QMessageBox::Ok);
    windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    EXPECT_EQ(answers.texts,
              QStringList({"Welder is not responding. Check the cable or turn off/on the welder!"}));
    EXPECT_EQ(form().gridManager().RecordCount(), 16);
    EXPECT_EQ(weldNumber(16), "0016");
    EXPECT_TRUE(windows->connection().statusMonitorRunning());
}

// A hang-up opens the search. Its first box is cancelled, the progress window is gone, and the
// table layout is reset to None.
TEST_F(DownloadWindowTest, HangUpStartsTheSearch) {
    connect({"--welds", "30", "--hangup-after", "8"});
    ModalAnswerer answers(QMessageBox::Cancel); // Cancel in the search's first box
    windows->downloads().SBPobierzZgrzewyDoTabeliClick();
    ASSERT_FALSE(answers.texts.isEmpty());
    EXPECT_TRUE(answers.texts.front().startsWith("Make sure welder is connected"))
        << answers.texts.front().toStdString();
    EXPECT_FALSE(windows->FPobieranieDanych().isVisible());
    EXPECT_EQ(form().gridManager().GetLayout(), Layout::None);
}

// The full report switches the window to the text area in Text layout. Lines keep arriving after
// the command has returned: first more than 100 within 30 s, then still more within another 10 s.
TEST_F(DownloadWindowTest, ReportLinesArriveAfterTheCommandReturns) {
    connect({"--welds", "120"});
    ModalAnswerer answers(QMessageBox::Ok);
    windows->downloads().SBPobierzRapPelnyClick();
    EXPECT_TRUE(form().findChild<QTextEdit*>("Pulpit")->isVisible());
    EXPECT_FALSE(grid().isVisible());
    EXPECT_EQ(form().gridManager().GetLayout(), Layout::Text);
    // The report keeps coming in through the line receiver while the window is idle.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form().findChild<QTextEdit*>("Pulpit")->document()->blockCount() > 100; }, 30000));
    const int lines = form().findChild<QTextEdit*>("Pulpit")->document()->blockCount();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form().findChild<QTextEdit*>("Pulpit")->document()->blockCount() > lines; }, 10000));
    EXPECT_TRUE(answers.texts.isEmpty());
}

// The welder's answers to the erase; the archive's question before it is another test's.
TEST_F(DownloadWindowTest, EraseOutcomes) {
    // ArchiveDownloads=0 keeps the archive's question out of the erase, so only the erase's own
    // boxes are counted.
    connect({"--welds", "5"}, "ArchiveDownloads=0\n");
    {
        ModalAnswerer yes(QMessageBox::Yes);
        windows->downloads().SBUsunZgrzewyClick();
        EXPECT_EQ(yes.texts, QStringList({"Are you sure you want to erase welders' memory?",
                                          "Welder's memory erased!"}));
    }
    {
        // Answering No to the confirmation ends the erase with no further box.
        ModalAnswerer no(QMessageBox::No);
        windows->downloads().SBUsunZgrzewyClick();
        EXPECT_EQ(no.texts, QStringList({"Are you sure you want to erase welders' memory?"}));
    }
    // A new simulator started with --erase-fails is needed for the failure box, so the fixture is
    // reset by hand.
    TearDown();
    SetUp();
    connect({"--welds", "5", "--erase-fails"}, "ArchiveDownloads=0\n");
    ModalAnswerer yes(QMessageBox::Yes);
    windows->downloads().SBUsunZgrzewyClick();
    ASSERT_EQ(yes.texts.size(), 2);
    EXPECT_EQ(yes.texts[1], "Unable to erase welder's memory! Check the cable or turn off/on the welder!");
}

// Six live welds and three erased ones give nine recovered records and ten grid rows. The second
// box reports the counts, and dump.txt holds one CR per recovered slot line.
TEST_F(DownloadWindowTest, RecoveryFillsTheTableAndReportsTheCounts) {
    connect({"--welds", "6", "--erased", "3"});
    ModalAnswerer yes(QMessageBox::Yes);
    windows->downloads().SBOdzyskajZgrzewyClick();
    EXPECT_EQ(form().gridManager().RecordCount(), 9);
    EXPECT_EQ(grid().RowCount(), 10);
    ASSERT_EQ(yes.texts.size(), 2);
    EXPECT_EQ(yes.texts[1], "Welds successfuly uploaded: 9  ,empty or faulty records: 1");
    QFile dump(QDir(dir.path()).filePath("Documents/FusiondeskX/dump.txt"));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    EXPECT_EQ(dump.readAll().count('\r'), 9);
}
#endif
