/*
 * Window tests of the main form and the log viewer. The fixture gives each test its own temporary
 * folder for the event log and the settings file. Each TMForm gets that settings path, a start
 * file, a WelderLink and two new widgets. The tests cover the controls per connection state,
 * settings written on close and on a language change, the close question, a failing save, the
 * caption and exceptions in handlers. Message boxes are answered through ModalAnswerer.
 */
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "support/modalanswerer.h"
#include "ui/common/application.h"
#include "ui/shell/mainform.h"
#include "ui/shell/mainmenu.h"
#include "ui/shell/oknopodgladu.h"

#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
class MainFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The event log goes into the test's folder, so EventLog::path() can be read back.
        // TearDown clears it before dir deletes that folder.
        EventLog::setFolder(dir.path());
    }
    void TearDown() override { EventLog::setFolder({}); }
    QString ini() const { return dir.filePath("FusiondeskX.INI"); }
    // A missing or unreadable file gives an empty string, so the contains and startsWith checks
    // fail rather than throw.
    static QString iniText(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(MainFormTest, ShellControlsAndCaption) {
    WelderLink link;
    TMForm form(ini(), {}, link, new QWidget, new QWidget);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // With no file open, the caption ends in a space.
    EXPECT_EQ(form.windowTitle(), "FusiondeskX (wer.2.4) ");
    EXPECT_FALSE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_FALSE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    EXPECT_EQ(form.findChild<QFrame*>("PanelConnection")->palette().color(QPalette::Window),
              QColor(255, 0, 0));
    EXPECT_FALSE(form.findChild<QTabWidget*>("MainPageControl")->isTabVisible(2));
    EXPECT_FALSE(form.findChild<QTabWidget*>("MainPageControl")->isTabVisible(3));

    // Connected with the download tool bar: the bar shows, Transfer is enabled and the connection
    // panel turns green.
    form.setConnection(true, true);
    EXPECT_TRUE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    EXPECT_EQ(form.findChild<QFrame*>("PanelConnection")->palette().color(QPalette::Window),
              QColor(0, 255, 0));
    form.setConnection(true, false); // an old unit: connected without the download tool bar
    EXPECT_FALSE(form.findChild<QWidget*>("ToolBarPobieranieDanych")->isVisible());
    EXPECT_TRUE(form.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->isEnabled());
    form.setUnsavedChanges(false);
}

// The inner scope destroys the form before the settings file is read.
TEST_F(MainFormTest, FirstCloseWritesSettingsWithAutoupdate) {
    {
        WelderLink link;
        TMForm form(ini(), {}, link, new QWidget, new QWidget);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.settings().SetValue("MapZoom", "12");
        EXPECT_TRUE(form.close());
    }
    const QString text = iniText(ini());
    EXPECT_TRUE(text.startsWith("[Settings]\n")) << text.toStdString();
    // Autoupdate=0 is written on the first close, although nothing set it.
    EXPECT_TRUE(text.contains("Autoupdate=0\n"));
    EXPECT_TRUE(text.contains("MapZoom=12\n"));
}

TEST_F(MainFormTest, CancelInTheCloseQuestionKeepsWindowAndSettings) {
    WelderLink link;
    TMForm form(ini(), {}, link, new QWidget, new QWidget);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.setUnsavedChanges(true);
    auto cancel = test::ModalAnswerer::nextBox(QMessageBox::Cancel);
    // Cancel refuses the close and writes no settings file. Either language's wording of the
    // question is accepted.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    const QString question = cancel.texts.value(0);
    EXPECT_TRUE(question == "Do you want to save changes?" ||
                question == QString::fromUtf8("Chcesz zapisać wprowadzone zmiany??"));
    EXPECT_FALSE(QFile::exists(ini()));

    bool savedAs = false;
    // Yes runs the save-as command. Its true result lets the close go on and the settings be
    // written.
    form.setSaveAsCommand([&] { return savedAs = true; });
    auto yes = test::ModalAnswerer::nextBox(QMessageBox::Yes);
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(savedAs);
    EXPECT_TRUE(QFile::exists(ini()));
}

TEST_F(MainFormTest, YesInTheCloseQuestionClosesOnlyOnceTheEditsAreSaved) {
    struct Case {
        const char* name;
        std::function<bool()> save;
        bool closes;
        QStringList boxes; // shown after the question
    };
    // A throwing save shows its message after the question and refuses the close, like a false
    // result.
    const Case cases[] = {
        {"save cancelled or failed", [] { return false; }, false, {}},
        {"save failed with an error",
         []() -> bool { throw std::runtime_error("Disk full."); },
         false,
         {"Disk full."}},
        {"saved", [] { return true; }, true, {}},
    };
    for (const Case& c : cases) {
        QFile::remove(ini());
        WelderLink link;
        TMForm form(ini(), {}, link, new QWidget, new QWidget);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Switches to English for the question text. That switch saves the settings at once, so
        // the file is removed again, and its existence afterwards shows that only the close wrote
        // it.
        form.SBAngielskiClick();
        QFile::remove(ini());
        form.setSaveAsCommand(c.save);
        form.setUnsavedChanges(true);
        // Unlike nextBox, this answerer answers every box with Yes and collects all their texts in
        // order.
        test::ModalAnswerer answers(QMessageBox::Yes);
        EXPECT_EQ(form.close(), c.closes) << c.name;
        EXPECT_EQ(answers.texts, QStringList{"Do you want to save changes?"} + c.boxes) << c.name;
        EXPECT_EQ(form.isVisible(), !c.closes) << c.name;
        EXPECT_EQ(form.closing(), c.closes) << c.name << ": a refused close clears the closing flag";
        EXPECT_EQ(QFile::exists(ini()), c.closes) << c.name << ": settings are saved only when closing";
        form.setUnsavedChanges(false);
    }
}

TEST_F(MainFormTest, LanguageChoiceIsSavedAtOnceAndSurvivesARestart) {
    {
        WelderLink link;
        TMForm form(ini(), {}, link, new QWidget, new QWidget);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Polish and then English: each click relabels the menu and tabs and stores the language
        // without any close.
        QTest::mouseClick(form.findChild<QToolButton*>("SBPolski"), Qt::LeftButton);
        EXPECT_EQ(form.findChild<MainMenu*>()->item(MainMenu::Top::File)->text(), "Plik");
        QTest::mouseClick(form.findChild<QToolButton*>("SBAngielski"), Qt::LeftButton);
        EXPECT_EQ(form.language(), 1);
        EXPECT_EQ(form.findChild<MainMenu*>()->item(MainMenu::Top::File)->text(), "File");
        EXPECT_EQ(form.findChild<MainMenu*>()->item(MainMenu::File::Exit)->text(), "Exit");
        EXPECT_EQ(form.findChild<QTabWidget*>("MainPageControl")->tabText(0), "Welding report");
        EXPECT_TRUE(iniText(ini()).contains("Language=1\n")); // before any close
        form.hide();
    }
    // A new form on the same file starts in the language the old one saved.
    WelderLink link2;
    TMForm again(ini(), {}, link2, new QWidget, new QWidget);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.language(), 1);
    EXPECT_EQ(again.findChild<MainMenu*>()->item(MainMenu::Top::Transfer)->text(), "Data transfer");
    again.hide();
}

