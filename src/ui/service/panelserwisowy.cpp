/*
 * Builds the non-modal service dialog around one welder link: a toolbar, a tab widget of
 * configuration and service pages, a status label and a terminal. The constructor sets up the
 * shared channel, the list exchange and the command runner. It then builds the terminal first,
 * because pages write into it, followed by the fixed tabs and each service page by name through
 * buildServicePage, which connects the service pages' portLost signals to the panel's own.
 * setServiceMode switches between the full view (toolbar, terminal, side page list, all tabs) and
 * a reduced one showing only the tab bar and the owner and identification tabs. List, owner and
 * configuration edits go through exchange_, and showResult turns each ServiceResult into a status
 * line, a signal or a message. Monitor and timer ticks run only while the dialog is shown.
 */
#include "ui/service/panelserwisowy.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/download/downloadtexts.h"
#include "core/link/commport.h"
#include "core/service/configlists.h"
#include "core/service/diagnosticvalues.h"
#include "core/service/keypadexchange.h"
#include "core/service/servicepagetexts.h"
#include "core/service/servicetexts.h"
#include "ui/common/messageboxes.h"
#include "ui/service/adcpage.h"
#include "ui/service/barcodepage.h"
#include "ui/service/barcodetoolspage.h"
#include "ui/service/dacpage.h"
#include "ui/service/featurepage.h"
#include "ui/service/formkeypad.h"
#include "ui/service/fusearcclient.h"
#include "ui/service/gpspage.h"
#include "ui/service/hidpage.h"
#include "ui/service/identitypage.h"
#include "ui/service/markeruploadpage.h"
#include "ui/service/memorypage.h"
#include "ui/service/pidpage.h"
#include "ui/service/remoteweldrepeat.h"
#include "ui/service/testboardpages.h"
#include "ui/service/triacpage.h"
#include "ui/service/voicepage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

