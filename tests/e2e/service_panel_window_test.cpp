// The service panel in a real window against welder-sim: the two tabs every user sees, their
// lists written and read back, the key filter, the configuration tab, an entry the welder loses.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/service/configlists.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/download/downloadcommands.h"
#include "ui/download/downloaddialogs.h"
#include "ui/link/connectioncontroller.h"
#include "ui/service/panelserwisowy.h"
#include "ui/shell/mainform.h"
#include "ui/shell/oknopodgladu.h"
#include "welder_sim_harness.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

namespace {
// Each test opens the program's windows in a fresh temporary directory and starts a simulator only
// through connect(), which must run before anything that talks to the welder.
class ServicePanelWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { application(); }
    // The interface is switched to English so the texts below are compared in that language.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        windows->MForm().SBAngielskiClick();
    }
    // Closes the panel first, then the program windows, and stops the simulator last.
    void TearDown() override {
        if (windows) panel().close();
        test::closeProgramWindows(windows);
        sim.reset();
    }
    // The extra options set the simulator's line speed and handshake answer. The search message is
    // answered with Ok, and once the welder is found the panel is opened through its menu command.
    void connect(std::vector<std::string> options = {}) {
        options.insert(options.end(), {"--baud", "115200", "--handshake-info", "full"});
        sim = std::make_unique<e2e::WelderSimProcess>(options);
        ModalAnswerer search(QMessageBox::Ok);
        ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
        windows->MForm().action(Command::ServicePanel)->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    }
    TPanelSerwisowy& panel() { return windows->PanelSerwisowy(); }
    // Finds the tab widget by object name; all tab checks go through it.
    QTabWidget& tabs() { return *panel().findChild<QTabWidget*>("ToolTabs"); }
    const std::vector<QLineEdit*>& edits(ConfigList list) { return panel().edits(list); }
    QStringList texts(ConfigList list) {
        QStringList out;
        for (QLineEdit* edit : edits(list))
            out << edit->text();
        return out;
    }
    // Counts only the tabs the panel leaves visible; hidden tabs still count in tabs().count().
    int visibleTabs() {
        int count = 0;
        for (int k = 0; k < tabs().count(); ++k)
            count += tabs().isTabVisible(k) ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    std::unique_ptr<e2e::WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

TEST_F(ServicePanelWindowTest, UsersSeeTheTwoTabsAndServiceModeShowsTheRest) {
    connect();
    // Without service mode only two tabs show, TabSheet4 is current and the terminal stays hidden.
    EXPECT_EQ(visibleTabs(), 2);
    EXPECT_EQ(tabs().currentWidget()->objectName(), "TabSheet4");
    EXPECT_FALSE(panel().findChild<QTextEdit*>("Terminal")->isVisible());
    // The connection's receiver stays stopped while the panel is shown, and closing the panel
    // starts it again.
    EXPECT_FALSE(windows->connection().receiverRunning()) << "the panel holds the line while it is shown";
    panel().setServiceMode(true);
    EXPECT_EQ(visibleTabs(), tabs().count());
    EXPECT_TRUE(panel().findChild<QTextEdit*>("Terminal")->isVisible());
    panel().close();
    EXPECT_TRUE(windows->connection().receiverRunning());
}

TEST_F(ServicePanelWindowTest, ShowLogShowsTheProgramsLogAndAnOlderProgramsWhenItLeftOne) {
    panel().setServiceMode(true);
    panel().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    // Needs no welder: a line written to the event log must appear in the viewer.
    EventLog::line("Zgrzewarka odłączona");
    TFOknoPodgladu& viewer = windows->logViewer();
    auto* showLog = panel().findChild<QPushButton*>("ShowLog");
    showLog->click();
    ASSERT_TRUE(viewer.isVisible());
    EXPECT_TRUE(viewer.memo()->toPlainText().contains(QStringLiteral("Zgrzewarka odłączona")))
        << viewer.memo()->toPlainText().toStdString();
    viewer.close();

    // Once a Fusiondesk.log exists in the program's directory, ShowLog shows exactly that file's
    // text instead.
    QFile older(dir.filePath(QStringLiteral("Fusiondesk.log")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("stary log\n");
    older.close();
    showLog->click();
    ASSERT_TRUE(viewer.isVisible());
    EXPECT_EQ(viewer.memo()->toPlainText(), QStringLiteral("stary log\n"));
    viewer.close();
}

TEST_F(ServicePanelWindowTest, ServiceModeShowsEveryTabMaximisedAndTheClockFieldsNamed) {
    // Starts in Polish so that the language switch at the end shows up in the page list.
    windows->MForm().SBPolskiClick();
    panel().setServiceMode(true);
    panel().SBPanelSerwisowyClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isMaximized(); }, 3000));
    QTest::qWait(300);
    // Maximised is checked as at least nine tenths of the available screen width, after a short
    // wait for the layout to settle.
    EXPECT_GE(panel().width(), panel().screen()->availableGeometry().width() * 9 / 10);
    // Every page is named whole in the page list, and a pick there shows it.
    auto* list = panel().findChild<QListWidget*>("PageList");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    // The page list has one entry for each tab, in the same order, and each entry's text must fit
    // inside the list's viewport.
    ASSERT_EQ(list->count(), tabs().count());
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        EXPECT_EQ(item->text(), tabs().tabText(row));
        EXPECT_GE(list->viewport()->width(),
                  list->visualItemRect(item).left() + list->fontMetrics().horizontalAdvance(item->text()))
            << item->text().toStdString() << " is clipped";
        // A page the panel leaves at once (the owner's page without a welder) takes the list along.
        list->setCurrentRow(row);
        EXPECT_EQ(list->currentRow(), tabs().currentIndex());
    }
    // Row 1 is TabSheet21, and a tab change made on the tab widget moves the list as well.
    list->setCurrentRow(1);
    EXPECT_EQ(tabs().currentWidget()->objectName(), "TabSheet21");
    tabs().setCurrentIndex(2);
    EXPECT_EQ(list->currentRow(), 2);
    QTest::qWait(200);
    test::saveShot(panel(), QStringLiteral("pl_service_panel_service_mode"));
    // Each clock field needs a label whose buddy is that field and whose text is not empty.
    for (const char* name : {"EditDzien", "EditMiesiac", "EditRok", "EditGodz", "EditMin", "EditSek"}) {
        auto* edit = panel().findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        bool named = false;
        for (const QLabel* label : panel().findChildren<QLabel*>())
            named = named || (label->buddy() == edit && !label->text().isEmpty());
        EXPECT_TRUE(named) << name << " has no label";
    }
    // The page list follows a switch of the interface language.
    const QString polishFirst = list->item(0)->text();
    // After switching to English, the first entry matches the tab's new text and differs from the
    // Polish one.
    windows->MForm().SBAngielskiClick();
    EXPECT_EQ(list->item(0)->text(), tabs().tabText(0));
    EXPECT_NE(list->item(0)->text(), polishFirst);
    test::saveShot(panel(), QStringLiteral("en_service_panel_service_mode"));
}