TEST_F(MainFormTest, FailedSettingsSaveIsReportedAndTheWindowStillCloses) {
    // A plain file named blocker cannot hold "blocker/FusiondeskX.INI", so every save of the
    // settings fails.
    QFile blocker(dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WelderLink link;
    TMForm form(dir.filePath("blocker/FusiondeskX.INI"), {}, link, new QWidget, new QWidget);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QStringList failed{
        "Cannot save configuration. Restart program in administrator mode and try again!"};
    auto immediate = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    form.SBAngielskiClick(); // the language is saved at once: that save fails too
    EXPECT_EQ(immediate.texts, failed);
    auto onClose = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    // The failure is shown again on close, and the close still succeeds.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(onClose.texts, failed);
}

TEST_F(MainFormTest, StartFileBecomesTheCaption) {
    WelderLink link;
    TMForm form(ini(), "/data/welds.dat", link, new QWidget, new QWidget);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), "/data/welds.dat");
    EXPECT_EQ(form.fileToOpen(), "/data/welds.dat");
    form.hide();
}

// Relies on the FusiondeskApplication made in main. An exception escaping event() must be caught
// there, shown in a box, written to the event log, and the event loop must keep running.
TEST_F(MainFormTest, HandlerExceptionIsLoggedShownAndTheLoopGoesOn) {
    struct Throwing : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw std::runtime_error("handler failed");
            return QObject::event(e);
        }
    } target;
    auto box = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    // postEvent takes ownership of the event. It is delivered by the loop that qWaitFor spins.
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }, 5000));
    EXPECT_EQ(box.texts, QStringList{"handler failed"});
    EXPECT_TRUE(iniText(EventLog::path()).contains("] handler failed\n"));
}

TEST_F(MainFormTest, LogViewerDeleteAskedWithNoKeepsTheFile) {
    EventLog::line("one event");
    TFOknoPodgladu viewer;
    viewer.loadFile(EventLog::path());
    EXPECT_TRUE(viewer.memo()->toPlainText().contains("one event"));
    viewer.show();
    auto no = test::ModalAnswerer::nextBox(QMessageBox::No);
    // The viewer's third tool button is the one that asks to delete the log. No keeps both the
    // file and the shown text.
    QTest::mouseClick(viewer.findChildren<QToolButton*>().at(2), Qt::LeftButton);
    EXPECT_EQ(no.texts,
              QStringList{QString::fromUtf8("Jesteś pewien że chcesz wymazać plik logu FusionDesk?")});
    EXPECT_TRUE(QFile::exists(EventLog::path()));
    EXPECT_TRUE(viewer.memo()->toPlainText().contains("one event"));

    auto yes = test::ModalAnswerer::nextBox(QMessageBox::Yes);
    QTest::mouseClick(viewer.findChildren<QToolButton*>().at(2), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(EventLog::path()));
    // Yes deletes the file and empties the memo.
    EXPECT_TRUE(viewer.memo()->toPlainText().isEmpty());
    // Loading a file that does not exist throws std::runtime_error.
    EXPECT_THROW(viewer.loadFile(dir.filePath("missing.log")), std::runtime_error);
}
