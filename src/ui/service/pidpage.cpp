/*
 * Builds the service page that writes and reads the regulator settings, works out a prescaler from
 * the divisor, starts a remote weld, switches its automatic repeat on and off, and reads one
 * weld's measurement data. Each button handler first checks its edits through number(), which
 * shows a message and stops the command on bad input. It then sends one diagnostics command
 * through run(), which reports port and command errors. The repeat object is shared with the main
 * window and outlives the page, so its check box and its runningChanged signal are kept in step
 * both ways. QSignalBlocker stops each side from calling the other back.
 */
#include "ui/service/pidpage.h"

#include "core/service/diagnosticvalues.h"
#include "core/service/servicecontroltexts.h"
#include "ui/service/remoteweldrepeat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace fdx {
namespace {
// The order is P, I, D, two edits each: index k goes to grid row k/2 and column 1+k%2.
// pidSettings() names a field by dropping the first letter, so "EPc" becomes "PID Pc".
constexpr const char* kPidEditNames[] = {"EPc", "EPd", "EIc", "EId", "EDc", "EDd"};
// Written with a decimal comma; chooseVoltage() splits these with parseDecimal into whole volts
// and tenths.
constexpr const char* kRemoteVoltages[] = {"39,5", "30,0", "16,0"};
} // namespace

