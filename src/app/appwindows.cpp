/*
 * Builds every window and command object of the program around one main form, then joins menu
 * actions and signals between them. The grid and details panel are made first and handed to the
 * main form; every later object takes the form, its grid manager and settings, and some take the
 * table view. After construction, buildWebPages, wireLanguage and wireCommands run in that order,
 * and wireCommands also calls wireServicePanel and wireUpdate. wireLanguage registers webTab_ and
 * mapPanel_, which only buildWebPages creates, so buildWebPages must come first. The storage and
 * archive password vaults are made on first use, not at construction.
 */
#include "app/appwindows.h"

#include "app/keychainvault.h"
#include "core/archive/archivesettings.h"
#include "core/common/cp1250.h"
#include "core/download/configword.h"
#include "ui/archive/archivecommands.h"
#include "ui/common/formloading.h"
#include "ui/common/messageboxes.h"
#include "ui/common/stringgrid.h"
#include "ui/download/downloadcommands.h"
#include "ui/download/downloaddialogs.h"
#include "ui/files/filecommands.h"
#include "ui/link/connectioncontroller.h"
#include "ui/link/wyszukaj.h"
#include "ui/map/mappanel.h"
#include "ui/map/reportmappreview.h"
#include "ui/options/formopcje.h"
#include "ui/print/formreportwizard.h"
#include "ui/print/previewform.h"
#include "ui/print/printcommands.h"
#include "ui/print/protocolcommands.h"
#include "ui/print/reportpainter.h"
#include "ui/service/barcodetoolspage.h"
#include "ui/service/panelserwisowy.h"
#include "ui/service/remoteweldstatus.h"
#include "ui/service/tabliczka.h"
#include "ui/shell/mainform.h"
#include "ui/shell/oknopodgladu.h"
#include "ui/update/checkupdate.h"
#include "ui/update/releasebundlecommand.h"
#include "ui/web/formhelp.h"
#include "ui/web/webtab.h"
#include "ui/welds/formcalendar.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldtableview.h"

#include "core/online/maprequest.h"

#include <QAction>
#include <QApplication>
#include <QStatusBar>
#include <QVBoxLayout>