TEST_F(ServicePanelWindowTest, OperatorsWrittenAreReadBackAndATooLongOneSendsNothing) {
    connect();
    // Entries of 20, 10, 0, 5 and 1 characters; the first one is exactly at the limit.
    const QStringList written = {"JAN KOWALSKI  20CHAR", "ANNA NOWAK", "", "PIOTR", "E"};
    for (int k = 0; k < 5; ++k)
        edits(ConfigList::Operators)[static_cast<std::size_t>(k)]->setText(written[k]);
    {
        ModalAnswerer yes(QMessageBox::Yes);
        panel().writeList(ConfigList::Operators);
        // Writing asks for confirmation once, before sending.
        EXPECT_EQ(yes.texts, QStringList{"Are you sure you want to set new operators?"});
    }
    for (QLineEdit* edit : edits(ConfigList::Operators))
        edit->clear();
    panel().readList(ConfigList::Operators);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(texts(ConfigList::Operators)[k], written[k].leftJustified(20)) << "entry " << k;

    // 21 characters once trailing blanks are cut: refused, the welder keeps the list.
    edits(ConfigList::Operators)[1]->setText(QString(21, u'X') + "   ");
    {
        ModalAnswerer yes(QMessageBox::Yes);
        panel().writeList(ConfigList::Operators);
        EXPECT_EQ(yes.texts, (QStringList{"Are you sure you want to set new operators?",
                                          "Text cannot be more than 20 characters long!"}));
    }
    // The entry that is too long is left selected so it can be corrected.
    EXPECT_TRUE(edits(ConfigList::Operators)[1]->hasSelectedText());
    panel().readList(ConfigList::Operators);
    // Reading back shows the second entry unchanged, so nothing was written.
    EXPECT_EQ(texts(ConfigList::Operators)[1], written[1].leftJustified(20));
}

