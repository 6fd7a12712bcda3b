// Text reports of a 3999-weld table with samples: the full report (held against 50 ms), the
// simplified report and the 80-column report, each the best of several runs; and the writers
// that save them.
#include "benchwelds.h"
#include "core/reports/columnreport.h"
#include "core/reports/reportfile.h"
#include "core/reports/textreport.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace fdx;
using namespace fdx::bench;

namespace {
// Each report is built seven times, and only the fastest run is printed.
constexpr int kRuns = 7;

// The best time of kRuns runs (the first run also pays for the caches) and what the job made.
template <typename Job> double bestMilliseconds(Job job, qsizetype& lines) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        lines = job().size();
        best = std::min(best, millisecondsSince(start));
    }
    return best;
}
} // namespace

int main() {
    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    MemoryCellGrid grid(kDatFieldCountWithSamples, kWelds + 1);
    TGridManager manager(&grid);
    FilterLists filters;
    fillTable(manager, filters, rows);
    const QString panel = QStringLiteral("ZDX-400 KX24-0417");

    qsizetype lines = 0;
    QStringList full;
    // The assignment inside the job keeps the last run's report in full, so the save below writes
    // real content.
    const double fullMs = bestMilliseconds(
        [&] {
            return full =
                       buildTextReport(TextReportKind::Full, {manager, kPolish, panel, true, std::nullopt});
        },
        lines);
    // Only the full report has a target; the other reports print their times alone.
    std::printf("full report of %d welds (%lld lines): %.2f ms; target <= 50 ms: %s\n", kWelds,
                static_cast<long long>(lines), fullMs, fullMs <= 50.0 ? "met" : "MISSED");

    QStringList simplified;
    const double simplifiedMs = bestMilliseconds(
        [&] {
            return simplified = buildTextReport(TextReportKind::Simplified,
                                                {manager, kPolish, panel, true, std::nullopt});
        },
        lines);
    std::printf("simplified report of %d welds (%lld lines): %.2f ms\n", kWelds,
                static_cast<long long>(lines), simplifiedMs);

    QStringList columns;
    const double columnMs =
        bestMilliseconds([&] { return columns = buildColumnReport(manager, kReportPolish, panel); }, lines);
    std::printf("80-column report of %d welds (%lld lines): %.2f ms\n", kWelds, static_cast<long long>(lines),
                columnMs);

    QTemporaryDir dir;
    // The writer jobs return the report they saved only so that bestMilliseconds can take a line
    // count; each run overwrites the same file.
    const double writeTextMs = bestMilliseconds(
        [&] {
            writeTextReport(dir.filePath(QStringLiteral("full.txt")), full);
            return full;
        },
        lines);
    const double writeColumnMs = bestMilliseconds(
        [&] {
            writeColumnReport(dir.filePath(QStringLiteral("columns.txt")), columns);
            return columns;
        },
        lines);
    std::printf("saving the full report (UTF-8): %.2f ms; the 80-column report (Windows-1250): %.2f ms\n",
                writeTextMs, writeColumnMs);
    return 0;
}
