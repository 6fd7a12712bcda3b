#include "ui/download/downloadcommands.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/download/downloadtexts.h"
#include "core/download/memoryerase.h"
#include "core/download/memoryrecovery.h"
#include "core/download/tabledownload.h"
#include "core/download/welderreport.h"
#include "core/link/linktexts.h"
#include "core/welds/columns.h"
#include "ui/app/mainform.h"
#include "ui/app/mainmenu.h"
#include "ui/app/messageboxes.h"
#include "ui/app/stringgrid.h"
#include "ui/app/textwidths.h"
#include "ui/download/downloaddialogs.h"
#include "ui/link/connectioncontroller.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldpictures.h"
#include "ui/welds/weldtableview.h"

#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace fdx {

TDownloadCommands::TDownloadCommands(TMForm& form, WelderLink& link, ConnectionController& connection,
                                     TWeldTableView& table, TFormStartPobierania& startDialog,
                                     TFPobieranieDanych& progress)
    : QObject(&form), form_(form), link_(link), connection_(connection), table_(table),
      startDialog_(startDialog), progress_(progress) {
    MainMenu& menu = *form_.mainMenu();
    const std::pair<int, void (TDownloadCommands::*)()> commands[] = {
        {MainMenu::ReportFull, &TDownloadCommands::SBPobierzRapPelnyClick},
        {MainMenu::ReportSimple, &TDownloadCommands::SBPobierzRapUproszczonyClick},
        {MainMenu::DownloadWelds, &TDownloadCommands::SBPobierzZgrzewyDoTabeliClick},
        {MainMenu::EraseWelds, &TDownloadCommands::SBUsunZgrzewyClick},
        {MainMenu::RecoverWelds, &TDownloadCommands::SBOdzyskajZgrzewyClick}};
    // Tool bar order: simplified report, full report, download, erase, recover, service panel.
    const int buttonOf[] = {1, 0, 2, 3, 4};
    for (std::size_t k = 0; k < std::size(commands); ++k) {
        const auto [item, handler] = commands[k];
        connect(menu.transfer(item), &QAction::triggered, this, handler);
        connect(form_.downloadButton(buttonOf[k]), &QToolButton::clicked, this, handler);
    }
    // The service panel is not part of this program yet.
    menu.transfer(MainMenu::ServicePanel)->setEnabled(false);
    form_.downloadButton(5)->setEnabled(false);
}

TDownloadCommands::~TDownloadCommands() = default;

DownloadCallbacks TDownloadCommands::callbacks() {
    DownloadCallbacks c;
    c.pumpEvents = [] { QApplication::processEvents(); };
    c.cancelRequested = [this] { return progress_.cancelled() || form_.closing(); };
    c.stopStatusMonitor = [this] { form_.timerStatusPolaczenia()->stop(); };
    c.showProgress = [this](const Progress& p) {
        progress_.start();
        progress_.setText(progressText(p, form_.language()));
        progress_.repaint();
        QApplication::processEvents();
    };
    c.progressText = [this](const Progress& p) { progress_.setText(progressText(p, form_.language())); };
    c.progressPosition = [this](int position) { form_.progressBar()->setValue(position); };
    c.prepareTable = [this](int count) {
        widths_.fill(0);
        measure_ = std::make_unique<TextWidths>(form_.grid()->font());
        table_.clearFilters();
        form_.grid()->show();
        form_.pulpit()->hide();
        form_.panelZgrzewu()->hide();
        form_.panelZgrzewu()->clearDetails();
        // The positions stop at 1999: a larger count fills the bar at weld 1999, not at the old maximum.
        form_.progressBar()->setMaximum(std::min(count, TableDownload::kProgressCap));
        form_.progressBar()->setValue(0);
        form_.progressBar()->show();
    };
    c.rowAdded = [this](int gridRow) { widenColumns(gridRow); };
    c.finished = [this] {
        progress_.close();
        // Drawn from the records so the GPS column and the error-text filter list are filled too.
        table_.SetDataToGrid();
        applyColumnWidths(true);
        form_.panelZgrzewu()->show();
        form_.progressBar()->hide();
        form_.UpdateInterfaceLanguage();
    };
    c.welderText = [this](const std::string& text) { form_.setStatusText(1, fromCp1250(text)); };
    return c;
}

void TDownloadCommands::widenColumns(int gridRow) {
    StringGrid& grid = *form_.grid();
    if (!measure_) measure_ = std::make_unique<TextWidths>(grid.font());
    const int columns = std::min(static_cast<int>(widths_.size()), grid.ColCount());
    for (int col = 0; col < columns; ++col)
        widths_[static_cast<std::size_t>(col)] =
            std::max(widths_[static_cast<std::size_t>(col)], measure_->width(grid.cellText(col, gridRow)));
}

void TDownloadCommands::applyColumnWidths(bool downloadWidths) {
    StringGrid& grid = *form_.grid();
    const int columns = std::min(static_cast<int>(widths_.size()), grid.ColCount());
    for (int col = 0; col < columns; ++col)
        grid.setColWidth(col, widths_[static_cast<std::size_t>(col)] + 5);
    grid.setColWidth(0, 45);
    if (!downloadWidths || grid.ColCount() < kDatTitleCount) return;
    // Picture columns are never narrower than their pictures.
    TGridManager& manager = form_.gridManager();
    const auto atLeast = [](int width, PictureList list) {
        return std::max(width, WeldPictures::size(list).width() + 5);
    };
    grid.setColWidth(manager.getColumnIndex(COL_TYP), atLeast(30, PictureList::MiniFittings));
    grid.setColWidth(manager.getColumnIndex(COL_NASTAWA), atLeast(30, PictureList::NastawaMini));
    grid.setColWidth(manager.getColumnIndex(COL_BLAD), atLeast(35, PictureList::Ikony));
    grid.setColWidth(manager.getColumnIndex(COL_OCENA), 5);
    grid.setColWidth(manager.getColumnIndex(COL_STATUS), atLeast(35, PictureList::Ikony));
}

