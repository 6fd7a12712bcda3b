#pragma once
#include "core/download/configword.h"
#include "core/download/downloadoutcome.h"
#include "core/link/linkchannel.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"

#include <QString>

namespace fdx {

struct RecoveryResult {
    // Done (the first faulty or empty slot or the memory's end was reached), Cancelled,
    // AttemptsExhausted (slot `number` went unanswered), PortLost or Failed.
    DownloadOutcome outcome = DownloadOutcome::Done;
    int number = 0;
    std::string detail;
    int good = 0;
    int faulty = 0;
    // At least one slot was recovered: the window shows the final counts.
    bool countsDue = false;
};

// "Odzyskaj skasowane zgrzewy" from the configuration word on: reads every memory slot (TZ6),
// erased welds included, into the grid manager and its grid, stopping at the first slot the
// welder answers with CRCERROR0. Each slot line is also appended to the dump file. No wait is
// unbounded: TZF and TZ4 use the reply line reader, and a slot gives up after four attempts of
// 1000 ms. The records follow the rows (cleared first, one per good slot, DAT layout), so the
// recovered table can be filtered, edited and saved like a downloaded one.
//
// The window does its own preparation before (page, timers, grid shown, text area and details
// hidden) and acts on the outcome after.
class MemoryRecovery {
  public:
    MemoryRecovery(LinkChannel& channel, TGridManager& manager, ConfigurationWord& configurationWord,
                   DownloadCallbacks callbacks = {});

    // Slots 1 to memoryCapacity (4000 or 499). tablePrepared gets the capacity (for the progress
    // bar's maximum when below 2000) and progressPosition every slot number.
    RecoveryResult run(int memoryCapacity, int language, const QString& dumpPath,
                       FilterLists* filters = nullptr);

    // "dump.txt" in the working folder.
    static QString defaultDumpPath();

  private:
    void recover(int memoryCapacity, int language, const QString& dumpPath, FilterLists* filters,
                 RecoveryResult& result);
    void prepareTable(int memoryCapacity, int language);
    void appendToDump(const QString& dumpPath, const std::string& line);
    bool cancelled();
    void progressText(ProgressStage stage);

    LinkChannel& channel_;
    TGridManager& manager_;
    ConfigurationWord& configurationWord_;
    DownloadCallbacks callbacks_;
    ICellGrid* grid_ = nullptr;
    bool dumpFailed_ = false;
};

} // namespace fdx
