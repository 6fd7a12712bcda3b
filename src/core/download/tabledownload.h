#pragma once
#include "core/download/configword.h"
#include "core/download/downloadoutcome.h"
#include "core/link/linkchannel.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"

#include <optional>
#include <string>
#include <vector>

namespace fdx {

// "Pobierz zgrzewy do tabeli" from the configuration word on: asks how many welds the welder
// holds, requests each weld row (TZ3) into the grid manager and its grid, then, when asked, each
// weld's sample series (TZV1) into the record's last four fields. The window shows the start
// dialog and stops its timers before, and acts on the outcome after (boxes, search, timers).
class TableDownload {
  public:
    static constexpr int kMaxWelds = 3999;
    // The progress bar counts only up to here.
    static constexpr int kProgressCap = 1999;

    // The manager must be bound to the grid the rows are written into.
    TableDownload(LinkChannel& channel, TGridManager& manager, ConfigurationWord& configurationWord,
                  DownloadCallbacks callbacks = {});

    // Header titles in the given interface language; operator, location and reference go into
    // the filter lists when given. A lost port leaves the manager in layout 0 (neither DAT nor
    // XLS); any other error is written to the event log. Rows that arrived stay on every way out.
    DownloadResult run(bool withSamples, int language, FilterLists* filters = nullptr);

    // The weld count of a TZF reply: empty for text that is not a number; a number below 0 or
    // above 3999 raises MyException (which writes its event-log line).
    static std::optional<int> weldCount(const std::string& reply);

  private:
    DownloadResult download(bool withSamples, int language, FilterLists* filters);
    void prepareTable(int count);
    // False when the welder stopped answering (at weld unanswered_).
    bool downloadRows(int count, FilterLists* filters);
    bool downloadSamples(int count);
    void finish();
    bool cancelled();
    void progressText(ProgressStage stage, int number, int count);
    void progressPosition(int number);

    LinkChannel& channel_;
    TGridManager& manager_;
    ConfigurationWord& configurationWord_;
    DownloadCallbacks callbacks_;
    ICellGrid* grid_ = nullptr;
    int language_ = 0;
    // The record made from each weld number, -1 for a weld without a row (CRCERROR0).
    std::vector<int> recordOfWeld_;
    bool cancelled_ = false;
    int unanswered_ = 0;
    // The weld count the welder announced, kept for a download a port error ends.
    int count_ = 0;
};

} // namespace fdx