void TDownloadCommands::portLost() {
    form_.progressBar()->hide();
    progress_.close();
    connection_.SBWyszukajZgrzewarkeClick();
}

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
        progress_.close();
        msg::information(&form_, txt::WelderMemoryEmpty[form_.language()]);
        break;
    case DownloadOutcome::AttemptsExhausted:
        msg::error(&form_, txt::WelderAttemptsExhausted[form_.language()]);
        progress_.close();
        form_.progressBar()->hide();
        break;
    case DownloadOutcome::PortLost:
        portLost();
        break;
    case DownloadOutcome::Failed:
        progress_.close();
        form_.progressBar()->hide();
        break;
    }
}

void TDownloadCommands::SBPobierzZgrzewyDoTabeliClick() {
    if (link_.jobs.busy()) return;
    bool load = form_.loadMeasurements();
    if (!startDialog_.ask(load) || !link_.connection.connected) return;
    form_.setLoadMeasurements(load);
    DownloadResult result;
    {
        const auto job = link_.jobs.tryStart();
        if (!job) return;
        form_.mainPageControl()->setCurrentIndex(0);
        form_.UpdateInterfaceLanguage();
        TableDownload download(link_.channel, form_.gridManager(), configurationWord_, callbacks());
        result = download.run(load, form_.language(), &form_.filterLists());
        if (result.outcome != DownloadOutcome::PortLost) showOutcome(result);
    }
    // The search is a welder job of its own.
    if (result.outcome == DownloadOutcome::PortLost) portLost();
}

void TDownloadCommands::report(bool full) {
    if (link_.jobs.busy() || !link_.connection.connected) return;
    const int language = form_.language();
    form_.mainPageControl()->setCurrentIndex(0);
    if (form_.unsavedChanges() && (form_.pulpit()->isVisible() || form_.grid()->isVisible())) {
        if (msg::ask(&form_, txt::ReportCloseDataWindow[language], QMessageBox::Yes | QMessageBox::No,
                     QMessageBox::Yes) == QMessageBox::Yes)
            form_.runSaveAs();
        form_.pulpit()->clear();
        form_.pulpit()->hide();
    }
    form_.setStatusText(1, QString());
    form_.panelZgrzewu()->hide();
    form_.grid()->hide();
    if (full) form_.grid()->SetRowCount(2);
    form_.pulpit()->clear();
    form_.pulpit()->show();
    form_.gridManager().SetLayout(kLayoutText);
    form_.UpdateInterfaceLanguage();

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
        msg::information(&form_, txt::WelderMemoryEmpty[language]);
        break;
    case ReportOutcome::PortLost:
        connection_.SBWyszukajZgrzewarkeClick();
        break;
    case ReportOutcome::Sent:
        if (!full) form_.UpdateInterfaceLanguage();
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

void TDownloadCommands::SBUsunZgrzewyClick() {
    if (link_.jobs.busy() || !link_.connection.connected) return;
    const int language = form_.language();
    if (msg::ask(&form_, txt::EraseQuestion[language], QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                 QMessageBox::Warning, QString()) != QMessageBox::Yes)
        return;
    EraseOutcome outcome = EraseOutcome::Silent;
    {
        const auto job = link_.jobs.tryStart();
        if (!job) return;
        outcome = eraseWelderMemory(link_.channel);
    }
    switch (outcome) {
    case EraseOutcome::Erased:
        msg::information(&form_, txt::EraseDone[language]);
        break;
    case EraseOutcome::Failed:
        msg::information(&form_, txt::EraseFailed[language]);
        break;
    case EraseOutcome::Silent:
        break;
    case EraseOutcome::PortLost:
        connection_.SBWyszukajZgrzewarkeClick();
        break;
    }
}

void TDownloadCommands::SBOdzyskajZgrzewyClick() {
    if (link_.jobs.busy()) return;
    const int language = form_.language();
    if (msg::ask(&form_, txt::RecoveryQuestion[language], QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
                 QMessageBox::Warning, QString()) != QMessageBox::Yes ||
        !link_.connection.connected)
        return;
    auto job = link_.jobs.tryStart();
    if (!job) return;
    form_.mainPageControl()->setCurrentIndex(0);
    DownloadCallbacks c = callbacks();
    c.finished = nullptr;
    MemoryRecovery recovery(link_.channel, form_.gridManager(), configurationWord_, c);
    const RecoveryResult result = recovery.run(link_.connection.memoryCapacity, language,
                                               MemoryRecovery::defaultDumpPath(), &form_.filterLists());
    if (result.outcome == DownloadOutcome::PortLost) {
        job.reset(); // the search is a welder job of its own
        portLost();
        return;
    }
    progress_.close();
    form_.progressBar()->hide();
    table_.SetDataToGrid();
    applyColumnWidths(false);
    form_.panelZgrzewu()->show();
    form_.UpdateInterfaceLanguage();
    if (result.outcome == DownloadOutcome::AttemptsExhausted)
        msg::error(&form_, txt::WelderAttemptsExhausted[language]);
    if (result.countsDue && form_.grid()->RowCount() >= 3)
        msg::information(&form_, txt::RecoveryGoodCount[language] + QString::number(result.good) +
                                     QStringLiteral(" ") + txt::RecoveryFaultyCount[language] +
                                     QString::number(result.faulty));
}

} // namespace fdx
