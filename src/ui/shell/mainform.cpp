/*
 * Runs the main window: a connection panel of tool buttons, a tab control whose first page stacks
 * the supplied weld details panel and grid above the text report (Pulpit) and its toolbar, a text
 * preview page filled only when shown, a service page, a progress bar and five status panels. Tool
 * buttons are bound to menu QActions: a click triggers the action, and the button follows the
 * action's enabled state. Two functions recompute enabling: applyConnectionColours works from the
 * connection and the busy flag, and applyViewState works from which views are shown. language_
 * holds the interface language, and UpdateInterfaceLanguage pushes it to the menu, tooltips,
 * registered windows and a signal. The constructor reads the settings and link key, the first show
 * sets the language and posts deferred messages and the start file, and closing asks about unsaved
 * data and writes the settings.
 */
#include "ui/shell/mainform.h"

#include "core/app/apptexts.h"
#include "core/app/eventlog.h"
#include "core/link/portlist.h"
#include "core/update/updatetexts.h"
#include "core/welds/columns.h"
#include "ui/common/messageboxes.h"
#include "ui/shell/mainmenu.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

namespace fdx {
namespace {
// Pixel widths of the five status panels in creation order. A StatusPanel value indexes
// statusPanels_ in this same order through at().
constexpr int kStatusPanelWidths[] = {200, 500, 200, 200, 50};

// The program name and version with a trailing space, so setCaptionFile can append a file name
// directly.
QString programTitle() {
    return QStringLiteral("FusiondeskX (wer.%1.%2) ").arg(FDX_VERSION_MAJOR).arg(FDX_VERSION_MINOR);
}

// An auto-raised, icon-only button showing the parent style's standard icon at 28 pixels.
QToolButton* makeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(28, 28));
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}
} // namespace

// menu_ must exist before buildPages, because buildTextToolbar takes its actions from the menu.
// wireCommands runs only after all widgets are built, and applyConnectionColours then sets the
// first colours and enabling.
TMForm::TMForm(const QString& iniPath, QString fileToOpen, WelderLink& link, QWidget* detailsPanel,
               QWidget* grid, QWidget* parent)
    : QMainWindow(parent), link_(link), settings_(std::make_unique<TSettings>(iniPath)),
      fileToOpen_(std::move(fileToOpen)) {
    setObjectName(QStringLiteral("MForm"));
    resize(1280, 800);
    menu_ = new MainMenu(menuBar());
    buildConnectionPanel();
    buildPages(detailsPanel, grid);
    buildStatusBar();

    setWindowTitle(programTitle());
    setAcceptDrops(true);
    MainPageControl->setCurrentWidget(TabSheetRaportZgrz);

    // The settings are read after the widgets exist. The loaded language and measurement choice
    // are copied out of startup_.
    settingsLoaded_ = settings_->OdczytajKonfiguracje();
    startup_ = StartupValues::fromSettings(*settings_, settingsLoaded_);
    language_ = startup_.language;
    loadMeasurements_ = startup_.loadMeasurements;
    // If the key cannot be built from the settings, the exception text is kept in startupProblem_,
    // and FormShow shows it once the window is up.
    try {
        link_.channel.setKey(LinkKey::fromSettings(*settings_));
    } catch (const std::exception& e) {
        // Shown once the window is up; the built-in key stays in use.
        EventLog::line(std::string(e.what()));
        startupProblem_ = QString::fromUtf8(e.what());
    }

    // Without service mode the last two pages stay hidden.
    MainPageControl->setTabVisible(2, false);
    MainPageControl->setTabVisible(3, false);

    wireCommands();
    applyConnectionColours();
}

TMForm::~TMForm() = default;

