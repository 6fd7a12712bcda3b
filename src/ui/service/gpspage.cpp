/*
 * Builds the GPS page around a TGPSSim member, with three parts: a parameter tab whose edits write
 * into the simulator's parameters, a packets tab with one radio button and one text pane per
 * sentence set, and a port box. Opening the port starts a one-second timer. Each tick may update
 * the UTC edit, and after a burst went out it paints the chosen set's pane green and scrolls to
 * it, while every other pane goes black. The home and work configurations each keep a port name in
 * TSettings. The chosen configuration is saved on a user click, and a port name is saved only when
 * an open succeeds from the closed state.
 */
#include "ui/service/gpspage.h"

#include "core/app/settings.h"
#include "core/link/portlist.h"
#include "core/service/gpssimtexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace fdx {
namespace {
// kHome and kWork index kPortKeys and kDefaultPorts, and are the numbers stored under
// kConfigurationKey.
constexpr int kHome = 0;
constexpr int kWork = 1;
const char* const kPortKeys[] = {"GpsSimPortHome", "GpsSimPortWork"};
const char* const kDefaultPorts[] = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
const QString kConfigurationKey = QStringLiteral("GpsSimConfiguration");
// The chosen set's pane while it goes out.
const QColor kGreen(0, 160, 0);

QFont monospace() {
    QFont mono(QStringLiteral("Consolas"));
    mono.setStyleHint(QFont::Monospace);
    return mono;
}
} // namespace

// The simulator requests a screen clear through this callback, which the page turns into its
// clearTerminal signal.
TGpsPage::TGpsPage(ServiceCommandRunner& runner, TerminalLog& terminal, TSettings& settings, QWidget* parent)
    : TServicePage(runner, parent), sim_(terminal), settings_(settings) {
    setObjectName(QStringLiteral("GpsPage"));
    sim_.setClearScreen([this] { Q_EMIT clearTerminal(); });
    GpsTabs = new QTabWidget(this);
    GpsTabs->setObjectName(QStringLiteral("GpsTabs"));
    GpsTabs->addTab(buildParameters(), QString());
    GpsTabs->addTab(buildPackets(), QString());
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPort());
    layout->addWidget(GpsTabs, 1);

    TimerGPSSimulator.setInterval(1000);
    connect(&TimerGPSSimulator, &QTimer::timeout, this, &TGpsPage::TimerGPSSimulatorTimer);
    // Both calls need CBComPort and the configuration radio buttons, which buildPort created just
    // above.
    applyPortDefaults();
    applyLanguage(0);
}

QWidget* TGpsPage::buildParameters() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelGPSParams"));
    auto* grid = new QGridLayout(panel);
    struct Field {
        const char* name;
        const ScreenText* caption;
        int width;
    };
    // Each field gives the simulator parameter name, its caption text and the edit width in
    // pixels.
    const Field fields[] = {{kParamLat, &txt::GpsLatitude, 140},
                            {kParamNs, &txt::GpsNorthSouth, 40},
                            {kParamLon, &txt::GpsLongitude, 140},
                            {kParamEw, &txt::GpsEastWest, 40},
                            {kParamUtcTime, &txt::GpsUtcTime, 100}};
    int row = 0;
    for (const Field& field : fields) {
        auto* e = edit(field.name, "", field.width);
        e->setText(sim_.parameters().value(field.name));
        e->setFont(monospace());
        const std::string name = field.name;
        // The edit's change event sets the field's changed mark.
        connect(e, &QLineEdit::textEdited, this,
                [this, name](const QString& text) { sim_.parameters().set(name, text); });
        grid->addWidget(label(*field.caption), row, 0);
        grid->addWidget(e, row++, 1);
        // The UTC edit is kept so TimerGPSSimulatorTimer can show the time the simulator advanced.
        if (name == kParamUtcTime) utcTime_ = e;
    }
    auto* update = checkBox("CBUTCupdate", txt::GpsUtcUpdate);
    connect(update, &QCheckBox::toggled, this, [this](bool on) { sim_.setUtcUpdate(on); });
    // After the loop row is one past the last field, so row - 1 places the checkbox beside the UTC
    // time edit. The stretch on the next row pushes the fields up.
    grid->addWidget(update, row - 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);
    return panel;
}

