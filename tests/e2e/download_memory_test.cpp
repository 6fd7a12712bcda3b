// Erasing and recovering the welder's memory against welder-sim: the three erase answers, the
// recovery's stop at the first faulty slot, its dump file, the memory bound and a silent welder.
#include "core/download/memoryerase.h"
#include "core/download/memoryrecovery.h"
#include "core/download/tabledownload.h"
#include "core/link/identification.h"
#include "core/welds/columns.h"
#include "download_testlink.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// Reads the whole file into a string. A file that is missing or cannot be opened gives an empty
// string, so a test comparing against an expected dump fails instead of throwing.
std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Holds everything one recovery run needs. Members are built in declaration order: log first, so
// its scratch folder exists before dumpPath is taken from it, and grid before manager, which keeps
// the grid's address.
struct Recovery {
    explicit Recovery(std::vector<std::string> options) : link(std::move(options)) {}

    // Each call builds a new MemoryRecovery over the same link, manager, word and window record. A
    // second call therefore sees the records and dump file that the first call left behind. The
    // Polish language is passed.
    RecoveryResult run(int memoryCapacity) {
        MemoryRecovery recovery(link.channel, manager, word, window.callbacks());
        return recovery.run(memoryCapacity, kPolish, dumpPath);
    }

    ScratchEventLog log;
    SimLink link;
    // The grid has to be declared above manager, because manager is given its address at
    // construction.
    MemoryCellGrid grid{5, 9};
    TGridManager manager{&grid};
    ConfigurationWord word;
    WindowRecord window;
    QString dumpPath = log.filePath(QStringLiteral("dump.txt"));
};
} // namespace

// Each case starts its own simulator. countAfter is the weld count the welder should give on TZF
// after the erase: "0" once erased, the original "7" when the erase fails. It is null for the
// silent welder, which cannot be asked.
TEST(EraseWelderMemory, TellsTheThreeAnswersApart) {
    ScratchEventLog log;
    struct Case {
        std::vector<std::string> options;
        EraseOutcome outcome;
        const char* countAfter;
    };
    const Case cases[] = {
        {{"--welds", "7"}, EraseOutcome::Erased, "0"},
        {{"--welds", "7", "--erase-fails"}, EraseOutcome::Failed, "7"},
        {silentWelder(), EraseOutcome::Silent, nullptr},
    };
    for (const Case& c : cases) {
        SimLink link(c.options);
        EXPECT_EQ(eraseWelderMemory(link.channel), c.outcome);
        // A silent welder would not answer the count question, so its case stops at the outcome.
        if (!c.countAfter) continue;
        // Sends TZF, then reads one reply line. lastReply() holds that line for the comparison.
        link.channel.sendCommand(cmd::TZF);
        link.channel.readReplyLine();
        EXPECT_EQ(link.channel.lastReply(), c.countAfter);
    }
}

TEST(EraseWelderMemory, LostPortIsReported) {
    SimLink link({"--welds", "3"});
    // Stopping the simulator under the open channel makes the erase meet a dead port rather than a
    // welder that says nothing.
    link.sim.stop();
    EXPECT_EQ(eraseWelderMemory(link.channel), EraseOutcome::PortLost);
}

TEST(MemoryRecovery, ReadsEveryGoodSlotUpToTheFirstFaultyOneIntoAnEditableTable) {
    // The fault-free options feed the twin simulator, so it reads the true slot contents. The
    // recovery runs against a copy that also has a CRC error at slot 7. Five live welds plus three
    // erased ones make slots 1 to 8; slots 1 to 6 are good and slot 7 stops the run.
    const std::vector<std::string> welder = {"--welds", "5", "--erased", "3", "--seed", "3"};
    std::vector<std::string> faulty = welder;
    faulty.insert(faulty.end(), {"--crc-error-at", "7"});
    Recovery r(faulty);
    // kLargeMemory keeps the capacity from ending the run before the faulty slot.
    const RecoveryResult result = r.run(kLargeMemory);
    ASSERT_EQ(result.outcome, DownloadOutcome::Done) << result.detail;
    EXPECT_EQ(result.good, 6);
    EXPECT_EQ(result.faulty, 1);
    EXPECT_TRUE(result.countsDue);

    // One record per good slot, erased welds 6 and up included, in the DAT layout.
    WelderMemory memory(welder);
    std::string dumped;
    ASSERT_EQ(r.manager.RecordCount(), 6);
    for (int n = 1; n <= 6; ++n) {
        // row(n, "6") asks the twin with TZ6, the command that reads a slot.
        const std::string slot = memory.row(n, "6");
        EXPECT_EQ(rowOf(r.manager.GetRecord(n - 1)), slot.substr(0, kWeldRowLength)) << "slot " << n;
        // The expected dump is each slot line followed by a single CR.
        dumped += slot + "\r";
    }
    EXPECT_EQ(r.manager.GetLayout(), Layout::Dat);
    EXPECT_EQ(r.manager.ColumnCount(), kDatFieldCount);
    EXPECT_EQ(r.grid.ColCount(), kDatFieldCount);
    // Seven rows are the title row plus the six recovered records.
    EXPECT_EQ(r.grid.RowCount(), 7);
    // Row 0 is the title row, and its text is Polish because run passes kPolish.
    EXPECT_EQ(r.grid.Cell(datPosition(COL_NR_ZGRZEWU), 0), "Nr zgrzewu");
    EXPECT_EQ(r.grid.Cell(datPosition(COL_NR_ZGRZEWU), 6),
              r.manager.GetRecord(5)[datPosition(COL_NR_ZGRZEWU)]);

    // Every slot line as received, CR kept, no LF; a second recovery appends.
    EXPECT_EQ(fileText(r.dumpPath), dumped);
    // A second run on the same objects adds its lines to the dump file but rebuilds the table. The
    // record count stays 6 rather than growing to 12.
    ASSERT_EQ(r.run(kLargeMemory).good, 6);
    EXPECT_EQ(fileText(r.dumpPath), dumped + dumped);
    EXPECT_EQ(r.manager.RecordCount(), 6);

    const WindowRecord& w = r.window;
    // The welder's serial text is reported once per run, so two runs give two entries.
    EXPECT_EQ(w.welderTexts, (std::vector<std::string>{"KX24-0417", "KX24-0417"}));
    ASSERT_FALSE(w.shown.empty());
    EXPECT_EQ(progressText(w.shown[0], kEnglish), "Retrieving deleted data...");
    // positions collects entries from both runs. Only its first seven are compared: slots 1 to 7
    // of the first run.
    std::vector<int> slots(7);
    std::iota(slots.begin(), slots.end(), 1);
    EXPECT_TRUE(std::equal(slots.begin(), slots.end(), w.positions.begin()));
    // texts[6] belongs to slot 7, the faulty slot where the recovery stops.
    EXPECT_EQ(w.texts[6].stage, ProgressStage::SkippingFaulty);
    EXPECT_EQ(progressText(w.texts[6], kEnglish), "Skipping faulty records...");
    // recordsComplete fires once per completed run, so the two runs give 2.
    EXPECT_EQ(w.finished, 2);
    EXPECT_EQ(r.word.unread, 0);
}

