// The main window's file commands against welds downloaded from welder-sim: save, open, the
// refusals, the unsaved-changes and close questions, the clear command, the text export, a file
// named at start or dropped onto the window.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/common/textutil.h"
#include "core/files/datwriter.h"
#include "core/files/filestexts.h"
#include "core/reports/reportstexts.h"
#include "core/welds/columns.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "support/xlstable.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/files/filecommands.h"
#include "ui/link/connectioncontroller.h"
#include "ui/shell/mainform.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldtableview.h"
#include "welder_sim_harness.h"
#include "workbookreader.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace fdx;

using test::application;
using test::ModalAnswerer;

namespace {
using Records = std::vector<std::vector<std::string>>;

// Drives the main window end to end. Each test opens the program's windows in a temporary folder,
// switches to English, and runs file commands through their actions. A ModalAnswerer answers every
// message box and file dialog with a chosen button and file list, and records the texts it was
// shown. Welds come either from a welder simulator process, downloaded over its device path, or
// from files the test writes itself. records() gives tables as values, so a save followed by an
// open can be compared, while offeredNames and offeredFilters keep what the last file dialog
// proposed.
std::string fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file yields a marker string instead of failing, so a byte comparison shows
    // which path could not be read.
    if (!file.open(QIODevice::ReadOnly)) return "<cannot read " + path.toStdString() + ">";
    return file.readAll().toStdString();
}

void putFile(const QString& path, std::string_view bytes) {
    QFile file(path);
    // An ASSERT inside a void helper ends only the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

class FilesWindowTest : public ::testing::Test {
  protected:
    // The application object is set up once for the whole suite.
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
        // English is chosen so the expected message texts are the English ones.
        form().SBAngielskiClick();
    }
    void TearDown() override {
        // The windows are closed before the simulator is stopped.
        test::closeProgramWindows(windows);
        sim.reset();
    }
    void download(int welds) {
        // The fixed seed 11 makes the simulator send the same welds on every run, so the weld
        // count is the only thing a test chooses.
        sim = std::make_unique<e2e::WelderSimProcess>(std::vector<std::string>{
            "--welds", std::to_string(welds), "--seed", "11", "--baud", "19200", "--handshake-info", "full"});
        {
            // The search gets its own answerer, and its scope ends before the download, so the
            // texts checked below come only from the download.
            ModalAnswerer search(QMessageBox::Ok);
            ASSERT_TRUE(windows->connection().search({sim->devicePath()}));
        }
        ModalAnswerer answers(QMessageBox::Ok);
        windows->downloads().SBPobierzZgrzewyDoTabeliClick();
        // A download that shows any message, or brings a different number of records, stops the
        // test.
        ASSERT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
        ASSERT_EQ(manager().RecordCount(), welds);
    }
    // Runs a command; its dialogs answered with the button and the files.
    QStringList run(Command command, QMessageBox::StandardButton button, QStringList files = {}) {
        // The answerer has to exist before trigger because the dialogs open during it. What the
        // file dialog offered is copied out before the answerer is destroyed.
        ModalAnswerer answers(button);
        answers.files = std::move(files);
        form().action(command)->trigger();
        offeredNames = answers.offeredNames;
        offeredFilters = answers.offeredFilters;
        return answers.texts;
    }
    // Every weld from position 1 on: the GPS column is rebuilt when the table is drawn.
    Records records() {
        Records out;
        for (int k = 0; k < manager().RecordCount(); ++k) {
            const auto& record = manager().GetRecord(k);
            out.emplace_back(record.begin() + 1, record.end());
        }
        return out;
    }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    TMForm& form() { return windows->MForm(); }
    TGridManager& manager() { return form().gridManager(); }
    StringGrid& grid() { return windows->grid(); }
    QTextEdit& textView() { return *form().findChild<QTextEdit*>("Pulpit"); }
    QString panelWeldNumber() { return windows->PanelZgrzewu()->findChild<QLabel*>("LNrZgrzewu")->text(); }
    QString welderPanel() { return form().statusText(StatusPanel::Welder); }

    QTemporaryDir dir;
    std::unique_ptr<e2e::WelderSimProcess> sim;
    std::unique_ptr<AppWindows> windows;
    QStringList offeredNames;
    QStringList offeredFilters;
};
} // namespace

