#include "core/welds/rowparser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

using namespace fdx;

namespace {
// One weld as a welder sends it, field by field in row order (294 characters).
const std::vector<std::string> kRowFields = {
    "  17",                       // weld number
    "07-03-2016",                 // date
    "09:30",                      // time
    "JAN KOWALSKI        ",       // operator
    "WARSZAWA UL.PROSTA  ",       // location
    "REF-0042            ",       // reference
    "a",                          // setting mode
    "FRIA",                       // fitting maker
    "95",                         // fitting type
    "110",                        // diameter 1
    "  0",                        // diameter 2
    "39.5",                       // set voltage
    "39.4",                       // mean voltage
    " 5.1",                       // current, characters 101-104
    " 6.3",                       // current, characters 105-108
    " 120",                       // set welding time
    " 118",                       // done welding time
    "15",                         // set cooling time
    "14",                         // done cooling time
    "1.25",                       // resistance
    " 21",                        // ambient temperature
    "04",                         // error code
    " 8192",                      // welder status
    "955152800999999999999994",   // barcode
    "TRACE ONE                 ", // traceability 1
    "TRACE TWO                 ", // traceability 2
    "019512345e52123456n7125000", // traceability 3
    "070316093015              ", // traceability 4
    "49.90",                      // supply frequency min
    "50.10",                      // supply frequency max
    "50.00",                      // supply frequency avr
    "228",                        // supply voltage min
    "235",                        // supply voltage max
    "231",                        // supply voltage avr
    " 45",                        // transformer temperature
    "00012",                      // event register
};

std::string joined() {
    std::string row;
    for (const auto& f : kRowFields)
        row += f;
    return row;
}

// The record the row must give: position 0 and the weld evaluation (22) empty.
std::vector<std::string> expectedRecord() {
    std::vector<std::string> record{""};
    for (std::size_t k = 0; k < kRowFields.size(); ++k) {
        if (k == 21) record.emplace_back();
        record.push_back(kRowFields[k]);
    }
    return record;
}

struct Parsed {
    TGridManager manager;
    MemoryCellGrid grid{42, 3};
    FilterLists filters;
    Parsed() { manager.SetGrid(&grid); }
    void parse(std::string_view row, int gridRow = 1) {
        manager.AddRow();
        ParsujWierszDanych(manager, gridRow, row, &filters);
    }
};
} // namespace

TEST(WeldRowParser, FullRowIsCutIntoExactlyItsFields) {
    const std::string row = joined();
    ASSERT_EQ(row.size(), 294u);
    Parsed p;
    p.parse(row);
    ASSERT_EQ(p.manager.RecordCount(), 1);
    EXPECT_EQ(p.manager.GetRecord(0), expectedRecord());
    EXPECT_EQ(p.manager.ColumnCount(), 38);
    EXPECT_EQ(p.manager.getValByColName(COL_STATUS, 0), " 8192");
    EXPECT_EQ(p.manager.getValByColName(COL_OCENA, 0), "");
    EXPECT_EQ(p.manager.getValByColName(COL_NAP_ZASIL_MIN, 0), "228");
    EXPECT_EQ(p.manager.getValByColName(COL_CZEST_ZASIL_MIN, 0), "49.90");
}

TEST(WeldRowParser, GridShowsTheCutFieldsExceptThoseDrawnAsPictures) {
    Parsed p;
    const int drawnLater[] = {7, 9, 22, 23, 24};
    for (int col = 0; col < 38; ++col)
        p.grid.SetCell(col, 1, "old");
    p.parse(joined());
    const auto record = expectedRecord();
    for (int col = 0; col < 38; ++col) {
        const bool kept =
            std::find(std::begin(drawnLater), std::end(drawnLater), col) != std::end(drawnLater);
        EXPECT_EQ(p.grid.Cell(col, 1), kept ? "old" : record[static_cast<std::size_t>(col)])
            << "column " << col;
    }
    EXPECT_EQ(p.grid.Cell(datPosition(COL_PRAD_MIN), 1), " 5.1");
    EXPECT_EQ(p.grid.Cell(datPosition(COL_PRAD_MAX), 1), " 6.3");
    EXPECT_EQ(p.grid.Cell(1, 2), "");
}

TEST(WeldRowParser, ShortRowsGiveShortOrEmptyFields) {
    struct Case {
        std::string row;
        std::vector<std::pair<int, std::string>> fields;
    };
    const std::vector<Case> cases = {
        {"", {{1, ""}, {2, ""}, {37, ""}}},
        {"  1707-03-201609", {{1, "  17"}, {2, "07-03-2016"}, {3, "09"}, {4, ""}}},
        {joined().substr(0, 292), {{36, " 45"}, {37, "000"}}},
        {joined() + "EXTRA", {{37, "00012"}}},
    };
    for (const auto& c : cases) {
        Parsed p;
        p.parse(c.row);
        ASSERT_EQ(p.manager.GetRecord(0).size(), 38u) << c.row;
        for (const auto& [position, text] : c.fields)
            EXPECT_EQ(p.manager.getRecordVal(position, 0), text);
    }
}

TEST(WeldRowParser, FilterListsGetEachTextOnce) {
    Parsed p;
    std::string second = joined();
    second.replace(39, 20, "KRAKOW              ");
    p.parse(joined(), 1);
    p.parse(second, 2);
    p.parse(joined(), 2);
    EXPECT_EQ(p.filters.items(FilterLists::kOperator), std::vector<std::string>{"JAN KOWALSKI"});
    EXPECT_EQ(p.filters.items(FilterLists::kLocation),
              (std::vector<std::string>{"WARSZAWA UL.PROSTA  ", "KRAKOW              "}));
    EXPECT_EQ(p.filters.items(FilterLists::kReference).size(), 1u);
    EXPECT_TRUE(p.filters.items(FilterLists::kErrorText).empty());
    EXPECT_EQ(p.manager.RecordCount(), 3);
}

TEST(WeldRowParser, WriteOutsideTheGridThrowsAfterTheRecordIsComplete) {
    TGridManager manager;
    MemoryCellGrid grid(20, 3);
    manager.SetGrid(&grid);
    manager.AddRow();
    try {
        ParsujWierszDanych(manager, 1, joined(), nullptr);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(),
                     "setCurrentGridVal: col:20 row: 1 Out of grid bounds:Grid->RowCount3Grid->ColCount20");
    }
    EXPECT_EQ(manager.GetRecord(0), expectedRecord());
    EXPECT_EQ(grid.Cell(19, 1), "14");
}
