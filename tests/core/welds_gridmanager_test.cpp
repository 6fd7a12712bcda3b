/*
 * Checks TGridManager, which holds weld records as rows of text fields and reads them either by
 * record index or through a filter map of record indices that defines the visible rows. Filled
 * builds records in which each field names its record and position, so any read shows where it
 * landed. LogCapture points the event log at a temporary folder so the tests can read what was
 * written.
 */
#include "core/app/eventlog.h"
#include "core/welds/gridmanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace fdx;

namespace {
// A manager holding `count` records whose field k of record r is "r<r>f<k>".
struct Filled {
    TGridManager manager;
    // Clears first so the count starts from zero; the 38 default fields match the DAT records used
    // in the filter tests.
    explicit Filled(int count, int fields = 38) {
        manager.ClearRecords();
        for (int r = 0; r < count; ++r) {
            manager.AddRow();
            for (int k = 0; k < fields; ++k)
                manager.AddField("r" + std::to_string(r) + "f" + std::to_string(k));
        }
    }
    // Field 1 stands for the weld number, so the list shows which records survived a deletion.
    std::vector<std::string> weldsLeft() const {
        std::vector<std::string> out;
        for (int r = 0; r < manager.RecordCount(); ++r)
            out.push_back(manager.getRecordVal(1, r));
        return out;
    }
};

// The event log lines written while the object lives, without their time stamps.
class LogCapture {
  public:
    // The folder is set in the body, after dir_ exists. The destructor resets it before dir_ and
    // its log file are removed.
    LogCapture() { EventLog::setFolder(dir_.path()); }
    ~LogCapture() { EventLog::setFolder(QString()); }
    QStringList lines() const {
        QFile file(EventLog::path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList out;
        for (const auto& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
            out.append(line.mid(22));
        return out;
    }

  private:
    QTemporaryDir dir_;
};
} // namespace

TEST(GridManager, RecordBuildingAndExpansion) {
    Filled f(2);
    EXPECT_EQ(f.manager.ColumnCount(), 38);
    EXPECT_FALSE(f.manager.HasSampleSeries());
    // Four empty fields are appended to every record, taking it from 38 to 42; the old fields are
    // kept, and HasSampleSeries turns on.
    f.manager.ExpandWeldsRows(4);
    EXPECT_EQ(f.manager.ColumnCount(), 42);
    EXPECT_TRUE(f.manager.HasSampleSeries());
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(f.manager.GetRecord(r).size(), 42u);
        EXPECT_EQ(f.manager.getRecordVal(37, r), "r" + std::to_string(r) + "f37");
        for (int k = 38; k < 42; ++k)
            EXPECT_EQ(f.manager.getRecordVal(k, r), "");
    }
}

// The column count comes from the first record only. It is zero after clearing and is set again by
// the next first record.
TEST(GridManager, ColumnCountFollowsTheFirstRecordOnly) {
    TGridManager manager;
    manager.AddRow();
    for (const char* t : {"a", "b", "c"})
        manager.AddField(t);
    manager.AddRow();
    for (const char* t : {"a", "b", "c", "d", "e"})
        manager.AddField(t);
    EXPECT_EQ(manager.ColumnCount(), 3);
    EXPECT_EQ(manager.GetRecord(1).size(), 5u);
    manager.ClearRecords();
    EXPECT_EQ(manager.RecordCount(), 0);
    EXPECT_EQ(manager.ColumnCount(), 0);
    manager.AddRow();
    manager.AddField("x");
    EXPECT_EQ(manager.RecordCount(), 1);
    EXPECT_EQ(manager.ColumnCount(), 1);
}

// Visible rows follow the filter map, so row 1 is record 7, and COL_STATUS (DAT position 24) of
// row 0 reads record 3. getRecordVal ignores the filter. Rows past the visible count and positions
// past the record throw.
TEST(GridManager, ReadsThroughAndAroundTheFilter) {
    Filled f(8);
    f.manager.AddToFilter(3);
    f.manager.AddToFilter(7);
    f.manager.SetFiltered(true);
    EXPECT_EQ(f.manager.VisibleCount(), 2);
    EXPECT_EQ(f.manager.getValByColIndex(1, 1), "r7f1");
    EXPECT_EQ(f.manager.getValByColName(COL_STATUS, 0), "r3f24");
    EXPECT_EQ(f.manager.getRecordVal(1, 1), "r1f1");
    EXPECT_THROW(f.manager.getValByColIndex(1, 2), std::out_of_range);
    f.manager.SetFiltered(false);
    EXPECT_EQ(f.manager.VisibleCount(), 8);
    EXPECT_EQ(f.manager.getValByColIndex(1, 1), "r1f1");
    EXPECT_THROW(f.manager.getValByColIndex(38, 1), std::out_of_range);
    EXPECT_THROW(f.manager.getValByColIndex(1, 8), std::out_of_range);
}

// Filled leaves the layout at DAT; COL_NAP_ZASIL_MIN is 33 there and 32 in XLS.
TEST(GridManager, RolesFollowTheLayout) {
    Filled f(1, 37);
    EXPECT_EQ(f.manager.getValByColName(COL_STATUS, 0), "r0f24");
    EXPECT_EQ(f.manager.getValByColName(COL_OCENA, 0), "r0f22");
    EXPECT_EQ(f.manager.getValByColName(COL_NAP_ZASIL_MIN, 0), "r0f33");
    f.manager.SetLayout(Layout::Xls);
    EXPECT_EQ(f.manager.getValByColName(COL_STATUS, 0), "r0f23");
    EXPECT_EQ(f.manager.getValByColName(COL_BLAD, 0), "r0f22");
    EXPECT_EQ(f.manager.getValByColName(COL_NAP_ZASIL_MIN, 0), "r0f32");
    TGridManager empty;
    // With no records, the lookup returns a message text instead of throwing.
    EXPECT_EQ(empty.getValByColName(COL_BLAD, 0), "ZgrzewyMap is empty!");
}

TEST(GridManager, SetValueWritesTheShownRecordWithoutLogging) {
    Filled f(8);
    f.manager.setValByColIndex(4, 2, "ABC");
    EXPECT_EQ(f.manager.getRecordVal(4, 2), "ABC");
    LogCapture log;
    f.manager.AddToFilter(5);
    f.manager.SetFiltered(true);
    f.manager.setValByColIndex(4, 0, "XYZ");
    f.manager.setRecordVal(5, 5, "UVW");
    EXPECT_EQ(f.manager.getRecordVal(4, 5), "XYZ");
    EXPECT_EQ(f.manager.getValByColIndex(5, 0), "UVW");
    // The command that writes under a filter dumps the records once, when it is done.
    EXPECT_TRUE(log.lines().isEmpty());
    f.manager.dumpZgrzewyMap();
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "dumpZgrzewyMap:");
    EXPECT_TRUE(lines[6].startsWith("6 : (0)={r5f0} (1)={r5f1} "));
    EXPECT_TRUE(lines[6].contains("(4)={XYZ} (5)={UVW} "));
}