namespace fdx {
namespace {
// Service mode is a build option; tests switch it at run time.
#ifdef FDX_SERVICE_MODE
constexpr bool kServiceModeBuilt = true;
#else
constexpr bool kServiceModeBuilt = false;
#endif

// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// expression.
template <typename Widget> Widget* named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The first edit of each list in the panel's design; the rest follow in order.
int firstEditNumber(ConfigList list) {
    switch (list) {
    case ConfigList::Operators:
        return 6;
    case ConfigList::Locations:
        return 15;
    case ConfigList::References:
        return 20;
    case ConfigList::Owner:
        return 32;
    case ConfigList::Inventory:
        return 34;
    }
    // Reached only for a value outside the listed cases, which the switch alone would fall out of.
    return 0;
}
} // namespace

TPanelSerwisowy::TPanelSerwisowy(WelderLink& link, ConfigurationWord& word, TSettings& settings,
                                 std::function<QString()> storageSecret, QWidget* parent)
    : QDialog(parent), link_(link), word_(word), settings_(settings),
      storageSecret_(std::move(storageSecret)), service_(link), exchange_(service_.channel, link.jobs),
      runner_(service_.channel, link.jobs) {
    setObjectName(QStringLiteral("PanelSerwisowy"));
    setModal(false);
    resize(860, 600);
    // While the channel waits for the welder it calls processEvents. The dialog keeps repainting,
    // and other slots, including other buttons, may run in the middle of a command.
    service_.channel.setPumpEvents([] { QApplication::processEvents(); });
    // Every line the service terminal produces is coloured and appended through terminalLine.
    service_.terminal.setSink([this](TerminalKind kind, const QString& text) { terminalLine(kind, text); });

    keypad_ = new TFormKeypad(runner_, this);
    remoteWeld_ = new TRemoteWeldRepeat(runner_, link_, this);
    // The keypad's request to open the service panel goes through the same entry point as the
    // panel's own button.
    connect(keypad_, &TFormKeypad::openServicePanel, this, &TPanelSerwisowy::SBPanelSerwisowyClick);
    cloudClient_ = new TFuseArcClient(runner_, this);
    connect(cloudClient_, &TFuseArcClient::portLost, this, &TPanelSerwisowy::portLost);
    // The pages write into the terminal: it comes first.
    Terminal = named(new QTextEdit(this), QStringLiteral("Terminal"));
    Terminal->setReadOnly(true);
    Terminal->setPlainText(txt::TerminalInitialText[0]);
    // The terminal is drawn white on black; terminalLine then sets a colour per line kind before
    // appending.
    QPalette dark = Terminal->palette();
    dark.setColor(QPalette::Base, Qt::black);
    dark.setColor(QPalette::Text, Qt::white);
    Terminal->setPalette(dark);
    ToolBar1 = buildToolBar();
    ToolTabs = named(new QTabWidget(this), QStringLiteral("ToolTabs"));
    TabSheet5 = buildOwnerTab();
    TabSheet3 = buildNewWelderTab();
    TabSheet4 = buildIdentificationTab();
    TabSheet6 = buildAdvancedTab();
    // Every page in the panel's order; the service pages' tests and settings come page by page,
    // their captions are the panel's own (in both languages).
    const std::pair<const char*, const char*> pages[] = {{"TabSheet5", nullptr},
                                                         {"TabSheet21", "DAC"},
                                                         {"TabSheet2", "Triak"},
                                                         {"TabSheet23", "Tabliczka znamionowa"},
                                                         {"TabSheet3", nullptr},
                                                         {"TabSheet4", nullptr},
                                                         {"TabSheet1", "ADC"},
                                                         {"TabSheet6", nullptr},
                                                         {"TabSheet7", "PID"},
                                                         {"TabSheet8", "Komunikaty głosowe"},
                                                         {"TabSheet9", "HID"},
                                                         {"TabSheet10", "Vinculum i Pamięć zgrzewów"},
                                                         {"TabSheet11", "Barcodes"},
                                                         {"TabSheetGPS", "GPS"},
                                                         {"TabURLbuilder", "URL Builder"},
                                                         {"TabSheet18", "TabSheet18"},
                                                         {"TSLCD", "LCD"},
                                                         {"TabSheet19", "TabSheet19"},
                                                         {"TabSheet20", "LCD Pwm"}};
    // A null caption marks a tab already built above. It is added under its object name with an
    // empty title, which applyLanguage fills. Any other entry is built by buildServicePage, titled
    // with its fixed caption and recorded in servicePages_ so setServiceMode can hide it. Tab
    // indices therefore follow the order of this array.
    for (const auto& [name, caption] : pages) {
        const QString pageName = QString::fromLatin1(name);
        if (!caption) {
            for (QWidget* built : {TabSheet5, TabSheet3, TabSheet4, TabSheet6})
                if (built->objectName() == pageName) ToolTabs->addTab(built, QString());
            continue;
        }
        QWidget* page = buildServicePage(pageName);
        page->setObjectName(pageName);
        ToolTabs->addTab(page, QString::fromUtf8(caption));
        servicePages_.push_back(page);
    }
    // Set after the loop, because both pages must exist; the DAC page is built earlier in the
    // array than the ADC page that reads it.
    adcPage_->setDacReading([this] { return dacPage_->reading(); });
    connect(this, &TPanelSerwisowy::portLost, remoteWeld_, &TRemoteWeldRepeat::linkLost);
    connect(ToolTabs, &QTabWidget::currentChanged, this, &TPanelSerwisowy::tabChanged);
    PageList = named(new QListWidget(this), QStringLiteral("PageList"));
    PageList->hide();
    // Each list row carries its tab index in UserRole. Selecting a row therefore jumps to the
    // right tab, even though hidden tabs are left out of the list.
    connect(PageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (const QListWidgetItem* item = PageList->item(row))
            ToolTabs->setCurrentIndex(item->data(Qt::UserRole).toInt());
    });
    // Keeps the highlighted list row in step when the tab changes from elsewhere. syncPageList
    // rebuilds the list with its signals blocked, so this does not loop back through
    // currentRowChanged.
    connect(ToolTabs, &QTabWidget::currentChanged, this, &TPanelSerwisowy::syncPageList);
    LStatus = named(new QLabel(this), QStringLiteral("LStatus"));
    LStatus->setStyleSheet(QStringLiteral("color: red"));
    LStatus->setWordWrap(true);
    // Its lines of what went wrong are never squeezed by the pages above.
    LStatus->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(PageList);
    pageRow->addWidget(ToolTabs, 1);
    // The page row takes stretch 2 and the terminal stretch 1, so spare height is shared two to
    // one.
    layout->addLayout(pageRow, 2);
    layout->addWidget(LStatus);
    layout->addWidget(Terminal, 1);

    // Both 1 ms timers run only between showEvent and closeEvent. Each monitor tick is told
    // whether the cloud client is listening, and the lines it returns for the client are converted
    // from CP1250 before being added.
    TMonitorRS232.setInterval(1);
    connect(&TMonitorRS232, &QTimer::timeout, this, [this] {
        for (const std::string& line : service_.monitor.tick(cloudClient_->listening()).cloudLines)
            cloudClient_->addLine(fromCp1250(line));
    });
    Timer2.setInterval(1);
    connect(&Timer2, &QTimer::timeout, this, [this] { service_.timer2.tick(); });
    // The clock refresh is started here and never stopped, so the ADC page's clockTick and the
    // following of the computer clock run every 300 ms whether or not the dialog is shown.
    AutoSystemClockRefresh.setInterval(300);
    connect(&AutoSystemClockRefresh, &QTimer::timeout, this, &TPanelSerwisowy::refreshClock);
    AutoSystemClockRefresh.start();
    // Called only after all tabs exist, because it hides tabs by index and rebuilds the page list;
    // applyLanguage then captions everything in language 0.
    setServiceMode(kServiceModeBuilt);
    applyLanguage(0);
}

TPanelSerwisowy::~TPanelSerwisowy() = default;

