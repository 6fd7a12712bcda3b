// The table download of the core against welder-sim: what lands in the grid manager and the
// grid, what the window is told, and every way out (faulty welds, silence, hang-up, bad counts,
// Cancel).
#include "core/download/configword.h"
#include "core/download/tabledownload.h"
#include "core/welds/columns.h"
#include "download_testlink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// A table as an earlier download or file left it: one record, a filter in force, a weld marked
// for the map, XLS layout.
struct Table {
    // Seeds the table an earlier load would leave: XLS layout, one record with kXlsFieldCount
    // fields named "old k", a filter holding record 0, record 0 in the pool, and "old cell" at
    // grid position (1,1). Tests then check whether a download replaced or kept each of these.
    Table() {
        manager.SetLayout(Layout::Xls);
        manager.AddRow();
        for (int k = 0; k < kXlsFieldCount; ++k)
            manager.AddField("old " + std::to_string(k));
        manager.SetFiltered(true);
        manager.AddToFilter(0);
        manager.PoolAdd(0);
        grid.SetCell(1, 1, "old cell");
    }

    // The grid has to be declared above manager, which is given its address.
    MemoryCellGrid grid{kXlsTitleCount, 2};
    TGridManager manager{&grid};
};

struct Download {
    explicit Download(std::vector<std::string> options) : link(std::move(options)) {}

    // language defaults to English, which the title and progress text checks rely on.
    DownloadResult run(bool withSamples, int language = kEnglish) {
        TableDownload download(link.channel, table.manager, word, window.callbacks());
        return download.run(withSamples, language);
    }

    ScratchEventLog log;
    SimLink link;
    Table table;
    ConfigurationWord word;
    WindowRecord window;
};

// Returns 1 to last, so numbersUpTo(3) gives {1, 2, 3}; a last of 0 gives an empty vector.
std::vector<int> numbersUpTo(int last) {
    std::vector<int> numbers(static_cast<std::size_t>(last));
    std::iota(numbers.begin(), numbers.end(), 1);
    return numbers;
}
} // namespace

// A clean download must drop everything the seeded XLS table held: the filter, its map, the pool
// and the rebuild flag. It leaves twelve DAT records that carry samples.
TEST(TableDownload, FetchesEveryWeldAndItsSamplesIntoAFreshDatTable) {
    const std::vector<std::string> welder = {"--welds", "12", "--seed", "7", "--config-word", "6"};
    Download d(welder);
    const DownloadResult result = d.run(true);
    ASSERT_EQ(result.outcome, DownloadOutcome::Done) << result.detail;
    EXPECT_EQ(result.count, 12);

    const TGridManager& manager = d.table.manager;
    EXPECT_EQ(manager.GetLayout(), Layout::Dat);
    EXPECT_FALSE(manager.IsFiltered());
    EXPECT_TRUE(manager.FilterMap().empty());
    EXPECT_EQ(manager.PoolSize(), 0) << "a mark of the old table would land on a new weld";
    EXPECT_FALSE(manager.GetRebuild());
    ASSERT_EQ(manager.RecordCount(), 12);
    EXPECT_EQ(manager.ColumnCount(), kDatFieldCountWithSamples);
    WelderMemory memory(welder);
    for (int n = 1; n <= 12; ++n) {
        const auto& record = manager.GetRecord(n - 1);
        // Every record carries all the sample fields, not only the weld row.
        ASSERT_EQ(record.size(), 42u);
        EXPECT_EQ(rowOf(record), memory.row(n).substr(0, kWeldRowLength)) << "weld " << n;
        // The twin gives the four sample series of weld n, which must sit in order from
        // COL_SERIA_NAP_ZGRZ on.
        const auto series = memory.series(n);
        EXPECT_TRUE(
            std::equal(series.begin(), series.end(), record.begin() + datPosition(COL_SERIA_NAP_ZGRZ)))
            << "weld " << n;
    }

    // The grid: the English header, one row per weld, no empty row left at the end.
    const MemoryCellGrid& grid = d.table.grid;
    EXPECT_EQ(grid.ColCount(), 42);
    // Thirteen rows are the title row plus twelve welds.
    EXPECT_EQ(grid.RowCount(), 13);
    EXPECT_EQ(grid.Cell(1, 0), "Weld No");
    EXPECT_EQ(grid.Cell(41, 0), "Supply Freq [Hz]");
    // Row 12 of the grid shows weld 12, the record at index 11.
    EXPECT_EQ(grid.Cell(datPosition(COL_NR_ZGRZEWU), 12), manager.GetRecord(11)[datPosition(COL_NR_ZGRZEWU)]);

    EXPECT_EQ(d.word.value, 6);
    EXPECT_EQ(d.word.unread, 0);
    const WindowRecord& w = d.window;
    ASSERT_EQ(w.shown.size(), 1u);
    EXPECT_EQ(w.shown[0].stage, ProgressStage::LoadingWelds);
    EXPECT_EQ(w.prepared, std::vector<int>{12});
    EXPECT_EQ(w.rowsAdded, numbersUpTo(12));
    // Positions run 1 to 12 twice: once for the weld rows and once again for the sample pass. That
    // matches 24 pumps and 24 progress texts, two per weld.
    std::vector<int> positions = numbersUpTo(12);
    positions.insert(positions.end(), positions.begin(), positions.end());
    EXPECT_EQ(w.positions, positions);
    EXPECT_EQ(w.pumps, 24);
    EXPECT_EQ(w.finished, 1);
    ASSERT_EQ(w.texts.size(), 24u);
    EXPECT_EQ(w.texts.back().stage, ProgressStage::LoadingSamples);
    EXPECT_EQ(progressText(w.texts.front(), kEnglish), "Loading welding data......");
}

