/*
 * Runs one table download. run resets the per-download state and turns exceptions into outcomes;
 * download reads the configuration word and the TZF weld count; prepareTable empties the manager
 * and titles the grid; downloadRows fetches each TZ3 row; downloadSamples then fills the series
 * fields. Samples must follow rows, because downloadSamples reads recordOfWeld_, which only
 * downloadRows fills. Cancellation is polled through the callbacks before each weld. A cancelled
 * download still goes through finish and reports Cancelled.
 */
#include "core/download/tabledownload.h"

#include "core/app/eventlog.h"
#include "core/app/myexception.h"
#include "core/common/textutil.h"
#include "core/download/recordexchange.h"
#include "core/link/commport.h"
#include "core/welds/columns.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"

namespace fdx {
namespace {
// A reply holding this text counts as the answer for any weld, but that weld gets no record.
constexpr std::string_view kFaultyRecord = "CRCERROR0";
constexpr int kNoRecord = -1;
} // namespace

TableDownload::TableDownload(LinkChannel& channel, TGridManager& manager,
                             ConfigurationWord& configurationWord, DownloadCallbacks callbacks)
    : channel_(channel), manager_(manager), configurationWord_(configurationWord),
      callbacks_(std::move(callbacks)) {}

std::optional<int> TableDownload::weldCount(const std::string& reply) {
    const auto number = toInteger(reply);
    if (!number) return std::nullopt;
    // Both bounds pass: "0" gives 0 and "3999" gives 3999, while "-1" or "4000" throw; the
    // caller's catch then leaves the count empty.
    if (*number < 0 || *number > kMaxWelds)
        throw MyException("liczbaZgrz err:" + reply, "MainForm", 5668,
                          "TMForm::SBPobierzZgrzewyDoTabeliClick", "");
    return static_cast<int>(*number);
}

DownloadResult TableDownload::run(bool withSamples, int language, FilterLists* filters) {
    // Reset on every run so that a reused object reports only this download; count_ stays 0 until
    // TZF has been answered with a valid count.
    cancelled_ = false;
    unanswered_ = 0;
    count_ = 0;
    recordOfWeld_.clear();
    try {
        return download(withSamples, language, filters);
    } catch (const ECommError& e) {
        // A lost port leaves the manager in no layout, and the result carries whatever count_ held
        // when the port failed.
        manager_.SetLayout(Layout::None);
        return {DownloadOutcome::PortLost, count_, 0, e.what()};
    } catch (const std::exception& e) {
        EventLog::line(std::string("SBPobierzZgrzewyDoTabeliClick:") + e.what());
        return {DownloadOutcome::Failed, count_, 0, e.what()};
    }
}

DownloadResult TableDownload::download(bool withSamples, int language, FilterLists* filters) {
    grid_ = manager_.GetGrid();
    language_ = language;
    // The grid is fetched on every download, so the rows go into whatever grid the manager holds
    // at this moment.
    if (!grid_) throw std::logic_error("TableDownload: the grid manager has no grid");
    readConfigurationWord(channel_, configurationWord_);
    // Drained before TZF so that the line read next is the count and not a leftover.
    channel_.drain();
    if (callbacks_.started) callbacks_.started({ProgressStage::LoadingWelds, 0, 0});

    channel_.sendCommand(cmd::TZF);
    channel_.readReplyLine();
    const std::string reply = channel_.lastReply();
    // An empty reply line is taken as silence, not as a bad count.
    if (reply.empty()) return {DownloadOutcome::NoAnswer, 0, 0, {}};
    std::optional<int> counted;
    try {
        counted = weldCount(reply);
    } catch (const MyException&) {
        // Its event-log line is written; the window shows that the welder does not respond.
    }
    // Text that is not a number, or a number out of range, ends here with the reply text kept for
    // the window.
    if (!counted) return {DownloadOutcome::BadCount, 0, 0, reply};
    const int count = *counted;
    count_ = count;
    // Returns before prepareTable, so an empty welder leaves the previous records in place.
    if (count == 0) return {DownloadOutcome::EmptyMemory, 0, 0, {}};

    prepareTable(count);
    if (!downloadRows(count, filters)) return {DownloadOutcome::AttemptsExhausted, count, unanswered_, {}};
    // Without a single record the grid keeps its header columns.
    if (manager_.RecordCount() > 0) grid_->SetColCount(manager_.ColumnCount());
    if (withSamples && !downloadSamples(count))
        return {DownloadOutcome::AttemptsExhausted, count, unanswered_, {}};
    finish();
    return {cancelled_ ? DownloadOutcome::Cancelled : DownloadOutcome::Done, count, 0, {}};
}

void TableDownload::prepareTable(int count) {
    manager_.ClearRecords();
    manager_.ClearFilter();
    // The table starts unfiltered; the series go to their records by index, whatever the filter.
    manager_.SetFiltered(false);
    manager_.SetLayout(Layout::Dat);
    if (callbacks_.tablePrepared) callbacks_.tablePrepared(count);
    // The grid goes down to its header row before the columns are set, then gains one empty row
    // for the first weld (gridRow 1).
    grid_->SetRowCount(1);
    grid_->SetColCount(kDatTitleCount);
    grid_->SetRowCount(2);
    writeHeaderRow(*grid_, Layout::Dat, language_);
    // Slot 0 is unused so weld numbers index directly: a count of 3 gives four slots, all
    // kNoRecord until a row arrives.
    recordOfWeld_.assign(static_cast<std::size_t>(count) + 1, kNoRecord);
}

bool TableDownload::downloadRows(int count, FilterLists* filters) {
    RecordExchange exchange(channel_);
    int gridRow = 1;
    for (int n = 1; n <= count; ++n) {
        // A cancel keeps the rows read so far and still lets download reach finish.
        if (cancelled()) return true;
        // A row the welder sent too late for an earlier request carries that weld's number: it
        // is no answer to this one.
        const auto answersWeld = [n](std::string_view line) {
            return line.find(kFaultyRecord) != std::string_view::npos || weldNumberOfRow(line) == n;
        };
        if (!exchange.requestLine(cmd::TZ3, n, false, answersWeld)) {
            unanswered_ = n;
            return false;
        }
        const std::string& line = channel_.lastReply();
        // A faulty weld adds no grid row and keeps kNoRecord, so its samples are never requested.
        if (line.find(kFaultyRecord) != std::string::npos) {
            progressText(ProgressStage::SkippingFaulty, n, count);
            continue;
        }
        progressText(ProgressStage::LoadingWelds, n, count);
        manager_.AddRow();
        // Record indices skip faulty welds: if weld 2 was faulty, weld 3 maps to record 1.
        recordOfWeld_[static_cast<std::size_t>(n)] = manager_.RecordCount() - 1;
        try {
            // A row that fails to parse is logged and still keeps its record and grid row.
            ParsujWierszDanych(manager_, gridRow, line, filters);
        } catch (const std::exception& e) {
            EventLog::line(std::string("ParsujWierszDanych exception: ") + e.what());
        }
        if (callbacks_.rowAdded) callbacks_.rowAdded(gridRow);
        // The grid stays one row ahead of the records. With two records it has 4 rows, and finish
        // trims it to 3.
        grid_->SetRowCount(grid_->RowCount() + 1);
        ++gridRow;
        progressPosition(n);
    }
    return true;
}

bool TableDownload::downloadSamples(int count) {
    if (!manager_.HasSampleSeries() && manager_.RecordCount() > 0) {
        // The series fields are added only once, and only when at least one record exists to hold
        // them.
        manager_.ExpandWeldsRows(kSampleSeriesCount);
        grid_->SetColCount(manager_.ColumnCount());
        // The series columns were cut off the grid with the row's column count: title them again.
        writeHeaderRow(*grid_, Layout::Dat, language_);
    }
    RecordExchange exchange(channel_);
    RecordExchange::SampleBlock block{};
    for (int n = 1; n <= count; ++n) {
        // cancelled_ is tested first, so a cancel made during the rows ends here without pumping
        // events again.
        if (cancelled_ || cancelled()) return true;
        // A weld the welder sent no row for has no record to take its samples.
        const int record = recordOfWeld_[static_cast<std::size_t>(n)];
        if (record == kNoRecord) continue;
        if (!exchange.requestSamples(n, block)) {
            unanswered_ = n;
            return false;
        }
        progressText(ProgressStage::LoadingSamples, n, count);
        const auto series = decodeSampleSeries(block);
        // Series j goes to the field j places after the first series column of the weld's record.
        for (int j = 0; j < kSampleSeriesCount; ++j)
            manager_.setRecordVal(datPosition(COL_SERIA_NAP_ZGRZ) + j, record,
                                  series[static_cast<std::size_t>(j)]);
        progressPosition(n);
    }
    return true;
}

void TableDownload::finish() {
    // A grid holding only its header row is left as it is; any other grid is cut to the header
    // plus one row per record.
    if (grid_->RowCount() > 1) grid_->SetRowCount(manager_.RecordCount() + 1);
    if (callbacks_.recordsComplete) callbacks_.recordsComplete();
    manager_.SetRebuild(false);
}

// Events are pumped first so that a cancel request can be registered; once set, cancelled_ stays
// true until the next run.
bool TableDownload::cancelled() {
    if (callbacks_.pumpEvents) callbacks_.pumpEvents();
    if (callbacks_.cancelRequested && callbacks_.cancelRequested()) cancelled_ = true;
    return cancelled_;
}

void TableDownload::progressText(ProgressStage stage, int number, int count) {
    if (callbacks_.progressText) callbacks_.progressText({stage, number, count});
}

void TableDownload::progressPosition(int number) {
    // Weld numbers above kProgressCap no longer move the bar.
    if (number <= kProgressCap && callbacks_.progressPosition) callbacks_.progressPosition(number);
}

} // namespace fdx