TEST_F(ServicePanelWindowTest, ANationalLetterTypedBecomesASpaceWithTheMessage) {
    connect();
    QLineEdit* edit = edits(ConfigList::Locations)[0];
    edit->setFocus();
    ModalAnswerer ok(QMessageBox::Ok);
    // Typed key by key (a national letter has no key of its own on the test's keyboard).
    for (const QChar c : QString::fromUtf8("Ał~B")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
    // Both ł and ~ are turned into a space, each with its own message, so Ał~B becomes A, two
    // spaces and B.
    EXPECT_EQ(edit->text(), "A  B");
    EXPECT_EQ(ok.texts, (QStringList{"National characters are not allowed here.",
                                     "National characters are not allowed here."}));
}

TEST_F(ServicePanelWindowTest, TheConfigurationTabShowsAndChangesWhatTheWelderHolds) {
    connect({"--config-word", "18"}); // traceability and the owner's welcome screen
    tabs().setCurrentWidget(panel().findChild<QWidget*>("TabSheet5"));
    auto* traceability = panel().findChild<QCheckBox*>("CBCzytajTraceability");
    EXPECT_TRUE(traceability->isChecked());
    EXPECT_EQ(texts(ConfigList::Owner)[0].trimmed(), "KORVEX Demo");
    EXPECT_EQ(texts(ConfigList::Inventory)[0].trimmed(), "INV-0001");

    // Clicking changes the program's copy of the configuration word at once.
    traceability->click();
    EXPECT_FALSE(traceability->isChecked());
    EXPECT_FALSE(windows->downloads().configurationWord().traceability());
    // Entering the tab again reads the word back from the welder.
    tabs().setCurrentWidget(panel().findChild<QWidget*>("TabSheet4"));
    tabs().setCurrentWidget(panel().findChild<QWidget*>("TabSheet5"));
    EXPECT_FALSE(traceability->isChecked());
    // After the tab is entered again, the word read from the welder is 16, down from the 18 it
    // started with.
    EXPECT_EQ(windows->downloads().configurationWord().value, 16);
}

TEST_F(ServicePanelWindowTest, AnEntryTheWelderLosesIsNamedAndTheWindowTurnsRed) {
    // The simulator loses entry 3, so writing four locations must end with the status naming 3 and
    // the download window showing its alarm.
    connect({"--unconfirmed-entry", "3"});
    for (int k = 0; k < 4; ++k)
        edits(ConfigList::Locations)[static_cast<std::size_t>(k)]->setText(
            QStringLiteral("SITE %1").arg(k + 1));
    {
        ModalAnswerer yes(QMessageBox::Yes);
        panel().writeList(ConfigList::Locations);
    }
    const QString status = panel().findChild<QLabel*>("LStatus")->text();
    EXPECT_TRUE(status.startsWith("Welder is not responding!")) << status.toStdString();
    EXPECT_TRUE(status.contains("3")) << status.toStdString();
    EXPECT_TRUE(windows->FPobieranieDanych().alarmShown());
}
#endif
