/*
 * Builds the triac service page: a firing-delay slider, a per-mille drive slider, a generator
 * frequency slider, relay switches and the double triac board's commands, each sent through the
 * inherited run() and diagnostics(). Moving a slider refreshes every value label through
 * showValues(), but it sends only when that slider's "Auto" box is ticked. "Send", "+" and "-"
 * send directly, and step() blocks the slider's signal so each step goes out once. The per-mille
 * group stays disabled, and its "Send" only shows a reminder, until applyPreset() sets its range
 * and perCentReady_. TimerTriak walks the firing slider down one step per tick until it reaches
 * its lower end.
 */
#include "ui/service/triacpage.h"

#include "core/service/servicecontroltexts.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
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
// Interval of the auto run. Each tick lowers the firing slider by one, so it moves two steps per
// second; going from 20000 to 1000 takes 19000 ticks, about 9500 s.
constexpr int kAutoTriacMs = 500;

// The range is set before the value, so the starting position is clamped into it.
QSlider* slider(QWidget* parent, const char* name, int minimum, int maximum, int position) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(minimum, maximum);
    s->setValue(position);
    s->setMinimumWidth(260);
    return s;
}

QLabel* named(QLabel* label, const char* name) {
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(60);
    return label;
}
} // namespace

TTriacPage::TTriacPage(ServiceCommandRunner& runner, QWidget* parent) : TServicePage(runner, parent) {
    setObjectName(QStringLiteral("TriacPage"));
    // The timer is only set up here; it starts from toggleAutoTriac().
    TimerTriak.setInterval(kAutoTriacMs);
    connect(&TimerTriak, &QTimer::timeout, this, &TTriacPage::TimerTriakTimer);
    auto* layout = new QGridLayout(this);
    // The left column holds firing, per mille and generator; the right column holds the relays
    // and, across rows 1 and 2, the double triac board. Row 3 and column 2 take any spare space.
    layout->addWidget(buildFiring(), 0, 0);
    layout->addWidget(buildPerMille(), 1, 0);
    layout->addWidget(buildGenerator(), 2, 0);
    layout->addWidget(buildRelays(), 0, 1);
    layout->addWidget(buildDoubleTriacBoard(), 1, 1, 2, 1);
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);
    // applyLanguage() reaches BAutoTriak and showValues() reaches every value label, so both must
    // run after the builders have created them.
    applyLanguage(0);
    showValues();
}

void TTriacPage::applyLanguage(int language) {
    TServicePage::applyLanguage(language);
    // The auto button's caption follows the timer's state, so a language change during a run keeps
    // the "stop" caption.
    BAutoTriak->setText((TimerTriak.isActive() ? txt::AutoTriacStop : txt::AutoTriacStart)[language]);
}