// The panel fills its background so the palette colour set by applyConnectionColours shows as the
// connection state.
void TMForm::buildConnectionPanel() {
    PanelConnection = new QFrame(this);
    PanelConnection->setObjectName(QStringLiteral("PanelConnection"));
    PanelConnection->setFrameShape(QFrame::StyledPanel);
    PanelConnection->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(PanelConnection);
    layout->setContentsMargins(6, 3, 6, 3);

    SBWyszukajZgrzewarke = makeToolButton(PanelConnection, "SBWyszukajZgrzewarke", QStyle::SP_BrowserReload);
    layout->addWidget(SBWyszukajZgrzewarke);
    ButtonOtworzplik = makeToolButton(PanelConnection, "ButtonOtworzplik", QStyle::SP_DialogOpenButton);
    layout->addWidget(ButtonOtworzplik);
    ButtonZapiszPlik = makeToolButton(PanelConnection, "ButtonZapiszPlik", QStyle::SP_DialogSaveButton);
    layout->addWidget(ButtonZapiszPlik);
    GenerujProtokolButton =
        makeToolButton(PanelConnection, "GenerujProtokolButton", QStyle::SP_FileDialogDetailedView);
    layout->addWidget(GenerujProtokolButton);

    ToolBarPobieranieDanych = new QWidget(PanelConnection);
    ToolBarPobieranieDanych->setObjectName(QStringLiteral("ToolBarPobieranieDanych"));
    auto* tools = new QHBoxLayout(ToolBarPobieranieDanych);
    tools->setContentsMargins(0, 0, 0, 0);
    // This order must match buttonCommands in wireCommands and the hints in
    // UpdateInterfaceLanguage, because all three are paired by index.
    const std::pair<const char*, QStyle::StandardPixmap> buttons[] = {
        {"SBPobierzRapUproszczony", QStyle::SP_FileDialogListView},
        {"SBPobierzRapPelny", QStyle::SP_FileDialogDetailedView},
        {"SBPobierzZgrzewyDoTabeli", QStyle::SP_ArrowDown},
        {"SBUsunZgrzewy", QStyle::SP_TrashIcon},
        {"SBOdzyskajZgrzewy", QStyle::SP_DialogResetButton},
        {"SBPanelSerwisowy", QStyle::SP_FileDialogContentsView}};
    for (const auto& [name, icon] : buttons) {
        QToolButton* button = makeToolButton(ToolBarPobieranieDanych, name, icon);
        downloadButtons_.push_back(button);
        tools->addWidget(button);
    }
    layout->addWidget(ToolBarPobieranieDanych);
    layout->addStretch();

    SBNowaWersja = makeToolButton(PanelConnection, "SBNowaWersja", QStyle::SP_ArrowUp);
    SBNowaWersja->hide();
    layout->addWidget(SBNowaWersja);
    // Blinks the new-version button every 500 ms by switching its icon between the arrow and none.
    // Only showNewVersion starts this timer, for the Blinking signal.
    DownloadPending = new QTimer(this);
    DownloadPending->setInterval(500);
    connect(DownloadPending, &QTimer::timeout, SBNowaWersja, [this] {
        // The icon comes and goes; the button keeps its place in the panel.
        SBNowaWersja->setIcon(SBNowaWersja->icon().isNull() ? style()->standardIcon(QStyle::SP_ArrowUp)
                                                            : QIcon());
    });
    SBOpenDevMan = makeToolButton(PanelConnection, "SBOpenDevMan", QStyle::SP_ComputerIcon);
    layout->addWidget(SBOpenDevMan);
    SBPomoc = makeToolButton(PanelConnection, "SBPomoc", QStyle::SP_DialogHelpButton);
    layout->addWidget(SBPomoc);
    SBPolski = new QToolButton(PanelConnection);
    SBPolski->setObjectName(QStringLiteral("SBPolski"));
    SBPolski->setText(QStringLiteral("PL"));
    SBAngielski = new QToolButton(PanelConnection);
    SBAngielski->setObjectName(QStringLiteral("SBAngielski"));
    SBAngielski->setText(QStringLiteral("EN"));
    // A click toggles a button's check, but UpdateInterfaceLanguage then sets both checks again
    // from language_.
    for (QToolButton* button : {SBPolski, SBAngielski}) {
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setMinimumSize(36, 32);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        layout->addWidget(button);
    }
    // Hidden until applyConnectionColours finds a connected, full-feature welder.
    ToolBarPobieranieDanych->hide();
}