// Weld 3 answers with a CRC error. Seven records remain, and each sample series must follow its
// own weld rather than shift onto the record of a neighbour.
TEST(TableDownload, FaultyWeldIsSkippedAndTheSamplesFollowTheirWelds) {
    Download d({"--welds", "8", "--crc-error-at", "3"});
    ASSERT_EQ(d.run(true).outcome, DownloadOutcome::Done);

    const TGridManager& manager = d.table.manager;
    ASSERT_EQ(manager.RecordCount(), 7);
    WelderMemory memory({"--welds", "8"});
    // The record at index k holds weld welds[k]; weld 3 is absent.
    const int welds[] = {1, 2, 4, 5, 6, 7, 8};
    for (int k = 0; k < 7; ++k) {
        const auto& record = manager.GetRecord(k);
        EXPECT_EQ(rowOf(record), memory.row(welds[k]).substr(0, kWeldRowLength)) << "weld " << welds[k];
        const auto series = memory.series(welds[k]);
        EXPECT_TRUE(
            std::equal(series.begin(), series.end(), record.begin() + datPosition(COL_SERIA_NAP_ZGRZ)))
            << "the samples of weld " << welds[k] << " belong to its own record";
    }
    // Finds the first progress text for skipping a faulty record. It names the weld and the total
    // as 3/8 in both languages.
    const auto skipped = std::find_if(d.window.texts.begin(), d.window.texts.end(), [](const Progress& p) {
        return p.stage == ProgressStage::SkippingFaulty;
    });
    ASSERT_NE(skipped, d.window.texts.end());
    EXPECT_EQ(progressText(*skipped, kEnglish), "Skipping faulty records...3/8");
    EXPECT_EQ(progressText(*skipped, kPolish), "Pomijanie błędnych danych...3/8");
    // Weld 3 got no row and no sample request.
    EXPECT_EQ(d.window.rowsAdded, numbersUpTo(7));
    EXPECT_EQ(d.link.sim.log().find("TZV1 3"), std::string::npos);
}

// The welder stops answering after weld 16, so the attempts run out at weld 17. The sixteen rows
// already read stay, in DAT layout, and recordsComplete never fires.
TEST(TableDownload, WelderFallingSilentKeepsTheRowsThatCame) {
    Download d({"--welds", "20", "--silent-after", "16"});
    const DownloadResult result = d.run(false);
    EXPECT_EQ(result.outcome, DownloadOutcome::AttemptsExhausted);
    EXPECT_EQ(result.number, 17);
    EXPECT_EQ(d.table.manager.RecordCount(), 16);
    EXPECT_EQ(d.table.manager.GetRecord(15)[datPosition(COL_NR_ZGRZEWU)], "0016");
    EXPECT_EQ(d.table.manager.GetLayout(), Layout::Dat);
    EXPECT_EQ(d.window.finished, 0);
}

// After a hang-up the rows stay, but the layout is reset to None, unlike the silent case. The
// result carries a non-empty detail.
TEST(TableDownload, LostLineIsAPortErrorAndTheRowsStay) {
    Download d({"--welds", "10", "--hangup-after", "5"});
    const DownloadResult result = d.run(false);
    EXPECT_EQ(result.outcome, DownloadOutcome::PortLost);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_EQ(d.table.manager.GetLayout(), Layout::None);
    EXPECT_EQ(d.table.manager.RecordCount(), 5);
    EXPECT_EQ(d.window.finished, 0);
}