TEST_F(FilesWindowTest, ASavedReportFileOpensWithTheSameWeldsAndSavesToTheSameBytes) {
    download(6);
    const Records downloaded = records();
    const QString welder = welderPanel();
    ASSERT_FALSE(welder.isEmpty());

    // Yes goes to any question, and the file dialog gets first.dat. Afterwards the caption ends
    // with that path.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Yes, {path("first.dat")}), QStringList());
    EXPECT_EQ(offeredNames, QStringList{welder}) << "a downloaded table is offered under the welder's name";
    EXPECT_EQ(offeredFilters, QStringList{"Raporty zaszyfrowane (*.dat)"});
    EXPECT_TRUE(form().windowTitle().endsWith(path("first.dat")));

    // Another table in between, so the open has something to replace.
    download(3);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("first.dat")}), QStringList());
    // The reopened table equals the downloaded one, including the welder name, and it counts as
    // saved.
    EXPECT_EQ(records(), downloaded);
    EXPECT_EQ(welderPanel(), welder);
    EXPECT_EQ(form().currentFile(), path("first.dat"));
    EXPECT_FALSE(form().unsavedChanges());
    // The first weld is selected and shown.
    EXPECT_EQ(grid().currentRow(), 1);
    // Grid row 1 shows record 0, because grid row 0 is the header.
    EXPECT_EQ(panelWeldNumber().toStdString(), manager().getValByColName(COL_NR_ZGRZEWU, 0));

    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Yes, {path("second.dat")}), QStringList());
    // Saving an opened file again gives the same bytes as the first save.
    EXPECT_EQ(fileBytes(path("second.dat")), fileBytes(path("first.dat")));
}

TEST_F(FilesWindowTest, TheCellPanelFollowsTheLanguageAtOnce) {
    putFile(path("table.xls"), test::xlsTableText(3));
    ASSERT_EQ(run(Command::Open, QMessageBox::Ok, {path("table.xls")}), QStringList());
    form().SBPolskiClick();
    // setCurrentCell takes the column first and the row second, and the status panel shows those
    // same numbers.
    windows->grid().setCurrentCell(2, 3);
    EXPECT_EQ(form().statusText(StatusPanel::Cell), "Kolumna: 2  Wiersz: 3");
    form().SBAngielskiClick();
    EXPECT_EQ(form().statusText(StatusPanel::Cell), "Column: 2  Row: 3");
    EXPECT_EQ(windows->grid().currentRow(), 3) << "the switch keeps the weld picked";
}

TEST_F(FilesWindowTest, ASaveUnderAnotherFormatsNameIsRefusedAndWritesNothing) {
    download(2);
    // A table downloaded from the welder saves only as .dat. The refusal comes before anything is
    // written.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Ok, {path("welds.xls")}),
              QStringList{txt::SaveDatOnlyAsDat[kEnglish]});
    EXPECT_FALSE(QFile::exists(path("welds.xls")));

    putFile(path("table.xls"), test::xlsTableText(3));
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("table.xls")}), QStringList());
    // An .xls file opens in the Xls layout with its own welder name. For that layout the simple
    // export is off and the full export stays on.
    ASSERT_EQ(manager().GetLayout(), Layout::Xls);
    ASSERT_EQ(manager().RecordCount(), 3);
    EXPECT_EQ(welderPanel(), QString::fromLatin1(test::kXlsWelder.data(), test::kXlsWelder.size()));
    EXPECT_FALSE(form().action(Command::ExportSimple)->isEnabled());
    EXPECT_TRUE(form().action(Command::ExportFull)->isEnabled());
    // An Xls table is refused under a .DAT name as well.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Ok, {path("table.DAT")}),
              QStringList{txt::SaveXlsOnlyAsXls[kEnglish]});
    EXPECT_FALSE(QFile::exists(path("table.DAT")));

    // An existing file is replaced only on Yes; the question names the file without its folder.
    putFile(path("old.xls"), "old");
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::No, {path("old.xls")}),
              QStringList{"File: 'old.xls' already exists. Do you want to replace it?"});
    EXPECT_EQ(fileBytes(path("old.xls")), "old");
    // Yes replaces the file: one question is asked, and the file then holds the table that was
    // just opened.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Yes, {path("old.xls")}).size(), 1);
    EXPECT_EQ(fileBytes(path("old.xls")), test::xlsTableText(3));
}

