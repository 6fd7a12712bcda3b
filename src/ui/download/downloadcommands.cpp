/*
 * Runs the welder commands over the shared link. Each one first returns when a welder job is busy,
 * then holds a job token from tryStart while it talks to the welder, and lets it go before
 * emitting portLost so the welder search can take a job of its own. Downloads and recovery stream
 * records into the grid manager through DownloadCallbacks, which drive the progress window, the
 * report page's bar and the weld table page. Reports switch the grid to text, and an erase asks
 * the archive first. Outcomes turn into message boxes and window changes once the exchange is
 * over.
 */
#include "ui/download/downloadcommands.h"

#include "core/common/cp1250.h"
#include "core/download/downloadtexts.h"
#include "core/download/memoryerase.h"
#include "core/download/memoryrecovery.h"
#include "core/download/tabledownload.h"
#include "core/download/welderreport.h"
#include "core/link/linktexts.h"
#include "core/link/welderlink.h"
#include "ui/common/messageboxes.h"
#include "ui/common/weldarchive.h"
#include "ui/download/downloaddialogs.h"

#include <QApplication>

namespace fdx {

TDownloadCommands::TDownloadCommands(DownloadViews views, WelderLink& link, TGridManager& manager,
                                     FilterLists& filters, TFormStartPobierania& startDialog,
                                     TFPobieranieDanych& progress, QObject* parent)
    : QObject(parent), views_(views), link_(link), manager_(manager), filters_(filters),
      startDialog_(startDialog), progress_(progress) {}

QWidget* TDownloadCommands::dialogParent() const {
    return startDialog_.parentWidget();
}

void TDownloadCommands::closeProgress() {
    progress_.close();
    views_.page.showProgress(false);
}

// Builds the hooks that a download or recovery calls while it runs. They capture this, so they
// must not outlive the commands object, and they read the language at each call rather than when
// they are built.
DownloadCallbacks TDownloadCommands::callbacks() {
    DownloadCallbacks c;
    const auto language = [this] { return views_.texts.language(); };
    // Events are pumped during the exchange so the progress window repaints and a click on its
    // cancel button can reach cancelRequested.
    c.pumpEvents = [] { QApplication::processEvents(); };
    // Either a cancel press or a closing connection stops the run.
    c.cancelRequested = [this] { return progress_.cancelled() || views_.connection.closing(); };
    c.started = [this, language](const Progress& p) {
        progress_.start();
        progress_.setText(progressText(p, language()));
        // Repainting and pumping once here puts the window up with its text before the download
        // goes on.
        progress_.repaint();
        QApplication::processEvents();
    };
    c.progressText = [this, language](const Progress& p) { progress_.setText(progressText(p, language())); };
    c.progressPosition = [this](int position) { views_.page.setProgress(position); };
    c.tablePrepared = [this](int count) {
        // Only this hook sets the flag, so archiveDownload skips any run that failed before the
        // table was prepared.
        tableReplaced_ = true;
        views_.table.prepareDownload(count);
        views_.page.hideTextReport();
        // The positions stop at 1999: a larger count fills the bar at weld 1999, not at the old maximum.
        views_.page.setProgressMaximum(std::min(count, TableDownload::kProgressCap));
        views_.page.showProgress(true);
    };
    c.rowAdded = [this](int gridRow) { views_.table.weldRowArrived(gridRow); };
    // Recovery clears this hook, so only a full table download reports downloadFinished(true) from
    // here.
    c.recordsComplete = [this] {
        closeProgress();
        views_.table.downloadFinished(true);
        views_.texts.UpdateInterfaceLanguage();
    };
    c.serialNumber = [this](const std::string& text) {
        views_.status.setStatusText(StatusPanel::Welder, fromCp1250(text));
    };
    return c;
}

// Done and Cancelled need no message. No answer or a bad count leave the progress window flashing
// red for its alarm time, and the other failures close it.
void TDownloadCommands::showOutcome(const DownloadResult& result) {
    switch (result.outcome) {
    case DownloadOutcome::Done:
    case DownloadOutcome::Cancelled:
        break;
    case DownloadOutcome::NoAnswer:
    case DownloadOutcome::BadCount:
        progress_.flashNotResponding();
        break;
    case DownloadOutcome::EmptyMemory:
        // The empty-memory case closes the window before its message; AttemptsExhausted closes it
        // only after showing the error.
        progress_.close();
        msg::information(dialogParent(), txt::WelderMemoryEmpty[views_.texts.language()]);
        break;
    case DownloadOutcome::AttemptsExhausted:
        msg::error(dialogParent(), txt::WelderAttemptsExhausted[views_.texts.language()]);
        closeProgress();
        break;
    case DownloadOutcome::PortLost:
    case DownloadOutcome::Failed:
        closeProgress();
        break;
    }
}

void TDownloadCommands::SBPobierzZgrzewyDoTabeliClick() {
    if (link_.jobs.busy()) return;
    // The dialog starts from the last stored choice. The new choice is stored and signalled only
    // when the dialog is accepted and the link is still connected.
    bool load = loadMeasurements_;
    if (!startDialog_.ask(load) || !link_.connection.connected) return;
    loadMeasurements_ = load;
    Q_EMIT loadMeasurementsChosen(load);
    DownloadResult result;
    {
        // The token lives to the end of this block, so it is released before archiving and before
        // portLost.
        const auto job = link_.jobs.tryStart();
        // busy was checked before the modal dialog ran the event loop, and a job may have started
        // since, so tryStart is checked again.
        if (!job) return;
        views_.page.showReportPage();
        views_.texts.UpdateInterfaceLanguage();
        // Reset before the run, so a run that fails before tablePrepared archives nothing.
        tableReplaced_ = false;
        TableDownload download(link_.channel, manager_, configurationWord_, callbacks());
        result = download.run(load, views_.texts.language(), &filters_);
        showOutcome(result);
    }
    archiveDownload(result);
    // The search is a welder job of its own.
    if (result.outcome == DownloadOutcome::PortLost) Q_EMIT portLost();
}

void TDownloadCommands::archiveDownload(const DownloadResult& result) {
    // Nothing is archived without an archive, when this run did not replace the table, or when it
    // left no records.
    if (!archive_ || !tableReplaced_ || manager_.RecordCount() == 0) return;
    // A lost port leaves the records without a layout; they arrived as DAT records all the same.
    const Layout layout = manager_.GetLayout();
    manager_.SetLayout(Layout::Dat);
    archive_->downloadFinished(fromCp1250(link_.connection.typeText), fromCp1250(link_.connection.serialText),
                               result.outcome == DownloadOutcome::Done);
    manager_.SetLayout(layout);
}

// Fetches the welder's full or simplified text report onto the report page; only the full report
// pumps events while it waits.
void TDownloadCommands::report(bool full) {
    if (link_.jobs.busy() || !link_.connection.connected) return;
    const int language = views_.texts.language();
    views_.page.showReportPage();
    // The question comes only when unsaved data is on screen, in the text report or in the table.
    // Yes followed by a failed or cancelled save stops here; No, or a save that succeeds, clears
    // the old report.
    if (views_.document.unsavedChanges() &&
        (views_.page.textReportVisible() || views_.table.tableVisible())) {
        // Unsaved data goes only once it is saved, or when the user says not to save it.
        if (msg::ask(dialogParent(), txt::ReportCloseDataWindow[language], QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes) == QMessageBox::Yes &&
            !views_.document.runSaveAs())
            return;
        views_.page.clearTextReport();
        views_.page.hideTextReport();
    }
    views_.status.setStatusText(StatusPanel::Welder, QString());
    views_.table.hideTable(full);
    views_.page.clearTextReport();
    views_.page.showTextReport();
    manager_.SetLayout(Layout::Text);
    views_.texts.UpdateInterfaceLanguage();

    // The initial NoAnswer is never acted on: a failed tryStart returns before the switch.
    ReportOutcome outcome = ReportOutcome::NoAnswer;
    {
        const auto job = link_.jobs.tryStart();
        if (!job) return;
        ReportCallbacks callbacks;
        if (full) callbacks.pumpEvents = [] { QApplication::processEvents(); };
        outcome = requestWelderReport(
            link_.channel, full ? WelderReportKind::Full : WelderReportKind::Simplified, callbacks);
    }
    // From here on the report's lines come through the line receiver, running again.
    switch (outcome) {
    case ReportOutcome::EmptyMemory:
        msg::information(dialogParent(), txt::WelderMemoryEmpty[language]);
        break;
    case ReportOutcome::PortLost:
        Q_EMIT portLost();
        break;
    case ReportOutcome::Sent:
        if (!full) views_.texts.UpdateInterfaceLanguage();
        break;
    case ReportOutcome::NoAnswer:
    case ReportOutcome::BadCount:
        break;
    }
}

void TDownloadCommands::SBPobierzRapPelnyClick() {
    report(true);
}
void TDownloadCommands::SBPobierzRapUproszczonyClick() {
    report(false);
}

// Asks the archive, then the user, then erases while holding a job. DownloadFirst runs the whole
// table download, start dialog included; the erase question follows whatever that download's
// outcome, as long as no job is left running and the link is still connected.
void TDownloadCommands::SBUsunZgrzewyClick() {
    if (link_.jobs.busy() || !link_.connection.connected) return;
    const int language = views_.texts.language();
    if (archive_) {
        switch (archive_->beforeErase(fromCp1250(link_.connection.typeText),
                                      fromCp1250(link_.connection.serialText))) {
        case WeldArchive::EraseAdvice::Stop:
            return;
        case WeldArchive::EraseAdvice::DownloadFirst:
            SBPobierzZgrzewyDoTabeliClick();
            if (link_.jobs.busy() || !link_.connection.connected) return;
            break;
        case WeldArchive::EraseAdvice::Proceed:
            break;
        }
    }
    // No is the default button, so an erase needs an explicit Yes.
    if (msg::ask(dialogParent(), txt::EraseQuestion[language], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No, QMessageBox::Warning, QString()) != QMessageBox::Yes)
        return;
    // The initial Silent is never acted on: a failed tryStart returns before the switch.
    EraseOutcome outcome = EraseOutcome::Silent;
    {
        const auto job = link_.jobs.tryStart();
        if (!job) return;
        outcome = eraseWelderMemory(link_.channel);
    }
    switch (outcome) {
    case EraseOutcome::Erased:
        msg::information(dialogParent(), txt::EraseDone[language]);
        break;
    case EraseOutcome::Failed:
        msg::information(dialogParent(), txt::EraseFailed[language]);
        break;
    case EraseOutcome::Silent:
        break;
    case EraseOutcome::PortLost:
        Q_EMIT portLost();
        break;
    }
}

// Recovers records from the welder's memory into the table through MemoryRecovery, using the
// download hooks without recordsComplete. The finish is handled here as a partial download
// (false). The job token is held to the end of the method, except before portLost.
void TDownloadCommands::SBOdzyskajZgrzewyClick() {
    if (link_.jobs.busy()) return;
    const int language = views_.texts.language();
    if (msg::ask(dialogParent(), txt::RecoveryQuestion[language], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No, QMessageBox::Warning, QString()) != QMessageBox::Yes ||
        !link_.connection.connected)
        return;
    auto job = link_.jobs.tryStart();
    if (!job) return;
    views_.page.showReportPage();
    DownloadCallbacks c = callbacks();
    c.recordsComplete = nullptr;
    MemoryRecovery recovery(link_.channel, manager_, configurationWord_, c);
    const RecoveryResult result =
        recovery.run(link_.connection.memoryCapacity, language, MemoryRecovery::defaultDumpPath(), &filters_);
    // The progress window closes before any outcome is looked at, port loss included.
    closeProgress();
    if (result.outcome == DownloadOutcome::PortLost) {
        job.reset(); // the search is a welder job of its own
        Q_EMIT portLost();
        return;
    }
    views_.table.downloadFinished(false);
    views_.texts.UpdateInterfaceLanguage();
    if (result.outcome == DownloadOutcome::AttemptsExhausted)
        msg::error(dialogParent(), txt::WelderAttemptsExhausted[language]);
    // Two rows or more: the grid shows more than its header and one row.
    if (result.countsDue && manager_.VisibleCount() >= 2)
        msg::information(dialogParent(), txt::RecoveryGoodCount[language] + QString::number(result.good) +
                                             QStringLiteral(" ") + txt::RecoveryFaultyCount[language] +
                                             QString::number(result.faulty));
}

} // namespace fdx
