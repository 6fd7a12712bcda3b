#include "core/app/eventlog.h"
#include "core/welds/columns.h"
#include "core/welds/rowparser.h"
#include "ui/app/appwindows.h"
#include "ui/app/mainform.h"
#include "ui/app/stringgrid.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldtableview.h"
#include "uitest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace fdx;

namespace {
// A weld row of 294 characters with the given fields (by DAT position), blanks elsewhere.
std::string weldRow(const std::map<int, std::string>& fields) {
    std::string row(kWeldRowLength, ' ');
    for (const RowCut& cut : kWeldRowCuts) {
        auto it = fields.find(cut.position);
        if (it == fields.end()) continue;
        const std::string text = it->second.substr(0, static_cast<std::size_t>(cut.length));
        row.replace(static_cast<std::size_t>(cut.first - 1), text.size(), text);
    }
    return row;
}

std::string weld(int number, const std::string& date, const std::string& op, const std::string& error = "00",
                 const std::string& status = "    0") {
    char nr[5];
    std::snprintf(nr, sizeof nr, "%4d", number);
    return weldRow({{1, nr}, {2, date}, {3, "10:15"}, {4, op}, {5, "Gdansk"}, {6, "REF-1"}, {7, "M"}, {8, "PLS "},
                    {9, "95"}, {10, "110"}, {11, "  0"}, {12, "39.5"}, {13, "39.4"}, {14, " 2.8"}, {15, " 3.1"},
                    {16, " 120"}, {17, " 120"}, {18, "20"}, {19, "20"}, {20, "1.23"}, {21, " 18"}, {23, error},
                    {24, status}});
}

class WeldTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
        windows = std::make_unique<AppWindows>(dir.filePath("FusiondeskX.INI"), QString());
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }
    void TearDown() override {
        form().setUnsavedChanges(false);
        form().hide();
        windows.reset();
        EventLog::setFolder({});
    }
    TMForm& form() { return windows->MForm(); }
    StringGrid& grid() { return *form().grid(); }
    TWeldFilterPage& filters() { return *form().panelZgrzewu()->filterPage(); }

    // Fills the table as the download does, then draws it from the records.
    void load(const std::vector<std::string>& rows) {
        TGridManager& manager = form().gridManager();
        manager.ClearRecords();
        manager.ClearFilter();
        manager.SetFiltered(false);
        manager.SetLayout(kLayoutDat);
        grid().SetColCount(kDatFieldCount);
        grid().SetRowCount(static_cast<int>(rows.size()) + 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            manager.AddRow();
            ParsujWierszDanych(manager, static_cast<int>(i) + 1, rows[i], &form().filterLists());
        }
        grid().show();
        form().panelZgrzewu()->show();
        windows->table().SetDataToGrid();
    }
    std::string cell(int col, int row) { return grid().Cell(col, row); }

    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
};
} // namespace

TEST_F(WeldTableTest, DrawsRecordsWithCodedColumnsEmptyAndTitles) {
    form().SBAngielskiClick();
    load({weld(1, "01.02.2015", "JAN"), weld(2, "02.02.2015", "ANNA", "04", "  512")});
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(grid().ColCount(), kDatFieldCount);
    EXPECT_EQ(cell(1, 0), "Weld No");
    EXPECT_EQ(cell(1, 2), "   2");
    EXPECT_EQ(cell(4, 1), std::string("JAN") + std::string(17, ' '));
    for (int coded : {7, 9, 23, 24}) EXPECT_EQ(cell(coded, 2), "") << "column " << coded;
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
    filters().operatorList()->setEditText("JAN  ");
    filters().operatorBox()->click();
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 2}));
    EXPECT_EQ(grid().RowCount(), 3);
    EXPECT_EQ(cell(1, 2), "   3");

    filters().operatorBox()->click();
    filters().fromLabel()->setText("01-02-2015");
    filters().toLabel()->setText("31-12-2015");
    filters().fromBox()->click(); // 31 January has the ordinal of 1 February
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 1, 2}));
    filters().toLabel()->setText("14-02-2015");
    filters().toBox()->click();
    EXPECT_EQ(form().gridManager().FilterMap(), (std::vector<int>{0, 1}));

    windows->table().FiltrujDaneButtonClick();
    EXPECT_FALSE(form().gridManager().IsFiltered());
    EXPECT_FALSE(filters().fromBox()->isChecked());
    EXPECT_EQ(grid().RowCount(), 4);
}