// The supplied details panel and grid are reparented onto the report page and both start hidden.
// Tabs are added in the order report, online (TabSheet2), text preview, service, so index 1 is the
// online page and indices 2 and 3 are the pages the constructor hides.
void TMForm::buildPages(QWidget* detailsPanel, QWidget* grid) {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(PanelConnection);

    MainPageControl = new QTabWidget(central);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    TabSheetRaportZgrz = new QWidget(MainPageControl);
    TabSheetRaportZgrz->setObjectName(QStringLiteral("TabSheetRaportZgrz"));
    auto* report = new QVBoxLayout(TabSheetRaportZgrz);
    report->setContentsMargins(2, 2, 2, 2);

    PanelZgrzewu = detailsPanel;
    PanelZgrzewu->setParent(TabSheetRaportZgrz);
    PanelZgrzewu->hide();
    report->addWidget(PanelZgrzewu);

    Grid = grid;
    Grid->setParent(TabSheetRaportZgrz);
    Grid->hide();
    report->addWidget(Grid, 1);

    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    ToolBarEdycjaPlikuTekstowego = buildTextToolbar(TabSheetRaportZgrz);
    ToolBarEdycjaPlikuTekstowego->hide();
    report->addWidget(ToolBarEdycjaPlikuTekstowego);
    Pulpit = new QTextEdit(TabSheetRaportZgrz);
    Pulpit->setObjectName(QStringLiteral("Pulpit"));
    Pulpit->setFont(mono);
    Pulpit->setLineWrapMode(QTextEdit::NoWrap);
    Pulpit->setAcceptRichText(false);
    // A file dropped on the text goes to the window, which opens it.
    Pulpit->setAcceptDrops(false);
    Pulpit->hide();
    report->addWidget(Pulpit, 1);
    report->addStretch(0);

    TabSheet2 = new QWidget(MainPageControl);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* preview = new QWidget(MainPageControl);
    preview->setObjectName(QStringLiteral("TabTextPreview"));
    Editor = new QPlainTextEdit(preview);
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setFont(mono);
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(preview))->addWidget(Editor);
    auto* service = new QWidget(MainPageControl);
    service->setObjectName(QStringLiteral("TabSheet3"));
    MainPageControl->addTab(TabSheetRaportZgrz, QString());
    MainPageControl->addTab(TabSheet2, QString());
    MainPageControl->addTab(preview, QStringLiteral("TabTextPreview"));
    // The preview editor is filled only when its tab becomes current; fillEditor returns at once
    // if it is already filled.
    connect(MainPageControl, &QTabWidget::currentChanged, this, [this, preview] {
        if (MainPageControl->currentWidget() == preview) fillEditor();
    });
    MainPageControl->addTab(service, QStringLiteral("TabSheet3"));
    layout->addWidget(MainPageControl, 1);

    ProgressBar = new QProgressBar(central);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->hide();
    layout->addWidget(ProgressBar);
    setCentralWidget(central);
}

// Puts the map panel directly below the grid and its show button directly after the download
// toolbar. The casts depend on buildPages and buildConnectionPanel having given those widgets a
// QVBoxLayout and a QHBoxLayout.
void TMForm::addMapPanel(QWidget* panel, QToolButton* showButton) {
    auto* report = static_cast<QVBoxLayout*>(TabSheetRaportZgrz->layout());
    report->insertWidget(report->indexOf(Grid) + 1, panel);
    auto* connection = static_cast<QHBoxLayout*>(PanelConnection->layout());
    connection->insertWidget(connection->indexOf(ToolBarPobieranieDanych) + 1, showButton);
}

// One text-only button for each of six menu entries, in a row that ends with a stretch.
QWidget* TMForm::buildTextToolbar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("ToolBarEdycjaPlikuTekstowego"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Each button is its menu entry: same command, caption and enabling.
    QAction* const entries[] = {menu_->item(MainMenu::File::Open),  menu_->item(MainMenu::File::SaveAs),
                                menu_->item(MainMenu::Edit::Cut),   menu_->item(MainMenu::Edit::Copy),
                                menu_->item(MainMenu::Edit::Paste), menu_->item(MainMenu::Edit::SelectAll)};
    for (QAction* entry : entries) {
        auto* button = new QToolButton(bar);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setDefaultAction(entry);
        layout->addWidget(button);
    }
    layout->addStretch();
    return bar;
}