// Cells are written by position and row; outside positions 0–41 or rows 0–2 the call throws
// out_of_range with this exact text.
TEST(GridManager, GridWritesOutOfBoundsThrowExactMessages) {
    MemoryCellGrid grid(42, 3);
    TGridManager manager(&grid);
    struct Case {
        int position;
        int row;
        const char* message;
    };
    const Case cases[] = {
        {42, 1, "setCurrentGridVal: col:42 row: 1 Out of grid bounds:Grid->RowCount3Grid->ColCount42"},
        {5, 3, "setCurrentGridVal: col:5 row: 3 Out of grid bounds:Grid->RowCount3Grid->ColCount42"},
        {-1, 0, "setCurrentGridVal: col:-1 row: 0 Out of grid bounds:Grid->RowCount3Grid->ColCount42"},
    };
    for (const auto& c : cases) {
        try {
            manager.setCurrentGridVal(c.position, c.row, "x");
            ADD_FAILURE() << c.message;
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    manager.setCurrentGridVal(41, 2, "last");
    EXPECT_EQ(grid.Cell(41, 2), "last");

    MemoryCellGrid narrow(20, 3);
    // The by-role write resolves COL_STATUS to 24, which is past the 20 columns; its message has a
    // space after "bounds:".
    manager.SetGrid(&narrow);
    try {
        manager.setGridValbyColName(COL_STATUS, 1, "x");
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(
            e.what(),
            "setGridValbyColName: col:24 row: 1 Out of grid bounds: Grid->RowCount3Grid->ColCount20");
    }
    EXPECT_THROW(manager.setGridValbyColName(COL_TEMP_OTOCZENIA, 1, "21"), std::out_of_range);
    manager.setGridValbyColName(COL_NR_ZGRZEWU, 1, "17");
    EXPECT_EQ(narrow.Cell(1, 1), "17");
}

// Records 2 to 4 inclusive are removed. The column count stays 38 after a one-field record is
// added, because the first record sets it.
TEST(GridManager, DeletingRowsGoesFromLastToFirst) {
    Filled f(6);
    f.manager.DeleteRecords(2, 4);
    EXPECT_EQ(f.weldsLeft(), (std::vector<std::string>{"r0f1", "r1f1", "r5f1"}));
    f.manager.DeleteRecord(0);
    EXPECT_EQ(f.weldsLeft(), (std::vector<std::string>{"r1f1", "r5f1"}));
    f.manager.AddRow();
    f.manager.AddField("new");
    EXPECT_EQ(f.manager.RecordCount(), 3);
    EXPECT_EQ(f.manager.ColumnCount(), 38);
}

// Under a filter, DeleteRecord takes a visible row, here record 3. The filter map, pool and
// protocol list drop it and shift higher indices down by one, so 5 becomes 4 and 4 becomes 3.
TEST(GridManager, DeletingUnderAFilterKeepsIndexListsOnTheirWelds) {
    Filled f(6);
    for (int r : {1, 3, 5})
        f.manager.AddToFilter(r);
    f.manager.SetFiltered(true);
    f.manager.PoolAdd(5);
    f.manager.PoolAdd(3);
    f.manager.ProtocolAppend(4);
    f.manager.DeleteRecord(1); // record 3
    EXPECT_EQ(f.weldsLeft(), (std::vector<std::string>{"r0f1", "r1f1", "r2f1", "r4f1", "r5f1"}));
    EXPECT_EQ(f.manager.FilterMap(), (std::vector<int>{1, 4}));
    EXPECT_EQ(f.manager.getValByColIndex(1, 1), "r5f1");
    EXPECT_EQ(f.manager.Pool(), std::vector<int>{4});
    EXPECT_EQ(f.manager.ProtocolList(), std::vector<int>{3});
}

// Adding a weld that is already in the pool moves it to the end. Only removal logs: a found or
// not-found line, then the pool between begin and end lines. The re-add dumps the pool after
// taking 5 out and before appending it.
TEST(GridManager, SelectionPoolMovesRemarkedWeldsToTheEnd) {
    TGridManager manager;
    std::vector<std::string> log;
    manager.SetPoolLogSink([&](const std::string& line) { log.push_back(line); });
    manager.PoolAdd(5);
    manager.PoolAdd(2);
    EXPECT_TRUE(log.empty());
    manager.PoolAdd(5);
    EXPECT_EQ(manager.Pool(), (std::vector<int>{2, 5}));
    EXPECT_EQ(log, (std::vector<std::string>{"removeWeldFormMapPool: found in pool",
                                             "SelectedGridRows:----------- begin ----------",
                                             "index: 0 Numer zgrzewu: 2",
                                             "SelectedGridRows:-----------  end  ----------"}));
    log.clear();
    EXPECT_FALSE(manager.removeWeldFormMapPool(9));
    EXPECT_EQ(log.front(), "removeWeldFormMapPool: not found in pool");
    EXPECT_EQ(log.size(), 5u);
    EXPECT_TRUE(manager.PoolContains(2));
    EXPECT_FALSE(manager.PoolContains(9));
    // A null sink stops the logging but not the removal.
    manager.SetPoolLogSink(nullptr);
    EXPECT_TRUE(manager.removeWeldFormMapPool(2));
    EXPECT_EQ(manager.PoolSize(), 1);
}

// Each check logs a status line and a dump, four lines for two records. Here it returns false only
// once every record is in the filter map.
TEST(GridManager, FilterCheckLogsAndTellsWhetherWeldsAreHidden) {
    Filled f(2, 2);
    LogCapture log;
    EXPECT_TRUE(f.manager.CheckFilter());
    f.manager.AddToFilter(0);
    EXPECT_TRUE(f.manager.CheckFilter());
    f.manager.AddToFilter(1);
    EXPECT_FALSE(f.manager.CheckFilter());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], "FilterIndexGridMap.empty(): 1 FilterIndexGridMap.size(): 0 ZgrzewyMap.size(): 2");
    EXPECT_EQ(lines[1], "dumpZgrzewyMap:");
    EXPECT_EQ(lines[2], "1 : (0)={r0f0} (1)={r0f1} ");
    EXPECT_EQ(lines[3], "2 : (0)={r1f0} (1)={r1f1} ");
    EXPECT_EQ(lines[8], "FilterIndexGridMap.empty(): 0 FilterIndexGridMap.size(): 2 ZgrzewyMap.size(): 2");
}

// The export roles are 1 to 11 and the error code, 23, and the protocol list keeps append order.
TEST(GridManager, ExportRolesAndProtocolList) {
    TGridManager manager;
    std::vector<int> roles;
    for (const ColumnRole role : manager.ExportRoles())
        roles.push_back(roleNumber(role));
    EXPECT_EQ(roles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 23}));
    manager.ProtocolAppend(3);
    manager.ProtocolAppend(1);
    EXPECT_EQ(manager.ProtocolList(), (std::vector<int>{3, 1}));
    manager.ProtocolClear();
    EXPECT_TRUE(manager.ProtocolList().empty());
}