TPidPage::TPidPage(ServiceCommandRunner& runner, TRemoteWeldRepeat& repeat, QWidget* parent)
    : TServicePage(runner, parent), repeat_(repeat) {
    setObjectName(QStringLiteral("PidPage"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildPid(), 0, 0);
    layout->addWidget(buildRemoteStart(), 0, 1);
    layout->addWidget(buildReadouts(), 1, 0, 1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    // Stopped from the main window's status bar or by a lost link: the box says so.
    connect(&repeat_, &TRemoteWeldRepeat::runningChanged, this, [this](bool running) {
        // Without the blocker, setChecked would fire toggled and call setRepeat(), which would
        // start or stop the repeat again from inside its own signal.
        const QSignalBlocker quiet(CheckBox6);
        CheckBox6->setChecked(running);
    });
    // Every control is created and registered by the builders above, so this first call gives all
    // of them their captions.
    applyLanguage(0);
}

QWidget* TPidPage::buildPid() {
    QGroupBox* box = group(txt::PidGroup);
    auto* grid = new QGridLayout(box);
    const char* names[] = {"P", "I", "D"};
    for (int k = 0; k < 6; ++k) {
        // Even indices (the first edit of each row) start at "01" and odd ones at "00". The
        // maximum length of 2 matches the 0–99 range that pidSettings() checks.
        QLineEdit* e = edit(kPidEditNames[k], k % 2 ? "00" : "01", 40);
        e->setMaxLength(2);
        pidEdits_[static_cast<std::size_t>(k)] = e;
        // The row label is added once per row, with that row's first edit.
        if (k % 2 == 0) grid->addWidget(new QLabel(QString::fromLatin1(names[k / 2]), box), k / 2, 0);
        grid->addWidget(e, k / 2, 1 + k % 2);
    }
    EMianownik = edit("EMianownik", "5000");
    EtriacAngle = edit("EtriacAngle", "15");
    grid->addWidget(label(txt::PidDivisor), 3, 0);
    grid->addWidget(EMianownik, 3, 1, 1, 2);
    grid->addWidget(label(txt::PidAngle), 4, 0);
    grid->addWidget(EtriacAngle, 4, 1, 1, 2);
    LPreskaler = new QLabel(box);
    LPreskaler->setObjectName(QStringLiteral("LPreskaler"));
    grid->addWidget(button("BOblicz", txt::PidCompute,
                           [this] {
                               // The prescaler is 255 divided by the divisor; for example 5000
                               // gives 0.051. A zero or unreadable divisor shows "?" instead of
                               // dividing by zero.
                               const auto divisor = parseDecimal(EMianownik->text());
                               LPreskaler->setText(divisor && *divisor != 0
                                                       ? QLocale().toString(255 / *divisor, 'g', 6)
                                                       : QStringLiteral("?"));
                           }),
                    5, 0);
    grid->addWidget(LPreskaler, 5, 1, 1, 2);
    // The two controllers' forms of writing and reading, on sub-tabs as the bench knows them.
    PidForms = new QTabWidget(box);
    PidForms->setObjectName(QStringLiteral("PidForms"));
    // ARM is added first, so it sits at tab index 0 and AVR at index 1; setArm() relies on this
    // order.
    for (const bool arm : {true, false}) {
        auto* form = new QWidget(PidForms);
        auto* row = new QHBoxLayout(form);
        row->addWidget(button(arm ? "BPidProgramArm" : "BPidProgramAvr", txt::PidProgram,
                              [this, arm] { programPid(arm); }));
        row->addWidget(
            button(arm ? "BPidReadArm" : "BPidReadAvr", txt::PidRead, [this, arm] { readPid(arm); }));
        PidForms->addTab(form, arm ? QStringLiteral("ARM") : QStringLiteral("AVR"));
    }
    grid->addWidget(PidForms, 6, 0, 1, 3);
    return box;
}

QWidget* TPidPage::buildRemoteStart() {
    QGroupBox* box = group(txt::RemoteStartGroup);
    auto* grid = new QGridLayout(box);
    CBNapZgrzZdalnyStart = new QComboBox(box);
    CBNapZgrzZdalnyStart->setObjectName(QStringLiteral("CBNapZgrzZdalnyStart"));
    for (const char* volts : kRemoteVoltages)
        CBNapZgrzZdalnyStart->addItem(QString::fromLatin1(volts));
    // With no item chosen, the edits keep their own defaults (40 and 0) until the user picks a
    // voltage. activated fires only on a user pick.
    CBNapZgrzZdalnyStart->setCurrentIndex(-1);
    connect(CBNapZgrzZdalnyStart, &QComboBox::activated, this, &TPidPage::chooseVoltage);
    EUzgrzCalk = edit("EUzgrzCalk", "40");
    EUzgrzDzies = edit("EUzgrzDzies", "0");
    ECzasZgrz = edit("ECzasZgrz", "400");
    ECzasStudz = edit("ECzasStudz", "0");
    // These five rows take grid rows 0–4; the start button and the repeat box follow in the next
    // two rows.
    const std::pair<const ScreenText*, QWidget*> rows[] = {{&txt::RemoteVoltage, CBNapZgrzZdalnyStart},
                                                           {&txt::RemoteVolts, EUzgrzCalk},
                                                           {&txt::RemoteTenths, EUzgrzDzies},
                                                           {&txt::RemoteWeldTime, ECzasZgrz},
                                                           {&txt::RemoteCoolTime, ECzasStudz}};
    int row = 0;
    for (const auto& [text, field] : rows) {
        grid->addWidget(label(*text), row, 0);
        grid->addWidget(field, row++, 1);
    }
    grid->addWidget(button("BRemoteStart", txt::RemoteStartButton, [this] { startWeld(); }), row++, 0, 1, 2);
    CheckBox6 = checkBox("CheckBox6", txt::RemoteRepeat);
    // toggled fires on clicks and on unblocked setChecked calls alike. For this reason every
    // programmatic change of the box in this page is blocked.
    connect(CheckBox6, &QCheckBox::toggled, this, &TPidPage::setRepeat);
    grid->addWidget(CheckBox6, row, 0, 1, 2);
    return box;
}

QWidget* TPidPage::buildReadouts() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button("BPrescalers", txt::Prescalers,
                          [this] { run([this] { return diagnostics().readPrescalers(); }); }));
    row->addSpacing(24);
    row->addWidget(label(txt::WeldNumber));
    Edit1 = edit("Edit1", "1");
    row->addWidget(Edit1);
    CBInkrementuj = checkBox("CBInkrementuj", txt::Increment);
    row->addWidget(CBInkrementuj);
    row->addWidget(button("BMeasurements", txt::Measurements, [this] { readMeasurements(); }));
    row->addStretch();
    return box;
}

void TPidPage::setArm(bool arm) {
    // Index 0 is the ARM form and index 1 is the AVR form, in the order the builder added the
    // tabs.
    PidForms->setCurrentIndex(arm ? 0 : 1);
}

std::optional<PidSettings> TPidPage::pidSettings() {
    PidSettings pid;
    for (std::size_t k = 0; k < pidEdits_.size(); ++k) {
        const QString field = QStringLiteral("PID %1").arg(QLatin1String(kPidEditNames[k] + 1));
        // The first edit that fails stops the loop and nothing is sent. The digits are kept as
        // trimmed text rather than as numbers, so "01" keeps its leading zero.
        if (!number(pidEdits_[k], field, 0, 99)) return std::nullopt;
        pid.digits[k] = pidEdits_[k]->text().trimmed();
    }
    // The divisor must fit 0–65535.
    const auto divisor = number(EMianownik, txt::PidDivisor, 0, 0xFFFF);
    if (!divisor) return std::nullopt;
    pid.divisor = *divisor;
    return pid;
}