QWidget* TGpsPage::buildPackets() {
    auto* page = new QWidget(this);
    auto* names = new QWidget(page);
    names->setObjectName(QStringLiteral("ScrollBoxPacketNames"));
    auto* nameColumn = new QVBoxLayout(names);
    packetNames_ = new QButtonGroup(this);
    // content gets no parent here; it gets one when setWidget hands it to the scroll area.
    auto* content = new QWidget;
    auto* paneColumn = new QVBoxLayout(content);
    for (int tag = 0; tag < kGpsSetCount; ++tag) {
        const auto k = static_cast<std::size_t>(tag);
        names_[k] = new QRadioButton(names);
        names_[k]->setObjectName(QStringLiteral("RadioButtonPacket%1").arg(tag));
        packetNames_->addButton(names_[k], tag);
        nameColumn->addWidget(names_[k]);
        paneTitles_[k] = new QLabel(content);
        panes_[k] = new QTextEdit(content);
        panes_[k]->setObjectName(QStringLiteral("PacketContent%1").arg(tag));
        panes_[k]->setAcceptRichText(false);
        panes_[k]->setLineWrapMode(QTextEdit::NoWrap);
        panes_[k]->setFont(monospace());
        panes_[k]->setPlainText(sim_.sentences(tag));
        // The height is derived from the initial text: newlines plus one. For example, three
        // sentences on three lines give 3 × lineSpacing + 14 pixels. Later edits do not resize the
        // pane.
        const int lines = static_cast<int>(sim_.sentences(tag).count(u'\n')) + 1;
        panes_[k]->setFixedHeight(panes_[k]->fontMetrics().lineSpacing() * lines + 14);
        paint(panes_[k], false);
        // This is connected after setPlainText, so the initial fill does not call setSentences;
        // any later change, typed or not, does.
        connect(panes_[k], &QTextEdit::textChanged, this,
                [this, tag] { sim_.setSentences(tag, pane(tag)->toPlainText()); });
        paneColumn->addWidget(paneTitles_[k]);
        paneColumn->addWidget(panes_[k]);
    }
    nameColumn->addStretch();
    // idToggled fires for the button being unchecked as well, so only the newly checked one
    // chooses a set.
    connect(packetNames_, &QButtonGroup::idToggled, this, [this](int tag, bool on) {
        if (!on) return;
        sim_.choose(tag);
        showPane(tag);
    });
    ScrollBoxPacketContent = new QScrollArea(page);
    ScrollBoxPacketContent->setObjectName(QStringLiteral("ScrollBoxPacketContent"));
    ScrollBoxPacketContent->setWidgetResizable(true);
    ScrollBoxPacketContent->setWidget(content);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(names);
    layout->addWidget(ScrollBoxPacketContent, 1);
    return page;
}

QWidget* TGpsPage::buildPort() {
    auto* box = group(txt::GpsPort);
    CBComPort = new QComboBox(box);
    CBComPort->setObjectName(QStringLiteral("CBComPort"));
    CBComPort->setEditable(true);
    CBComPort->setMinimumContentsLength(16);
    RadioButtonKonfDom = new QRadioButton(box);
    RadioButtonKonfDom->setObjectName(QStringLiteral("RadioButtonKonfDom"));
    RadioButtonKonfPraca = new QRadioButton(box);
    RadioButtonKonfPraca->setObjectName(QStringLiteral("RadioButtonKonfPraca"));
    caption(RadioButtonKonfDom, txt::GpsHomeConfiguration);
    caption(RadioButtonKonfPraca, txt::GpsWorkConfiguration);
    (settings_.valueOr(kConfigurationKey, QString()) == QLatin1String("1") ? RadioButtonKonfPraca
                                                                           : RadioButtonKonfDom)
        ->setChecked(true);
    // clicked, unlike toggled, is not emitted by the setChecked above, so only a user's choice is
    // saved.
    connect(RadioButtonKonfDom, &QRadioButton::clicked, this, [this] { chooseConfiguration(kHome); });
    connect(RadioButtonKonfPraca, &QRadioButton::clicked, this, [this] { chooseConfiguration(kWork); });
    auto* autoClear = checkBox("CheckBoxAutoClearScreen", txt::GpsAutoClear);
    connect(autoClear, &QCheckBox::toggled, this, [this](bool on) { sim_.setAutoClear(on); });
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(CBComPort);
    layout->addWidget(RadioButtonKonfDom);
    layout->addWidget(RadioButtonKonfPraca);
    layout->addWidget(button("BOpenComPort", txt::GpsPortOpen, [this] { BOpenComPortClick(); }));
    layout->addWidget(button("BCloseComPort", txt::GpsPortClose, [this] { BCloseComPortClick(); }));
    layout->addWidget(autoClear);
    layout->addStretch();
    return box;
}

