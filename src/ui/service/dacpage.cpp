/*
 * Builds the DAC group, two routing groups and the MCP3425 group; each button sends one
 * diagnostics command through the page's run. The track bar holds the DAC position: each change
 * refreshes the position and volts labels and sends the new value at once. Volts are the position
 * times the quantum text read through quantum_ on each call, so reading() follows the quantum text
 * current at the time of the call. Routing buttons colour their group lime while the routing is
 * on, and the channel lists mark the chosen channel's caption in red.
 */
#include "ui/service/dacpage.h"

#include "core/service/diagnosticvalues.h"
#include "core/service/servicecontroltexts.h"
#include "ui/common/messageboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace fdx {
namespace {
constexpr int kDacMaximum = 4095;
// List position k holds gain x2^k, and setGain sends the position, so x1 goes out as 0 and x8 as
// 3.
constexpr const char* kGains[] = {"x1", "x2", "x4", "x8"};
} // namespace

TDacPage::TDacPage(ServiceCommandRunner& runner, std::function<QString()> quantum, QWidget* parent)
    : TServicePage(runner, parent), quantum_(std::move(quantum)) {
    setObjectName(QStringLiteral("DacPage"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildDac(), 0, 0, 1, 2);
    layout->addWidget(buildRouting(1, txt::DacRouting1), 1, 0);
    layout->addWidget(buildRouting(2, txt::DacRouting2), 1, 1);
    layout->addWidget(buildMcp(), 2, 0, 1, 2);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);
    applyLanguage(0);
    // The labels are filled once here, because no valueChanged arrives until the bar first moves.
    dacMoved();
}