namespace fdx {
namespace {
// The main window lays out the table page's widgets; the table view drives them.
StringGrid* makeGrid() {
    // The same grid widget is passed to the main form, the grid manager and the table view, so all
    // three work on one table.
    auto* grid = new StringGrid;
    grid->setObjectName(QStringLiteral("Grid"));
    return grid;
}
} // namespace

// grid_ and detailsPanel_ are read when mainForm_ is built, and every later initializer
// dereferences mainForm_; C++ initializes members in their declaration order, not the order
// written here, so the class must declare each member before the ones that use it. vault_ reads
// the WeldnetPassword entry from the keychain, falling back to the settings, and is shared by the
// options dialog and the web tab.
AppWindows::AppWindows(const QString& iniPath, const QString& fileToOpen)
    : grid_(makeGrid()), detailsPanel_(new TWeldDetailsPanel),
      mainForm_(std::make_unique<TMForm>(iniPath, fileToOpen, link_, detailsPanel_, grid_)),
      calendar_(std::make_unique<TFormCalendar>(mainForm_.get())),
      logViewer_(std::make_unique<TFOknoPodgladu>(mainForm_.get())),
      startDialog_(std::make_unique<TFormStartPobierania>(mainForm_.get())),
      search_(std::make_unique<TWyszukaj>(mainForm_.get())),
      progress_(std::make_unique<TFPobieranieDanych>(mainForm_.get())),
      wait_(std::make_unique<TFormLoading>(mainForm_.get())),
      vault_(std::make_unique<KeychainPasswordVault>(
          QStringLiteral("WeldnetPassword"), std::make_unique<SettingsPasswordVault>(mainForm_->settings()))),
      options_(std::make_unique<TFormOpcje>(mainForm_->settings(), *vault_, mainForm_.get())),
      update_(std::make_unique<TCheckUpdate>(mainForm_->settings(), mainForm_.get())),
      help_(std::make_unique<TFormHelp>(mainForm_->settings(), desktopBrowser(), mainForm_.get())) {
    TMForm& form = *mainForm_;
    // The grid manager receives the grid only here, after the main form that owns the manager
    // exists.
    form.gridManager().SetGrid(grid_);

    // The table view is made before the command objects because the connection, download, archive,
    // file, print and protocol objects all take *table_.
    table_ = new TWeldTableView({form, form, form}, *grid_, form.gridManager(), form.filterLists(),
                                *detailsPanel_, *calendar_, &form);
    connection_ = new ConnectionController({form, form, form, form, *table_, form}, link_, form.settings(),
                                           *search_, &form);
    downloads_ = new TDownloadCommands({form, form, form, form, form, *table_}, link_, form.gridManager(),
                                       form.filterLists(), *startDialog_, *progress_, &form);
    archive_ = new TArchiveCommands(
        {form, form, form, form, form, *table_}, form.gridManager(), form.settings(),
        [this]() -> PasswordVault& { return archiveVault(); }, &form, &form);
    // The archive is made after the downloads, so the link between them is set afterwards.
    downloads_->setArchive(archive_);
    // Corrections made in the table reach the archive through this signal.
    QObject::connect(table_, &TWeldTableView::weldsCorrected, archive_, &TArchiveCommands::weldsCorrected);
    form.addFileMenuEntries({archive_->addToArchiveAction(), archive_->archiveWindowAction()},
                            {archive_->addToArchiveAction()});
    // The full report has its traceability column when the welder's configuration word says so.
    const auto traceability = [this] { return downloads_->configurationWord().traceability(); };
    // traceability reads the configuration word each time it is called, so files, printing and
    // protocol see the word from the latest download, not the one present at start.
    files_ = new TFileCommands({form, form, form, form, form, *table_}, form.gridManager(), form.settings(),
                               link_, *wait_, traceability, &form);
    printing_ = new TPrintCommands({form, form, form, *table_}, form.gridManager(), traceability, &form);
    // The preview and wizard must exist before protocol_, which keeps references to both.
    preview_ = std::make_unique<TPreviewForm>(&form);
    wizard_ = std::make_unique<TFormReportWizard>(&form);
    protocol_ = new TProtocolCommands({form, form, form, form, *table_}, form.gridManager(), form.settings(),
                                      *grid_, *wizard_, *preview_, *wait_, traceability, &form);
    // The storage secret is passed as a function, so the keyring is only asked when the panel
    // calls it.
    servicePanel_ = std::make_unique<TPanelSerwisowy>(
        link_, downloads_->configurationWord(), form.settings(), [this] { return storageSecret(); }, &form);
    plate_ = std::make_unique<TFTabliczka>(form.settings(), &form);
    // The automatic remote weld start keeps running with the panel closed: the status bar shows it.
    remoteWeldStatus_ = new TRemoteWeldStatus(*servicePanel_->remoteWeld(), form.statusBar());
    form.statusBar()->addPermanentWidget(remoteWeldStatus_);
    buildWebPages();
    wireLanguage();
    wireCommands();
}

AppWindows::~AppWindows() = default;

// The first call makes a vault for StorageSecretKey with the settings as fallback; later calls
// reuse it, and each call reads the password again.
QString AppWindows::storageSecret() {
    // The keyring is asked only when an upload needs the secret, not at every start.
    if (!storageVault_) {
        const QString key = QStringLiteral("StorageSecretKey");
        storageVault_ = std::make_unique<KeychainPasswordVault>(
            key, std::make_unique<SettingsSecret>(mainForm_->settings(), key));
    }
    return storageVault_->readPassword();
}

// The vault is made once, on the first call, and the same reference is returned every time after
// that. Its fallback keeps no password of its own.
PasswordVault& AppWindows::archiveVault() {
    // Never in the settings file: without a keyring libpq's ~/.pgpass serves.
    if (!archiveVault_)
        archiveVault_ = std::make_unique<KeychainPasswordVault>(
            QString::fromLatin1(kArchivePasswordEntry),
            std::make_unique<NoStoredPassword>(QString::fromLatin1(kArchivePasswordElsewhere)));
    return *archiveVault_;
}

// Puts the web tab on the main form's online page with no margins, builds the map panel and gives
// the service panel its window onto the weld table.
void AppWindows::buildWebPages() {
    TMForm& form = *mainForm_;
    webTab_ = new TWebTab(form.settings(), *vault_, desktopBrowser(), form.onlinePage());
    auto* online = new QVBoxLayout(form.onlinePage());
    online->setContentsMargins(0, 0, 0, 0);
    online->addWidget(webTab_);

    // The map is centred on the weld of the current row, the one the GPS panel shows.
    const auto centre = [this, &form] {
        // Grid row 0 is the header and visible records start at index 0, so row 1 shows record 0.
        // A header row or a row past the visible count gives a default MapCentre.
        const int row = grid_->currentRow();
        TGridManager& manager = form.gridManager();
        if (row < 1 || row > manager.VisibleCount()) return MapCentre{};
        return mapCentreOf(manager.getValByColName(COL_TRACE3, row - 1));
    };
    // The map's loads and the map pool write their lines to the service panel's terminal.
    TPanelSerwisowy* panel = servicePanel_.get();
    mapPanel_ = new TMapPanel({form.gridManager(), form.settings(), centre,
                               [&form] { return form.language(); }, [&form] { return form.closing(); },
                               [panel](const QString& line) { panel->logLine(line); }});
    // The pool's lines arrive as std::string and are converted before they reach the panel's
    // terminal.
    form.gridManager().SetPoolLogSink(
        [panel](const std::string& line) { panel->logLine(QString::fromStdString(line)); });
    // The service panel's cell editor writes the weld table through the grid manager: the
    // record and the cell that shows it.
    const auto cellThere = [&form](int column, int row) {
        // Accepts only grid rows 1 to VisibleCount and existing columns, so the panel cannot reach
        // the header or cells past the table.
        const TGridManager& manager = form.gridManager();
        return row >= 1 && row <= manager.VisibleCount() && column >= 0 && column < manager.ColumnCount();
    };
    // Reading outside the table gives std::nullopt, so the panel can tell an empty cell from no
    // cell.
    panel->setWeldTable({.read = [&form, cellThere](int column, int row) -> std::optional<QString> {
                             if (!cellThere(column, row)) return std::nullopt;
                             return fromCp1250(form.gridManager().getValByColIndex(column, row - 1));
                         },
                         .write =
                             [&form, cellThere](int column, int row, const QString& text) {
                                 if (!cellThere(column, row)) return false;
                                 // Records hold the welder's Windows-1250 bytes, as the table's own edits
                                 // write them.
                                 const std::string value = toCp1250(text);
                                 // Both the record and the shown cell are written: for column 3,
                                 // row 5 the record index is 4 and the grid cell is (3, 5).
                                 // Without the second write the grid would show the old text until
                                 // its next redraw.
                                 form.gridManager().setValByColIndex(column, row - 1, value);
                                 form.gridManager().setCurrentGridVal(column, row, value);
                                 // A panel edit counts as unsaved work, so closing the window asks
                                 // about it.
                                 form.setUnsavedChanges(true);
                                 return true;
                             }});
    // The main form places the map panel together with the panel's show-map button.
    form.addMapPanel(mapPanel_, mapPanel_->SBShowMap());
    // The map follows the table: its pool updates, it centres on the current weld, and it closes
    // when the table is hidden.
    QObject::connect(table_, &TWeldTableView::mapPoolChanged, mapPanel_, &TMapPanel::poolChanged);
    QObject::connect(table_, &TWeldTableView::currentWeldChanged, mapPanel_,
                     qOverload<>(&TMapPanel::showCentre));
    // The text view takes the report page whole.
    QObject::connect(table_, &TWeldTableView::tableHidden, mapPanel_, &TMapPanel::SBCloseMapClick);
    // The report wizard draws its map preview from this same map panel.
    wizard_->setMapView(new TReportMapPreview(*mapPanel_, form.gridManager(), form.settings()));
}

// Every listed window is registered with the main form for language changes, and Qt's own
// translations are switched when the language changes. The table is told through languageSwitched,
// a signal of its own.
void AppWindows::wireLanguage() {
    TMForm& form = *mainForm_;
    for (LanguageAware* window : std::initializer_list<LanguageAware*>{
             detailsPanel_, table_, calendar_.get(), startDialog_.get(), search_.get(), progress_.get(),
             wait_.get(), webTab_, mapPanel_, help_.get(), preview_.get(), wizard_.get(), options_.get(),
             servicePanel_.get(), plate_.get(), update_.get(), connection_, archive_, remoteWeldStatus_})
        form.addLanguageAware(window);
    QObject::connect(&form, &TMForm::languageChanged, [this](int language) { qtLanguage_.apply(language); });
    QObject::connect(&form, &TMForm::languageSwitched, table_, &TWeldTableView::languageChanged);
}

// Joins the service panel to the connection, the progress dialog, the rating plate, the preview
// and the log viewer.
void AppWindows::wireServicePanel() {
    TPanelSerwisowy* panel = servicePanel_.get();
    QObject::connect(mainForm_->action(Command::ServicePanel), &QAction::triggered, panel,
                     &TPanelSerwisowy::SBPanelSerwisowyClick);
    // Pausing from the panel stops the receiver, and resuming starts it again.
    QObject::connect(panel, &TPanelSerwisowy::receiverPaused, connection_, [this](bool paused) {
        if (paused)
            connection_->stopReceiver();
        else
            connection_->startReceiver();
    });
    QObject::connect(panel, &TPanelSerwisowy::workStarted, progress_.get(), &TFPobieranieDanych::start);
    QObject::connect(panel, &TPanelSerwisowy::workEnded, progress_.get(), &QDialog::close);
    // The progress dialog is started first so that the not-responding flash has a window to show
    // in.
    QObject::connect(panel, &TPanelSerwisowy::welderNotResponding, progress_.get(), [this] {
        progress_->start();
        progress_->flashNotResponding();
    });
    // The search is a welder job of its own: it starts once the panel's command has ended.
    QObject::connect(
        panel, &TPanelSerwisowy::portLost, connection_,
        [this] {
            // The progress dialog is closed before the search starts its own welder work.
            progress_->close();
            connection_->SBWyszukajZgrzewarkeClick();
        },
        Qt::QueuedConnection);
    TFTabliczka* plate = plate_.get();
    QObject::connect(panel, &TPanelSerwisowy::plateRequested, plate, [plate] {
        plate->show();
        plate->raise();
    });
    // The plate's report is laid out with Qt's text measure; front() requires the report to have
    // at least one page.
    QObject::connect(plate, &TFTabliczka::previewRequested, preview_.get(),
                     [this](const ReportTemplate& report, const QString& title) {
                         preview_->showReport(prepareReport(report, QtTextMeasure()), title,
                                              report.pages.front().paper());
                         preview_->show();
                         preview_->raise();
                     });
    QObject::connect(plate, &TFTabliczka::printRequested, preview_.get(),
                     [this](const ReportTemplate& report, const QString&) {
                         preview_->printWithoutPreview(prepareReport(report, QtTextMeasure()));
                     });
    // The program ends as the main window's close does: after its question about unsaved welds.
    QObject::connect(plate, &TFTabliczka::quitRequested, mainForm_.get(), [this] {
        // If the user cancels the close, for example at the unsaved welds question, the program
        // keeps running.
        if (mainForm_->close()) QApplication::quit();
    });
    QObject::connect(panel, &TPanelSerwisowy::showLogRequested, logViewer_.get(), [this, panel] {
        // If loading the log throws, its message is shown over the panel and the viewer stays
        // hidden.
        try {
            logViewer_->loadProgramLog();
        } catch (const std::exception& e) {
            msg::error(panel, QString::fromUtf8(e.what()));
            return;
        }
        logViewer_->show();
    });
}

// Joins the update checker to the menu action, the start-up check and the new-version notice, and
// gives the file commands a release bundle maker.
void AppWindows::wireUpdate() {
    TMForm& form = *mainForm_;
    TCheckUpdate* update = update_.get();
    QObject::connect(form.action(Command::CheckUpdates), &QAction::triggered, update,
                     &TCheckUpdate::Sprawdaktualizaje1Click);
    QObject::connect(&form, &TMForm::updateCheckAtStart, update, &TCheckUpdate::automaticCheck);
    QObject::connect(&form, &TMForm::newVersionClicked, update, &TCheckUpdate::showWindow);
    QObject::connect(update, &TCheckUpdate::newVersionSignal, &form, &TMForm::showNewVersion);
    // The bundle is made from the given key file, the update checker's program folder and the
    // current settings.
    files_->setReleaseBundleMaker([update, &form](const QString& keyFile) {
        MakeZipBundleAndManifestFromKey(keyFile, update->programFolder(), form.settings(), &form);
    });
}

// wire joins a menu action's triggered signal to a handler, with the receiver as context, so the
// connection ends when that receiver is destroyed.
void AppWindows::wireCommands() {
    TMForm& form = *mainForm_;
    const auto wire = [&form](Command command, QObject* receiver, auto handler) {
        QObject::connect(form.action(command), &QAction::triggered, receiver, handler);
    };
    wire(Command::Search, connection_, [this] { connection_->SBWyszukajZgrzewarkeClick(); });
    wire(Command::ReportFull, downloads_, [this] { downloads_->SBPobierzRapPelnyClick(); });
    wire(Command::ReportSimple, downloads_, [this] { downloads_->SBPobierzRapUproszczonyClick(); });
    wire(Command::DownloadWelds, downloads_, [this] { downloads_->SBPobierzZgrzewyDoTabeliClick(); });
    wire(Command::EraseWelds, downloads_, [this] { downloads_->SBUsunZgrzewyClick(); });
    wire(Command::RecoverWelds, downloads_, [this] { downloads_->SBOdzyskajZgrzewyClick(); });
    wireServicePanel();
    wireUpdate();

    wire(Command::Open, files_, [this] { files_->Otwrz1Click(); });
    wire(Command::SaveAs, files_, [this] { files_->Zapiszjako1Click(); });
    wire(Command::ClearScreen, files_, [this] { files_->Wyczyekran1Click(); });
    wire(Command::ExportFull, files_, [this] { files_->ZapiszPelnyClick(); });
    wire(Command::ExportSimple, files_, [this] { files_->ZapiszUproszczonyClick(); });
    wire(Command::ExportSpreadsheet, files_, [this] { files_->exportSpreadsheet(); });
    // The main form gets Save As as a function, so it can use that command's result when it needs
    // to save.
    form.setSaveAsCommand([this] { return files_->Zapiszjako1Click(); });
    wire(Command::Options, options_.get(), [this] { options_->exec(); });
    QObject::connect(options_.get(), &TFormOpcje::weldnetLoginRequested, webTab_, [this] {
        webTab_->LoginClick();
        mainForm_->showOnlinePage();
    });
    wire(Command::Help, help_.get(), [this] {
        help_->show();
        help_->raise();
    });
    wire(Command::Print, printing_, [this] { printing_->Drukuj1Click(); });
    wire(Command::PrinterSetup, printing_, [this] { printing_->Ustawieniadrukarki1Click(); });
    wire(Command::GenerateProtocol, protocol_, [this] { protocol_->GenerujProtokZgrzewaniaClick(); });
    // Files open prepared protocols through the protocol commands, and the options dialog previews
    // protocols with its working settings, not the saved ones.
    files_->setProtocolOpener([this](const QString& fileName) { return protocol_->openPrepared(fileName); });
    options_->setPreviewCommand([this](const TSettings& working) { protocol_->previewFromOptions(working); });
    // A simplified text report sets the basic table print layout; any other kind sets the full
    // one.
    QObject::connect(files_, &TFileCommands::reportExported, printing_, [this](TextReportKind kind) {
        printing_->setTableLayout(kind == TextReportKind::Simplified ? TablePrintLayout::Basic
                                                                     : TablePrintLayout::Full);
    });
    // A file named at start and a file dropped on the window both open through the same path as
    // the Open command.
    QObject::connect(&form, &TMForm::startFileRequested, files_, &TFileCommands::openNamed);
    QObject::connect(&form, &TMForm::fileDropped, files_, &TFileCommands::openNamed);

    // The first entry of "Edycja" selects what the page shows: the text or the welds.
    wire(Command::SelectAll, table_, [this, &form] {
        // When the text report is visible, select-all acts on the text; otherwise it selects the
        // welds in the table.
        if (form.textReportVisible())
            form.selectAllText();
        else
            table_->selectAll();
    });
    wire(Command::AddToMap, table_, [this] { table_->addToMap(); });
    wire(Command::RemoveFromMap, table_, [this] { table_->removeFromMap(); });
    wire(Command::RemoveAllFromMap, table_, [this] { table_->clearMap(); });
    // Each change command starts the table's edit on the matching field of the details panel.
    wire(Command::ChangeOperator, table_, [this] { table_->startEdit(detailsPanel_->editOperator()); });
    wire(Command::ChangeLocation, table_, [this] { table_->startEdit(detailsPanel_->editLocation()); });
    wire(Command::ChangeReference, table_, [this] { table_->startEdit(detailsPanel_->editReference()); });
    wire(Command::DeleteWelds, table_, [this] { table_->deleteSelectedWelds(); });

    // A lost port during a download starts the welder search, as the service panel does.
    QObject::connect(downloads_, &TDownloadCommands::portLost, connection_,
                     &ConnectionController::SBWyszukajZgrzewarkeClick);
    // The download commands start with the form's load-measurements choice, and a new choice is
    // sent back to the form, so the two stay in step.
    downloads_->setLoadMeasurements(form.loadMeasurements());
    QObject::connect(downloads_, &TDownloadCommands::loadMeasurementsChosen, &form,
                     &TMForm::setLoadMeasurements);
    QObject::connect(connection_, &ConnectionController::welderNotResponding, progress_.get(),
                     &TFPobieranieDanych::flashNotResponding);
    // Closing the progress dialog also turns off the form's progress indicator.
    progress_->setOnClose([&form] { form.showProgress(false); });
}

} // namespace fdx
