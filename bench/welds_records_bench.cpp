// Weld record work of a 3999-weld table: parsing the weld rows into records and grid cells with
// their sample series (held against the CPU share the download may take: 5 % of the wire time
// of one weld at 115200 baud), and the table filter over every record (held against 10 ms).
#include "benchwelds.h"
#include "core/welds/weldfilter.h"

#include <cstdio>

using namespace fdx;
using namespace fdx::bench;

int main() {
    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    MemoryCellGrid grid(kDatFieldCountWithSamples, kWelds + 1);
    TGridManager manager(&grid);
    FilterLists filters;
    auto start = std::chrono::steady_clock::now();
    fillTable(manager, filters, rows);
    const double parseMs = millisecondsSince(start);
    // Weld row and its CR LF, the TZ3 frame, the sample block and its TZV1 frame, 10 bits a byte.
    const double wireMsPerWeld = (296.0 + 30.0 + 260.0 + 30.0) * 10.0 / 115200.0 * 1000.0;
    std::printf("parse %d welds with samples: %.2f ms, %.4f ms per weld; held against 5%% of the wire time "
                "per weld at 115200 baud: %.4f ms\n",
                kWelds, parseMs, parseMs / kWelds, wireMsPerWeld * 0.05);

    WeldFilter filter;
    filter.mask =
        WeldFilter::kOperator | WeldFilter::kErrorText | WeldFilter::kDateFrom | WeldFilter::kDateTo;
    filter.operatorText = "ANNA NOWAK";
    filter.errorText = "Zgrzew prawidlowy";
    filter.dateFrom = "01-02-2015";
    filter.dateTo = "31-12-2030";
    start = std::chrono::steady_clock::now();
    applyWeldFilter(manager, filter, kPolish);
    const double filterMs = millisecondsSince(start);
    std::printf("filter %d records (%d pass): %.3f ms; target <= 10 ms: %s\n", manager.RecordCount(),
                manager.VisibleCount(), filterMs, filterMs <= 10.0 ? "met" : "MISSED");
    return 0;
}
