// The welding protocol of 3999 welds with samples: the full table text built, the template filled,
// prepared into pages and written as PDF, held against writing the same number of pages of the
// same plain text lines with QPdfWriter (the irreducible PDF work), both the best of several runs;
// and the longest pause of the window's event loop while the window builds that protocol. Run
// under a display (xvfb-run -a).
#include "app/appwindows.h"
#include "benchwelds.h"
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/files/datwriter.h"
#include "core/print/protocoltemplate.h"
#include "core/reports/textreport.h"
#include "ui/common/application.h"
#include "ui/files/filecommands.h"
#include "ui/print/formreportwizard.h"
#include "ui/print/previewform.h"
#include "ui/print/protocolcommands.h"
#include "ui/print/reportpainter.h"
#include "ui/shell/mainform.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

using namespace fdx;
using namespace fdx::bench;

namespace {
constexpr int kRuns = 3;
const QString kPanel = QStringLiteral("ZDX-400 KX24-0417");

template <typename Job> double bestMilliseconds(Job job) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        job();
        best = std::min(best, millisecondsSince(start));
    }
    return best;
}

// The protocol from the records to the PDF's bytes; the pages it made.
PreparedReport writeProtocol(const TGridManager& manager, const TSettings& settings, QByteArray& pdf) {
    const QStringList table =
        buildTextReport(TextReportKind::Full, {manager, kPolish, kPanel, true, std::nullopt});
    ReportTemplate protocol = makeProtocolTemplate();
    applyProtocolSettings(protocol, settings);
    loadProtocolWelds(protocol, table);
    applyProtocolLanguage(protocol, kPolish, kPanel);
    PreparedReport report = prepareReport(protocol, QtTextMeasure());
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    writePdf(report, buffer, QStringLiteral("bench"));
    return report;
}

// The same lines on the same number of pages, drawn straight onto a PDF writer.
void writePlainPdf(const QStringList& lines, int pages, QByteArray& pdf) {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(7);
    painter.setFont(font);
    const int perPage = static_cast<int>((lines.size() + pages - 1) / pages);
    const double line = writer.resolution() / 72.0 * 8;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (k > 0 && k % perPage == 0) writer.newPage();
        painter.drawText(QPointF(0, static_cast<double>(k % perPage + 1) * line), lines[k]);
    }
}

// The window's command builds the protocol of the table it shows (the table text on the window's
// thread, the pages on the report worker's); the longest time its event loop did not run, from
// the wizard's "Generuj" to the protocol in the preview, in milliseconds, or -1 when the protocol
// did not come.
double longestWindowPause(const QString& folder, const TGridManager& manager) {
    const QString dat = folder + QStringLiteral("/welds.dat");
    QFile file(dat);
    if (!file.open(QIODevice::WriteOnly)) return -1;
    file.write(QByteArray::fromStdString(
        DatWriter(DatSignature(), LinkKey()).fileBytes(manager, "ZDX-400 KX24-0417")));
    file.close();
    EventLog::setFolder(folder);
    AppWindows windows(folder + QStringLiteral("/bench.INI"), {});
    windows.MForm().show();
    if (!QTest::qWaitForWindowExposed(&windows.MForm())) return -1;
    windows.files().OtworzPlik(dat);
    QSignalSpy shown(&windows.protocol(), &TProtocolCommands::protocolShown);
    // The wizard answered with "Generuj" as soon as it is up.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* wizard = qobject_cast<TFormReportWizard*>(QApplication::activeModalWidget())) {
            answer.stop();
            wizard->generateButton()->click();
        }
    });
    answer.start(5);
    QElapsedTimer clock;
    double longest = 0;
    qint64 last = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, static_cast<double>(clock.nsecsElapsed() - last) / 1e6);
        last = clock.nsecsElapsed();
    });
    tick.start(1);
    clock.start();
    windows.MForm().action(Command::GenerateProtocol)->trigger();
    const bool came = QTest::qWaitFor([&] { return !shown.isEmpty(); }, 60000);
    longest = std::max(longest, static_cast<double>(clock.nsecsElapsed() - last) / 1e6);
    windows.PreviewForm().close();
    windows.MForm().setUnsavedChanges(false);
    return came ? longest : -1;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    FusiondeskApplication app(argc, argv);
    EventLog::setFolder(home.path());

    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    MemoryCellGrid grid(kDatFieldCountWithSamples, kWelds + 1);
    TGridManager manager(&grid);
    FilterLists filters;
    fillTable(manager, filters, rows);
    const TSettings settings(home.filePath(QStringLiteral("bench.INI")));

    QByteArray protocolPdf;
    PreparedReport report;
    const double protocolMs =
        bestMilliseconds([&] { report = writeProtocol(manager, settings, protocolPdf); });
    const int pages = static_cast<int>(report.pages.size());
    const QStringList lines =
        buildTextReport(TextReportKind::Full, {manager, kPolish, kPanel, true, std::nullopt});
    QByteArray plainPdf;
    const double plainMs = bestMilliseconds([&] { writePlainPdf(lines, pages, plainPdf); });
    const double ratio = protocolMs / plainMs;
    std::printf("protocol of %d welds, prepared and written as PDF (%d pages, %lld bytes): %.0f ms; "
                "target <= 2000 ms: %s\n",
                kWelds, pages, static_cast<long long>(protocolPdf.size()), protocolMs,
                protocolMs <= 2000 ? "met" : "MISSED");
    std::printf(
        "the same %lld lines on %d pages of plain text with QPdfWriter: %.0f ms; protocol / plain = %.2f; "
        "target <= 3: %s\n",
        static_cast<long long>(lines.size()), pages, plainMs, ratio, ratio <= 3 ? "met" : "MISSED");

    const double pause = longestWindowPause(home.path(), manager);
    if (pause < 0)
        std::printf("the window did not show the protocol\n");
    else
        std::printf("longest pause of the window's event loop while it prepares that protocol: %.0f ms\n",
                    pause);
    return 0;
}
