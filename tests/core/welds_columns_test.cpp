#include "core/common/cp1250.h"
#include "core/welds/columns.h"
#include "core/welds/gridmanager.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fdx;

TEST(WeldColumns, RolePositionsInBothLayouts) {
    struct Case {
        int role;
        int dat;
        int xls;
    };
    // The supply roles are crossed with the DAT positions of the same numbers.
    const Case cases[] = {{0, 0, 0},    {14, 14, 14}, {21, 21, 21}, {COL_STATUS, 24, 23}, {COL_BLAD, 23, 22},
                          {25, 25, 24}, {29, 29, 28}, {30, 33, 32}, {32, 35, 34},         {33, 30, 29},
                          {35, 32, 31}, {36, 36, 35}, {37, 37, 36}, {41, 41, 40}};
    for (const auto& c : cases) {
        EXPECT_EQ(columnPosition(kLayoutDat, c.role), c.dat) << "role " << c.role;
        EXPECT_EQ(columnPosition(kLayoutXls, c.role), c.xls) << "role " << c.role;
    }
    EXPECT_EQ(columnPosition(kLayoutDat, COL_OCENA), 22);
    EXPECT_THROW(columnPosition(kLayoutXls, COL_OCENA), std::out_of_range);
    EXPECT_THROW(columnPosition(kLayoutDat, 42), std::out_of_range);
    EXPECT_THROW(columnPosition(kLayoutDat, -1), std::out_of_range);
}

TEST(WeldColumns, RoleLookupOutsideDatAndXlsFails) {
    TGridManager manager;
    for (int layout : {kLayoutNone, kLayoutText}) {
        manager.SetLayout(layout);
        try {
            manager.getColumnIndex(COL_BLAD);
            FAIL() << "layout " << layout;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "TGridManager::getColumnIndex neither DAT nor XLS!");
        }
    }
}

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
        int layout;
        int position;
        int language;
        const char* title;
    };
    const Case cases[] = {
        {kLayoutDat, 0, kPolish, "GPS"},
        {kLayoutDat, 14, kPolish, "Prąd zgrzewania min[A]"},
        {kLayoutDat, 15, kEnglish, "Welding Current max[A]"},
        {kLayoutDat, 22, kEnglish, "Weld Evaluation"},
        {kLayoutDat, 24, kPolish, "Status zgrzewarki"},
        {kLayoutDat, 30, kPolish, "Częstotliwość zasilania min [Hz]"},
        {kLayoutDat, 37, kPolish, "Rejestr zdarzeń"},
        {kLayoutDat, 41, kEnglish, "Supply Freq [Hz]"},
        {kLayoutXls, 22, kPolish, "Kod Błędu"},
        {kLayoutXls, 23, kEnglish, "Welder Status"},
        {kLayoutXls, 29, kEnglish, "Supply Freq min[Hz]"},
        {kLayoutXls, 35, kEnglish, "Toroid temperature [C]"},
        {kLayoutXls, 36, kPolish, ""},
        {kLayoutText, 1, kPolish, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(columnTitle(c.layout, c.position, c.language), QString::fromUtf8(c.title))
            << c.layout << "/" << c.position;
    EXPECT_EQ(titleCount(kLayoutDat), 42);
    EXPECT_EQ(titleCount(kLayoutXls), 36);
    EXPECT_STREQ(kXlsFileHeader.front(), "Nr");
    EXPECT_STREQ(kXlsFileHeader[13], "Prad zgrz.min[A]");
    EXPECT_STREQ(kXlsFileHeader.back(), "Rejestr zdarzen");
}

TEST(WeldColumns, HeaderRowIsWrittenAsWindows1250) {
    MemoryCellGrid grid(42, 2);
    writeHeaderRow(grid, kLayoutDat, kPolish);
    EXPECT_EQ(grid.Cell(1, 0), "Nr zgrzewu");
    EXPECT_EQ(grid.Cell(23, 0), "Kod B\xB3\xEA"
                                "du");
    EXPECT_EQ(grid.Cell(41, 0), toCp1250(QString::fromUtf8("Częstotliwość zasilania [Hz]")));
    MemoryCellGrid narrow(20, 1);
    writeHeaderRow(narrow, kLayoutXls, kEnglish);
    EXPECT_EQ(narrow.Cell(19, 0), "Cooling time elapsed[min]");
}