TEST_F(FilesWindowTest, CancelInTheUnsavedChangesQuestionKeepsEverything) {
    download(3);
    // The table is marked as edited, so the open has to ask about saving first.
    form().setUnsavedChanges(true);
    const Records before = records();
    const QString caption = form().windowTitle();
    putFile(path("other.dat"), "anything");
    EXPECT_EQ(run(Command::Open, QMessageBox::Cancel, {path("other.dat")}),
              QStringList{"Do you want to save changes?"});
    EXPECT_TRUE(offeredNames.isEmpty()) << "no open dialog after Cancel";
    EXPECT_EQ(records(), before);
    EXPECT_EQ(form().windowTitle(), caption);
    EXPECT_TRUE(form().unsavedChanges());
    EXPECT_TRUE(windows->table().tableVisible());
}

TEST_F(FilesWindowTest, TheExtensionDecidesHowAFileOpens) {
    // The file name ends in .txt, so the file opens as text in the text view even though .dat
    // appears earlier in the name. Its bytes are read as UTF-8, and the view drops the CR
    // characters.
    putFile(path("welds.dat.txt"), "Zgrzewarka QV4MAX\r\nline two \xC5\xBC\r\n");
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("welds.dat.txt")}), QStringList());
    EXPECT_TRUE(textView().isVisible());
    EXPECT_FALSE(windows->table().tableVisible());
    EXPECT_EQ(textView().toPlainText(),
              QString::fromUtf8("Zgrzewarka QV4MAX\r\nline two ż\r\n").remove('\r'));
    EXPECT_EQ(manager().GetLayout(), Layout::Text);
    EXPECT_TRUE(form().action(Command::SaveAs)->isEnabled()) << "the text can be saved";

    // A .fp3 goes to the protocol's preview, which tells a file of another kind by its header.
    for (const auto& [name, message] :
         {std::pair{"picture.png", "File format unknown!"},
          std::pair{"protocol.fp3", "This is not a saved welding report (unknown file "
                                    "header)."}}) {
        putFile(path(name), "x");
        EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path(name)}), QStringList{message}) << name;
    }
}

TEST_F(FilesWindowTest, YesInTheCloseQuestionSavesTheTableBeforeClosing) {
    download(4);
    // The current cell is put on row 2, so the operator edit applies to that weld.
    grid().setCurrentCell(datPosition(COL_OPERATOR), 2);
    QLineEdit* operatorBox = windows->PanelZgrzewu()->editOperator();
    windows->table().startEdit(operatorBox);
    operatorBox->setText("NOWAK");
    {
        // Closing the edit box asks whether to keep the change; Yes applies it and marks the table
        // as unsaved.
        ModalAnswerer yes(QMessageBox::Yes);
        windows->table().DisableEditWindow(operatorBox);
    }
    ASSERT_TRUE(form().unsavedChanges());
    const Records edited = records();

    {
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = QStringList{path("closing.dat")};
        // The close question gets Yes and the save dialog gets closing.dat. close returns true
        // only once the save has been written.
        EXPECT_TRUE(form().close());
        EXPECT_EQ(answers.texts, QStringList{"Do you want to save changes?"});
        EXPECT_FALSE(form().isVisible());
    }
    // What was saved is the edited table.
    test::closeProgramWindows(windows);
    // Fresh windows are opened, so the open below has to read the file rather than reuse a table
    // in memory.
    windows = test::openProgramWindows(dir.path());
    ASSERT_TRUE(windows);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("closing.dat")}), QStringList());
    EXPECT_EQ(records(), edited);
}

