/*
 * Checks two shell behaviours against files in a temporary folder that each test points the event
 * log at. A settings file that cannot be read is reported in a message box and left as it is until
 * the form closes. At that point it is kept beside a new settings file under a .bak name. A grid
 * record dumped to the event log is shown by the log viewer with its Windows-1250 letters turned
 * into the right Unicode characters. TearDown points the log away again before the temporary
 * folder is removed with the fixture.
 */
#include "core/app/apptexts.h"
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/welds/gridmanager.h"
#include "support/modalanswerer.h"
#include "ui/shell/mainform.h"
#include "ui/shell/oknopodgladu.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
class SettingsLogWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
    }
    void TearDown() override { EventLog::setFolder({}); }
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};
} // namespace

TEST_F(SettingsLogWindowTest, UnreadableSettingsFileIsReportedAndKeptAsBak) {
    const QString ini = dir.filePath("FusiondeskX.INI");
    // The length 28 is passed so the two embedded NUL bytes and what follows them are kept;
    // without it QByteArray would stop at the first NUL and the file would hold only the readable
    // lines.
    const QByteArray garbage("[Settings]\nLanguage=1\n\0\0\x7F\x45LF", 28);
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    WelderLink link;
    TMForm form(ini, {}, link, new QWidget, new QWidget);
    // The answerer is set up before show() so it is already waiting when the modal report appears;
    // box.texts fills once that box has been seen.
    auto box = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box.texts.isEmpty(); }, 5000));
    EXPECT_EQ(box.texts, QStringList{txt::SettingsUnreadable[form.language()].arg(ini, ini + ".bak")});
    EXPECT_EQ(bytesOf(ini), garbage); // nothing is replaced before a save

    // Closing is when the settings are saved: the unreadable file goes to the .bak name and a
    // readable INI with default keys such as Autoupdate takes its place.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(bytesOf(ini + ".bak"), garbage);
    TSettings saved(ini);
    EXPECT_TRUE(saved.OdczytajKonfiguracje());
    EXPECT_TRUE(saved.KeyExists("Autoupdate"));
}

TEST_F(SettingsLogWindowTest, LogViewerShowsPolishLettersOfADumpedRecord) {
    TGridManager manager;
    manager.AddRow();
    for (const char* field : {"5", "\xA3\xF3\x64\x9F", "\xB9\x9C"}) // Łódź, ąś in Windows-1250
        manager.AddField(field);
    manager.dumpZgrzewyMap();
    TFOknoPodgladu viewer;
    viewer.loadFile(EventLog::path());
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QStringList lines = viewer.memo()->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf8("] 1 : (0)={5} (1)={Łódź} (2)={ąś} ")))
        << lines[1].toStdString();
    viewer.close();
}