// Adds one sunken, fixed-width label for each entry of kStatusPanelWidths.
void TMForm::buildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (int width : kStatusPanelWidths) {
        auto* panel = new QLabel(statusBar());
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setFixedWidth(width);
        statusBar()->addWidget(panel);
        statusPanels_.push_back(panel);
    }
}

// Exit closes the window, so it passes through closeEvent and FormCloseQuery like any other close.
void TMForm::wireCommands() {
    connect(SBPolski, &QToolButton::clicked, this, &TMForm::SBPolskiClick);
    connect(SBAngielski, &QToolButton::clicked, this, &TMForm::SBAngielskiClick);
    connect(SBOpenDevMan, &QToolButton::clicked, this, &TMForm::SBOpenDevManClick);
    connect(SBNowaWersja, &QToolButton::clicked, this, &TMForm::newVersionClicked);
    connect(menu_->item(MainMenu::File::Exit), &QAction::triggered, this, &QWidget::close);
    connect(menu_->item(MainMenu::Window::WeldReport), &QAction::triggered, this,
            [this] { MainPageControl->setCurrentIndex(0); });
    connect(menu_->item(MainMenu::Window::Online), &QAction::triggered, this, &TMForm::showOnlinePage);
    connect(menu_->item(MainMenu::Help::About), &QAction::triggered, this, &TMForm::Oprogramie1Click);
    // A tool button and its menu entry are one command.
    connect(SBWyszukajZgrzewarke, &QToolButton::clicked, action(Command::Search), &QAction::trigger);
    // Each button first takes its entry's current enabled state, then follows the entry's changed
    // signal.
    for (const auto& [button, command] :
         {std::pair{ButtonOtworzplik, Command::Open}, std::pair{ButtonZapiszPlik, Command::SaveAs},
          std::pair{GenerujProtokolButton, Command::GenerateProtocol}, std::pair{SBPomoc, Command::Help}}) {
        QAction* entry = action(command);
        button->setEnabled(entry->isEnabled());
        connect(button, &QToolButton::clicked, entry, &QAction::trigger);
        connect(entry, &QAction::changed, button,
                [button, entry] { button->setEnabled(entry->isEnabled()); });
    }
    // Cut, copy and paste act only on the text report Pulpit.
    connect(menu_->item(MainMenu::Edit::Cut), &QAction::triggered, Pulpit, &QTextEdit::cut);
    connect(menu_->item(MainMenu::Edit::Copy), &QAction::triggered, Pulpit, &QTextEdit::copy);
    connect(menu_->item(MainMenu::Edit::Paste), &QAction::triggered, Pulpit, &QTextEdit::paste);
    // The Save button follows the text view's lines as they come and go.
    connect(Pulpit, &QTextEdit::textChanged, this, &TMForm::applyViewState);
    // buttonCommands[k] belongs to downloadButtons_[k] in the order they were built in
    // buildConnectionPanel.
    const Command buttonCommands[] = {Command::ReportSimple, Command::ReportFull,   Command::DownloadWelds,
                                      Command::EraseWelds,   Command::RecoverWelds, Command::ServicePanel};
    // A button follows its action's enabling: a controller disables the command, not the button.
    for (std::size_t k = 0; k < downloadButtons_.size(); ++k) {
        QToolButton* button = downloadButtons_[k];
        QAction* command = action(buttonCommands[k]);
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        connect(command, &QAction::changed, button,
                [button, command] { button->setEnabled(command->isEnabled()); });
    }

    // Commands whose work belongs to parts not built yet stay disabled until they are wired.
    for (const MainMenu::Edit k : {MainMenu::Edit::Find, MainMenu::Edit::Replace})
        menu_->item(k)->setEnabled(false);
}