TEST_F(FilesWindowTest, ACloseWhoseSaveFailsStaysOpenWithTheEdits) {
    download(2);
    form().setUnsavedChanges(true);
    ModalAnswerer answers(QMessageBox::Yes);
    // The folder does not exist, so the write fails. The second text shown is the write error,
    // close returns false, and the edits are kept.
    answers.files = QStringList{path("no such folder/welds.dat")};
    EXPECT_FALSE(form().close());
    ASSERT_EQ(answers.texts.size(), 2);
    EXPECT_EQ(answers.texts[1], txt::FileOpenForWriteFailed[kEnglish]);
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(form().unsavedChanges());
}

// The data error message names the LinkKey setting as the likely cause after its own text.
TEST_F(FilesWindowTest, AReportFileOfAnotherLinkKeyIsRefusedAtItsFirstRow) {
    download(3);
    // The same table is written under another link key. The open must refuse it at its first row
    // and leave the table empty.
    const std::string foreign = DatWriter(DatSignature(), LinkKey("ANOTHER-LINK-KEY1"))
                                    .fileBytes(manager(), welderPanel().toStdString());
    putFile(path("foreign.dat"), foreign);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("foreign.dat")}),
              QStringList{txt::DatDataError[kEnglish] + "\n" + txt::DatOtherLinkKey[kEnglish]});
    EXPECT_TRUE(txt::DatOtherLinkKey[kEnglish].contains("LinkKey setting"));
    EXPECT_EQ(manager().RecordCount(), 0);
    EXPECT_EQ(manager().VisibleCount(), 0);
    // Row 0 of the grid keeps the column titles even though there are no records.
    EXPECT_EQ(QString::fromStdString(grid().Cell(datPosition(COL_NR_ZGRZEWU), 0)),
              columnTitle(Layout::Dat, datPosition(COL_NR_ZGRZEWU), kEnglish))
        << "an empty table keeps its header";
    EXPECT_EQ(grid().Cell(datPosition(COL_NR_ZGRZEWU), 1), "");
    EXPECT_EQ(panelWeldNumber(), "") << "no weld is shown";
}

// A report file cut inside its identification block, or whose identification length runs into
// its rows, is damaged: no empty table, the corrupted-file message.
TEST_F(FilesWindowTest, AReportFileWithADamagedIdentificationBlockIsCorrupted) {
    download(3);
    const std::string whole =
        DatWriter(DatSignature(), LinkKey()).fileBytes(manager(), welderPanel().toStdString());
    // longer is the whole file with byte 14 raised by 30, which is the case where the
    // identification length runs into the rows. The two prefixes cut the file off at 15 bytes and
    // one byte past line, where line = 13 + 2 + the length of the welder name.
    const std::size_t line = 13 + 2 + static_cast<std::size_t>(welderPanel().size());
    std::string longer = whole;
    longer[14] = static_cast<char>(longer[14] + 30);
    for (const std::string& bytes : {whole.substr(0, 15), whole.substr(0, line + 1), longer}) {
        putFile(path("damaged.dat"), bytes);
        EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("damaged.dat")}),
                  QStringList{txt::DatCorrupted[kEnglish]});
        // Each damaged file is refused without leaving an empty table on screen.
        EXPECT_FALSE(windows->table().tableVisible());
    }
}

TEST_F(FilesWindowTest, AFileNamedAtStartOrDroppedOpens) {
    download(3);
    ASSERT_EQ(run(Command::SaveAs, QMessageBox::Yes, {path("start.dat")}), QStringList());
    const Records saved = records();
    test::closeProgramWindows(windows);

    EventLog::setFolder(dir.path());
    // AppWindows is built directly here so that start.dat can be passed as the file named at
    // start. The event log folder is set before this.
    windows = std::make_unique<AppWindows>(path("FusiondeskX.INI"), path("start.dat"));
    form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    // The start file loads after the window appears, so the test waits up to 3 seconds for its
    // three welds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return manager().RecordCount() == 3; }, 3000));
    EXPECT_EQ(records(), saved);
    EXPECT_EQ(form().windowTitle(), path("start.dat"));

    putFile(path("dropped.txt"), "dropped text");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.txt"))});
    // The drag enter has to be accepted for a local file URL before the drop is sent. The drop
    // then opens the file as text, which the wait below allows time for.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form(), &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a local file is taken";
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_TRUE(QTest::qWaitFor([this] { return textView().isVisible(); }, 3000));
    EXPECT_EQ(textView().toPlainText(), "dropped text");
    EXPECT_EQ(form().currentFile(), path("dropped.txt"));
}

