// The weld table window with 3999 welds and their samples: drawing the grid from the records
// (target 150 ms), a filter pass with its redraw, scrolling through the whole table, the
// resident memory of the process (target 150 MB), and one edit command over 316 filtered welds
// (well under a second, with what it adds to Events.log). Run under a display (xvfb-run -a).
#include "app/appwindows.h"
#include "benchwelds.h"
#include "core/app/eventlog.h"
#include "core/welds/weldfilter.h"
#include "ui/common/application.h"
#include "ui/common/stringgrid.h"
#include "ui/shell/mainform.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldtableview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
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

qint64 logSize() {
    return QFileInfo(EventLog::path()).size();
}

// 316 welds get an operator of their own, the operator filter shows just them, and one edit
// command gives every one of them a new location (the question answered OK at once).
void filteredEdit(AppWindows& windows) {
    constexpr int kEdited = 316;
    TMForm& form = windows.MForm();
    TGridManager& manager = form.gridManager();
    StringGrid& grid = windows.grid();
    for (int k = 0; k < kEdited; ++k)
        manager.setRecordVal(manager.getColumnIndex(COL_OPERATOR), k * 12, padded("MAREK ZIELINSKI", 20));
    TWeldFilterPage& filters = *windows.PanelZgrzewu()->filterPage();
    filters.operatorList()->setEditText(QStringLiteral("MAREK ZIELINSKI"));
    filters.operatorBox()->click();
    grid.setCurrentCell(manager.getColumnIndex(COL_LOKALIZACJA), 1);
    grid.selectRows(1, manager.VisibleCount());
    QLineEdit* box = windows.PanelZgrzewu()->editLocation();
    windows.table().startEdit(box);
    box->setText(QStringLiteral("PLAC BUDOWY 7"));
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            question->button(QMessageBox::Ok)->click();
    });
    answer.start(2);
    const qint64 logBefore = logSize();
    const auto start = std::chrono::steady_clock::now();
    windows.table().DisableEditWindow(box);
    const double editMs = millisecondsSince(start);
    const double grownKb = static_cast<double>(logSize() - logBefore) / 1024.0;
    std::printf("one edit command over %d filtered welds of %d (%d shown): %.1f ms; target <= 500 ms: %s; "
                "Events.log grew by %.1f KB\n",
                kEdited, kWelds, manager.VisibleCount(), editMs, editMs < 500.0 ? "met" : "MISSED", grownKb);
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
    StringGrid& grid = windows.grid();
    grid.SetColCount(kDatFieldCountWithSamples);
    grid.SetRowCount(kWelds + 1);
    fillTable(form.gridManager(), form.filterLists(), rows);
    grid.show();
    windows.PanelZgrzewu()->show();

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
    filteredEdit(windows);
    form.setUnsavedChanges(false);
    return 0;
}
