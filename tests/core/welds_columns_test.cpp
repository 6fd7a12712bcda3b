/*
 * Checks the table that places each column role in the DAT and XLS record layouts, the column
 * titles in both languages, and the fixed-width cuts of a weld row.
 */
#include "core/common/cp1250.h"
#include "core/welds/columns.h"
#include "core/welds/gridmanager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fdx;

// Roles 0–21 share positions. Past them XLS runs one lower, and status and error code swap places.
// Roles outside 0–41 throw.
TEST(WeldColumns, RolePositionsInBothLayouts) {
    struct Case {
        int role;
        int dat;
        int xls;
    };
    // The supply roles are crossed with the DAT positions of the same numbers.
    const Case cases[] = {{0, 0, 0},    {14, 14, 14}, {21, 21, 21}, {22, 24, 23}, {23, 23, 22},
                          {25, 25, 24}, {29, 29, 28}, {30, 33, 32}, {32, 35, 34}, {33, 30, 29},
                          {35, 32, 31}, {36, 36, 35}, {37, 37, 36}, {41, 41, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnPosition(Layout::Dat, ColumnRole{c.role}), c.dat) << "role " << c.role;
        EXPECT_EQ(columnPosition(Layout::Xls, ColumnRole{c.role}), c.xls) << "role " << c.role;
    }
    // COL_OCENA takes DAT position 22, which in XLS belongs to the error code, so XLS has no place
    // for it and throws.
    EXPECT_EQ(columnPosition(Layout::Dat, COL_OCENA), 22);
    EXPECT_THROW(columnPosition(Layout::Xls, COL_OCENA), std::out_of_range);
    EXPECT_EQ(COL_STATUS, ColumnRole{22});
    EXPECT_EQ(COL_BLAD, ColumnRole{23});
    EXPECT_THROW(columnPosition(Layout::Dat, ColumnRole{42}), std::out_of_range);
    EXPECT_THROW(columnPosition(Layout::Dat, ColumnRole{-1}), std::out_of_range);
}

// Role lookups throw runtime_error in any layout other than DAT and XLS.
TEST(WeldColumns, RoleLookupOutsideDatAndXlsFails) {
    TGridManager manager;
    for (Layout layout : {Layout::None, Layout::Text}) {
        manager.SetLayout(layout);
        try {
            manager.getColumnIndex(COL_BLAD);
            FAIL() << "layout " << static_cast<int>(layout);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "TGridManager::getColumnIndex neither DAT nor XLS!");
        }
    }
}

// Cuts are 1-based and must follow each other with no gap or overlap, ending exactly at
// kWeldRowLength.
TEST(WeldColumns, RowCutsCoverTheWeldRowWithoutGaps) {
    int next = 1;
    for (const RowCut& cut : kWeldRowCuts) {
        EXPECT_EQ(cut.first, next) << "position " << cut.position;
        next = cut.first + cut.length;
    }
    EXPECT_EQ(next - 1, kWeldRowLength);
}

TEST(WeldColumns, TitlesByLayoutAndLanguage) {
    struct Case {
        Layout layout;
        int position;
        int language;
        const char* title;
    };
    const Case cases[] = {
        {Layout::Dat, 0, kPolish, "GPS"},
        {Layout::Dat, 14, kPolish, "Prąd zgrzewania min[A]"},
        {Layout::Dat, 15, kEnglish, "Welding Current max[A]"},
        {Layout::Dat, 22, kEnglish, "Weld Evaluation"},
        {Layout::Dat, 24, kPolish, "Status zgrzewarki"},
        {Layout::Dat, 30, kPolish, "Częstotliwość zasilania min [Hz]"},
        {Layout::Dat, 37, kPolish, "Rejestr zdarzeń"},
        {Layout::Dat, 41, kEnglish, "Supply Freq [Hz]"},
        {Layout::Xls, 22, kPolish, "Kod Błędu"},
        {Layout::Xls, 23, kEnglish, "Welder Status"},
        {Layout::Xls, 29, kEnglish, "Supply Freq min[Hz]"},
        {Layout::Xls, 35, kEnglish, "Toroid temperature [C]"},
        {Layout::Xls, 36, kPolish, ""},
        {Layout::Text, 1, kPolish, ""},
    };
    // Positions with no title, such as XLS 36 or any position in the Text layout, give an empty
    // string; DAT has 42 titles and XLS 36.
    for (const auto& c : cases)
        EXPECT_EQ(columnTitle(c.layout, c.position, c.language), QString::fromUtf8(c.title))
            << static_cast<int>(c.layout) << "/" << c.position;
    EXPECT_EQ(titleCount(Layout::Dat), 42);
    EXPECT_EQ(titleCount(Layout::Xls), 36);
    // The XLS file header is a separate table with its own spellings.
    EXPECT_STREQ(kXlsFileHeader.front(), "Nr");
    EXPECT_STREQ(kXlsFileHeader[13], "Prad zgrz.min[A]");
    EXPECT_STREQ(kXlsFileHeader.back(), "Rejestr zdarzen");
}

// Titles go to row 0 as Windows-1250 bytes. A grid narrower than the title list still gets its
// first columns, and the call does not throw.
TEST(WeldColumns, HeaderRowIsWrittenAsWindows1250) {
    MemoryCellGrid grid(42, 2);
    writeHeaderRow(grid, Layout::Dat, kPolish);
    EXPECT_EQ(grid.Cell(1, 0), "Nr zgrzewu");
    EXPECT_EQ(grid.Cell(23, 0), "Kod B\xB3\xEA"
                                "du");
    EXPECT_EQ(grid.Cell(41, 0), toCp1250(QString::fromUtf8("Częstotliwość zasilania [Hz]")));
    MemoryCellGrid narrow(20, 1);
    writeHeaderRow(narrow, Layout::Xls, kEnglish);
    EXPECT_EQ(narrow.Cell(19, 0), "Cooling time elapsed[min]");
}