// No count outside the memory touches the seeded table. Its single record, XLS layout and old cell
// survive, and tablePrepared is never called.
TEST(TableDownload, CountRepliesOutsideTheMemoryLeaveTheTableAlone) {
    struct Case {
        const char* reply;
        DownloadOutcome outcome;
        bool detailLogged;
    };
    // Only the out-of-range numbers 4000 and -1 write the detail line to the event log. "abc" is
    // also a bad count but logs nothing, and an empty reply counts as no answer.
    const Case cases[] = {
        {"0", DownloadOutcome::EmptyMemory, false}, {"4000", DownloadOutcome::BadCount, true},
        {"-1", DownloadOutcome::BadCount, true},    {"abc", DownloadOutcome::BadCount, false},
        {"", DownloadOutcome::NoAnswer, false},
    };
    for (const Case& c : cases) {
        Download d({"--welds", "5", "--count-reply", c.reply});
        const DownloadResult result = d.run(true);
        EXPECT_EQ(result.outcome, c.outcome) << "reply '" << c.reply << "'";
        EXPECT_EQ(d.table.manager.RecordCount(), 1) << c.reply;
        EXPECT_EQ(d.table.manager.GetLayout(), Layout::Xls) << c.reply;
        EXPECT_EQ(d.table.grid.Cell(1, 1), "old cell") << c.reply;
        EXPECT_TRUE(d.window.prepared.empty()) << c.reply;
        // The expected log line has the count reply embedded in it.
        const std::string line = std::string("*** MyException: 'liczbaZgrz err:") + c.reply +
                                 "' [MainForm] line: 5668, func: TMForm::SBPobierzZgrzewyDoTabeliClick ";
        EXPECT_EQ(d.log.text().find(line) != std::string::npos, c.detailLogged) << d.log.text();
        // For a bad count the result's detail is the reply itself.
        if (c.outcome == DownloadOutcome::BadCount) {
            EXPECT_EQ(result.detail, c.reply);
        }
    }
}

// Welders that behave a little differently from the simulator's default: the line end after each
// sample block sent late (up to the 900 ms a welder may pause) or not at all, the block in
// pieces, and a weld row answered after its first attempt ended (so the welder answers that weld
// twice). Every weld and every series lands on its own record.
TEST(TableDownload, WeldsAndSeriesStayOnTheirOwnRecordsWhateverTheWelderTiming) {
    // Each quirk is appended to the base options and runs on a fresh simulator. name holds the
    // quirk's words, so a failure says which timing broke.
    const std::vector<std::string> welder = {"--welds", "12", "--seed", "21"};
    const std::vector<std::vector<std::string>> quirks = {
        {"--sample-trailer-gap", "0"},
        {"--sample-trailer-gap", "0.3"},
        {"--sample-trailer-gap", "5"},
        {"--sample-trailer-gap", "5", "--sample-pieces", "3", "--sample-gap", "20"},
        {"--sample-trailer-gap", "90", "--sample-pieces", "2", "--sample-gap", "10"},
        {"--sample-trailer-gap", "100"},
        {"--sample-trailer-gap", "300", "--sample-pieces", "4", "--sample-gap", "30"},
        {"--sample-trailer-gap", "900"},
        {"--sample-pieces", "3", "--sample-gap", "40"},
        {"--late-at", "5", "--late-ms", "1100"},
        {"--late-at", "5", "--late-ms", "1100", "--sample-trailer-gap", "0.3"},
    };
    // The twin is built from the base options only, so its rows and series are the fault-free
    // reference for every quirk.
    WelderMemory memory(welder);
    for (const auto& quirk : quirks) {
        std::vector<std::string> options = welder;
        options.insert(options.end(), quirk.begin(), quirk.end());
        std::string name;
        for (const auto& word : quirk)
            name += word + " ";
        Download d(options);
        const DownloadResult result = d.run(true);
        ASSERT_EQ(result.outcome, DownloadOutcome::Done) << name << result.detail;
        const TGridManager& manager = d.table.manager;
        ASSERT_EQ(manager.RecordCount(), 12) << name;
        for (int n = 1; n <= 12; ++n) {
            const auto& record = manager.GetRecord(n - 1);
            EXPECT_EQ(rowOf(record), memory.row(n).substr(0, kWeldRowLength)) << name << "weld " << n;
            const auto series = memory.series(n);
            EXPECT_TRUE(
                std::equal(series.begin(), series.end(), record.begin() + datPosition(COL_SERIA_NAP_ZGRZ)))
                << name << "the series of weld " << n;
        }
    }
}