void TGpsPage::applyLanguage(int language) {
    TServicePage::applyLanguage(language);
    GpsTabs->setTabText(0, txt::GpsLocationPage[language]);
    GpsTabs->setTabText(1, txt::GpsPacketsPage[language]);
    for (std::size_t k = 0; k < names_.size(); ++k) {
        names_[k]->setText(txt::GpsSetNames.item(language, k));
        paneTitles_[k]->setText(txt::GpsSetNames.item(language, k));
    }
}

// The typed text is saved before the list is cleared. The signal blocker keeps clearing and
// refilling from emitting changes. If the simulator's port is open, the combo gets back the text
// it had instead of the configuration's stored port.
void TGpsPage::applyPortDefaults() {
    const QString typed = CBComPort->currentText();
    const QSignalBlocker quiet(CBComPort);
    CBComPort->clear();
    for (const std::string& port : candidatePorts(QString()))
        CBComPort->addItem(QString::fromStdString(port));
    const int configuration = RadioButtonKonfPraca->isChecked() ? kWork : kHome;
    CBComPort->setCurrentText(settings_.valueOr(QString::fromLatin1(kPortKeys[configuration]),
                                                QString::fromLatin1(kDefaultPorts[configuration])));
    if (sim_.isOpen()) CBComPort->setCurrentText(typed);
}

// Saves the configuration index and shows that configuration's stored port, or its default,
// without opening or closing anything.
void TGpsPage::chooseConfiguration(int configuration) {
    settings_.SetValue(kConfigurationKey, QString::number(configuration));
    CBComPort->setCurrentText(settings_.valueOr(QString::fromLatin1(kPortKeys[configuration]),
                                                QString::fromLatin1(kDefaultPorts[configuration])));
}

// The timer starts whatever the outcome of the open. The name is stored under the current
// configuration's key only when this click took the port from closed to open; a failed open, or a
// reopen while already open, stores nothing.
void TGpsPage::BOpenComPortClick() {
    const QString name = CBComPort->currentText().trimmed();
    const bool wasOpen = sim_.isOpen();
    sim_.open(name.toStdString());
    TimerGPSSimulator.start();
    if (wasOpen || !sim_.isOpen()) return;
    const int configuration = RadioButtonKonfPraca->isChecked() ? kWork : kHome;
    settings_.SetValue(QString::fromLatin1(kPortKeys[configuration]), name);
}

// The timer stops before the port closes, so no tick runs against a closed port. Every pane goes
// back to black.
void TGpsPage::BCloseComPortClick() {
    TimerGPSSimulator.stop();
    sim_.close();
    for (QTextEdit* p : panes_)
        paint(p, false);
}

// The chosen pane is painted and scrolled to only when the page is visible and the pane is not
// green yet, so it scrolls once per green run rather than every second. For example, if set 2 is
// chosen, the first burst turns pane 2 green and shows it, and later bursts leave it. Choosing
// another set blackens pane 2 on the next burst and greens the new one.
void TGpsPage::TimerGPSSimulatorTimer() {
    const TGPSSim::Tick tick = sim_.tick();
    if (tick.utcTime) utcTime_->setText(*tick.utcTime);
    if (!tick.sent) return;
    for (int tag = 0; tag < kGpsSetCount; ++tag) {
        if (tag != sim_.chosen())
            paint(pane(tag), false);
        else if (isVisible() && pane(tag)->palette().color(QPalette::Base) != kGreen) {
            paint(pane(tag), true);
            showPane(tag);
        }
    }
}

void TGpsPage::showPane(int tag) {
    // The whole pane with its title, not only its text cursor.
    const QTextEdit* shown = pane(tag);
    // The point is the pane's vertical middle, and the margin is half its height plus the title
    // height plus 6. For a 100-pixel pane with a 20-pixel title, that is a 76-pixel margin,
    // reaching 26 pixels above the pane's top edge, enough to cover the title.
    const int margin = shown->height() / 2 + paneTitles_.at(static_cast<std::size_t>(tag))->height() + 6;
    ScrollBoxPacketContent->ensureVisible(shown->x(), shown->y() + shown->height() / 2, 0, margin);
}

// tick compares the Base colour with kGreen, so that colour doubles as the "already shown" mark.
// Idle panes are black with green text.
void TGpsPage::paint(QTextEdit* pane, bool green) {
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Base, green ? kGreen : Qt::black);
    palette.setColor(QPalette::Text, green ? Qt::black : QColor(0, 230, 0));
    pane->setPalette(palette);
}

} // namespace fdx