// Maps each Command to the menu entry that carries it. A value outside the listed cases reaches
// the logic_error.
QAction* TMForm::action(Command command) const {
    switch (command) {
    case Command::Search:
        return menu_->item(MainMenu::Top::Connect);
    case Command::ReportFull:
        return menu_->item(MainMenu::Transfer::ReportFull);
    case Command::ReportSimple:
        return menu_->item(MainMenu::Transfer::ReportSimple);
    case Command::DownloadWelds:
        return menu_->item(MainMenu::Transfer::DownloadWelds);
    case Command::EraseWelds:
        return menu_->item(MainMenu::Transfer::EraseWelds);
    case Command::RecoverWelds:
        return menu_->item(MainMenu::Transfer::RecoverWelds);
    case Command::ServicePanel:
        return menu_->item(MainMenu::Transfer::ServicePanel);
    case Command::SelectAll:
        return menu_->item(MainMenu::Edit::SelectAll);
    case Command::AddToMap:
        return menu_->item(MainMenu::Edit::AddToMap);
    case Command::RemoveFromMap:
        return menu_->item(MainMenu::Edit::RemoveFromMap);
    case Command::RemoveAllFromMap:
        return menu_->item(MainMenu::Edit::RemoveAllFromMap);
    case Command::ChangeOperator:
        return menu_->item(MainMenu::Edit::ChangeOperator);
    case Command::ChangeLocation:
        return menu_->item(MainMenu::Edit::ChangeLocation);
    case Command::ChangeReference:
        return menu_->item(MainMenu::Edit::ChangeReference);
    case Command::DeleteWelds:
        return menu_->item(MainMenu::Edit::DeleteWelds);
    case Command::Open:
        return menu_->item(MainMenu::File::Open);
    case Command::SaveAs:
        return menu_->item(MainMenu::File::SaveAs);
    case Command::ClearScreen:
        return menu_->item(MainMenu::File::ClearScreen);
    case Command::ExportFull:
        return menu_->item(MainMenu::File::ExportFull);
    case Command::ExportSimple:
        return menu_->item(MainMenu::File::ExportSimple);
    case Command::ExportSpreadsheet:
        return menu_->item(MainMenu::File::ExportSpreadsheet);
    case Command::Print:
        return menu_->item(MainMenu::File::Print);
    case Command::Help:
        return menu_->item(MainMenu::Help::Help);
    case Command::PrinterSetup:
        return menu_->item(MainMenu::File::PrinterSetup);
    case Command::GenerateProtocol:
        return menu_->item(MainMenu::File::GenerateProtocol);
    case Command::Options:
        return menu_->item(MainMenu::Top::Options);
    case Command::CheckUpdates:
        return menu_->item(MainMenu::Help::CheckUpdates);
    }
    throw std::logic_error("TMForm::action: unknown command");
}

// Stopping the blink and restoring the icon first keeps a blink's off state from staying on
// screen. Hidden hides the button, Blinking starts the timer, and any other signal shows it
// steady.
void TMForm::showNewVersion(NewVersionSignal signal) {
    newVersion_ = signal;
    DownloadPending->stop();
    SBNowaWersja->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    SBNowaWersja->setVisible(signal != NewVersionSignal::Hidden);
    if (signal == NewVersionSignal::Blinking) DownloadPending->start();
}

// at() throws std::out_of_range for a panel index past the five created panels.
void TMForm::setStatusText(StatusPanel panel, const QString& text) {
    statusPanels_.at(static_cast<std::size_t>(panel))->setText(text);
}

QString TMForm::statusText(StatusPanel panel) const {
    return statusPanels_.at(static_cast<std::size_t>(panel))->text();
}

void TMForm::showReportPage() {
    MainPageControl->setCurrentWidget(TabSheetRaportZgrz);
}

void TMForm::showTextReport() {
    ToolBarEdycjaPlikuTekstowego->show();
    Pulpit->show();
    applyViewState();
}

void TMForm::hideTextReport() {
    ToolBarEdycjaPlikuTekstowego->hide();
    Pulpit->hide();
    applyViewState();
}