// When the first slot is faulty, no record is kept. The grid keeps only two rows of kDatTitleCount
// columns, and no dump file is created.
TEST(MemoryRecovery, FaultyFirstSlotRecoversNothing) {
    Recovery r({"--welds", "5", "--crc-error-at", "1"});
    const RecoveryResult result = r.run(kSmallMemory);
    EXPECT_EQ(result.outcome, DownloadOutcome::Done);
    EXPECT_EQ(result.good, 0);
    EXPECT_EQ(result.faulty, 1);
    EXPECT_FALSE(result.countsDue);
    EXPECT_EQ(r.manager.RecordCount(), 0);
    EXPECT_EQ(r.grid.RowCount(), 2);
    EXPECT_EQ(r.grid.ColCount(), kDatTitleCount);
    EXPECT_FALSE(QFile::exists(r.dumpPath));
}

// The capacity of 4 ends the run before the welder's ten welds are read. --verbose makes the
// simulator log each command. The log then shows TZ6 4 was sent and TZ6 5 never was.
TEST(MemoryRecovery, StopsAtTheMemoryCapacity) {
    Recovery r({"--welds", "10", "--verbose"});
    const RecoveryResult result = r.run(4);
    EXPECT_EQ(result.outcome, DownloadOutcome::Done);
    EXPECT_EQ(result.good, 4);
    EXPECT_EQ(result.faulty, 0);
    EXPECT_EQ(r.manager.RecordCount(), 4);
    EXPECT_EQ(r.window.prepared, std::vector<int>{4});
    // waitForLog allows time for the simulator's log to catch up before searching it.
    EXPECT_TRUE(r.link.sim.waitForLog("TZ6 4")) << r.link.sim.log();
    EXPECT_EQ(r.link.sim.log().find("TZ6 5"), std::string::npos);
}

// Cancel is reported once the pump count reaches 4. The three rows already recovered stay, and
// recordsComplete still runs once.
TEST(MemoryRecovery, CancelKeepsTheRecoveredRows) {
    Recovery r({"--welds", "30"});
    r.window.cancelAtPump = 4;
    const RecoveryResult result = r.run(kLargeMemory);
    EXPECT_EQ(result.outcome, DownloadOutcome::Cancelled);
    EXPECT_EQ(result.good, 3);
    EXPECT_EQ(r.manager.RecordCount(), 3);
    EXPECT_EQ(r.window.finished, 1);
}

// The unreadable link key gets no reply. The run ends at slot 1 with the configuration word still
// counted as unread, and the serial number callback receives an empty text.
TEST(MemoryRecovery, SilentWelderEndsAfterFourAttemptsAtTheFirstSlot) {
    Recovery r(silentWelder());
    const RecoveryResult result = r.run(kLargeMemory);
    EXPECT_EQ(result.outcome, DownloadOutcome::AttemptsExhausted);
    EXPECT_EQ(result.number, 1);
    EXPECT_EQ(result.good, 0);
    EXPECT_EQ(r.word.unread, 1);
    EXPECT_EQ(r.window.welderTexts, std::vector<std::string>{""});
    EXPECT_EQ(r.window.finished, 0);
}

// The simulator hangs up after two slots. The outcome is a port error, and both rows read before
// it stay in the table.
TEST(MemoryRecovery, LostLineIsAPortError) {
    Recovery r({"--welds", "10", "--hangup-after", "2"});
    const RecoveryResult result = r.run(kLargeMemory);
    EXPECT_EQ(result.outcome, DownloadOutcome::PortLost);
    EXPECT_EQ(result.good, 2);
    EXPECT_EQ(r.manager.RecordCount(), 2);
}