void TPidPage::programPid(bool arm) {
    auto pid = pidSettings();
    if (!pid) return;
    // The angle bound depends on the form: up to 65535 for ARM, up to 255 for AVR.
    const auto angle = number(EtriacAngle, txt::PidAngle, 0, arm ? 0xFFFF : 0xFF);
    if (!angle) return;
    pid->angleStep = *angle;
    // Capturing by reference works here because run() calls the command before it returns.
    run([&] { return diagnostics().writePid(*pid, arm); });
}

void TPidPage::readPid(bool arm) {
    // The read is seeded from the edits as they stand, without checks; toInt() gives 0 for text
    // that is not a number. The edits are only overwritten when the command reports done().
    PidSettings pid;
    for (std::size_t k = 0; k < pidEdits_.size(); ++k)
        pid.digits[k] = pidEdits_[k]->text();
    pid.divisor = EMianownik->text().toInt();
    pid.angleStep = EtriacAngle->text().toInt();
    const auto result = run([&] { return diagnostics().readPid(pid, arm); });
    if (result && result->done()) showPid(pid);
}

void TPidPage::showPid(const PidSettings& pid) {
    for (std::size_t k = 0; k < pidEdits_.size(); ++k)
        pidEdits_[k]->setText(pid.digits[k]);
    EMianownik->setText(QString::number(pid.divisor));
    EtriacAngle->setText(QString::number(pid.angleStep));
}

void TPidPage::chooseVoltage(int index) {
    const auto volts = parseDecimal(CBNapZgrzZdalnyStart->itemText(index));
    if (!volts) return;
    // The value is rounded to whole tenths before it is split. For example "39,5" gives 395, which
    // becomes 39 and 5, and "16,0" gives 160, which becomes 16 and 0. Rounding keeps 39.4999… from
    // turning into 394.
    const int tenthsTotal = static_cast<int>(std::lround(*volts * 10));
    EUzgrzCalk->setText(QString::number(tenthsTotal / 10));
    EUzgrzDzies->setText(QString::number(tenthsTotal % 10));
}

std::optional<RemoteStart> TPidPage::remoteStart() {
    // The fields are checked in screen order, and the first failure ends the check. The bounds are
    // volts 0–255, tenths 0–9, weld time 0–65535 and cool time 0–255.
    const auto volts = number(EUzgrzCalk, txt::RemoteVolts, 0, 255);
    if (!volts) return std::nullopt;
    const auto tenths = number(EUzgrzDzies, txt::RemoteTenths, 0, 9);
    if (!tenths) return std::nullopt;
    const auto weld = number(ECzasZgrz, txt::RemoteWeldTime, 0, 0xFFFF);
    if (!weld) return std::nullopt;
    const auto cool = number(ECzasStudz, txt::RemoteCoolTime, 0, 255);
    if (!cool) return std::nullopt;
    return RemoteStart{.volts = *volts, .tenths = *tenths, .weldSeconds = *weld, .coolSeconds = *cool};
}

void TPidPage::startWeld() {
    const auto frame = remoteStart();
    if (!frame) return;
    // The terminal is cleared only after the frame is valid and just before the start is sent.
    Q_EMIT clearTerminal();
    run([&] { return diagnostics().startWeld(*frame); });
}

void TPidPage::setRepeat(bool on) {
    if (!on) {
        repeat_.stop();
        return;
    }
    // The repeat sends what the edits say now; a field at fault leaves the box clear.
    const auto frame = remoteStart();
    if (!frame) {
        const QSignalBlocker quiet(CheckBox6);
        CheckBox6->setChecked(false);
        return;
    }
    repeat_.start(*frame);
}

void TPidPage::readMeasurements() {
    // The weld number must be in 0–9999. The number goes up by one (41 becomes 42) only when run()
    // returned a result and the increment box is checked.
    const auto weld = number(Edit1, txt::WeldNumber, 0, 9999);
    if (!weld) return;
    const auto result = run([&] { return diagnostics().readMeasurementData(*weld); });
    if (result && CBInkrementuj->isChecked()) Edit1->setText(QString::number(*weld + 1));
}

} // namespace fdx