// The word's preset value of 2 must survive a welder that never answers. It stays counted as
// unread, and the seeded record is left in place.
TEST(TableDownload, SilentWelderLeavesTheConfigurationWordUnread) {
    Download d(silentWelder());
    d.word.value = 2;
    EXPECT_EQ(d.run(false).outcome, DownloadOutcome::NoAnswer);
    EXPECT_EQ(d.word.unread, 1);
    EXPECT_EQ(d.word.value, 2);
    EXPECT_EQ(d.table.manager.RecordCount(), 1);
}

// Cancel is reported once the pump count reaches 6. Five weld rows have arrived and the series
// columns are added. The verbose log shows no sample request and no TZ3 for weld 6, and the end
// steps still run: one recordsComplete and no pending rebuild.
TEST(TableDownload, CancelKeepsWhatArrivedAndRunsTheEndSteps) {
    Download d({"--welds", "30", "--verbose"});
    d.window.cancelAtPump = 6;
    const DownloadResult result = d.run(true);
    EXPECT_EQ(result.outcome, DownloadOutcome::Cancelled);
    const TGridManager& manager = d.table.manager;
    ASSERT_EQ(manager.RecordCount(), 5);
    // The series fields were added, but no samples were asked for after Cancel.
    EXPECT_EQ(manager.ColumnCount(), 42);
    EXPECT_TRUE(manager.GetRecord(4)[datPosition(COL_SERIA_PRAD)].empty());
    EXPECT_EQ(d.link.sim.log().find("TZV1"), std::string::npos);
    EXPECT_EQ(d.link.sim.log().find("TZ3 6"), std::string::npos);
    EXPECT_EQ(d.table.grid.RowCount(), 6);
    EXPECT_EQ(d.window.finished, 1);
    EXPECT_FALSE(manager.GetRebuild());
}

// Each sample block arrives in four pieces 200 ms apart and must be put together before it is
// decoded into the weld's series.
TEST(TableDownload, SampleBlockInPiecesIsTakenOnceComplete) {
    const std::vector<std::string> welder = {"--welds", "3", "--seed", "11"};
    std::vector<std::string> pieces = welder;
    pieces.insert(pieces.end(), {"--sample-pieces", "4", "--sample-gap", "200"});
    Download d(pieces);
    ASSERT_EQ(d.run(true).outcome, DownloadOutcome::Done);
    WelderMemory memory(welder);
    for (int n = 1; n <= 3; ++n) {
        const auto series = memory.series(n);
        const auto& record = d.table.manager.GetRecord(n - 1);
        EXPECT_TRUE(
            std::equal(series.begin(), series.end(), record.begin() + datPosition(COL_SERIA_NAP_ZGRZ)))
            << n;
    }
    // One request per weld: no attempt timed out.
    const std::string log = d.link.sim.log();
    EXPECT_EQ(log.find("CRC"), std::string::npos) << log;
}

TEST(TableDownload, ProgressBarPositionsStopAt1999) {
    // Welds 2 to 1998 are faulty, so the download reaches weld 2000 in a few seconds.
    std::string faulty = "2";
    for (int n = 3; n <= 1998; ++n)
        faulty += "," + std::to_string(n);
    Download d({"--welds", "3999", "--crc-error-at", faulty});
    d.window.cancelAtPump = 2004;
    // Cancel comes at pump 2004. By then weld 1 and welds 1999 to 2003 have arrived, making six
    // records with "2003" as the last.
    ASSERT_EQ(d.run(false).outcome, DownloadOutcome::Cancelled);
    EXPECT_EQ(d.table.manager.RecordCount(), 6);
    EXPECT_EQ(d.table.manager.GetRecord(5)[datPosition(COL_NR_ZGRZEWU)], "2003");
    // Only welds 1 and 1999 moved the bar. No position past 1999 is sent, although the progress
    // text still names weld 2003.
    EXPECT_EQ(d.window.positions, (std::vector<int>{1, 1999}));
    EXPECT_EQ(d.window.texts.back().number, 2003);
    // The window sets its bar's maximum only for counts below 2000.
    EXPECT_EQ(d.window.prepared, std::vector<int>{3999});
}