TEST_F(FilesWindowTest, ClearingTheScreenOffersTheColumnReportFirst) {
    // Polish is chosen before the download, so the question text is Polish.
    form().SBPolskiClick();
    download(3);
    // Cancel keeps the table.
    EXPECT_EQ(run(Command::ClearScreen, QMessageBox::Cancel), QStringList{"Zapisać dane do pliku?"});
    EXPECT_TRUE(windows->table().tableVisible());
    // A dialog cancelled: nothing is cleared.
    EXPECT_EQ(run(Command::ClearScreen, QMessageBox::Yes, {QString()}).size(), 1);
    EXPECT_TRUE(windows->table().tableVisible());

    // The dialog gets a name without an extension, and the report is written to summary.htm.
    EXPECT_EQ(run(Command::ClearScreen, QMessageBox::Yes, {path("summary")}),
              QStringList{"Zapisać dane do pliku?"});
    const std::string report = fileBytes(path("summary.htm"));
    // UTF-8 with a byte order mark, as the exports are.
    EXPECT_EQ(report.substr(0, 44), "\xEF\xBB\xBF                         WYKAZ ZGRZEWOW\r\n");
    EXPECT_NE(report.find("|   DATA   |GODZ.|NR| NR |A|PROD|"), std::string::npos);
    // After the save the screen is cleared: the table and text view are hidden, SaveAs is off and
    // the caption no longer holds the report's name.
    EXPECT_FALSE(windows->table().tableVisible());
    EXPECT_FALSE(textView().isVisible());
    EXPECT_FALSE(form().action(Command::SaveAs)->isEnabled());
    EXPECT_FALSE(form().windowTitle().contains("summary"));
}

TEST_F(FilesWindowTest, TheTextViewIsSavedAsTextOnlyBeforeTheScreenIsCleared) {
    putFile(path("report.txt"), "line one \xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\nline two\n");
    ASSERT_EQ(run(Command::Open, QMessageBox::Ok, {path("report.txt")}), QStringList());
    ASSERT_TRUE(textView().isVisible());
    // Without the table there is nothing to put into HTML: refused, nothing written, nothing cleared.
    EXPECT_EQ(run(Command::ClearScreen, QMessageBox::Yes, {path("page.htm")}),
              (QStringList{"Save data to the file?", txt::ReportHtmlRefused[kEnglish]}));
    EXPECT_FALSE(QFile::exists(path("page.htm")));
    EXPECT_TRUE(textView().isVisible());

    // An existing file is replaced only on Yes.
    putFile(path("old.txt"), "old");
    EXPECT_EQ(run(Command::ClearScreen, QMessageBox::No, {path("old.txt")}),
              QStringList{"Save data to the file?"})
        << "No to saving clears without a dialog";
    EXPECT_FALSE(textView().isVisible());
    EXPECT_EQ(fileBytes(path("old.txt")), "old");

    ASSERT_EQ(run(Command::Open, QMessageBox::Ok, {path("report.txt")}), QStringList());
    // With the text view shown, the save is written as text under the existing name once the
    // replace question gets Yes.
    const QStringList asked = run(Command::ClearScreen, QMessageBox::Yes, {path("old.txt")});
    EXPECT_EQ(asked, (QStringList{"Save data to the file?",
                                  "File: 'old.txt' already exists. Do you want to replace it?"}));
    // Each line of the view followed by a space, CR LF line ends.
    // As the exports are: UTF-8 with a byte order mark.
    EXPECT_EQ(fileBytes(path("old.txt")),
              "\xEF\xBB\xBFline one \xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \r\nline two \r\n \r\n");
    EXPECT_FALSE(textView().isVisible());
}

