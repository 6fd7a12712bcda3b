/*
 * Drives the weld table of the opened program windows through its grid, filter page and details
 * panel, and checks what each action leaves in the records, the drawn grid, the filter lists, the
 * status bar and the event log. Each test uses a fixture that opens the windows on a temporary
 * directory, loads weld rows through the same row parser as a download, then asserts. Grid row 0
 * is the title row, so weld rows start at 1 and record index is row minus one without a filter.
 * Modal questions are answered by test::ModalAnswerer, and the texts it saw are compared word for
 * word.
 */
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/common/textutil.h"
#include "core/welds/columns.h"
#include "core/welds/rowparser.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/weldrow.h"
#include "ui/common/stringgrid.h"
#include "ui/shell/mainform.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldtableview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
// A manual weld with the given fields, blanks from the barcode on.
std::string weld(int number, const std::string& date, const std::string& op, const std::string& error = "00",
                 const std::string& status = "    0") {
    // Fields 2 to 24 are set by position in the row text; the date, operator, error code and
    // status vary per call, and every other field is fixed so that filter lists see one location
    // and one reference.
    return test::WeldRowBuilder::blank()
        .number(number)
        .set({{2, date},    {3, "10:15"}, {4, op},      {5, "Gdansk"}, {6, "REF-1"}, {7, "M"},
              {8, "PLS "},  {9, "95"},    {10, "110"},  {11, "  0"},   {12, "39.5"}, {13, "39.4"},
              {14, " 2.8"}, {15, " 3.1"}, {16, " 120"}, {17, " 120"},  {18, "20"},   {19, "20"},
              {20, "1.23"}, {21, " 18"},  {23, error},  {24, status}})
        .text();
}

// 1 JAN, 2 ANNA, 3 JAN, 4 ANNA, 5 JAN, 6 ANNA.
std::vector<std::string> sixWelds() {
    std::vector<std::string> rows;
    // Odd numbers give JAN and even numbers ANNA, so an operator filter always leaves every other
    // weld.
    for (int n = 1; n <= 6; ++n)
        rows.push_back(weld(n, "01.01.2020", n % 2 ? "JAN" : "ANNA"));
    return rows;
}