QWidget* TPanelSerwisowy::buildToolBar() {
    auto* bar = named(new QWidget(this), QStringLiteral("ToolBar1"));
    // Two rows: the panel's own commands, then the bench's test boards.
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QHBoxLayout;
    auto* benchRow = new QHBoxLayout;
    rows->addLayout(layout);
    rows->addLayout(benchRow);
    // Toolbar captions are fixed text read as UTF-8 and are not retitled by applyLanguage; each
    // button is also kept in toolButtons_.
    const auto add = [&](const char* name, const char* caption, auto handler) {
        auto* button = named(new QPushButton(QString::fromUtf8(caption), bar), QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, handler);
        layout->addWidget(button);
        toolButtons_.push_back(button);
    };
    add("SpeedButton1", "Wyczyść terminal", [this] { Terminal->clear(); });
    // START and PAUSE only switch the monitor on or off; closing the dialog also switches it off.
    add("UsartStart", "Usart START", [this] { service_.monitor.setEnabled(true); });
    add("UsartPause", "Usart PAUSE", [this] { service_.monitor.setEnabled(false); });
    add("ShowLog", "Pokaż log", [this] { Q_EMIT showLogRequested(); });
    add("ShowKeypad", "Pokarz klawiaturę", [this] {
        keypad_->show();
        keypad_->raise();
    });
    // The STOP key code goes through the keypad's sender, the same path as a key pressed on the
    // remote keypad.
    add("WeldStop", "Zgrzew STOP", [this] { keypad_->WyslijKodKlawisza(key::kStop); });
    add("FuseArcClient", "FuseArcClient", [this] {
        cloudClient_->show();
        cloudClient_->raise();
    });
    // The welder's calibration and its register preview are worked from the remote keypad.
    for (const auto& [name, caption, mode] : {std::tuple{"BStartCalibration", "Rozpocznij kalibrację", 1},
                                              std::tuple{"BRegisterPreview", "Uruchom podgląd rejestrów", 2}})
        add(name, caption, [this, mode] {
            // The keypad is shown only when runToolCommand returns true, meaning no lost port, no
            // Busy outcome and no communication error.
            if (!runToolCommand([&](DiagnosticsExchange& d) { return d.startRegisterPreview(mode); })) return;
            keypad_->show();
            keypad_->raise();
        });
    add("BResetWelder", "RESET",
        [this] { runToolCommand([](DiagnosticsExchange& d) { return d.resetWelder(); }); });
    add("BCopyTerminal", "Kopiuj pulpit do schowka",
        [this] { QApplication::clipboard()->setText(Terminal->toPlainText()); });
    // The display test board's own port, tried on the bench with the welder's port.
    auto* portBar = new TTestBoardPortBar(runner_, bar);
    connect(portBar, &TServicePage::portLost, this, &TPanelSerwisowy::portLost);
    testPages_.push_back(portBar);
    benchRow->addWidget(portBar);
    benchRow->addStretch();
    layout->addStretch();
    return bar;
}

// Builds a fresh DiagnosticsExchange on the runner for each call. Returns true for every outcome
// except PortLost and Busy, and PortLost also emits portLost. An ECommError is logged, shown and
// treated as a lost port; other exception types are not caught here.
bool TPanelSerwisowy::runToolCommand(const std::function<CommandResult(DiagnosticsExchange&)>& command) {
    DiagnosticsExchange diagnostics(runner_);
    try {
        const CommandResult result = command(diagnostics);
        if (result.outcome == ServiceOutcome::PortLost) Q_EMIT portLost();
        return result.outcome != ServiceOutcome::PortLost && result.outcome != ServiceOutcome::Busy;
    } catch (const ECommError& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
        Q_EMIT portLost();
    }
    return false;
}

