// The main window connecting to welder-sim: the search window, the connection panel and the
// status bar, end to end.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "support/modalanswerer.h"
#include "support/testapplication.h"
#include "ui/link/connectioncontroller.h"
#include "ui/link/wyszukaj.h"
#include "ui/shell/mainform.h"
#include "ui/shell/mainmenu.h"
#include "welder_sim_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

namespace {
// The application object is made once for the suite. Each test points the event log at its own
// scratch folder, and TearDown resets the folder so no later test writes into a folder that has
// been removed.
class ConnectionWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
    }
    void TearDown() override { EventLog::setFolder({}); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(ConnectionWindowTest, SearchConnectsToTheSimulatorAndCancelKeepsTheConnection) {
    // The simulator answers at 115200 with full handshake information. The status bar's welder
    // panel must then show the type and serial joined by one space.
    e2e::WelderSimProcess sim({"--baud", "115200", "--kind", "vc", "--handshake-info", "full", "--type",
                               "ZDX-400 GPS", "--serial", "KX24-0417"});
    AppWindows windows(dir.filePath("FusiondeskX.INI"), {});
    TMForm& form = windows.MForm();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    {
        // ModalAnswerer answers each message box with Ok and keeps its text. The first box may be
        // in English or Polish, so either opening is accepted.
        ModalAnswerer ok(QMessageBox::Ok);
        EXPECT_TRUE(windows.connection().search({sim.devicePath()}));
        ASSERT_FALSE(ok.texts.isEmpty());
        EXPECT_TRUE(ok.texts.front().startsWith("Make sure welder is connected") ||
                    ok.texts.front().startsWith(QString::fromUtf8("Upewnij się")));
    }
    EXPECT_TRUE(form.connected());
    EXPECT_TRUE(form.fullFeature());
    // A green connection panel marks the connected state.
    EXPECT_EQ(form.findChild<QFrame*>("PanelConnection")->palette().color(QPalette::Window),
              QColor(0, 255, 0));
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    EXPECT_EQ(form.statusText(StatusPanel::Welder), "ZDX-400 GPS KX24-0417");
    // The status bar speaks the language chosen at once, not from the next event on.
    form.SBPolskiClick();
    EXPECT_EQ(form.statusText(StatusPanel::Connection), QString::fromUtf8(" Zgrzewarka podłączona..."));
    form.SBAngielskiClick();
    EXPECT_EQ(form.statusText(StatusPanel::Connection), "Welder connected...");
    const QString memo = windows.Wyszukaj().memo()->toPlainText();
    // The memo logs each port and baud tried. Both lines must appear: 19200 is tried before the
    // simulator's 115200 answers.
    EXPECT_TRUE(memo.contains(QString::fromStdString("Serial port " + sim.devicePath() + " ?")))
        << memo.toStdString();
    EXPECT_TRUE(memo.contains("Baud 19200.Port open."));
    EXPECT_TRUE(memo.contains("Baud 115200.Port open."));
    EXPECT_FALSE(windows.Wyszukaj().isVisible());

    {
        // The second search is answered with Cancel at its first box. search still returns true,
        // and the earlier connection must survive.
        ModalAnswerer cancel(QMessageBox::Cancel);
        EXPECT_TRUE(windows.connection().search({sim.devicePath()}));
    }
    EXPECT_TRUE(form.connected()) << "Cancel in the first box leaves the connection as it was";
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    form.hide();
}

// While the search talks to the welder, nothing else may: the status monitor (which would show a
// connection the identification has not finished), the line receiver and every welder command
// are held still, and all come back when it ends.
TEST_F(ConnectionWindowTest, SearchHoldsTheWelderCommandsAndMonitorUntilItEnds) {
    e2e::WelderSimProcess sim({"--baud", "115200", "--kind", "vc", "--handshake-info", "none"});
    AppWindows windows(dir.filePath("FusiondeskX.INI"), {});
    TMForm& form = windows.MForm();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Sample {
        bool monitor, receiver, search, connectMenu, transfer, toolBarEnabled;
    };
    std::vector<Sample> during;
    QTimer watch;
    // Every 10 ms the timer samples, but only while the form reports the welder busy. It can fire
    // during search() because the search's message boxes run the event loop.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!form.welderBusy()) return;
        during.push_back({windows.connection().statusMonitorRunning(), windows.connection().receiverRunning(),
                          form.findChild<QToolButton*>("SBWyszukajZgrzewarke")->isEnabled(),
                          form.action(Command::Search)->isEnabled(),
                          form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled(),
                          form.findChild<QWidget*>("ToolBarPobieranieDanych")->isEnabled()});
        // A second search asked for meanwhile is refused and changes nothing.
        EXPECT_FALSE(windows.connection().SBWyszukajZgrzewarkeClick());
    });
    // The 10 ms interval gives many samples over a single search, which the size check after the
    // search relies on.
    watch.start(10);
    {
        ModalAnswerer ok(QMessageBox::Ok);
        EXPECT_TRUE(windows.connection().search({sim.devicePath()}));
        // Exactly one box shows that the refused second searches tried from the timer opened none
        // of their own.
        EXPECT_EQ(ok.texts.size(), 1) << "one search, one first box";
    }
    watch.stop();
    // More than ten samples ensure the hold was really observed; with none, the loop below would
    // pass without checking anything.
    ASSERT_GT(during.size(), 10u);
    for (const Sample& s : during) {
        // Every sample taken during the search must show the monitor, receiver, search button,
        // connect action, transfer menu and toolbar all held.
        EXPECT_FALSE(s.monitor || s.receiver || s.search || s.connectMenu || s.transfer || s.toolBarEnabled);
    }
    EXPECT_FALSE(form.welderBusy());
    // Once the search ends, the monitor and the receiver run again and the controls come back
    // enabled.
    EXPECT_TRUE(windows.connection().statusMonitorRunning());
    EXPECT_TRUE(windows.connection().receiverRunning());
    EXPECT_TRUE(form.findChild<QToolButton*>("SBWyszukajZgrzewarke")->isEnabled());
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isEnabled());
    form.hide();
}

TEST_F(ConnectionWindowTest, OldUnitConnectsWithoutTheDownloadToolBar) {
    // An "old" kind at 19200 connects, but not as full-feature. The download toolbar then stays
    // hidden while the transfer menu is still enabled.
    e2e::WelderSimProcess sim({"--baud", "19200", "--kind", "old", "--type", "ZGRZ-200"});
    AppWindows windows(dir.filePath("FusiondeskX.INI"), {});
    TMForm& form = windows.MForm();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // This answerer lives to the end of the test, so it also answers any box shown after the
    // search.
    ModalAnswerer ok(QMessageBox::Ok);
    EXPECT_TRUE(windows.connection().search({sim.devicePath()}));
    EXPECT_TRUE(form.connected());
    EXPECT_FALSE(form.fullFeature());
    EXPECT_FALSE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    form.hide();
}
#endif