// Each test gets fresh windows and a fresh temporary directory, so records, filters, language and
// the event log never carry over from another test.
class WeldTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The windows are opened on this directory's path, so a failed temporary directory stops
        // the test before anything is written elsewhere.
        ASSERT_TRUE(dir.isValid());
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
    }
    void TearDown() override { test::closeProgramWindows(windows); }
    TMForm& form() { return windows->MForm(); }
    StringGrid& grid() { return windows->grid(); }
    TWeldFilterPage& filters() { return *windows->PanelZgrzewu()->filterPage(); }

    // Fills the table as the download does, then draws it from the records.
    void load(const std::vector<std::string>& rows) {
        // Records and filter are cleared before parsing, so a second load in the same test
        // replaces the first instead of adding to it.
        TGridManager& manager = form().gridManager();
        manager.ClearRecords();
        manager.ClearFilter();
        manager.SetFiltered(false);
        manager.SetLayout(Layout::Dat);
        // The grid is sized by hand before parsing: one column per report field, and one row per
        // weld plus the title row.
        grid().SetColCount(kDatFieldCount);
        grid().SetRowCount(static_cast<int>(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            manager.AddRow();
            // Row i goes to grid row i + 1 because row 0 holds the titles; the filter lists are
            // passed so every parsed operator, location, reference and error text reaches them.
            ParsujWierszDanych(manager, static_cast<int>(i) + 1, rows[i], &form().filterLists());
        }
        grid().show();
        windows->PanelZgrzewu()->show();
        // The grid is shown before SetDataToGrid so the draw and the selection checks below act on
        // a visible widget.
        windows->table().SetDataToGrid();
    }
    std::string cell(int col, int row) { return grid().Cell(col, row); }
    QLineEdit* operatorBox() { return windows->PanelZgrzewu()->editOperator(); }
    QString panelWeldNumber() { return windows->PanelZgrzewu()->findChild<QLabel*>("LNrZgrzewu")->text(); }
    // The weld the table has selected: the current row's weld number, which must be the weld the
    // details panel shows, on a highlighted row; "" when no row is current and the panel is empty.
    std::string selectedWeld() {
        const int row = grid().currentRow();
        // The failed EXPECTs inside this helper are reported but do not stop it, so a caller still
        // gets the number to compare.
        if (row == 0) {
            EXPECT_EQ(panelWeldNumber(), "");
            return {};
        }
        const std::string number(trimmed(cell(datPosition(COL_NR_ZGRZEWU), row)));
        EXPECT_EQ(panelWeldNumber().toStdString(), number) << "row " << row;
        EXPECT_TRUE(grid().selectionModel()->isRowSelected(row - 1, {})) << "row " << row;
        return number;
    }
    void filterOperator(const QString& text) {
        filters().operatorList()->setEditText(text);
        // Clicking only when unchecked keeps the filter on; a second click would switch it off
        // again.
        if (!filters().operatorBox()->isChecked()) filters().operatorBox()->click();
    }
    int dumpsInLog() {
        QFile log(EventLog::path());
        // Counts the log's dump headers so a test can tell how many dumps one command wrote; a log
        // that cannot be opened counts as none.
        return log.open(QIODevice::ReadOnly) ? static_cast<int>(log.readAll().count("] dumpZgrzewyMap:\n"))
                                             : 0;
    }
    std::string recordOperator(int record) {
        // Reads the record, not the grid, so it also sees welds a filter hides.
        return form().gridManager().getRecordVal(form().gridManager().getColumnIndex(COL_OPERATOR), record);
    }

    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

TEST_F(WeldTableTest, DrawsRecordsWithCodedColumnsEmptyAndTitles) {
    // The English titles and error texts are chosen before the load, so every text checked here is
    // the English one.
    form().SBAngielskiClick();
    load({weld(1, "01.02.2015", "JAN"), weld(2, "02.02.2015", "ANNA", "04", "  512")});
    // Two welds plus the title row make three grid rows.
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(grid().ColCount(), kDatFieldCount);
    EXPECT_EQ(cell(1, 0), "Weld No");
    EXPECT_EQ(cell(1, 2), "   2");
    // Operator values are padded to 20 characters, the width the cell keeps.
    EXPECT_EQ(cell(4, 1), std::string("JAN") + std::string(17, ' '));
    // Columns 7, 9, 23 and 24 hold codes; the test expects their cell text to be empty while the
    // error text still reaches the filter list.
    for (int coded : {7, 9, 23, 24})
        EXPECT_EQ(cell(coded, 2), "") << "column " << coded;
    EXPECT_EQ(grid().colWidth(0), 45);
    EXPECT_FALSE(form().gridManager().GetRebuild());
    const auto& errors = form().filterLists().items(FilterLists::kErrorText);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "4.Weld. voltage too low"), errors.end());
    grid().viewport()->repaint(); // owner drawing of every kind of cell runs without a log line
    QFile log(EventLog::path());
    EXPECT_FALSE(log.open(QIODevice::ReadOnly) && log.readAll().contains("GridDrawCell"));
}

TEST_F(WeldTableTest, OperatorAndDateFilters) {
    load({weld(1, "31.01.2015", "JAN"), weld(2, "01.02.2015", "ANNA"), weld(3, "15.02.2015", "JAN")});
    // The trailing spaces show that the operator filter matches on trimmed text: JAN still picks
    // records 0 and 2.
    filters().operatorList()->setEditText("JAN  ");
    filters().operatorBox()->click();
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 2}));
    // Filtered rows are drawn in place of the others, so two matches plus the title row give three
    // rows, and weld 3 sits on row 2.
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(cell(1, 2), "   3");

    // A second click switches the operator filter off before the date filters are tried.
    filters().operatorBox()->click();
    filters().fromLabel()->setText("01-02-2015");
    filters().toLabel()->setText("31-12-2015");
    filters().fromBox()->click(); // 31 January has the ordinal of 1 February
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 1, 2}));
    filters().toLabel()->setText("14-02-2015");
    filters().toBox()->click();
    // The to date 14-02-2015 drops record 2, dated 15 February, while the from date stays on.
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 1}));

    // The clear button switches filtering off, unchecks the date boxes and redraws all three welds
    // under the title row.
    windows->table().FiltrujDaneButtonClick();
    EXPECT_FALSE(form().gridManager().IsFiltered());
    EXPECT_FALSE(filters().fromBox()->isChecked());
    EXPECT_EQ(grid().RowCount(), 4);
}

