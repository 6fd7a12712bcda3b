/*
 * Builds the weld-memory and Vinculum service page from four group boxes and sends every command
 * through MemoryExchange on the shared runner. Each reader checks its edit with number(), whose
 * bounds depend on the command; for page reads they also depend on the arm_ callback, asked at
 * each click. When number() gives nothing, nothing is sent. After a read, the outcome decides
 * whether the matching auto-increment checkbox advances the weld or page number, so repeated
 * clicks walk through memory. Commands without fields are wrapped by a small command lambda that
 * forwards the closure to run.
 */
#include "ui/service/memorypage.h"

#include "core/service/memorytexts.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

namespace fdx {

// Reads and pointers go in column 0, Vinculum and lamps in column 1. The stretch on row 2 and
// column 2 keeps the four boxes packed in the top-left corner.
TMemoryPage::TMemoryPage(ServiceCommandRunner& runner, std::function<bool()> arm, QWidget* parent)
    : TServicePage(runner, parent), memory_(runner), arm_(std::move(arm)) {
    setObjectName(QStringLiteral("MemoryPage"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(buildReads(), 0, 0);
    layout->addWidget(buildPointers(), 1, 0);
    layout->addWidget(buildVinculum(), 0, 1);
    layout->addWidget(buildLamps(), 1, 1);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(2, 1);
    applyLanguage(0);
}

QWidget* TMemoryPage::buildReads() {
    QGroupBox* box = group(txt::MemoryGroup);
    auto* grid = new QGridLayout(box);
    Edit1 = edit("Edit1", "1");
    Edit2 = edit("Edit2", "1", 100);
    Edit11 = edit("Edit11", "0");
    CheckBox3 = checkBox("CheckBox3", txt::Increment);
    CheckBox2 = checkBox("CheckBox2", txt::IncrementPage);
    CBShowCmd = checkBox("CBShowCmd", txt::ShowCommand);
    // The arrow buttons move the weld number by one and then read that weld at once through
    // stepWeld.
    auto* previous = button("BPreviousWeld", txt::PreviousWeld, [this] { stepWeld(-1); });
    auto* next = button("BNextWeld", txt::NextWeld, [this] { stepWeld(1); });
    for (QPushButton* b : {previous, next})
        b->setMaximumWidth(30);
    grid->addWidget(button("BReadWeld", txt::ReadWeld, [this] { readWeld(); }), 0, 0);
    grid->addWidget(previous, 0, 1);
    grid->addWidget(Edit1, 0, 2);
    grid->addWidget(next, 0, 3);
    grid->addWidget(CheckBox3, 0, 4);
    grid->addWidget(button("BReadPage", txt::ReadPage, [this] { readPage(); }), 1, 0);
    grid->addWidget(Edit2, 1, 1, 1, 3);
    grid->addWidget(CheckBox2, 1, 4);
    grid->addWidget(label(txt::SecondPageByte), 2, 0);
    grid->addWidget(Edit11, 2, 1, 1, 3);
    grid->addWidget(button("BReadWeldPage", txt::ReadWeldPage, [this] { readWeldPage(); }), 3, 0);
    grid->addWidget(CBShowCmd, 4, 0);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* TMemoryPage::buildPointers() {
    QGroupBox* box = group(txt::PointersGroup);
    auto* grid = new QGridLayout(box);
    grid->addWidget(button("BReadMemoryState", txt::ReadMemoryState, [this] { readMemoryState(); }), 0, 0);
    Edit12 = edit("Edit12", "0");
    Edit13 = edit("Edit13", "0");
    Edit14 = edit("Edit14", "0");
    // Each row holds a caption, its edit, the pointer id and the save button's object name.
    // writePointer maps the id back to the same edit and caption, so both places must change
    // together.
    const std::tuple<const ScreenText*, QLineEdit*, MemoryPointer, const char*> pointers[] = {
        {&txt::PointerWriteIndex, Edit12, MemoryPointer::WriteIndex, "BSaveVC"},
        {&txt::PointerWeldsDone, Edit13, MemoryPointer::WeldsDone, "BSaveVD"},
        {&txt::PointerWeldNumber, Edit14, MemoryPointer::WeldNumber, "BSaveVE"}};
    int row = 1;
    for (const auto& [caption, field, which, name] : pointers) {
        grid->addWidget(label(*caption), row, 0, 1, 2);
        grid->addWidget(field, row, 2);
        // The init-capture copies the pointer id, because a structured binding cannot be captured
        // directly before C++20. row++ moves to the next grid row after the button is placed.
        grid->addWidget(button(name, txt::SavePointer, [this, w = which] { writePointer(w); }), row++, 3);
    }
    // Turns a command closure into a click handler that calls run on it. The closure is copied
    // into the handler, so it outlives this build function.
    const auto command = [this](const std::function<CommandResult()>& c) { return [this, c] { run(c); }; };
    grid->addWidget(
        button("BLockEeprom", txt::LockEeprom, command([this] { return memory_.setEepromWriteLock(true); })),
        row, 0);
    grid->addWidget(button("BUnlockEeprom", txt::UnlockEeprom,
                           command([this] { return memory_.setEepromWriteLock(false); })),
                    row++, 1);
    grid->addWidget(
        button("BTestEeprom0", txt::TestEeprom0, command([this] { return memory_.testEeprom(0); })), row, 0);
    grid->addWidget(
        button("BTestEeprom1", txt::TestEeprom1, command([this] { return memory_.testEeprom(1); })), row++,
        1);
    grid->addWidget(button("BSfErase", txt::SerialFlashErase, [this] { eraseSerialFlash(); }), row, 0);
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* TMemoryPage::buildVinculum() {
    QGroupBox* box = group(txt::VinculumGroup);
    auto* grid = new QGridLayout(box);
    QLabel* note = label(txt::VinculumNote);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 2);
    grid->addWidget(button("BVinculum1", txt::VinculumSend, [this] { sendVinculum(1); }), 1, 0);
    grid->addWidget(button("BVinculum2", txt::VinculumEcho, [this] { sendVinculum(2); }), 1, 1);
    grid->addWidget(button("BVinculum3", txt::VinculumTemplate, [this] { sendVinculum(3); }), 2, 0);
    Edit47 = edit("Edit47", "", 400);
    // The chip command and its CR fill the frame from position 6 to the CRC.
    Edit47->setMaxLength(static_cast<int>(kFrameCrcAt) - 7);
    grid->addWidget(Edit47, 3, 0);
    grid->addWidget(button("BVinculum4", txt::VinculumText, [this] { sendVinculum(4); }), 3, 1);
    const auto command = [this](const std::function<CommandResult()>& c) { return [this, c] { run(c); }; };
    grid->addWidget(button("BDataReq1", txt::DataRequestCommand,
                           command([this] { return memory_.setDataRequest(true); })),
                    4, 0);
    grid->addWidget(
        button("BDataReq0", txt::DataRequestData, command([this] { return memory_.setDataRequest(false); })),
        4, 1);
    grid->addWidget(button("BCtsEnable", txt::CtsEnable, command([this] { return memory_.setCts(false); })),
                    5, 0);
    grid->addWidget(button("BCtsDisable", txt::CtsDisable, command([this] { return memory_.setCts(true); })),
                    5, 1);
    grid->addWidget(
        button("BDebugOn", txt::DebugPortOn, command([this] { return memory_.setDebugPort(true); })), 6, 0);
    grid->addWidget(
        button("BDebugOff", txt::DebugPortOff, command([this] { return memory_.setDebugPort(false); })), 6,
        1);
    // The chip's line captions are long: the columns leave them room in either language.
    for (const int column : {0, 1})
        grid->setColumnMinimumWidth(column, 240);
    return box;
}

QWidget* TMemoryPage::buildLamps() {
    QGroupBox* box = group(txt::LampsGroup);
    auto* grid = new QGridLayout(box);
    // Each lamp gets an On button in column 1 and an Off button in column 2, named BLamp, then the
    // letter, then On or Off. For example, Yellow gives BLampYOn and BLampYOff.
    const std::tuple<const ScreenText*, WelderLamp, const char*> lamps[] = {
        {&txt::LampBlue, WelderLamp::Blue, "B"},
        {&txt::LampYellow, WelderLamp::Yellow, "Y"},
        {&txt::LampRed, WelderLamp::Red, "R"},
        {&txt::CableRelay, WelderLamp::CableRelay, "P"}};
    int row = 0;
    for (const auto& [caption, lamp, letter] : lamps) {
        grid->addWidget(label(*caption), row, 0);
        for (const bool on : {true, false}) {
            const QByteArray name = QByteArray("BLamp") + letter + (on ? "On" : "Off");
            grid->addWidget(button(name.constData(), on ? txt::LampOn : txt::LampOff,
                                   [this, l = lamp, on] { run([&] { return memory_.setLamp(l, on); }); }),
                            row, on ? 1 : 2);
        }
        ++row;
    }
    grid->setColumnStretch(3, 1);
    return box;
}

// toLongLong gives 0 when the text is not a number, so such text becomes "1" when the box is
// ticked. An unticked box leaves the edit unchanged.
void TMemoryPage::increment(QCheckBox* box, QLineEdit* edit) {
    if (box->isChecked()) edit->setText(QString::number(edit->text().trimmed().toLongLong() + 1));
}

// The weld number must lie in 0..kLastWeld. The number advances only when run returned a result
// whose outcome is not Busy; a missing result leaves it as it was.
void TMemoryPage::readWeld() {
    const auto weld = number(Edit1, txt::FieldWeldNumber, 0, kLastWeld);
    if (!weld) return;
    const auto result = run([&] { return memory_.readWeld(*weld, CBShowCmd->isChecked()); });
    if (result && result->outcome != ServiceOutcome::Busy) increment(CheckBox3, Edit1);
}

// The moved number is clamped to 0..kLastWeld before the read. For example, at weld 0 the down
// button writes 0 again and rereads weld 0, and at kLastWeld the up button rereads the last weld.
void TMemoryPage::stepWeld(int step) {
    const auto weld = number(Edit1, txt::FieldWeldNumber, 0, kLastWeld);
    if (!weld) return;
    Edit1->setText(QString::number(std::clamp(*weld + step, 0, kLastWeld)));
    readWeld();
}

// arm_ is asked once, and that answer sets both the bounds and the command. With an ARM controller
// the page may go up to INT_MAX and the second byte is fixed at 0 without reading Edit11.
// Otherwise the page is limited to 0..255 and Edit11 must give a second byte in 0..255. For
// example, page 300 stops at the message on a non-ARM welder but is sent on an ARM one.
void TMemoryPage::readPage() {
    const bool arm = arm_();
    const auto page = number(Edit2, txt::FieldPageNumber, 0, arm ? INT_MAX : 255);
    if (!page) return;
    const auto second = arm ? std::optional<int>(0) : number(Edit11, txt::FieldSecondByte, 0, 255);
    if (!second) return;
    const auto result = run([&] {
        return memory_.readPage(static_cast<std::uint32_t>(*page), arm, *second, CBShowCmd->isChecked());
    });
    // Busy and Refused both leave the page number unchanged, so a refused read can be retried on
    // the same page.
    if (result && result->outcome != ServiceOutcome::Busy && result->outcome != ServiceOutcome::Refused)
        increment(CheckBox2, Edit2);
}

// Here the weld number is limited to kLastWeldOfPage. arm_ is asked again inside the command
// rather than once beforehand.
void TMemoryPage::readWeldPage() {
    const auto weld = number(Edit1, txt::FieldWeldNumber, 0, kLastWeldOfPage);
    if (!weld) return;
    const auto result = run([&] { return memory_.readWeldPage(*weld, arm_(), CBShowCmd->isChecked()); });
    if (result && result->outcome != ServiceOutcome::Busy && result->outcome != ServiceOutcome::Refused)
        increment(CheckBox3, Edit1);
}

void TMemoryPage::readMemoryState() {
    const auto result = run([&] { return memory_.readMemoryState(); });
    if (result && result->outcome != ServiceOutcome::Busy) increment(CheckBox3, Edit1);
}

// Any id other than WriteIndex and WeldsDone falls to Edit14 and the weld-number caption. The
// value must lie in 0..9999 before anything is sent.
void TMemoryPage::writePointer(MemoryPointer which) {
    QLineEdit* field = which == MemoryPointer::WriteIndex  ? Edit12
                       : which == MemoryPointer::WeldsDone ? Edit13
                                                           : Edit14;
    const ScreenText& caption = which == MemoryPointer::WriteIndex  ? txt::PointerWriteIndex
                                : which == MemoryPointer::WeldsDone ? txt::PointerWeldsDone
                                                                    : txt::PointerWeldNumber;
    const auto value = number(field, caption, 0, 9999);
    if (!value) return;
    run([&] { return memory_.writePointer(which, *value); });
}

// No is the default button, and any answer other than Yes returns without sending.
void TMemoryPage::eraseSerialFlash() {
    if (msg::ask(this, txt::ConfirmSerialFlashErase[language()], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No, QMessageBox::Warning) != QMessageBox::Yes)
        return;
    run([&] { return memory_.eraseSerialFlash(); });
}

// The current text of Edit47 goes with every tag, for all four Vinculum buttons.
void TMemoryPage::sendVinculum(int tag) {
    run([&] { return memory_.vinculumCommand(tag, Edit47->text()); });
}

} // namespace fdx