TEST_F(WeldTableTest, SelectionCountInPolish) {
    form().SBPolskiClick();
    std::vector<std::string> rows;
    for (int n = 1; n <= 30; ++n) rows.push_back(weld(n, "01.01.2020", "JAN"));
    load(rows);
    grid().selectRows(1, 22);
    EXPECT_EQ(form().statusText(3), "Zaznaczono: 22 zgrzewy");
    grid().selectRows(3, 14);
    EXPECT_EQ(form().statusText(3), QString::fromUtf8("Zaznaczono: 12 zgrzewów"));
    grid().selectRows(5, 5);
    EXPECT_EQ(form().statusText(3), "");
}

TEST_F(WeldTableTest, EditingThreeRowsWritesThePaddedValueToEach) {
    form().SBAngielskiClick();
    load({weld(1, "01.01.2020", "JAN"), weld(2, "01.01.2020", "JAN"), weld(3, "01.01.2020", "JAN"),
          weld(4, "01.01.2020", "JAN")});
    grid().setCurrentCell(4, 2);
    grid().selectRows(2, 4);
    QLineEdit* box = form().panelZgrzewu()->editOperator();
    windows->table().startEdit(box);
    EXPECT_FALSE(box->isReadOnly());
    box->setText("ABC");
    QString question;
    uitest::answerNextMessageBox(QMessageBox::Ok, &question);
    windows->table().DisableEditWindow(box);
    EXPECT_EQ(question, "Do you want to change operator name for welds 2 to 4 to \"ABC\" ?");
    const std::string abc = "ABC" + std::string(17, ' ');
    for (int row : {2, 3, 4}) {
        EXPECT_EQ(form().gridManager().getValByColName(COL_OPERATOR, row - 1), abc);
        EXPECT_EQ(cell(4, row), abc);
    }
    EXPECT_EQ(form().gridManager().getValByColName(COL_OPERATOR, 0), "JAN" + std::string(17, ' '));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(form().unsavedChanges());
    const auto& operators = form().filterLists().items(FilterLists::kOperator);
    EXPECT_NE(std::find(operators.begin(), operators.end(), "ABC"), operators.end());
}

TEST_F(WeldTableTest, DeletingEveryRowIsRefusedAndARangeIsDeleted) {
    form().SBAngielskiClick();
    load({weld(1, "01.01.2020", "JAN"), weld(2, "01.01.2020", "JAN"), weld(3, "01.01.2020", "JAN"),
          weld(4, "01.01.2020", "JAN")});
    windows->table().selectAll();
    QString text;
    uitest::answerNextMessageBox(QMessageBox::Ok, &text);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(text, "You cannot delete all welds!");
    EXPECT_EQ(form().gridManager().RecordCount(), 4);

    grid().selectRows(2, 3);
    uitest::answerNextMessageBox(QMessageBox::No, &text);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(text, "Do you want to delete selected welds?");
    EXPECT_EQ(form().gridManager().RecordCount(), 4);

    grid().selectRows(2, 3);
    uitest::answerNextMessageBox(QMessageBox::Yes);
    windows->table().deleteSelectedWelds();
    EXPECT_EQ(form().gridManager().RecordCount(), 2);
    EXPECT_EQ(cell(1, 1), "   1");
    EXPECT_EQ(cell(1, 2), "   4");
    EXPECT_EQ(grid().RowCount(), 3);
}

TEST_F(WeldTableTest, LanguageSwitchRebuildsErrorTextsAndTitles) {
    form().SBPolskiClick();
    load({weld(1, "01.01.2020", "JAN", "04")});
    const auto polish = form().filterLists().items(FilterLists::kErrorText);
    ASSERT_EQ(polish.size(), 1u);
    EXPECT_EQ(polish[0], "4.Nap. zgrzew. za niskie");
    EXPECT_EQ(cell(1, 0), "Nr zgrzewu");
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
    manager.SetLayout(kLayoutXls);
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
    EXPECT_EQ(cell(manager.getColumnIndex(COL_BLAD), 1), "");
    const auto& errors = form().filterLists().items(FilterLists::kErrorText);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "4.Nap. zgrzew. za niskie"), errors.end());
    grid().viewport()->repaint();
}