TEST_F(WeldTableTest, SelectionCountInPolish) {
    form().SBPolskiClick();
    std::vector<std::string> rows;
    for (int n = 1; n <= 30; ++n)
        rows.push_back(weld(n, "01.01.2020", "JAN"));
    load(rows);
    // Polish takes a different plural for 22 welds than for 12, so both counts are checked; a
    // single selected row shows no count at all.
    grid().selectRows(1, 22);
    EXPECT_EQ(form().statusText(StatusPanel::Selection), "Zaznaczono: 22 zgrzewy");
    grid().selectRows(3, 14);
    EXPECT_EQ(form().statusText(StatusPanel::Selection), QString::fromUtf8("Zaznaczono: 12 zgrzewów"));
    grid().selectRows(5, 5);
    EXPECT_EQ(form().statusText(StatusPanel::Selection), "");
}

TEST_F(WeldTableTest, EditingThreeRowsWritesThePaddedValueToEach) {
    form().SBAngielskiClick();
    load({weld(1, "01.01.2020", "JAN"), weld(2, "01.01.2020", "JAN"), weld(3, "01.01.2020", "JAN"),
          weld(4, "01.01.2020", "JAN")});
    // The current cell is set before the selection, so the selection of rows 2 to 4 is what the
    // edit applies to.
    grid().setCurrentCell(4, 2);
    grid().selectRows(2, 4);
    QLineEdit* box = windows->PanelZgrzewu()->editOperator();
    windows->table().startEdit(box);
    EXPECT_FALSE(box->isReadOnly());
    box->setText("ABC");
    auto question = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    // Closing the edit asks once for the whole range, naming the first and last weld number, and
    // the Ok answer writes the value.
    windows->table().DisableEditWindow(box);
    EXPECT_EQ(question.texts,
              QStringList{"Do you want to change operator name for welds 2 to 4 to \"ABC\" ?"});
    const std::string abc = "ABC" + std::string(17, ' ');
    for (int row : {2, 3, 4}) {
        // Records are addressed from 0, so grid row 2 is record 1; both the record and the drawn
        // cell hold the value padded to 20 characters.
        EXPECT_EQ(form().gridManager().getValByColName(COL_OPERATOR, row - 1), abc);
        EXPECT_EQ(cell(4, row), abc);
    }
    EXPECT_EQ(form().gridManager().getValByColName(COL_OPERATOR, 0), "JAN" + std::string(17, ' '));
    EXPECT_TRUE(box->isReadOnly());
    // The edit marks the form as having unsaved changes and adds the trimmed new name to the
    // operator filter list.
    EXPECT_TRUE(form().unsavedChanges());
    const auto& operators = form().filterLists().items(FilterLists::kOperator);
    EXPECT_NE(std::find(operators.begin(), operators.end(), "ABC"), operators.end());
}

TEST_F(WeldTableTest, DeletingEveryRowIsRefusedAndARangeIsDeleted) {
    form().SBAngielskiClick();
    load({weld(1, "01.01.2020", "JAN"), weld(2, "01.01.2020", "JAN"), weld(3, "01.01.2020", "JAN"),
          weld(4, "01.01.2020", "JAN")});
    // With every row selected the delete is refused outright: no question is asked and all four
    // records remain.
    windows->table().selectAll();
    auto refusal = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(refusal.texts, QStringList{"You cannot delete all welds!"});
    EXPECT_EQ(form().gridManager().RecordCount(), 4);

    grid().selectRows(2, 3);
    // Answering No to the question leaves every record in place.
    auto no = test::ModalAnswerer::nextBox(QMessageBox::No);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(no.texts, QStringList{"Do you want to delete selected welds?"});
    EXPECT_EQ(form().gridManager().RecordCount(), 4);

    // The range is selected again before the Yes answer, since the earlier attempt may have
    // changed the selection.
    grid().selectRows(2, 3);
    auto yes = test::ModalAnswerer::nextBox(QMessageBox::Yes);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(form().gridManager().RecordCount(), 2);
    EXPECT_EQ(cell(1, 1), "   1");
    EXPECT_EQ(cell(1, 2), "   4");
    EXPECT_EQ(grid().RowCount(), 3);
    // After welds 2 and 3 go, weld 4 moves up to row 2, the first selected row, and becomes the
    // selected weld.
    EXPECT_EQ(selectedWeld(), "4") << "the weld now on the first selected row";
}

