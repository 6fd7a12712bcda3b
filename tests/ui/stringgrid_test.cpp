/*
 * Exercises StringGrid through both the ICellGrid interface and its Qt model and view. Cells are
 * addressed as (column, row), and interface row 0 feeds the horizontal header, so the model has
 * one row fewer. Bytes written as Windows-1250 read back from the model as Unicode, and indexes
 * outside the grid throw std::out_of_range. The second test covers row-range selection, the
 * cellSelected signal, owner drawing of data cells only, and column widths.
 */
#include "ui/common/stringgrid.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace fdx;

TEST(StringGrid, CellsHeaderAndResizeThroughTheCellGridInterface) {
    StringGrid grid;
    ICellGrid& cells = grid;
    cells.SetColCount(3);
    cells.SetRowCount(4);
    cells.SetCell(1, 0, "Nr zgrzewu");
    cells.SetCell(2, 3, "\xa3\xf3\x64\x9f"); // Windows-1250 bytes
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Nr zgrzewu");
    // Four interface rows minus the header row leave three model rows, so cell (2, 3) is model
    // index (2, 2).
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->index(2, 2).data().toString(), QString::fromUtf8("Łódź"));
    cells.SetColCount(5); // growing keeps what was written
    EXPECT_EQ(cells.Cell(2, 3), "\xa3\xf3\x64\x9f");
    EXPECT_EQ(cells.Cell(1, 0), "Nr zgrzewu");
    cells.SetRowCount(2);
    EXPECT_EQ(cells.RowCount(), 2);
    EXPECT_THROW(cells.SetCell(5, 1, "x"), std::out_of_range);
    EXPECT_THROW(cells.Cell(0, 2), std::out_of_range);
}

TEST(StringGrid, RowRangeSelectionAndOwnerDrawing) {
    StringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(11);
    for (int r = 1; r < 11; ++r)
        grid.SetCell(1, r, std::to_string(r));
    std::set<std::pair<int, int>> drawn;
    grid.setDrawCellHandler([&](QPainter& painter, const QRect& rect, int col, int row, bool) {
        drawn.emplace(col, row);
        painter.fillRect(rect, Qt::yellow);
        return true;
    });
    grid.resize(500, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.selectRows(3, 6);
    EXPECT_EQ(grid.selectionTop(), 3);
    EXPECT_EQ(grid.selectionBottom(), 6);
    EXPECT_EQ(grid.selectedRowCount(), 4);
    int selectedCol = -1, selectedRow = -1;
    QObject::connect(&grid, &StringGrid::cellSelected, [&](int c, int r) {
        selectedCol = c;
        selectedRow = r;
    });
    // Setting the current cell replaces the four-row range with a single selected row and emits
    // cellSelected as (column, row).
    grid.setCurrentCell(2, 8);
    EXPECT_EQ(selectedCol, 2);
    EXPECT_EQ(selectedRow, 8);
    EXPECT_EQ(grid.selectedRowCount(), 1);
    grid.viewport()->repaint();
    EXPECT_TRUE(drawn.count({1, 1}));
    EXPECT_TRUE(drawn.count({3, 10}));
    EXPECT_FALSE(drawn.count({1, 0})) << "the header row is not owner drawn";
    grid.setColWidth(2, 77);
    EXPECT_EQ(grid.colWidth(2), 77);
}
