/*
 * Takes a weld protocol from a command to the preview. The click runs the wizard and builds the
 * table text, or takes the text view's lines; fillAndShow fills a template from the settings, the
 * lines, the interface language and the map, then starts a TReportGeneratorThread that prepares it
 * into pages. When the thread finishes, prepared hands the pages to the preview, with a callback
 * that prepares the kept filled_ template again on other paper. building_ is set from the worker's
 * start until prepared runs, and the generating commands return early while it is set.
 * openPrepared skips the template and shows a saved prepared report directly.
 */
#include "ui/print/protocolcommands.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/print/preparedfile.h"
#include "core/print/protocolmap.h"
#include "core/print/protocoltemplate.h"
#include "core/print/protocoltexts.h"
#include "core/reports/textreport.h"
#include "ui/common/formloading.h"
#include "ui/common/messageboxes.h"
#include "ui/common/stringgrid.h"
#include "ui/print/formreportwizard.h"
#include "ui/print/previewform.h"
#include "ui/print/reportpainter.h"

#include <QFileInfo>

namespace fdx {
namespace {
// The template page whose paper the preview is given, and which page setup replaces before
// preparing again.
const QString kFirstPage = QStringLiteral("Page1");

// A prepared protocol opened from a file is printed on its first page's paper.
PaperSetup paperOf(const PreparedReport& report) {
    // An empty report gives a default PaperSetup.
    if (report.pages.empty()) return {};
    const PreparedPage& page = report.pages.front();
    PaperSetup paper;
    // Sides are sorted so the size is always stated in portrait and the page's orientation carries
    // the turn: an 842 x 595 page becomes 595 x 842 with landscape orientation.
    paper.paperWidth = std::min(page.width, page.height);
    paper.paperHeight = std::max(page.width, page.height);
    paper.orientation = page.orientation();
    return paper;
}
} // namespace

// Runs on the worker thread with its own measure, because a measure caches fonts for one thread.
// An exception cannot leave run, so its text is kept in failure_ for prepared to read after
// finished.
void TReportGeneratorThread::run() {
    try {
        const QtTextMeasure measure;
        result_ = prepareReport(report_, measure);
    } catch (const std::exception& e) {
        failure_ = QString::fromUtf8(e.what());
    }
}

TProtocolCommands::TProtocolCommands(ProtocolViews views, TGridManager& manager, TSettings& settings,
                                     const StringGrid& grid, TFormReportWizard& wizard, TPreviewForm& preview,
                                     TFormLoading& wait, std::function<bool()> traceability,
                                     QWidget* dialogParent)
    : QObject(dialogParent), views_(views), manager_(manager), settings_(settings), grid_(grid),
      wizard_(wizard), preview_(preview), wait_(wait), traceability_(std::move(traceability)),
      dialogParent_(dialogParent) {
    // Closing the preview closes the wait window.
    connect(&preview_, &TPreviewForm::closed, &wait_, &QWidget::hide);
}

TProtocolCommands::~TProtocolCommands() {
    // Waits for a running worker so the thread is not still running when worker_ deletes it after
    // this body.
    if (worker_) worker_->wait();
}

void TProtocolCommands::GenerujProtokZgrzewaniaClick() {
    // The wizard gets mapWelds so it can ask for the map's welds for the selection it offers;
    // false from the wizard ends the command.
    if (building() || !wizard_.run(settings_, [this](bool selectedOnly) { return mapWelds(selectedOnly); }))
        return;
    // The table comes before the text view; with neither shown, nothing is generated.
    if (views_.table.tableVisible()) {
        QStringList lines;
        try {
            lines = tableText(wizard_.printSelected());
        } catch (const std::exception& e) {
            // The protocol is still shown, without a table rather than with one of other welds.
            EventLog::line(std::string(e.what()));
        }
        // The editor gets the same lines as the protocol, which are empty when building the text
        // failed.
        views_.editor.setEditorLines(lines);
        fillAndShow(settings_, lines, wizard_.mapPicture());
    } else if (views_.page.textReportVisible() && views_.page.textReportHasLines()) {
        fillAndShow(settings_, views_.page.textReport().split(u'\n'));
    }
}

std::optional<std::pair<int, int>> TProtocolCommands::protocolRows(bool selectedOnly) const {
    // All welds give no range; otherwise the grid's top and bottom selected rows form one
    // continuous range.
    if (!selectedOnly) return std::nullopt;
    return std::make_pair(grid_.selectionTop(), grid_.selectionBottom());
}

QStringList TProtocolCommands::tableText(bool selectedOnly) const {
    return buildTextReport(TextReportKind::Full,
                           {manager_, language(), views_.status.statusText(StatusPanel::Welder),
                            traceability_(), protocolRows(selectedOnly)});
}

std::vector<int> TProtocolCommands::mapWelds(bool selectedOnly) const {
    if (!views_.table.tableVisible()) return {};
    return protocolMapWelds(manager_, protocolRows(selectedOnly));
}

void TProtocolCommands::previewFromOptions(const TSettings& working) {
    if (building()) return;
    if (!views_.table.tableVisible()) {
        // Without a table, the options preview uses sample lines in the interface language.
        fillAndShow(working, protocolSampleLines(language()));
        return;
    }
    QStringList lines;
    try {
        lines = tableText(false);
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
    }
    views_.editor.setEditorLines(lines);
    fillAndShow(working, lines);
}

void TProtocolCommands::fillAndShow(const TSettings& settings, const QStringList& lines,
                                    const std::optional<ProtocolMapPicture>& map) {
    if (building()) return;
    const int lang = language();
    ReportTemplate report = makeProtocolTemplate();
    // The error is shown, but filling goes on with the template as it is.
    if (!missingProtocolObjects(report).isEmpty())
        msg::error(dialogParent_, txt::ProtocolApplicationError[lang]);
    // The wait window is hidden by prepared, or by closing the preview through the constructor's
    // connection.
    wait_.showMessage(txt::ProtocolGenerating[lang]);
    applyProtocolSettings(report, settings);
    try {
        loadProtocolWelds(report, lines);
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
    }
    applyProtocolLanguage(report, lang, views_.status.statusText(StatusPanel::Welder));
    if (map) {
        try {
            applyProtocolMap(report, map->orientation, map->jpeg);
        } catch (const ProtocolMapError& e) {
            EventLog::line(std::string(e.what()));
            msg::error(dialogParent_, QString::fromUtf8(e.what()));
        }
    }
    // A copy is kept before the template moves into the worker, because page setup prepares it
    // again from filled_.
    filled_ = report;
    building_ = true;
    worker_ = std::make_unique<TReportGeneratorThread>(std::move(report));
    // finished is emitted on the worker thread; with this as the context, prepared runs queued on
    // this object's thread.
    connect(worker_.get(), &QThread::finished, this, &TProtocolCommands::prepared);
    worker_->start();
}

void TProtocolCommands::prepared() {
    building_ = false;
    // Only the log gets the failure's detail; the user sees the generic error.
    if (!worker_->failure().isEmpty()) {
        EventLog::line(QStringLiteral("Protocol: ") + worker_->failure());
        wait_.hide();
        msg::error(dialogParent_, txt::ProtocolApplicationError[language()]);
        return;
    }
    const ReportPageTemplate* first = filled_.findPage(kFirstPage);
    preview_.showReport(worker_->takeResult(), txt::ProtocolTitle[language()],
                        first ? first->paper() : PaperSetup{}, [this](const PaperSetup& paper) {
                            // Each page setup copies filled_, so every new paper starts from the
                            // filled template; it is prepared on the calling thread.
                            ReportTemplate report = filled_;
                            if (ReportPageTemplate* page = report.findPage(kFirstPage)) page->setPaper(paper);
                            return prepareReport(report, QtTextMeasure());
                        });
    // The job is done once the protocol is on screen.
    wait_.hide();
    Q_EMIT protocolShown();
}

bool TProtocolCommands::openPrepared(const QString& fileName) {
    PreparedReport report;
    try {
        // Only PreparedFileError is caught here; any other exception leaves this method.
        report = loadPreparedReport(fileName);
    } catch (const PreparedFileError& e) {
        EventLog::line(QStringLiteral("OtworzPlik(); ") + fileName + QStringLiteral(": ") +
                       QString::fromUtf8(e.what()));
        msg::error(dialogParent_, e.message(language()));
        return false;
    }
    const PaperSetup paper = paperOf(report);
    preview_.showReport(std::move(report), QFileInfo(fileName).fileName(), paper);
    return true;
}

} // namespace fdx