TEST_F(WeldTableTest, LanguageSwitchRebuildsErrorTextsAndTitles) {
    form().SBPolskiClick();
    // Error code 04 is turned into a text in the current language and stored in the filter list.
    load({weld(1, "01.01.2020", "JAN", "04")});
    const auto polish = form().filterLists().items(FilterLists::kErrorText);
    ASSERT_EQ(polish.size(), 1u);
    EXPECT_EQ(polish[0], "4.Nap. zgrzew. za niskie");
    EXPECT_EQ(cell(1, 0), "Nr zgrzewu");
    // Switching language rebuilds the error texts of the list, the column titles and the items of
    // the error filter box.
    form().SBAngielskiClick();
    const auto english = form().filterLists().items(FilterLists::kErrorText);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0], "4.Weld. voltage too low");
    EXPECT_EQ(cell(1, 0), "Weld No");
    EXPECT_EQ(filters().errorTextList()->itemText(0), "4.Weld. voltage too low");
}

TEST_F(WeldTableTest, XlsRecordsDraw) {
    TGridManager& manager = form().gridManager();
    manager.ClearRecords();
    // The XLS layout is filled field by field without the row parser; positions of named columns
    // come from the manager, and position 1 holds the weld number.
    manager.SetLayout(Layout::Xls);
    manager.AddRow();
    for (int position = 0; position < kXlsFieldCount; ++position) {
        std::string text;
        if (position == 1) text = "   7";
        if (position == manager.getColumnIndex(COL_OPERATOR)) text = "EWA";
        if (position == manager.getColumnIndex(COL_TYP)) text = "Tee";
        if (position == manager.getColumnIndex(COL_BLAD)) text = "4.Nap. zgrzew. za niskie";
        if (position == manager.getColumnIndex(COL_STATUS)) text = "Awaria triaka+Przerwa zasilania.";
        manager.AddField(text);
    }
    grid().show();
    windows->table().SetDataToGrid();
    EXPECT_EQ(grid().ColCount(), kXlsFieldCount);
    EXPECT_EQ(cell(1, 1), "   7");
    EXPECT_EQ(cell(manager.getColumnIndex(COL_STATUS), 1), "Awaria triaka+Przerwa zasilania.");
    // In this layout the test expects the status text to be drawn as stored while the error cell
    // is drawn empty; the error text still reaches the filter list.
    EXPECT_EQ(cell(manager.getColumnIndex(COL_BLAD), 1), "");
    const auto& errors = form().filterLists().items(FilterLists::kErrorText);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "4.Nap. zgrzew. za niskie"), errors.end());
    // Repaints every kind of cell of the XLS layout to run its owner drawing.
    grid().viewport()->repaint();
}

TEST_F(WeldTableTest, EveryRedrawKeepsThePickedWeldOrSelectsNone) {
    form().SBAngielskiClick();
    load(sixWelds());
    // Row 5 holds weld 5 before any filter.
    grid().setCurrentCell(4, 5);
    ASSERT_EQ(selectedWeld(), "5");
    // Each step names the redraw, runs it, and gives the weld and grid row expected to be current
    // afterwards.
    struct Step {
        const char* redraw;
        std::function<void()> run;
        std::string weld;
        int row;
    };
    // Steps run in order and each starts from the state the previous one left: once weld 5 is
    // hidden it is not selected again when the filters are cleared.
    const Step steps[] = {
        {"filter moving it from row 5 to row 3", [&] { filterOperator("JAN"); }, "5", 3},
        {"language switch under the filter", [&] { form().SBPolskiClick(); }, "5", 3},
        {"clear filters", [&] { windows->table().FiltrujDaneButtonClick(); }, "5", 5},
        {"filter hiding it", [&] { filterOperator("ANNA"); }, "", 0},
        {"clear filters after it was hidden", [&] { windows->table().FiltrujDaneButtonClick(); }, "", 0},
    };
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(selectedWeld(), step.weld) << step.redraw;
        EXPECT_EQ(grid().currentRow(), step.row) << step.redraw;
    }
    // With no current weld, starting an edit leaves the box read-only.
    windows->table().startEdit(operatorBox());
    EXPECT_TRUE(operatorBox()->isReadOnly()) << "no weld is selected: nothing to edit";
}