QWidget* TTriacPage::buildFiring() {
    QGroupBox* box = group(txt::FiringGroup);
    auto* grid = new QGridLayout(box);
    // Starts with the ARM preset's range and position.
    TrackBar1 = slider(box, "TrackBar1", kArmTriacRange.firingMin, kArmTriacRange.firingMax,
                       kArmTriacRange.firingPosition);
    // Connected after slider() has placed the handle, so construction does not call firingMoved()
    // before the labels exist.
    connect(TrackBar1, &QSlider::valueChanged, this, &TTriacPage::firingMoved);
    Label6 = named(new QLabel(box), "Label6");
    Label8 = named(new QLabel(box), "Label8");
    Label21 = named(new QLabel(box), "Label21");
    Label7 = named(new QLabel(box), "Label7");
    CheckBox4 = checkBox("CheckBox4", txt::AdcAuto);
    grid->addWidget(TrackBar1, 0, 0, 1, 4);
    grid->addWidget(Label6, 0, 4);
    grid->addWidget(CheckBox4, 0, 5);
    grid->addWidget(label(txt::FiringDelay), 1, 0);
    grid->addWidget(Label21, 1, 1);
    grid->addWidget(Label8, 1, 2);
    grid->addWidget(label(txt::FiringHighByte), 1, 3);
    grid->addWidget(Label7, 1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button("BFiringSend", txt::ButtonSendValue, [this] { sendFiring(); }));
    buttons->addWidget(
        button("BFiringPlus", txt::Plus, [this] { step(TrackBar1, 1, [this] { sendFiring(); }); }));
    buttons->addWidget(
        button("BFiringMinus", txt::Minus, [this] { step(TrackBar1, -1, [this] { sendFiring(); }); }));
    // Max and Min go through setValue(), so the slider clamps them into its range, and
    // firingMoved() sends them only when CheckBox4 is ticked.
    buttons->addWidget(button("BTriacMax", txt::TriacMax, [this] { TrackBar1->setValue(1000); }));
    buttons->addWidget(button("BTriacMin", txt::TriacMin, [this] { TrackBar1->setValue(arm_ ? 20000 : 0); }));
    buttons->addWidget(button("BTriacSignalOff", txt::TriacSignalOff, [this] {
        // 0xFFFF goes out first; the slider and labels move only if run() reports success.
        if (!run([this] { return diagnostics().setFiring(0xFFFF); })) return;
        // Blocked so that firingMoved() cannot follow the 0xFFFF with the slider's maximum;
        // showValues() then updates the labels directly.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(TrackBar1->maximum());
        showValues();
    }));
    grid->addLayout(buttons, 2, 0, 1, 6);
    auto* range = new QHBoxLayout;
    Edit4 = edit("Edit4", "1000");
    Edit5 = edit("Edit5", "20000");
    // The range ends hold up to five digits; the buttons beside them must not squeeze them.
    for (QLineEdit* end : {Edit4, Edit5})
        end->setMinimumWidth(end->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    range->addWidget(label(txt::FromTo));
    range->addWidget(Edit4);
    // Both "Set" buttons read both edits, so either one applies the whole range.
    range->addWidget(button("BSetFiringMin", txt::RangeSet, [this] { setFiringRange(); }));
    range->addWidget(Edit5);
    range->addWidget(button("BSetFiringMax", txt::RangeSet, [this] { setFiringRange(); }));
    range->addSpacing(16);
    // A preset fills the edits and the firing range, and it also gives the per-mille slider its
    // range.
    range->addWidget(button("BArmPreset", txt::ArmPreset, [this] { applyPreset(kArmTriacRange); }));
    range->addWidget(button("BAvrPreset", txt::AvrPreset, [this] { applyPreset(kAvrTriacRange); }));
    range->addStretch();
    grid->addLayout(range, 3, 0, 1, 6);
    return box;
}

QWidget* TTriacPage::buildPerMille() {
    PanelTriacPercent = group(txt::PerMilleGroup);
    PanelTriacPercent->setObjectName(QStringLiteral("PanelTriacPercent"));
    auto* grid = new QGridLayout(PanelTriacPercent);
    TBTriacPercent = slider(PanelTriacPercent, "TBTriacPercent", kArmTriacRange.perMilleMin,
                            kArmTriacRange.perMilleMax, kArmTriacRange.perMilleMax);
    connect(TBTriacPercent, &QSlider::valueChanged, this, &TTriacPage::perMilleMoved);
    LTriacPercentVal = named(new QLabel(PanelTriacPercent), "LTriacPercentVal");
    LTriacPercentMax = named(new QLabel(PanelTriacPercent), "LTriacPercentMax");
    LTriacPercentMin = named(new QLabel(PanelTriacPercent), "LTriacPercentMin");
    CBConsoleOutput = checkBox("CBConsoleOutput", txt::ConsoleOutput);
    CBTriacPercentAuto = checkBox("CBTriacPercentAuto", txt::AdcAuto);
    grid->addWidget(LTriacPercentMax, 0, 0);
    grid->addWidget(TBTriacPercent, 0, 1, 1, 3);
    grid->addWidget(LTriacPercentMin, 0, 4);
    grid->addWidget(LTriacPercentVal, 0, 5);
    grid->addWidget(CBTriacPercentAuto, 1, 0);
    grid->addWidget(CBConsoleOutput, 1, 1);
    grid->addWidget(button("BPerMilleSend", txt::ButtonSendValue, [this] { sendPerMille(); }), 1, 2);
    // The bar runs the other way: "+" raises the drive.
    grid->addWidget(
        button("BPerMillePlus", txt::Plus, [this] { step(TBTriacPercent, -1, [this] { sendPerMille(); }); }),
        1, 3);
    grid->addWidget(
        button("BPerMilleMinus", txt::Minus, [this] { step(TBTriacPercent, 1, [this] { sendPerMille(); }); }),
        1, 4);
    // Until a preset gives the range, only "Wyślij" answers (with the reminder).
    for (QWidget* control : {static_cast<QWidget*>(TBTriacPercent), static_cast<QWidget*>(CBTriacPercentAuto),
                             static_cast<QWidget*>(CBConsoleOutput)})
        control->setEnabled(false);
    // The step buttons are looked up by their object names among the page's children.
    for (const char* name : {"BPerMillePlus", "BPerMilleMinus"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(false);
    return PanelTriacPercent;
}

QWidget* TTriacPage::buildGenerator() {
    QGroupBox* box = group(txt::GeneratorGroup);
    auto* grid = new QGridLayout(box);
    // Full word range starting at 0; no preset changes it.
    TBGenFreq = slider(box, "TBGenFreq", 0, 0xFFFF, 0);
    LGenFreq = named(new QLabel(QStringLiteral("0"), box), "LGenFreq");
    CBGenAuto = checkBox("CBGenAuto", txt::AdcAuto);
    // Every move refreshes the labels, but the value is sent only when CBGenAuto is ticked.
    connect(TBGenFreq, &QSlider::valueChanged, this, [this] {
        showValues();
        if (CBGenAuto->isChecked()) sendGenerator();
    });
    grid->addWidget(TBGenFreq, 0, 0, 1, 3);
    grid->addWidget(LGenFreq, 0, 3);
    grid->addWidget(CBGenAuto, 1, 0);
    grid->addWidget(button("BGenSend", txt::ButtonSendValue, [this] { sendGenerator(); }), 1, 1);
    grid->addWidget(
        button("BGenPlus", txt::Plus, [this] { step(TBGenFreq, 1, [this] { sendGenerator(); }); }), 1, 2);
    grid->addWidget(
        button("BGenMinus", txt::Minus, [this] { step(TBGenFreq, -1, [this] { sendGenerator(); }); }), 1, 3);
    return box;
}

QWidget* TTriacPage::buildRelays() {
    QGroupBox* box = group(txt::RelaysGroup);
    auto* grid = new QGridLayout(box);
    // Builds a click handler that switches one relay on or off directly.
    const auto relay = [this](Relay which, bool on) {
        return [this, which, on] { run([&] { return diagnostics().setRelay(which, on); }); };
    };
    CBTrcRlyOn = checkBox("CBTrcRlyOn", txt::TriacRelaySafe);
    // Ticked by default, so "Triac relay on" first sets the lowest drive.
    CBTrcRlyOn->setChecked(true);
    // Only switching the triac relay on goes through triacRelayOn(); every other relay button
    // sends at once.
    grid->addWidget(button("BTriacRelayOn", txt::TriacRelayOn, [this] { triacRelayOn(); }), 0, 0);
    grid->addWidget(button("BTriacRelayOff", txt::TriacRelayOff, relay(Relay::Triac, false)), 0, 1);
    grid->addWidget(CBTrcRlyOn, 0, 2);
    grid->addWidget(button("BPowerRelayOn", txt::PowerRelayOn, relay(Relay::Power, true)), 1, 0);
    grid->addWidget(button("BPowerRelayOff", txt::PowerRelayOff, relay(Relay::Power, false)), 1, 1);
    grid->addWidget(button("BPidDisplayOn", txt::PidDisplayOn, relay(Relay::PidDisplay, true)), 2, 0);
    grid->addWidget(button("BPidDisplayOff", txt::PidDisplayOff, relay(Relay::PidDisplay, false)), 2, 1);
    BAutoTriak = button("BAutoTriak", txt::AutoTriacStart, [this] { toggleAutoTriac(); });
    grid->addWidget(BAutoTriak, 3, 0, 1, 2);
    return box;
}

QWidget* TTriacPage::buildDoubleTriacBoard() {
    QGroupBox* box = group(txt::DtbGroup);
    auto* grid = new QGridLayout(box);
    const auto choose = [this](TriacChoice choice) {
        return [this, choice] { run([&] { return diagnostics().chooseTriac(choice); }); };
    };
    grid->addWidget(button("BDtbAutomatic", txt::DtbAutomatic, choose(TriacChoice::Automatic)), 0, 0);
    grid->addWidget(button("BDtbTriac1", txt::DtbTriac1, choose(TriacChoice::Triac1)), 0, 1);
    grid->addWidget(button("BDtbTriac2", txt::DtbTriac2, choose(TriacChoice::Triac2)), 0, 2);
    grid->addWidget(button("BDtbReport", txt::DtbReport, choose(TriacChoice::Report)), 0, 3);
    // Triacs 1 and 2 use rows 1 and 2, with the relay button in columns 0 to 1 and the overvoltage
    // box in columns 2 to 3.
    for (const int triac : {1, 2}) {
        grid->addWidget(button(triac == 1 ? "BDtbRelay1" : "BDtbRelay2",
                               triac == 1 ? txt::DtbRelay1 : txt::DtbRelay2,
                               [this, triac] { run([&] { return diagnostics().switchTriacRelay(triac); }); }),
                        triac, 0, 1, 2);
        QCheckBox* always = checkBox(triac == 1 ? "CBDtbOvervoltage1" : "CBDtbOvervoltage2",
                                     triac == 1 ? txt::DtbOvervoltage1 : txt::DtbOvervoltage2);
        // clicked fires only on user clicks, so the box's new state is sent each time the user
        // changes it.
        connect(always, &QCheckBox::clicked, this, [this, triac](bool on) {
            run([&] { return diagnostics().setAlwaysOvervoltage(triac, on); });
        });
        grid->addWidget(always, triac, 2, 1, 2);
    }
    grid->addWidget(button("BDtbReset", txt::DtbReset,
                           [this] { run([this] { return diagnostics().resetDoubleTriacBoard(); }); }),
                    3, 0);
    grid->addWidget(label(txt::DtbBoard), 4, 0, 1, 2);
    for (const bool on : {true, false})
        grid->addWidget(
            button(on ? "BDtbOn" : "BDtbOff", on ? txt::ButtonOn : txt::ButtonOff,
                   [this, on] {
                       run([&] { return diagnostics().setSwitch(MeasureSwitch::DoubleTriacBoard, on); });
                   }),
            4, on ? 2 : 3);
    // Row 4 places board on in column 2 and off in column 3; row 5 stretches to keep the buttons
    // at the top.
    grid->setRowStretch(5, 1);
    return box;
}

void TTriacPage::showValues() {
    // Label6 and Label8 both show the raw position, and Label21 shows the delay that
    // firingDelayMs() derives from it.
    const int position = TrackBar1->value();
    Label6->setText(QString::number(position));
    Label8->setText(QString::number(position));
    Label21->setText(QLocale().toString(firingDelayMs(position), 'f', 1) + QStringLiteral(" ms"));
    // perMille() counts tenths of a percent, so 735 shows as 73.5 %, using the locale's decimal
    // sign.
    LTriacPercentVal->setText(QLocale().toString(perMille() / 10.0, 'f', 1) + QStringLiteral(" %"));
    LGenFreq->setText(QString::number(TBGenFreq->value()));
}

void TTriacPage::firingMoved() {
    showValues();
    // The bar's own send goes without the purge before it.
    if (CheckBox4->isChecked()) sendFiring(false);
}

void TTriacPage::sendFiring(bool purge) {
    const int position = TrackBar1->value();
    // Label7 shows the high byte of the sent position, and only after run() succeeds: 20000 >> 8
    // gives 78.
    if (run([&] { return diagnostics().setFiring(static_cast<unsigned>(position), purge); }))
        Label7->setText(QString::number(position >> 8));
}

int TTriacPage::perMille() const {
    // Derived from the slider's value and its current ends, so the result depends on the range set
    // by the last preset.
    return perMilleValue(TBTriacPercent->value(), TBTriacPercent->minimum(), TBTriacPercent->maximum());
}

void TTriacPage::perMilleMoved() {
    showValues();
    const int value = perMille();
    // The labels always update; the console line and the auto send wait until a preset has been
    // applied.
    if (!perCentReady_) return;
    if (CBConsoleOutput->isChecked())
        Q_EMIT terminalLine(TerminalKind::Sent, QStringLiteral("Setting triac to ") +
                                                    QString::number(value / 10.0) + QStringLiteral(" %"));
    if (CBTriacPercentAuto->isChecked()) sendPerMille();
}

void TTriacPage::sendPerMille() {
    // Without a preset the range is unknown, so only the reminder is shown and nothing is sent.
    if (!perCentReady_) {
        msg::information(this, txt::SetDefaultRangeFirst[language()]);
        return;
    }
    run([this] {
        // The console box's state is also passed to setPerMille().
        return diagnostics().setPerMille(static_cast<unsigned>(perMille()), CBConsoleOutput->isChecked());
    });
}

void TTriacPage::sendGenerator() {
    run([this] { return diagnostics().setGenerator(static_cast<unsigned>(TBGenFreq->value())); });
}

void TTriacPage::setFiringRange() {
    // Example: "1000" and "20000" give the range 1000 to 20000. A maximum of "500" is below the
    // minimum and fails, so the range stays as it was.
    const auto minimum = number(Edit4, txt::FromTo, 0, 0xFFFF);
    if (!minimum) return;
    const auto maximum = number(Edit5, txt::FromTo, *minimum, 0xFFFF);
    // setRange() clamps the handle into the new range; a value that moves reaches firingMoved()
    // and is sent when CheckBox4 is ticked.
    if (maximum) TrackBar1->setRange(*minimum, *maximum);
}

void TTriacPage::applyPreset(const TriacRange& range) {
    Edit4->setText(QString::number(range.firingMin));
    Edit5->setText(QString::number(range.firingMax));
    // The firing slider is not blocked, so the preset position goes through firingMoved() and is
    // sent if CheckBox4 is ticked.
    TrackBar1->setRange(range.firingMin, range.firingMax);
    TrackBar1->setValue(range.firingPosition);
    {
        // Blocked so that applying a preset never sends a drive, even when its Auto box is ticked.
        const QSignalBlocker quiet(TBTriacPercent);
        TBTriacPercent->setRange(range.perMilleMin, range.perMilleMax);
        TBTriacPercent->setValue(range.perMilleMax);
    }
    // Integer division drops the tenths, so 995 shows as "99 %".
    LTriacPercentMax->setText(QString::number(range.perMilleMax / 10) + QStringLiteral(" %"));
    LTriacPercentMin->setText(QString::number(range.perMilleMin / 10) + QStringLiteral(" %"));
    // From here on sendPerMille() and perMilleMoved() send values.
    perCentReady_ = true;
    for (QWidget* control : {static_cast<QWidget*>(TBTriacPercent), static_cast<QWidget*>(CBTriacPercentAuto),
                             static_cast<QWidget*>(CBConsoleOutput)})
        control->setEnabled(true);
    for (const char* name : {"BPerMillePlus", "BPerMilleMinus"})
        findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(true);
    showValues();
}

void TTriacPage::step(QSlider* slider, int by, const std::function<void()>& send) {
    {
        // The step is sent once, by the button, not again by an "Auto" move.
        const QSignalBlocker quiet(slider);
        slider->setValue(slider->value() + by);
    }
    // The labels are refreshed here because the move was blocked. send() runs even at an end of
    // the range, where the value did not change.
    showValues();
    send();
}

void TTriacPage::triacRelayOn() {
    // With the safe box unticked, the relay is switched on directly.
    if (CBTrcRlyOn->isChecked()) {
        // Safely: the lowest drive first.
        const QSignalBlocker quiet(TBTriacPercent);
        TBTriacPercent->setValue(TBTriacPercent->maximum());
        showValues();
        // Before any preset the drive is not sent, but the relay still goes on. If the send fails,
        // the relay stays off.
        if (perCentReady_ && !run([this] {
                return diagnostics().setPerMille(static_cast<unsigned>(perMille()),
                                                 CBConsoleOutput->isChecked());
            }))
            return;
    }
    run([this] { return diagnostics().setRelay(Relay::Triac, true); });
}

void TTriacPage::toggleAutoTriac() {
    if (TimerTriak.isActive()) {
        // Stopping also switches the triac relay off.
        TimerTriak.stop();
        BAutoTriak->setText(txt::AutoTriacStart[language()]);
        run([this] { return diagnostics().setRelay(Relay::Triac, false); });
        return;
    }
    // The button's tag (0) goes at position 3 of "Z".
    run([this] { return diagnostics().setRelay(Relay::Triac, false); });
    Q_EMIT clearTerminal();
    // CheckBox4 is ticked so that each tick's slider move is sent through firingMoved().
    CheckBox4->setChecked(true);
    TimerTriak.start();
    BAutoTriak->setText(txt::AutoTriacStop[language()]);
}

void TTriacPage::TimerTriakTimer() {
    // The run ends at the bar's lower end (a range that does not reach 0 would never end).
    if (TrackBar1->value() <= TrackBar1->minimum()) {
        TimerTriak.stop();
        BAutoTriak->setText(txt::AutoTriacStart[language()]);
        Q_EMIT copyTerminal();
        return;
    }
    // The decrement fires valueChanged, so firingMoved() refreshes the labels and sends the new
    // position as long as CheckBox4 stays ticked.
    TrackBar1->setValue(TrackBar1->value() - 1);
}

} // namespace fdx