TEST_F(FilesWindowTest, TheFullReportIsExportedAsUtf8TextAndOpensInTheTextView) {
    download(3);
    const QString welder = welderPanel();
    EXPECT_EQ(run(Command::ExportFull, QMessageBox::Yes, {path("report.txt")}),
              QStringList{txt::ExportOpenNowQuestion[kEnglish]});
    const std::string report = fileBytes(path("report.txt"));
    EXPECT_EQ(report.substr(0, 3), "\xEF\xBB\xBF");
    // The first line after the byte order mark names the welder, using the welder panel's text.
    EXPECT_EQ(report.substr(3, report.find("\r\n") - 3),
              "Electrofusion welder: KORVEX " + welder.toStdString());
    ASSERT_TRUE(textView().isVisible());
    EXPECT_FALSE(windows->table().tableVisible());
    EXPECT_TRUE(textView().toPlainText().startsWith("Electrofusion welder: KORVEX "));
    EXPECT_EQ(form().currentFile(), path("report.txt"));
}
#endif

// The spreadsheet export takes the selected welds when a block is selected, else every weld the
// filter shows; the table and its selection stay as they were.
TEST_F(FilesWindowTest, TheSpreadsheetExportTakesTheSelectedOrTheShownWelds) {
    download(5);
    // Reads the workbook back and lists the Weld No value of each data row; index 1 of a typed
    // cell is its value.
    const auto exportedNumbers = [&](const char* name) {
        QString error;
        const QJsonObject book = e2e::readWorkbook(path(name), &error);
        EXPECT_FALSE(book.isEmpty()) << error.toStdString();
        EXPECT_EQ(book.value("sheets").toArray(), (QJsonArray{"Welds", "Welder"}));
        const QJsonArray rows = book.value("rows").toArray();
        QStringList numbers;
        for (qsizetype k = 1; k < rows.size(); ++k)
            numbers
                << e2e::cellsByTitle(rows[0].toArray(), rows[k].toArray())["Weld No"].toArray()[1].toString();
        return numbers;
    };
    QStringList all;
    // Column 1 of records 0 to 4 in table order, trimmed.
    for (int k = 0; k < 5; ++k)
        all << QString::fromStdString(std::string(trimmed(manager().getRecordVal(1, k))));

    // One weld picked is no selection: every shown weld goes.
    grid().setCurrentCell(3, 2);
    const QStringList told = run(Command::ExportSpreadsheet, QMessageBox::Ok, {path("all.xlsx")});
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.front().startsWith(QStringLiteral("Welds written to the spreadsheet (5): ")))
        << told.front().toStdString();
    EXPECT_EQ(offeredFilters.value(0), QStringLiteral("Spreadsheet (*.xlsx)"));
    EXPECT_EQ(exportedNumbers("all.xlsx"), all);

    // Grid rows 2 to 4 are records 1 to 3, which is all.mid(1, 3).
    grid().selectRows(2, 4);
    run(Command::ExportSpreadsheet, QMessageBox::Ok, {path("selected.xlsx")});
    EXPECT_EQ(exportedNumbers("selected.xlsx"), all.mid(1, 3));
    EXPECT_EQ(grid().selectionTop(), 2);
    EXPECT_EQ(grid().selectionBottom(), 4);
    EXPECT_FALSE(form().unsavedChanges()) << "an export changes nothing in the table";
}

