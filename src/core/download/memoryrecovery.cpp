/*
 * Recovers every welder memory slot, erased welds included, into the grid manager. run turns
 * errors into a RecoveryResult. recover asks for the configuration word, the weld count and the
 * serial number, then prepares the table. It then requests each slot line through RecordExchange,
 * parses the line into a row and appends it to the dump file. The callbacks let the window
 * repaint, cancel and follow the progress.
 */
#include "core/download/memoryrecovery.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/download/recordexchange.h"
#include "core/link/commport.h"
#include "core/welds/columns.h"
#include "core/welds/rowparser.h"

#include <QFile>

namespace fdx {
namespace {
// The marker the welder sends for a faulty or empty slot; it may appear anywhere in the line.
constexpr std::string_view kFaultyRecord = "CRCERROR0";
}

MemoryRecovery::MemoryRecovery(LinkChannel& channel, TGridManager& manager,
                               ConfigurationWord& configurationWord, DownloadCallbacks callbacks)
    : channel_(channel), manager_(manager), configurationWord_(configurationWord),
      callbacks_(std::move(callbacks)) {}

QString MemoryRecovery::defaultDumpPath() {
    return TSettings::GetWorkingDirectory() + QStringLiteral("dump.txt");
}

RecoveryResult MemoryRecovery::run(int memoryCapacity, int language, const QString& dumpPath,
                                   FilterLists* filters) {
    RecoveryResult result;
    // Reset per run, so each run logs at most one dump failure.
    dumpFailed_ = false;
    try {
        recover(memoryCapacity, language, dumpPath, filters, result);
    } catch (const ECommError& e) {
        result.outcome = DownloadOutcome::PortLost;
        result.detail = e.what();
    } catch (const std::exception& e) {
        EventLog::line(std::string("SBOdzyskajZgrzewyClick:") + e.what());
        result.outcome = DownloadOutcome::Failed;
        result.detail = e.what();
    }
    return result;
}

void MemoryRecovery::recover(int memoryCapacity, int language, const QString& dumpPath, FilterLists* filters,
                             RecoveryResult& result) {
    grid_ = manager_.GetGrid();
    if (!grid_) throw std::logic_error("MemoryRecovery: the grid manager has no grid");
    channel_.lastReply().clear();
    readConfigurationWord(channel_, configurationWord_);
    // The count is asked as the welder expects it before the slots; its value is not needed.
    channel_.drain();
    channel_.sendCommand(cmd::TZF);
    channel_.readReplyLine();
    channel_.drain();
    channel_.sendCommand(cmd::TZ4);
    channel_.readReplyLine();
    // The TZ4 reply line is the serial number.
    if (callbacks_.serialNumber) callbacks_.serialNumber(channel_.lastReply());

    prepareTable(memoryCapacity, language);
    RecordExchange exchange(channel_);
    // prepareTable leaves two rows, so the first slot fills row 1, and each slot then adds one
    // empty row for the next.
    int gridRow = 1;
    for (int n = 1; n <= memoryCapacity; ++n) {
        if (cancelled()) {
            result.outcome = DownloadOutcome::Cancelled;
            break;
        }
        if (!exchange.requestLine(cmd::TZ6, n, true)) {
            result.outcome = DownloadOutcome::AttemptsExhausted;
            result.number = n;
            // Returns at once: recordsComplete, the final resize and SetRebuild are skipped, and
            // the rows read so far stay.
            return;
        }
        if (callbacks_.progressPosition) callbacks_.progressPosition(n);
        const std::string& line = channel_.lastReply();
        if (line.find(kFaultyRecord) != std::string::npos) {
            progressText(ProgressStage::SkippingFaulty);
            ++result.faulty;
            // The first faulty slot ends the loop with outcome Done; later slots are not read.
            break;
        }
        progressText(ProgressStage::Retrieving);
        ++result.good;
        manager_.AddRow();
        try {
            // The CR stays in the dump, not in the last field of a short row.
            ParsujWierszDanych(manager_, gridRow, std::string_view(line).substr(0, line.size() - 1), filters);
        } catch (const std::exception& e) {
            EventLog::line(std::string("ParsujWierszDanych exception: ") + e.what());
        }
        appendToDump(dumpPath, line);
        if (callbacks_.rowAdded) callbacks_.rowAdded(gridRow);
        grid_->SetRowCount(grid_->RowCount() + 1);
        ++gridRow;
    }

    // The grid was prepared with 2 rows plus one per good slot: one recovered slot makes 3, while
    // none leaves 2.
    result.countsDue = grid_->RowCount() >= 3;
    // With no records, for example after a Cancel before the first slot, the grid keeps its
    // prepared shape.
    if (manager_.RecordCount() > 0) {
        grid_->SetColCount(manager_.ColumnCount());
        grid_->SetRowCount(manager_.RecordCount() + 1);
    }
    if (callbacks_.recordsComplete) callbacks_.recordsComplete();
    manager_.SetRebuild(false);
}

void MemoryRecovery::prepareTable(int memoryCapacity, int language) {
    manager_.ClearRecords();
    manager_.ClearFilter();
    manager_.SetFiltered(false);
    manager_.SetLayout(Layout::Dat);
    if (callbacks_.tablePrepared) callbacks_.tablePrepared(memoryCapacity);
    grid_->SetRowCount(1);
    grid_->SetColCount(kDatTitleCount);
    grid_->SetRowCount(2);
    writeHeaderRow(*grid_, Layout::Dat, language);
    if (callbacks_.started) callbacks_.started({ProgressStage::Retrieving, 0, 0});
}

void MemoryRecovery::appendToDump(const QString& dumpPath, const std::string& line) {
    // Opened and closed per line, so what was read survives whatever happens next.
    QFile dump(dumpPath);
    // Fails on an open error or on a short write.
    if (dump.open(QIODevice::WriteOnly | QIODevice::Append) &&
        dump.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size()))
        return;
    // Logs only the first failure of a run; later failed lines are dropped silently.
    if (!dumpFailed_)
        EventLog::line("Recovery: cannot append to " + dumpPath.toStdString() + ": " +
                       dump.errorString().toStdString());
    dumpFailed_ = true;
}

bool MemoryRecovery::cancelled() {
    // Events are pumped first, so a Cancel click is processed before the request is checked.
    if (callbacks_.pumpEvents) callbacks_.pumpEvents();
    return callbacks_.cancelRequested && callbacks_.cancelRequested();
}

void MemoryRecovery::progressText(ProgressStage stage) {
    if (callbacks_.progressText) callbacks_.progressText({stage, 0, 0});
}

} // namespace fdx