// Each entry edit is named EditN, where N is firstEditNumber(list) + k; for example, the third
// Locations edit is Edit17. Every edit uses this dialog as its event filter, so eventFilter
// screens its key presses. The controls are then moved into lists_ under the list key, replacing
// any earlier entry for the same list.
QGroupBox* TPanelSerwisowy::buildList(ConfigList list, QWidget* parent, bool readButton) {
    ListControls controls;
    controls.group = new QGroupBox(parent);
    auto* grid = new QGridLayout(controls.group);
    for (int k = 0; k < entryCount(list); ++k) {
        auto* edit =
            named(new QLineEdit(controls.group), QStringLiteral("Edit%1").arg(firstEditNumber(list) + k));
        // The Monospace style hint lets Qt fall back to another fixed-pitch font where Courier New
        // is missing, so the entries keep their column alignment.
        QFont mono(QStringLiteral("Courier New"));
        mono.setStyleHint(QFont::Monospace);
        edit->setFont(mono);
        edit->installEventFilter(this);
        auto* clear = new QToolButton(controls.group);
        clear->setText(QStringLiteral("✕"));
        connect(clear, &QToolButton::clicked, edit, &QLineEdit::clear);
        grid->addWidget(new QLabel(QString::number(k + 1), controls.group), k, 0);
        grid->addWidget(edit, k, 1);
        grid->addWidget(clear, k, 2);
        controls.edits.push_back(edit);
    }
    // Every list gets a write button; only lists built with readButton get a read button.
    // applyLanguage picks the write caption according to whether the read button exists.
    controls.write = new QPushButton(controls.group);
    connect(controls.write, &QPushButton::clicked, this, [this, list] { writeList(list); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    if (readButton) {
        controls.read = new QPushButton(controls.group);
        connect(controls.read, &QPushButton::clicked, this, [this, list] { readList(list); });
        buttons->addWidget(controls.read);
    }
    buttons->addWidget(controls.write);
    // The button row goes in grid row entryCount(list), directly below the last edit.
    grid->addLayout(buttons, entryCount(list), 0, 1, 3);
    // The edits stay together at the top of a group that is taller than they need.
    grid->setRowStretch(entryCount(list) + 1, 1);
    QGroupBox* group = controls.group;
    lists_[list] = std::move(controls);
    return group;
}

QWidget* TPanelSerwisowy::buildIdentificationTab() {
    auto* page = named(new QWidget(ToolTabs), QStringLiteral("TabSheet4"));
    auto* layout = new QGridLayout(page);
    // Operators span two rows of column 0; Locations and References are stacked in column 1, each
    // with its own read button.
    layout->addWidget(buildList(ConfigList::Operators, page, true), 0, 0, 2, 1);
    layout->addWidget(buildList(ConfigList::Locations, page, true), 0, 1);
    layout->addWidget(buildList(ConfigList::References, page, true), 1, 1);
    layout->setRowStretch(2, 1);
    return page;
}

// Owner and Inventory have no read button: enterOwnerTab fills them each time the tab is entered.
QWidget* TPanelSerwisowy::buildOwnerTab() {
    auto* page = named(new QWidget(ToolTabs), QStringLiteral("TabSheet5"));
    GroupConfiguration = named(new QGroupBox(page), QStringLiteral("GroupConfiguration"));
    CBCzytajTraceability = named(new QCheckBox(GroupConfiguration), QStringLiteral("CBCzytajTraceability"));
    RadioButton1 = named(new QRadioButton(GroupConfiguration), QStringLiteral("RadioButton1"));
    RadioButton2 = named(new QRadioButton(GroupConfiguration), QStringLiteral("RadioButton2"));
    // clicked is emitted only for a user click, not by setChecked. showWord can therefore re-check
    // these controls without sending anything to the welder again.
    connect(CBCzytajTraceability, &QCheckBox::clicked, this, &TPanelSerwisowy::setTraceability);
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { setWelcomeScreen(true); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { setWelcomeScreen(false); });
    auto* configuration = new QVBoxLayout(GroupConfiguration);
    configuration->addWidget(CBCzytajTraceability);
    configuration->addWidget(RadioButton1);
    configuration->addWidget(RadioButton2);

    auto* layout = new QGridLayout(page);
    layout->addWidget(buildList(ConfigList::Owner, page, false), 0, 0);
    layout->addWidget(buildList(ConfigList::Inventory, page, false), 1, 0);
    layout->addWidget(GroupConfiguration, 0, 1, 2, 1);
    layout->setRowStretch(2, 1);
    return page;
}

QWidget* TPanelSerwisowy::buildNewWelderTab() {
    auto* page = named(new QWidget(ToolTabs), QStringLiteral("TabSheet3"));
    // "3. Data i czas" stands in the new welder's list between the serial number and the dates.
    auto* clock = new QWidget(page);
    LDateTime = new QLabel(clock);
    // Each clock field under its name.
    auto* row = new QGridLayout;
    int column = 0;
    // The edits are created in the order day, month, year, hour, minute, second, and setClock and
    // refreshClock read clockEdits_ by that same position.
    for (const char* name : {"EditDzien", "EditMiesiac", "EditRok", "EditGodz", "EditMin", "EditSek"}) {
        auto* edit = named(new QLineEdit(clock), QString::fromLatin1(name));
        edit->setMaximumWidth(60);
        auto* label = new QLabel(clock);
        label->setBuddy(edit);
        row->addWidget(label, 0, column);
        row->addWidget(edit, 1, column++);
        clockEdits_.push_back(edit);
        clockLabels_.push_back(label);
    }
    Button12 = named(new QPushButton(clock), QStringLiteral("Button12"));
    CheckBox1 = named(new QCheckBox(clock), QStringLiteral("CheckBox1"));
    connect(Button12, &QPushButton::clicked, this, &TPanelSerwisowy::setClock);
    row->addWidget(Button12, 1, column++);
    row->addWidget(CheckBox1, 1, column++);
    row->setColumnStretch(column, 1);
    auto* clockLayout = new QVBoxLayout(clock);
    clockLayout->setContentsMargins(0, 0, 0, 0);
    clockLayout->addWidget(LDateTime);
    clockLayout->addLayout(row);
    // The identity page places the clock widget in its own grid, between the serial number and the
    // calibration date.
    identityPage_ = new TIdentityPage(runner_, clock, page);
    connect(identityPage_, &TIdentityPage::portLost, this, &TPanelSerwisowy::portLost);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(identityPage_);
    layout->addStretch();
    return page;
}

QWidget* TPanelSerwisowy::buildPlateTab() {
    auto* page = new QWidget(ToolTabs);
    auto* button = named(new QPushButton(page), QStringLiteral("BMakePlate"));
    // The plate button only emits plateRequested; its caption is set by applyLanguage, which finds
    // it by object name.
    connect(button, &QPushButton::clicked, this, &TPanelSerwisowy::plateRequested);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(button, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// Dispatches on the object name and returns an empty placeholder page for a name not matched
// below. drives forwards a page's portLost signal to the panel's signal. tests also lists the page
// in testPages_ so that applyLanguage reaches it.
QWidget* TPanelSerwisowy::buildServicePage(const QString& name) {
    const auto drives = [this](TServicePage* page) {
        connect(page, &TServicePage::portLost, this, &TPanelSerwisowy::portLost);
        return page;
    };
    if (name == QLatin1String("TabURLbuilder")) return buildUrlBuilderTab();
    if (name == QLatin1String("TabSheet18")) return buildMarkerUploadTab();
    if (name == QLatin1String("TabSheet23")) return buildPlateTab();
    if (name == QLatin1String("TabSheet1")) return adcPage_ = new TAdcPage(runner_, ToolTabs);
    // drives returns the pointer it was given, so the cast restores the concrete type of the page
    // just created.
    if (name == QLatin1String("TabSheet21"))
        return dacPage_ = static_cast<TDacPage*>(drives(new TDacPage(
                   runner_, [this] { return armQuantum(); }, ToolTabs)));
    if (name == QLatin1String("TabSheet2")) {
        triacPage_ = static_cast<TTriacPage*>(drives(new TTriacPage(runner_, ToolTabs)));
        connect(triacPage_, &TTriacPage::clearTerminal, Terminal, &QTextEdit::clear);
        connect(triacPage_, &TTriacPage::copyTerminal, this,
                [this] { QApplication::clipboard()->setText(Terminal->toPlainText()); });
        connect(triacPage_, &TTriacPage::terminalLine, this, &TPanelSerwisowy::terminalLine);
        return triacPage_;
    }
    if (name == QLatin1String("TabSheet7")) {
        pidPage_ = static_cast<TPidPage*>(drives(new TPidPage(runner_, *remoteWeld_, ToolTabs)));
        connect(pidPage_, &TPidPage::clearTerminal, Terminal, &QTextEdit::clear);
        return pidPage_;
    }
    const auto tests = [&](TServicePage* page) {
        testPages_.push_back(page);
        return drives(page);
    };
    // The barcode tab stacks two pages in one container. Only the tools page joins testPages_; the
    // barcode page's portLost is connected directly.
    if (name == QLatin1String("TabSheet11")) {
        auto* page = new QWidget(ToolTabs);
        barcodePage_ = new TBarcodePage(runner_, settings_, page);
        connect(barcodePage_, &TBarcodePage::portLost, this, &TPanelSerwisowy::portLost);
        barcodeTools_ = static_cast<TBarcodeToolsPage*>(tests(new TBarcodeToolsPage(runner_, page)));
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(barcodePage_);
        layout->addWidget(barcodeTools_);
        layout->addStretch();
        return page;
    }
    // The memory page's callback reads the connection's ARM flag at each call, so a reconnected
    // welder is seen on the next read.
    if (name == QLatin1String("TabSheet10"))
        return memoryPage_ = static_cast<TMemoryPage*>(tests(new TMemoryPage(
                   runner_, [this] { return link_.connection.armController; }, ToolTabs)));
    if (name == QLatin1String("TSLCD")) return tests(new TLcdPage(runner_, ToolTabs));
    if (name == QLatin1String("TabSheet19")) return tests(new TTimerPage(runner_, ToolTabs));
    if (name == QLatin1String("TabSheet20")) return tests(new TPwmPage(runner_, ToolTabs));
    if (name == QLatin1String("TabSheetGPS")) {
        gpsPage_ = new TGpsPage(runner_, service_.terminal, settings_, ToolTabs);
        connect(gpsPage_, &TGpsPage::clearTerminal, Terminal, &QTextEdit::clear);
        return gpsPage_;
    }
    if (name == QLatin1String("TabSheet8"))
        return voicePage_ = static_cast<TVoicePage*>(drives(new TVoicePage(runner_, link_.jobs, ToolTabs)));
    if (name == QLatin1String("TabSheet9")) return hidPage_ = new THidPage(runner_, link_.hid, ToolTabs);
    return new QWidget(ToolTabs);
}

// barcodeTools_ exists once the constructor has built the TabSheet11 page.
void TPanelSerwisowy::setWeldTable(WeldTableCells cells) {
    barcodeTools_->setWeldTable(std::move(cells));
}

QString TPanelSerwisowy::armQuantum() const {
    // The DAC page comes before the ADC page that holds the quantum's edit.
    return adcPage_ ? adcPage_->armQuantum() : QString::fromLatin1(kDefaultArmQuantum);
}

QWidget* TPanelSerwisowy::buildUrlBuilderTab() {
    // Two panes to put an address together in; nothing reads them.
    auto* page = new QWidget(ToolTabs);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(new QTextEdit(page));
    layout->addWidget(new QTextEdit(page));
    return page;
}

// The language callback reads language_ when the upload ends, so a language change during an
// upload affects the result line.
QWidget* TPanelSerwisowy::buildMarkerUploadTab() {
    markerUpload_ = new TMarkerUploadPage(
        settings_, storageSecret_,
        [this](const QString& line) { terminalLine(TerminalKind::Information, line); },
        [this] { return language_; }, ToolTabs);
    return markerUpload_;
}

QWidget* TPanelSerwisowy::buildAdvancedTab() {
    auto* page = named(new QWidget(ToolTabs), QStringLiteral("TabSheet6"));
    GroupLanguage = new QGroupBox(page);
    LChooseLanguage = new QLabel(GroupLanguage);
    ComboJezyk = named(new QComboBox(GroupLanguage), QStringLiteral("ComboJezyk"));
    // One empty item per welder language; applyLanguage fills their texts. Index -1 shows no
    // choice, and activated fires only on a user choice, so nothing is sent at start-up.
    for (std::size_t k = 0; k < txt::WelderLanguages.size(); ++k)
        ComboJezyk->addItem(QString());
    ComboJezyk->setCurrentIndex(-1);
    connect(ComboJezyk, &QComboBox::activated, this, &TPanelSerwisowy::setLanguage);
    auto* group = new QHBoxLayout(GroupLanguage);
    group->addWidget(LChooseLanguage);
    group->addWidget(ComboJezyk);
    group->addStretch();
    featurePage_ = new TFeaturePage(runner_, page);
    connect(featurePage_, &TServicePage::portLost, this, &TPanelSerwisowy::portLost);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(GroupLanguage);
    layout->addWidget(featurePage_);
    layout->addStretch();
    return page;
}

// Dereferences every page pointer, so it must run only after the constructor has built all pages.
void TPanelSerwisowy::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::ServicePanelCaption[language]);
    ToolTabs->setTabText(ToolTabs->indexOf(TabSheet4), txt::TabWeldIdentification[language]);
    ToolTabs->setTabText(ToolTabs->indexOf(TabSheet5), txt::TabOwnerAndConfiguration[language]);
    ToolTabs->setTabText(ToolTabs->indexOf(TabSheet3), QStringLiteral("Ustawienia serwisowe"));
    ToolTabs->setTabText(ToolTabs->indexOf(TabSheet6), QStringLiteral("Zaawansowane"));
    for (auto& [list, controls] : lists_) {
        controls.group->setTitle(listCaption(list, language));
        // While writeList runs, the write button is disabled and shows the wait text. It is not
        // retitled then, because writeList restores the caption it saved.
        if (controls.write->isEnabled())
            controls.write->setText(controls.read ? txt::ButtonSave[language]
                                                  : txt::ButtonSaveToWelder[language]);
        if (controls.read) controls.read->setText(txt::ButtonReadFromWelder[language]);
    }
    GroupConfiguration->setTitle(txt::GroupWelderConfiguration[language]);
    CBCzytajTraceability->setText(txt::ReadTraceability[language]);
    RadioButton1->setText(txt::WelcomeOwnerDetails[language]);
    RadioButton2->setText(txt::WelcomeCalibrationService[language]);
    GroupLanguage->setTitle(txt::GroupLanguage[language]);
    LChooseLanguage->setText(txt::ChooseLanguage[language]);
    for (int k = 0; k < ComboJezyk->count(); ++k)
        ComboJezyk->setItemText(k, txt::WelderLanguages.item(language, static_cast<std::size_t>(k)));
    identityPage_->applyLanguage(language);
    for (LanguageAware* page :
         std::initializer_list<LanguageAware*>{adcPage_, dacPage_, triacPage_, pidPage_, featurePage_,
                                               barcodePage_, voicePage_, hidPage_, gpsPage_})
        page->applyLanguage(language);
    for (LanguageAware* page : testPages_)
        page->applyLanguage(language);
    keypad_->applyLanguage(language);
    cloudClient_->applyLanguage(language);
    if (auto* plate = findChild<QPushButton*>(QStringLiteral("BMakePlate")))
        plate->setText(txt::MakePlate[language]);
    LDateTime->setText(txt::ItemDateTime[language]);
    for (std::size_t k = 0; k < clockLabels_.size(); ++k)
        clockLabels_[k]->setText(txt::ClockFieldNames.item(language, k));
    // Rebuilt after the tab titles change, so the side list shows the new texts.
    syncPageList();
    Button12->setText(txt::ButtonSetDate[language]);
    CheckBox1->setText(txt::FollowComputerClock[language]);
}

// In service mode, tabs are reached through the side list and the tab bar is hidden. Outside it
// the bar shows, and the new-welder, advanced and service tabs are hidden.
void TPanelSerwisowy::setServiceMode(bool on) {
    serviceMode_ = on;
    for (QWidget* page : {TabSheet3, TabSheet6})
        ToolTabs->setTabVisible(ToolTabs->indexOf(page), on);
    for (QWidget* page : servicePages_)
        ToolTabs->setTabVisible(ToolTabs->indexOf(page), on);
    ToolBar1->setVisible(on);
    Terminal->setVisible(on);
    ToolTabs->tabBar()->setVisible(!on);
    PageList->setVisible(on);
    syncPageList();
}

// Returns early when PageList has not been created. Only visible tabs are listed, and the width is
// the widest entry plus both frame sides plus 12 pixels.
void TPanelSerwisowy::syncPageList() {
    if (!PageList) return;
    const QSignalBlocker quiet(PageList);
    PageList->clear();
    for (int tab = 0; tab < ToolTabs->count(); ++tab) {
        if (!ToolTabs->isTabVisible(tab)) continue;
        auto* item = new QListWidgetItem(ToolTabs->tabText(tab), PageList);
        item->setData(Qt::UserRole, tab);
        if (tab == ToolTabs->currentIndex()) PageList->setCurrentItem(item);
    }
    PageList->setFixedWidth(PageList->sizeHintForColumn(0) + 2 * PageList->frameWidth() + 12);
}

void TPanelSerwisowy::SBPanelSerwisowyClick() {
    // Reapplies the current mode so tab visibility and the side list are refreshed before the
    // dialog is shown.
    setServiceMode(serviceMode_);
    // Service staff get the whole screen for the service pages, users the small panel.
    if (serviceMode_ && screen()) setGeometry(screen()->availableGeometry());
    setWindowState(serviceMode_ ? Qt::WindowMaximized : Qt::WindowNoState);
    // Pauses the receiver before show; showEvent pauses it again on every show.
    Q_EMIT receiverPaused(true);
    show();
    raise();
}

// Each show enables the monitor, starts both tick timers and pauses the receiver. It also sets the
// GPS page's port defaults and passes the connection's ARM flag, read fresh at each show, to the
// ADC, triac and PID pages.
void TPanelSerwisowy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    service_.monitor.setEnabled(true);
    TMonitorRS232.start();
    Timer2.start();
    Q_EMIT receiverPaused(true);
    // Opening on the identification tab rather than the owner tab avoids the welder read that
    // entering the owner tab starts.
    ToolTabs->setCurrentWidget(TabSheet4);
    const bool arm = link_.connection.armController;
    adcPage_->setArm(arm);
    triacPage_->setArm(arm);
    pidPage_->setArm(arm);
    gpsPage_->applyPortDefaults();
}

// Undoes what showEvent started, so the monitor and ticks do not run while the dialog is closed.
void TPanelSerwisowy::closeEvent(QCloseEvent* event) {
    TMonitorRS232.stop();
    Timer2.stop();
    service_.monitor.setEnabled(false);
    Q_EMIT receiverPaused(false);
    QDialog::closeEvent(event);
}

// Only key presses in the list edits are screened; those are the edits this dialog was installed
// on. When the first character is printable and keyAllowed rejects it, a message is shown, a space
// is inserted at the cursor instead and the event is consumed. Non-printable keys such as arrows
// and Backspace pass through unchanged.
bool TPanelSerwisowy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const QString text = key->text();
        if (edit && !text.isEmpty() && text.at(0).isPrint() && !keyAllowed(text.at(0).unicode())) {
            msg::information(this, nationalCharactersMessage(language_), QString());
            edit->insert(QStringLiteral(" "));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true only for Done, which also clears the status line. NotResponding writes the status
// and emits welderNotResponding, and PortLost emits portLost. Refused shows a message only when
// the result names a list; Busy does nothing.
bool TPanelSerwisowy::showResult(const ServiceResult& result) {
    switch (result.outcome) {
    case ServiceOutcome::Done:
        LStatus->clear();
        return true;
    case ServiceOutcome::NotResponding:
        LStatus->setText(notRespondingText(result, language_));
        Q_EMIT welderNotResponding();
        return false;
    case ServiceOutcome::PortLost:
        Q_EMIT portLost();
        return false;
    case ServiceOutcome::Refused:
        if (result.list)
            msg::information(this, faultMessage(*result.list, result.fault, language_), QString());
        return false;
    case ServiceOutcome::Busy:
        return false;
    }
    return false;
}

// Steps in order: confirm, then check all entries, then send. The first faulty entry gets its
// message and is selected and focused, and nothing is sent. While sending, the button is disabled
// and shows the wait text; its saved caption is restored afterwards whatever the result.
void TPanelSerwisowy::writeList(ConfigList list) {
    ListControls& controls = lists_.at(list);
    if (msg::ask(this, confirmationQuestion(list, language_), QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No, QMessageBox::Question, QString()) != QMessageBox::Yes)
        return;
    std::vector<QString> texts;
    for (QLineEdit* edit : controls.edits)
        texts.push_back(edit->text());
    if (const auto fault = firstFault(list, texts)) {
        msg::information(this, faultMessage(list, fault->fault, language_), QString());
        QLineEdit* edit = controls.edits.at(static_cast<std::size_t>(fault->entry));
        edit->selectAll();
        edit->setFocus();
        return;
    }
    const QString caption = controls.write->text();
    controls.write->setEnabled(false);
    controls.write->setText(txt::WaitText[language_]);
    Q_EMIT workStarted();
    // Lets the wait caption and any reaction to workStarted paint before the blocking exchange.
    QApplication::processEvents();
    const ServiceResult result = exchange_.writeList(list, texts);
    Q_EMIT workEnded();
    controls.write->setEnabled(true);
    controls.write->setText(caption);
    showResult(result);
}

void TPanelSerwisowy::readList(ConfigList list) {
    ListControls& controls = lists_.at(list);
    Q_EMIT workStarted();
    QApplication::processEvents();
    std::vector<QString> entries;
    for (QLineEdit* edit : controls.edits)
        entries.push_back(edit->text());
    // The current texts are passed in, so readList can overwrite them. They are written back up to
    // the shorter of the edit count and the entry count.
    const ServiceResult result = exchange_.readList(list, entries);
    for (std::size_t k = 0; k < controls.edits.size() && k < entries.size(); ++k)
        controls.edits[k]->setText(entries[k]);
    Q_EMIT workEnded();
    showResult(result);
}

void TPanelSerwisowy::tabChanged(int index) {
    // Entering the owner tab reads it from the welder every time, but only while its configuration
    // group is visible relative to the dialog.
    if (ToolTabs->widget(index) == TabSheet5 && GroupConfiguration->isVisibleTo(this)) enterOwnerTab();
}

// Fills only what the welder returned: owner edits up to the shorter length, the first Inventory
// edit when one value came back, and the configuration controls when available (the group is
// disabled otherwise). A NotResponding result sends the user back to the identification tab.
void TPanelSerwisowy::enterOwnerTab() {
    Q_EMIT workStarted();
    QApplication::processEvents();
    ConfigurationPage page;
    const ServiceResult result = exchange_.readConfigurationPage(word_, page);
    GroupConfiguration->setEnabled(page.configurationAvailable);
    if (page.configurationAvailable) showWord();
    const auto& owner = lists_.at(ConfigList::Owner).edits;
    for (std::size_t k = 0; k < owner.size() && k < page.owner.size(); ++k)
        owner[k]->setText(page.owner[k]);
    if (!page.inventory.empty())
        lists_.at(ConfigList::Inventory).edits.front()->setText(page.inventory.front());
    Q_EMIT workEnded();
    if (!showResult(result) && result.outcome == ServiceOutcome::NotResponding)
        ToolTabs->setCurrentWidget(TabSheet4);
}

// The traceability box follows word_.traceability(). Bit 0x10 of the word, when set, checks
// RadioButton1, and otherwise checks RadioButton2.
void TPanelSerwisowy::showWord() {
    CBCzytajTraceability->setChecked(word_.traceability());
    ((word_.value & 0x10) != 0 ? RadioButton1 : RadioButton2)->setChecked(true);
}

void TPanelSerwisowy::setTraceability(bool on) {
    QApplication::processEvents();
    const ServiceResult result = exchange_.setTraceability(word_, on);
    // The box shows what the welder holds: unchanged unless it confirmed.
    showWord();
    if (!showResult(result) && result.outcome == ServiceOutcome::NotResponding)
        ToolTabs->setCurrentWidget(TabSheet4);
}

void TPanelSerwisowy::setWelcomeScreen(bool ownerDetails) {
    Q_EMIT workStarted();
    // showWord afterwards re-checks the radio button that matches the word, so a click the welder
    // did not confirm is undone on screen.
    const ServiceResult result = exchange_.setWelcomeScreen(word_, ownerDetails);
    Q_EMIT workEnded();
    showWord();
    if (!showResult(result) && result.outcome == ServiceOutcome::NotResponding)
        ToolTabs->setCurrentWidget(TabSheet4);
}

// Only a communication error is reported here; the exchange's result is not shown.
void TPanelSerwisowy::setLanguage(int index) {
    try {
        exchange_.setWelderLanguage(index);
    } catch (const ECommError& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
}

// Reads all six clock edits in order. The first that is not an integer is selected and focused,
// and nothing is sent. There is no range check here, so an hour of 25 reaches setWelderClock.
void TPanelSerwisowy::setClock() {
    std::vector<int> values;
    for (QLineEdit* edit : clockEdits_) {
        bool ok = false;
        values.push_back(edit->text().toInt(&ok));
        if (!ok) {
            edit->selectAll();
            edit->setFocus();
            return;
        }
    }
    const WelderClock clock{values[0], values[1], values[2], values[3], values[4], values[5]};
    try {
        showResult(exchange_.setWelderClock(clock));
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
}

// The ADC tick runs every time. The clock edits are overwritten only while CheckBox1 is ticked, so
// the user can type a time while it is unticked.
void TPanelSerwisowy::refreshClock() {
    adcPage_->clockTick();
    if (!CheckBox1->isChecked()) return;
    const QDateTime now = QDateTime::currentDateTime();
    const ClockFields fields = clockFields(now.date(), now.time());
    const QString values[] = {fields.day,  fields.month,  fields.year,
                              fields.hour, fields.minute, fields.second};
    for (std::size_t k = 0; k < clockEdits_.size(); ++k)
        clockEdits_[k]->setText(values[k]);
}

// Used by other parts of the program to write an information line into the panel's terminal.
void TPanelSerwisowy::logLine(const QString& text) {
    terminalLine(TerminalKind::Information, text);
}

// The colour is set before append, so the appended paragraph takes that kind's colour.
void TPanelSerwisowy::terminalLine(TerminalKind kind, const QString& text) {
    Terminal->setTextColor(QColor(QString::fromLatin1(terminalColourName(kind))));
    // A CR would open an empty paragraph: a line read up to its LF ("V8") shows without it.
    QString shown = terminalText(kind, text);
    while (shown.endsWith(QLatin1Char('\r')))
        shown.chop(1);
    Terminal->append(shown);
}

} // namespace fdx
