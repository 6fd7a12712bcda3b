// The weld table window with 3999 welds and their samples: drawing the grid from the records
// (target 150 ms), a filter pass with its redraw, scrolling through the whole table, and the
// resident memory of the process (target 150 MB). Run under a display (xvfb-run -a).
#include "benchwelds.h"
#include "core/app/eventlog.h"
#include "core/welds/weldfilter.h"
#include "ui/app/application.h"
#include "ui/app/appwindows.h"
#include "ui/app/mainform.h"
#include "ui/app/stringgrid.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldtableview.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace fdx;
using namespace fdx::bench;

namespace {
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    FusiondeskApplication app(argc, argv);
    EventLog::setFolder(home.path());
    AppWindows windows(home.filePath(QStringLiteral("bench.INI")), {});
    TMForm& form = windows.MForm();
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the main window was not shown (is there a display?)\n");
        return 1;
    }
    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    StringGrid& grid = *form.grid();
    grid.SetColCount(kDatFieldCountWithSamples);
    grid.SetRowCount(kWelds + 1);
    fillTable(form.gridManager(), form.filterLists(), rows);
    grid.show();
    form.panelZgrzewu()->show();

    auto start = std::chrono::steady_clock::now();
    windows.table().SetDataToGrid();
    QCoreApplication::processEvents();
    const double drawMs = millisecondsSince(start);
    std::printf("draw %d welds with samples into the grid: %.1f ms; target <= 150 ms: %s\n", kWelds, drawMs,
                drawMs <= 150.0 ? "met" : "MISSED");

    WeldFilter filter;
    filter.mask = WeldFilter::kOperator;
    filter.operatorText = "ANNA NOWAK";
    start = std::chrono::steady_clock::now();
    applyWeldFilter(form.gridManager(), filter, form.language());
    const double filterMs = millisecondsSince(start);
    std::printf("filter core work over %d records: %.2f ms; target <= 10 ms: %s\n", kWelds, filterMs,
                filterMs <= 10.0 ? "met" : "MISSED");
    applyWeldFilter(form.gridManager(), {}, form.language());
    windows.table().SetDataToGrid();

    QScrollBar* bar = grid.verticalScrollBar();
    const int steps = 200;
    start = std::chrono::steady_clock::now();
    for (int k = 0; k <= steps; ++k) {
        bar->setValue(bar->maximum() * k / steps);
        grid.viewport()->repaint();
    }
    const double scrollMs = millisecondsSince(start);
    std::printf(
        "scroll through the table in %d repainted steps: %.2f ms per step (a smooth frame is 16 ms)\n", steps,
        scrollMs / steps);
    const double rss = residentMegabytes();
    std::printf("resident memory with %d welds and samples in the table: %.1f MB; target <= 150 MB: %s\n",
                kWelds, rss, rss <= 150.0 ? "met" : "MISSED");
    form.setUnsavedChanges(false);
    return 0;
}