void TMForm::showOnlinePage() {
    MainPageControl->setCurrentIndex(1);
}

bool TMForm::textReportVisible() const {
    return !Pulpit->isHidden();
}

bool TMForm::textReportHasLines() const {
    return !Pulpit->document()->isEmpty();
}

void TMForm::clearTextReport() {
    Pulpit->clear();
}

void TMForm::appendReportLine(const QString& line) {
    Pulpit->append(line);
}

void TMForm::setTextReport(const QString& text) {
    Pulpit->setPlainText(text);
}

QString TMForm::textReport() const {
    return Pulpit->toPlainText();
}

void TMForm::selectAllText() {
    Pulpit->setFocus();
    Pulpit->selectAll();
}

// New lines mark the editor as unfilled. It is filled now only if it is visible, and otherwise
// when its tab is next shown.
void TMForm::setEditorLines(const QStringList& lines) {
    editorLines_ = lines;
    editorFilled_ = false;
    if (Editor->isVisible()) fillEditor();
}

void TMForm::fillEditor() {
    if (editorFilled_) return;
    Editor->setPlainText(editorLines_.join(u'\n'));
    editorFilled_ = true;
}

// Once the editor is filled, its text is returned, including any user edits; before that, the
// stored lines are returned unchanged.
QStringList TMForm::editorLines() const {
    return editorFilled_ ? Editor->toPlainText().split(u'\n') : editorLines_;
}

void TMForm::addFileMenuEntries(const std::vector<QAction*>& actions, const std::vector<QAction*>& forTable) {
    menu_->addFileEntries(actions);
    tableFileEntries_.insert(tableFileEntries_.end(), forTable.begin(), forTable.end());
    applyViewState();
}

void TMForm::setCaptionFile(const QString& fileName) {
    setWindowTitle(programTitle() + fileName);
}

// A new maximum also resets the position to zero.
void TMForm::setProgressMaximum(int maximum) {
    ProgressBar->setMaximum(maximum);
    ProgressBar->setValue(0);
}

void TMForm::setProgress(int position) {
    ProgressBar->setValue(position);
}

void TMForm::showProgress(bool shown) {
    ProgressBar->setVisible(shown);
}

// Writes the state into the shared link_ before recolouring.
void TMForm::setConnection(bool connected, bool fullFeature) {
    link_.connection.connected = connected;
    link_.connection.fullFeature = fullFeature;
    applyConnectionColours();
}

void TMForm::setWelderBusy(bool busy) {
    welderBusy_ = busy;
    applyConnectionColours();
    applyViewState();
}

// The panel is green when connected and red otherwise. Transfer needs a connection and an idle
// welder, while the search needs only an idle welder. The download toolbar is shown only for a
// connected, full-feature welder, and the connection status text is cleared whenever the port is
// not connected.
void TMForm::applyConnectionColours() {
    QPalette palette = PanelConnection->palette();
    palette.setColor(QPalette::Window, connected() ? QColor(0, 255, 0) : QColor(255, 0, 0));
    PanelConnection->setPalette(palette);
    menu_->item(MainMenu::Top::Transfer)->setEnabled(connected() && !welderBusy_);
    menu_->item(MainMenu::Top::Connect)->setEnabled(!welderBusy_);
    SBWyszukajZgrzewarke->setEnabled(!welderBusy_);
    ToolBarPobieranieDanych->setEnabled(!welderBusy_);
    ToolBarPobieranieDanych->setVisible(connected() && fullFeature());
    if (!link_.port.GetConnected()) setStatusText(StatusPanel::Connection, QString());
}