TEST_F(FilesWindowTest, ConnectingOverAnEditedTableAsksAboutTheEditsFirst) {
    download(4);
    // ModemCOM is set to the simulator's device, so the search command finds it.
    form().settings().SetValue(QStringLiteral("ModemCOM"), QString::fromStdString(sim->devicePath()));
    form().setUnsavedChanges(true);
    const Records edited = records();

    // Cancel: no search, the table and its edits stay.
    EXPECT_EQ(run(Command::Search, QMessageBox::Cancel), QStringList{"Do you want to save changes?"});
    EXPECT_TRUE(windows->table().tableVisible());
    EXPECT_TRUE(form().unsavedChanges());
    EXPECT_EQ(records(), edited);

    // Yes: the table is saved before the search hides it.
    {
        ModalAnswerer answers(QMessageBox::Ok);
        // The save question is answered with Yes through buttons, and the other dialogs get Ok.
        answers.buttons = {QMessageBox::Yes};
        answers.files = QStringList{path("before search.dat")};
        form().action(Command::Search)->trigger();
        EXPECT_EQ(answers.texts.value(0), "Do you want to save changes?");
    }
    EXPECT_FALSE(form().unsavedChanges());
    // After the save the search goes on and connects.
    EXPECT_TRUE(windows->link().connection.connected);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("before search.dat")}), QStringList());
    EXPECT_EQ(records(), edited);

    // No: the edits go with the table, and closing has nothing left to save.
    form().setUnsavedChanges(true);
    {
        ModalAnswerer answers(QMessageBox::Ok);
        answers.buttons = {QMessageBox::No};
        form().action(Command::Search)->trigger();
        EXPECT_EQ(answers.texts.value(0), "Do you want to save changes?");
    }
    // No drops the edits, so the close afterwards has nothing to ask.
    EXPECT_FALSE(form().unsavedChanges());
    ModalAnswerer closing(QMessageBox::Yes);
    EXPECT_TRUE(form().close());
    EXPECT_TRUE(closing.texts.isEmpty()) << closing.texts.join('|').toStdString();
}

TEST_F(FilesWindowTest, SavingAFilteredTableAsksWhetherOnlyTheShownWeldsGo) {
    download(12);
    // One weld's operator corrected, then the table filtered by it.
    grid().setCurrentCell(datPosition(COL_OPERATOR), 5);
    QLineEdit* operatorBox = windows->PanelZgrzewu()->editOperator();
    windows->table().startEdit(operatorBox);
    operatorBox->setText("NOWAK");
    {
        ModalAnswerer yes(QMessageBox::Yes);
        windows->table().DisableEditWindow(operatorBox);
    }
    const Records all = records();
    auto* filters = windows->PanelZgrzewu()->filterPage();
    // Filtering by the corrected operator leaves only the one edited weld shown.
    filters->operatorList()->setEditText(QStringLiteral("NOWAK"));
    filters->operatorBox()->click();
    const int shown = manager().VisibleCount();
    ASSERT_EQ(shown, 1);
    std::set<std::string> shownNumbers;
    for (int row = 0; row < shown; ++row)
        shownNumbers.insert(manager().getValByColName(COL_NR_ZGRZEWU, row));
    // The question compares the number of shown welds with all 12.
    const QString question = QStringLiteral("%1 of 12 welds are shown: save only these?").arg(shown);

    // Cancel: nothing written.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Cancel, {path("cancelled.dat")}), QStringList{question});
    EXPECT_FALSE(QFile::exists(path("cancelled.dat")));
    EXPECT_TRUE(offeredNames.isEmpty()) << "no file dialog after Cancel";

    // The default (No) saves every weld; the table stays filtered.
    {
        ModalAnswerer answers(QMessageBox::Yes);
        // buttons answers the question with No, and the save dialog gets all.dat.
        answers.buttons = {QMessageBox::No};
        answers.files = QStringList{path("all.dat")};
        form().action(Command::SaveAs)->trigger();
        EXPECT_EQ(answers.texts, QStringList{question});
    }
    EXPECT_EQ(manager().VisibleCount(), shown);
    // Grid row 1 still holds the single shown weld.
    EXPECT_EQ(grid().Cell(datPosition(COL_NR_ZGRZEWU), 1), *shownNumbers.begin())
        << "the filtered table is still shown";
    // Yes saves only the shown welds.
    EXPECT_EQ(run(Command::SaveAs, QMessageBox::Yes, {path("shown.dat")}), QStringList{question});

    Records onlyShown;
    for (const auto& record : all)
        if (shownNumbers.contains(record[datPosition(COL_NR_ZGRZEWU) - 1])) onlyShown.push_back(record);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("shown.dat")}), QStringList());
    EXPECT_EQ(records(), onlyShown);
    EXPECT_EQ(run(Command::Open, QMessageBox::Ok, {path("all.dat")}), QStringList());
    EXPECT_EQ(records(), all);
    // After an open the current row is grid row 1, the first record.
    EXPECT_EQ(grid().currentRow(), 1) << "the opened table shows its first weld";
}
