// The weld table window with 3999 welds and their samples: drawing the grid from the records
// (target 150 ms), a filter pass with its redraw, scrolling through the whole table, the
// resident memory of the process (target 150 MB), one edit command over 316 filtered welds
// (well under a second, with what it adds to Events.log), and what a user waits for in the
// window: welder-sim's 3999-weld .dat and .xls opened through the file command into the shown
// table (target 300 ms), a filter ticked and cleared on the filter page (target 100 ms each),
// each with the table filled, coloured and painted, the filter lists built and the picked
// weld's details shown. Run under a display (xvfb-run -a), beside welder-sim.
#include "app/appwindows.h"
#include "benchwelds.h"
#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/welds/weldfilter.h"
#include "ui/common/application.h"
#include "ui/common/stringgrid.h"
#include "ui/files/filecommands.h"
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
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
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
constexpr int kWindowRuns = 3;

// How long the window's work takes until the window has painted what it did.
template <typename Work> double shownMs(AppWindows& windows, Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    windows.MForm().repaint();
    return millisecondsSince(start);
}

void report(const char* what, double ms, double target) {
    std::printf("%s: %.1f ms; target <= %.0f ms: %s\n", what, ms, target, ms <= target ? "met" : "MISSED");
}

// The report file (.dat) and the weld table file (.xls) of a 3999-weld welder, as welder-sim
// writes its flash drive: GPS on about half the welds, faults, every fitting kind.
QStringList flashDriveFiles(const QString& folder) {
    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/welder-sim"),
              {QStringLiteral("--welds"), QString::number(kWelds), QStringLiteral("--flash-drive"), folder});
    if (!sim.waitForFinished(60000) || sim.exitCode() != 0) return {};
    return QString::fromUtf8(sim.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The file command opens welder-sim's 3999-weld .xls and .dat into the shown table; then, on
// the .dat, the filter of one operator's welds is ticked and cleared on the filter page with
// one of them far down the table picked.
void windowWork(AppWindows& windows, const QTemporaryDir& home) {
    TMForm& form = windows.MForm();
    TGridManager& manager = form.gridManager();
    const QStringList files = flashDriveFiles(home.path());
    const auto named = [&files](const char* extension) {
        for (const QString& file : files)
            if (file.endsWith(QLatin1String(extension))) return file;
        return QString();
    };
    const QString dat = named(".dat");
    const QString xls = named(".xls");
    if (dat.isEmpty() || xls.isEmpty()) {
        std::fprintf(stderr, "welder-sim wrote no flash drive files\n");
        return;
    }
    TWeldFilterPage& filters = *windows.PanelZgrzewu()->filterPage();
    for (const QString& file : {xls, dat}) {
        // The slowest of a few opens, as the user may meet it.
        double ms = 0;
        for (int run = 0; run < kWindowRuns; ++run)
            ms = std::max(ms, shownMs(windows, [&] {
                              form.setUnsavedChanges(false);
                              windows.files().openNamed(file);
                          }));
        const std::string what = "open a " + std::to_string(manager.RecordCount()) + "-weld ." +
                                 QFileInfo(file).suffix().toStdString() + " into the shown table";
        report(what.c_str(), ms, 300.0);
    }
    StringGrid& grid = windows.grid();
    // The operator of the weld in the middle of the table, and that operator's welds.
    const auto operatorOf = [&manager](int record) {
        return manager.getRecordVal(manager.getColumnIndex(COL_OPERATOR), record);
    };
    const std::string chosen = operatorOf(manager.RecordCount() / 2);
    std::vector<int> theirs;
    for (int record = manager.RecordCount() / 2; record < manager.RecordCount(); ++record)
        if (operatorOf(record) == chosen) theirs.push_back(record);
    const auto stillPicked = [&](int record) {
        return grid.currentRow() > 0 && manager.RecordIndexOfRow(grid.currentRow() - 1) == record;
    };
    int shown = 0;
    double filterMs = 0;
    double clearMs = 0;
    for (int run = 0; run < kWindowRuns; ++run) {
        const int picked = theirs[static_cast<std::size_t>(run) * (theirs.size() - 1) / kWindowRuns];
        grid.setCurrentCell(2, picked + 1);
        filters.operatorList()->setEditText(fromCp1250(chosen).trimmed());
        filterMs = std::max(filterMs, shownMs(windows, [&] { filters.operatorBox()->click(); }));
        shown = manager.VisibleCount();
        if (!stillPicked(picked)) std::fprintf(stderr, "the filter lost the picked weld\n");
        clearMs = std::max(clearMs, shownMs(windows, [&] { filters.clearButton()->click(); }));
        if (!stillPicked(picked)) std::fprintf(stderr, "the clear lost the picked weld\n");
    }
    report(("filter " + std::to_string(manager.RecordCount()) + " welds by operator (" +
            std::to_string(shown) + " shown)")
               .c_str(),
           filterMs, 100.0);
    report(("clear the filter over " + std::to_string(manager.RecordCount()) + " welds").c_str(), clearMs,
           100.0);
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
    windowWork(windows, home);
    std::printf("resident memory after the window work: %.1f MB\n", residentMegabytes());
    form.setUnsavedChanges(false);
    return 0;
}