// table means the grid is shown, text means Pulpit is shown, and textLines means Pulpit is shown
// and has content. For example, with an empty text report shown and the welder idle, SaveAs and
// GenerateProtocol are off while ClearScreen and Print are on. The Edit entries depend only on the
// views, not on the busy flag.
void TMForm::applyViewState() {
    const bool table = !Grid->isHidden();
    const bool text = !Pulpit->isHidden();
    const bool textLines = text && !Pulpit->document()->isEmpty();
    // While a welder job fills the records, no file replaces or saves them half-filled.
    const bool idle = !welderBusy_;
    menu_->item(MainMenu::File::Open)->setEnabled(idle);
    menu_->item(MainMenu::File::SaveAs)->setEnabled(idle && (table || textLines));
    menu_->item(MainMenu::File::ClearScreen)->setEnabled(idle && (table || text || connected()));
    menu_->item(MainMenu::File::ExportFull)->setEnabled(idle && table);
    for (QAction* entry : tableFileEntries_)
        entry->setEnabled(idle && table);
    menu_->item(MainMenu::File::Print)->setEnabled(idle && (table || text));
    menu_->item(MainMenu::File::GenerateProtocol)->setEnabled(idle && (table || textLines));
    // A table opened from a weld table file is exported as the full report only.
    menu_->item(MainMenu::File::ExportSimple)
        ->setEnabled(idle && table && gridManager_.GetLayout() != Layout::Xls);
    for (const MainMenu::Edit k : {MainMenu::Edit::Cut, MainMenu::Edit::Copy, MainMenu::Edit::Paste})
        menu_->item(k)->setEnabled(text);
    menu_->item(MainMenu::Edit::SelectAll)->setEnabled(table || text);
    for (const MainMenu::Edit k :
         {MainMenu::Edit::AddToMap, MainMenu::Edit::RemoveFromMap, MainMenu::Edit::RemoveAllFromMap,
          MainMenu::Edit::ChangeOperator, MainMenu::Edit::ChangeLocation, MainMenu::Edit::ChangeReference,
          MainMenu::Edit::DeleteWelds})
        menu_->item(k)->setEnabled(table);
}

// The menu gets the new language before the tooltips below copy action texts, so the buttons show
// the new captions.
void TMForm::UpdateInterfaceLanguage() {
    applyConnectionColours();
    applyViewState();
    menu_->applyLanguage(language_);
    MainPageControl->setTabText(0, txt::MainPageTabs.item(language_, 0));
    MainPageControl->setTabText(1, txt::MainPageTabs.item(language_, 1));
    SBWyszukajZgrzewarke->setToolTip(txt::HintSearch[language_]);
    SBOpenDevMan->setToolTip(txt::HintDeviceManager[language_]);
    SBNowaWersja->setToolTip(kTextNewVersion[language_]);
    ButtonOtworzplik->setToolTip(action(Command::Open)->text());
    ButtonZapiszPlik->setToolTip(action(Command::SaveAs)->text());
    GenerujProtokolButton->setToolTip(action(Command::GenerateProtocol)->text());
    SBPomoc->setToolTip(action(Command::Help)->text());
    SBPolski->setToolTip(txt::HintPolish[language_]);
    SBAngielski->setToolTip(txt::HintEnglish[language_]);
    SBPolski->setChecked(language_ == kPolish);
    SBAngielski->setChecked(language_ == kEnglish);
    const ScreenText* hints[] = {&txt::HintReportSimple, &txt::HintReportFull,   &txt::HintDownloadWelds,
                                 &txt::HintEraseWelds,   &txt::HintRecoverWelds, &txt::HintServicePanel};
    // The hints are paired with the download buttons by index, in the order they were built.
    for (std::size_t k = 0; k < downloadButtons_.size(); ++k)
        downloadButtons_[k]->setToolTip((*hints[k])[language_]);
    for (LanguageAware* window : languageAware_)
        window->applyLanguage(language_);
    Q_EMIT languageChanged(language_);
}

void TMForm::SBPolskiClick() {
    chooseLanguage(kPolish);
}
void TMForm::SBAngielskiClick() {
    chooseLanguage(kEnglish);
}

// The interface switches first, then the choice is written and saved at once. A failed save is
// logged and reported, but the new language stays in effect.
void TMForm::chooseLanguage(int language) {
    language_ = language;
    UpdateInterfaceLanguage();
    Q_EMIT languageSwitched(language_);
    settings_->SetValue(QStringLiteral("Language"), QString::number(language));
    try {
        settings_->ZapiszKonfiguracje();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, txt::SettingsSaveFailed[language_]);
    }
}