TEST_F(WeldTableTest, EditsAfterAFilterWriteThePickedWeldsAndDumpOncePerCommand) {
    form().SBAngielskiClick();
    load(sixWelds());
    grid().setCurrentCell(4, 5);
    // After this the current row is 3, and the edit below must change record 4, which holds weld
    // 5.
    filterOperator("JAN"); // weld 5 moves to row 3
    windows->table().startEdit(operatorBox());
    operatorBox()->setText("ZBIGNIEW");
    windows->table().DisableEditWindow(operatorBox());
    // Only record 4 changes; every other record keeps its operator from sixWelds.
    for (int record = 0; record < 6; ++record)
        EXPECT_EQ(recordOperator(record), record == 4  ? "ZBIGNIEW            "
                                          : record % 2 ? "ANNA                "
                                                       : "JAN                 ")
            << "record " << record;
    EXPECT_EQ(cell(4, 3), "ZBIGNIEW            ");
    // A single-row edit asks no question and writes one dump.
    EXPECT_EQ(dumpsInLog(), 1);

    // Welds 1, 3 and 5 on the three filtered rows, one command.
    grid().setCurrentCell(5, 1);
    grid().selectRows(1, 3);
    QLineEdit* location = windows->PanelZgrzewu()->editLocation();
    windows->table().startEdit(location);
    location->setText("PLAC 7");
    auto question = test::ModalAnswerer::nextBox(QMessageBox::Ok);
    windows->table().DisableEditWindow(location);
    // The question names the first and last weld numbers of the selection, not its row numbers.
    EXPECT_EQ(question.texts,
              QStringList{"Do you want to change job location for welds 1 to 5 to \"PLAC 7\" ?"});
    TGridManager& manager = form().gridManager();
    for (int record = 0; record < 6; ++record)
        EXPECT_EQ(manager.getRecordVal(manager.getColumnIndex(COL_LOKALIZACJA), record),
                  record % 2 ? "Gdansk              " : "PLAC 7              ")
            << "record " << record;
    // The second command adds exactly one more dump.
    EXPECT_EQ(dumpsInLog(), 2);
    // The dump names the welds the command changed (records 1, 3 and 5), not the whole table.
    QFile log(EventLog::path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    const QString lastDump = text.mid(text.lastIndexOf("] dumpZgrzewyMap:\n"));
    // Each dumped weld writes one line matching this pattern, so three lines mean only the changed
    // welds were dumped.
    EXPECT_EQ(lastDump.count(QRegularExpression("\\] \\d+ : \\(0\\)=")), 3) << lastDump.toStdString();
    for (const char* record : {"] 1 : ", "] 3 : ", "] 5 : "})
        EXPECT_TRUE(lastDump.contains(record)) << record;
}

TEST_F(WeldTableTest, TheBlankRowOfAnEmptyFilterResultIsNoWeld) {
    form().SBAngielskiClick();
    load(sixWelds());
    grid().setCurrentCell(4, 2);
    // No record matches, so the grid keeps one blank row under the titles, which must not count as
    // a weld.
    filterOperator("NOBODY");
    ASSERT_EQ(grid().RowCount(), 2);
    EXPECT_EQ(selectedWeld(), "");
    grid().setCurrentCell(4, 1);
    grid().selectRows(1, 1);
    EXPECT_EQ(panelWeldNumber(), "");

    // This answerer takes every box of the rest of the test and records its text, so any question
    // asked would show in the check below.
    test::ModalAnswerer boxes(QMessageBox::Yes);
    grid().setFocus();
    // Delete, map add and remove, a double click and an edit are tried on the blank row; none may
    // ask a question, delete a record, add to the pool or open the box.
    QTest::keyClick(&grid(), Qt::Key_Delete);
    windows->table().addToMap();
    windows->table().removeFromMap();
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {},
                       grid().visualRect(grid().model()->index(0, 4)).center());
    windows->table().startEdit(operatorBox());
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(form().gridManager().RecordCount(), 6);
    EXPECT_EQ(form().gridManager().PoolSize(), 0);
    EXPECT_TRUE(operatorBox()->isReadOnly());
}