QWidget* TDacPage::buildDac() {
    QGroupBox* box = group(txt::DacGroup);
    auto* grid = new QGridLayout(box);
    TrackBarDAC = new QSlider(Qt::Horizontal, box);
    TrackBarDAC->setObjectName(QStringLiteral("TrackBarDAC"));
    TrackBarDAC->setRange(0, kDacMaximum);
    TrackBarDAC->setMinimumWidth(320);
    // Every step of the bar sends setDac, whether made by dragging, by keys or by the +/- buttons.
    // The labels are refreshed first, so they show the new position even when the command fails.
    connect(TrackBarDAC, &QSlider::valueChanged, this, [this] {
        dacMoved();
        run([this] { return diagnostics().setDac(static_cast<unsigned>(TrackBarDAC->value())); });
    });
    Label83 = new QLabel(box);
    Label83->setObjectName(QStringLiteral("Label83"));
    Label91 = new QLabel(box);
    Label91->setObjectName(QStringLiteral("Label91"));
    grid->addWidget(TrackBarDAC, 0, 0, 1, 4);
    // setValue clamps to 0..4095 and emits nothing when the value is unchanged, so "+" at 4095 or
    // "-" at 0 sends no command.
    grid->addWidget(
        button("BDacPlus", txt::Plus, [this] { TrackBarDAC->setValue(TrackBarDAC->value() + 1); }), 0, 4);
    grid->addWidget(
        button("BDacMinus", txt::Minus, [this] { TrackBarDAC->setValue(TrackBarDAC->value() - 1); }), 0, 5);
    grid->addWidget(label(txt::DacPosition), 1, 0);
    grid->addWidget(Label83, 1, 1);
    grid->addWidget(label(txt::DacVolts), 1, 2);
    grid->addWidget(Label91, 1, 3);
    auto* captions = new QHBoxLayout;
    // These eight captions are the ones paintChannel colours.
    for (int k = 0; k < 8; ++k) {
        auto* caption = new QLabel(QStringLiteral("CH%1").arg(k), box);
        caption->setObjectName(QStringLiteral("LDacCH%1").arg(k));
        channelCaptions_[static_cast<std::size_t>(k)] = caption;
        captions->addWidget(caption);
    }
    grid->addLayout(captions, 2, 0, 1, 4);
    grid->addWidget(label(txt::DacChannel), 3, 0);
    // Both lists hold the same eight entries and both recolour the captions, so the red caption
    // follows whichever list was chosen from last; only CBDACChannelADC feeds reading().
    for (QComboBox** list : {&CBDACChannelADC, &ComboBox1}) {
        *list = new QComboBox(box);
        for (int k = 0; k < 8; ++k)
            (*list)->addItem(QStringLiteral("CH%1").arg(k));
        // activated fires on a user's choice, not on an index set from code.
        connect(*list, &QComboBox::activated, this, &TDacPage::paintChannel);
    }
    CBDACChannelADC->setObjectName(QStringLiteral("CBDACChannelADC"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    grid->addWidget(CBDACChannelADC, 3, 1);
    grid->addWidget(ComboBox1, 3, 2);
    return box;
}

QWidget* TDacPage::buildRouting(int routing, const ScreenText& text) {
    QGroupBox* box = group(text);
    box->setObjectName(QStringLiteral("GroupRouting%1").arg(routing));
    // This is needed for the Window colour set in route to be painted on the group box.
    box->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(box);
    // The buttons get no action here; the route lambda is connected below once both buttons exist.
    QPushButton* on = button(routing == 1 ? "BRouting1On" : "BRouting2On", txt::RoutingOn, {});
    QPushButton* off = button(routing == 1 ? "BRouting1Off" : "BRouting2Off", txt::RoutingOff, {});
    // OFF starts disabled and is enabled only after switching the routing on succeeds.
    off->setEnabled(false);
    const auto route = [this, box, off, routing](bool switchedOn) {
        // A failed command leaves the colour and the buttons as they were.
        if (!run([&] { return diagnostics().setDacRouting(routing, switchedOn); })) return;
        // The routing switched on shows in lime with its "OFF" ready.
        QPalette palette = this->palette();
        // Switching off applies the page's own palette, which removes the lime.
        if (switchedOn) palette.setColor(QPalette::Window, QColor(QStringLiteral("lime")));
        box->setPalette(palette);
        off->setEnabled(switchedOn);
    };
    connect(on, &QPushButton::clicked, this, [route] { route(true); });
    connect(off, &QPushButton::clicked, this, [route] { route(false); });
    row->addWidget(on);
    row->addWidget(off);
    row->addStretch();
    return box;
}

QWidget* TDacPage::buildMcp() {
    QGroupBox* box = group(txt::McpGroup);
    auto* grid = new QGridLayout(box);
    // Makes a click handler that sends setSwitch for one switch and state; each pair of buttons
    // below uses it with true for one button and false for the other.
    const auto onOff = [this](MeasureSwitch which, bool on) {
        return [this, which, on] { run([&] { return diagnostics().setSwitch(which, on); }); };
    };
    CBMcpGain = new QComboBox(box);
    CBMcpGain->setObjectName(QStringLiteral("CBMcpGain"));
    for (const char* gain : kGains)
        CBMcpGain->addItem(QString::fromLatin1(gain));
    // Starts with no choice, so setGain asks for one instead of sending a default.
    CBMcpGain->setCurrentIndex(-1);
    CBMcpScans = new QComboBox(box);
    CBMcpScans->setObjectName(QStringLiteral("CBMcpScans"));
    for (int k = 1; k <= 10; ++k)
        CBMcpScans->addItem(QString::number(k));
    CBMcpScans->setCurrentIndex(-1);
    grid->addWidget(CBMcpGain, 0, 0);
    grid->addWidget(button("BMcpGain", txt::McpGain, [this] { setGain(); }), 0, 1);
    grid->addWidget(CBMcpScans, 0, 2);
    grid->addWidget(button("BMcpScans", txt::McpScans, [this] { setScans(); }), 0, 3);
    grid->addWidget(button("BMcpCalibrate", txt::McpCalibrate,
                           [this] { run([this] { return diagnostics().startResistanceCalibration(); }); }),
                    1, 0, 1, 2);
    grid->addWidget(button("BOhmsGainOn", txt::McpOhmsGainOn, onOff(MeasureSwitch::OhmsGain, true)), 1, 2);
    grid->addWidget(button("BOhmsGainOff", txt::McpOhmsGainOff, onOff(MeasureSwitch::OhmsGain, false)), 1, 3);
    grid->addWidget(label(txt::McpTransmit), 2, 0, 1, 2);
    grid->addWidget(button("BMcpTransmitStart", txt::McpStart, onOff(MeasureSwitch::TransmitMcp3425, true)),
                    2, 2);
    grid->addWidget(button("BMcpTransmitStop", txt::McpStop, onOff(MeasureSwitch::TransmitMcp3425, false)), 2,
                    3);
    grid->addWidget(label(txt::McpInhibit), 3, 0, 1, 2);
    grid->addWidget(button("BMcpUnlock", txt::McpUnlock, onOff(MeasureSwitch::UnlockMcp3425, true)), 3, 2);
    grid->addWidget(button("BMcpLock", txt::McpLock, onOff(MeasureSwitch::UnlockMcp3425, false)), 3, 3);
    grid->addWidget(
        button("BResistanceRelayOn", txt::ResistanceRelayOn, onOff(MeasureSwitch::ResistanceRelay, true)), 4,
        0, 1, 2);
    grid->addWidget(
        button("BResistanceRelayOff", txt::ResistanceRelayOff, onOff(MeasureSwitch::ResistanceRelay, false)),
        4, 2, 1, 2);
    EMuxInhDelay = edit("EMuxInhDelay", "5");
    grid->addWidget(EMuxInhDelay, 5, 0);
    grid->addWidget(button("BMuxDelay", txt::MuxDelay,
                           [this] {
                               // The delay must be 0 to 255; anything number rejects sends
                               // nothing.
                               if (const auto delay = number(EMuxInhDelay, txt::MuxDelay, 0, 255))
                                   run([&] { return diagnostics().setMuxDelay(*delay); });
                           }),
                    5, 1, 1, 3);
    return box;
}

void TDacPage::dacMoved() {
    const DacReading now = reading();
    Label83->setText(QString::number(now.position));
    // The volts show with four decimals in the system locale, for example position 1000 with
    // quantum 0.001 shows 1.0000 or 1,0000; "kwant?" shows when the quantum gives no number.
    Label91->setText(now.volts ? QLocale().toString(*now.volts, 'f', 4) : QStringLiteral("kwant?"));
}

DacReading TDacPage::reading() const {
    const int position = TrackBarDAC->value();
    // When parseDecimal gives nothing for the current quantum text, volts stays empty.
    const auto quantum = parseDecimal(quantum_());
    return {.position = position,
            .volts = quantum ? std::optional<double>(position * *quantum) : std::nullopt,
            .chosenChannel = CBDACChannelADC->currentIndex() + 1};
}

void TDacPage::paintChannel(int index) {
    // The caption at index turns red and the other seven black, so only one caption is marked at a
    // time.
    for (int k = 0; k < 8; ++k)
        channelCaptions_[static_cast<std::size_t>(k)]->setStyleSheet(
            k == index ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

void TDacPage::setGain() {
    if (CBMcpGain->currentIndex() < 0) {
        msg::information(this, txt::McpChooseGain[language()]);
        return;
    }
    run([this] { return diagnostics().setMcpGain(CBMcpGain->currentIndex()); });
}

void TDacPage::setScans() {
    if (CBMcpScans->currentIndex() < 0) {
        msg::information(this, txt::McpChooseScans[language()]);
        return;
    }
    // List position k means k+1 scans, so the range sent is 1 to 10.
    run([this] { return diagnostics().setAveragedScans(CBMcpScans->currentIndex() + 1); });
}

} // namespace fdx