// FormShow runs only on the first show; later shows, for example after a restore, skip it.
void TMForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    FormShow();
}

// The language is chosen again from the settings and the system locale. The zero-delay timers run
// after this show event returns, in the order they were posted: unreadable settings, then the
// startup problem, then the start file.
void TMForm::FormShow() {
    language_ = firstShowLanguage(*settings_, QLocale::system().language());
    UpdateInterfaceLanguage();
    if (autoupdateAtStart(*settings_) == AutoupdateAtStart::Check) Q_EMIT updateCheckAtStart();
    if (!settings_->unreadableReason().isEmpty())
        QTimer::singleShot(0, this, [this] {
            msg::error(this,
                       txt::SettingsUnreadable[language_].arg(settings_->iniPath(), settings_->backupPath()));
        });
    if (!startupProblem_.isEmpty())
        QTimer::singleShot(0, this, [this] { msg::error(this, startupProblem_); });
    // Opened once the window is up, so its messages have a window to belong to.
    if (!fileToOpen_.isEmpty())
        QTimer::singleShot(0, this, [this] {
            Q_EMIT startFileRequested(fileToOpen_);
            setWindowTitle(fileToOpen_);
        });
}

// Accepts a drag only for exactly one local file; dropEvent checks the same rule again.
void TMForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.constFirst().isLocalFile()) event->acceptProposedAction();
}

void TMForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return;
    event->acceptProposedAction();
    // Opened after the drop has ended: the drag source is not kept waiting on message boxes.
    const QString fileName = urls.constFirst().toLocalFile();
    QTimer::singleShot(0, this, [this, fileName] { Q_EMIT fileDropped(fileName); });
}

// The close goes ahead only when FormCloseQuery agrees.
void TMForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// closing_ is true while the close runs. Cancel, or Yes followed by a failed save, keeps the
// window open and clears closing_; No closes without saving. The settings are saved on every close
// that goes ahead, and a failure to save them is reported but does not stop the close.
bool TMForm::FormCloseQuery() {
    closing_ = true;
    if (unsavedChanges_) {
        const auto answer =
            msg::ask(this, txt::SaveChangesQuestion[language_],
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !runSaveAs())) {
            closing_ = false;
            return false;
        }
    }
    try {
        settings_->ZapiszKonfiguracje();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, txt::SettingsSaveFailed[language_]);
    }
    return true;
}

// "Yes" to a save question: the data goes only once it is saved.
bool TMForm::runSaveAs() {
    // Exceptions from saveAs_ are logged and shown, and they count as a failed save, so
    // FormCloseQuery keeps the window open.
    try {
        return saveAs_();
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
        return false;
    }
}

// A modal information box with the about text and the version macros.
void TMForm::Oprogramie1Click() {
    QMessageBox box(QMessageBox::Information, txt::AboutCaption[language_],
                    QStringLiteral("<b>FusiondeskX</b><br>%1<br><br>%2%3.%4")
                        .arg(txt::AboutText[language_], txt::VersionLabel[language_])
                        .arg(FDX_VERSION_MAJOR)
                        .arg(FDX_VERSION_MINOR),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.exec();
}

void TMForm::SBOpenDevManClick() {
    // The system's hardware viewer when one is installed; otherwise the serial ports the welder
    // search would try.
    for (const char* viewer : {"hardinfo", "lshw-gtk", "gnome-device-manager"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(viewer));
        if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    }
    // Without a viewer, the page lists the candidate ports from the settings, one per line under a
    // heading, or shows the no-ports text when there are none.
    QStringList ports;
    for (const std::string& port : candidatePorts(*settings_))
        ports << QString::fromStdString(port);
    msg::information(this, ports.isEmpty()
                               ? txt::NoSerialPorts[language_]
                               : txt::SerialPortsFound[language_] + QStringLiteral("\n") + ports.join(u'\n'));
}

} // namespace fdx