TEST_F(WeldTableTest, LanguageSwitchKeepsTheFiltersWithTheirTextsInTheNewLanguage) {
    form().SBPolskiClick();
    // Records 0 and 3 are JAN with error 04; record 1 fails the operator filter and record 2 the
    // error filter.
    load({weld(1, "01.01.2020", "JAN", "04"), weld(2, "01.01.2020", "ANNA", "04"),
          weld(3, "01.01.2020", "JAN", "00"), weld(4, "01.01.2020", "JAN", "04")});
    filters().errorTextList()->setEditText("4.Nap. zgrzew. za niskie");
    filters().errorTextBox()->click();
    filterOperator("JAN");
    ASSERT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 3}));
    // Row 2 of the filtered grid holds weld 4, which must stay selected through both switches.
    grid().setCurrentCell(4, 2);
    // English is tried first and Polish second, so the loop also checks switching back to the
    // language the filters were set in.
    for (const auto& [language, errorText] :
         {std::pair{kEnglish, "4.Weld. voltage too low"}, std::pair{kPolish, "4.Nap. zgrzew. za niskie"}}) {
        if (language == kEnglish)
            form().SBAngielskiClick();
        else
            form().SBPolskiClick();
        EXPECT_TRUE(filters().errorTextBox()->isChecked()) << language;
        EXPECT_EQ(filters().errorTextList()->currentText(), errorText);
        EXPECT_TRUE(filters().operatorBox()->isChecked()) << language;
        EXPECT_EQ(filters().operatorList()->currentText(), "JAN");
        EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 3})) << language;
        EXPECT_EQ(grid().RowCount(), 3);
        EXPECT_EQ(selectedWeld(), "4") << language;
        EXPECT_EQ(filters().errorTextList()->itemText(0), errorText);
    }
}

TEST_F(WeldTableTest, FilterListsHoldEachTextOnce) {
    form().SBAngielskiClick();
    load(sixWelds());
    const auto& lists = form().filterLists();
    // Operators are listed trimmed and once each, in the order first met; location and reference
    // keep their padding to 20 characters.
    EXPECT_EQ(lists.items(FilterLists::kOperator), (std::vector<std::string>{"JAN", "ANNA"}));
    EXPECT_EQ(lists.items(FilterLists::kLocation), std::vector<std::string>{"Gdansk              "});
    EXPECT_EQ(lists.items(FilterLists::kReference), std::vector<std::string>{"REF-1               "});
    EXPECT_EQ(filters().operatorList()->count(), 2);

    // Row 2 holds weld 2, whose operator ANNA is changed to an untrimmed JAN.
    grid().setCurrentCell(4, 2);
    windows->table().startEdit(operatorBox());
    operatorBox()->setText("  JAN");
    windows->table().DisableEditWindow(operatorBox());
    filterOperator("JAN");
    windows->table().FiltrujDaneButtonClick();
    // After the edit, a filter and a clear, the untrimmed name did not add a second JAN, and ANNA
    // stays though only two welds still carry it.
    EXPECT_EQ(lists.items(FilterLists::kOperator), (std::vector<std::string>{"JAN", "ANNA"}));
    EXPECT_EQ(filters().operatorList()->count(), 2);
}

TEST_F(WeldTableTest, DeletingUnderAFilterSelectsTheWeldOnTheFirstSelectedRow) {
    form().SBAngielskiClick();
    load(sixWelds());
    filterOperator("JAN"); // welds 1, 3, 5
    // Row 2 of the filtered grid is weld 3, record 2.
    grid().setCurrentCell(1, 2);
    ASSERT_EQ(selectedWeld(), "3");
    auto yes = test::ModalAnswerer::nextBox(QMessageBox::Yes);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(form().gridManager().RecordCount(), 5);
    // With record 2 gone, records shift down by one, so weld 5 is now record 3 and the filter
    // keeps records 0 and 3.
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 3}));
    EXPECT_EQ(grid().currentRow(), 2);
    // Weld 5 moved up to row 2, the first selected row, and is selected after the delete.
    EXPECT_EQ(selectedWeld(), "5");
}
