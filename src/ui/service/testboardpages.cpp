/*
 * Builds the display test board's service pages (LCD, timer and PWM) and the bar that opens the
 * board's serial port, all derived from TTestBoardPage. Each page lays out its own sliders, combo
 * boxes and buttons, and every handler ends in board(), which passes a TestBoardExchange call to
 * the inherited run(). Sliders made by trackBar() either send each value they settle on or stay
 * silent until a "Set" button reads them. followMaximum() ties a slider's upper end to an edit
 * box, and each constructor calls applyLanguage(0) last.
 */
#include "ui/service/testboardpages.h"

#include "core/link/portlist.h"
#include "core/service/memorytexts.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace fdx {
namespace {
// Starting text of each "Max" edit; followMaximum() turns it into a slider maximum of 20000 as
// soon as the page is built.
constexpr const char* kDefaultMaximum = "20000";
// Upper end of the word sliders and the largest maximum followMaximum() accepts.
constexpr int kWordMaximum = 0xFFFF;
constexpr int kByteMaximum = 0xFF;
constexpr int kPinsPerPort = 8;
// Each entry gives one row of eight pin buttons in the LCD page's pin group.
constexpr const char* kPorts[] = {"PORTB", "PORTC", "PORTD", "PORTG"};
// Offered in CBBaud with each rate stored as item data.
constexpr int kBauds[] = {9600, 19200, 38400, 57600, 115200};
} // namespace

// board_ wraps the same runner that is handed to the base page.
TTestBoardPage::TTestBoardPage(ServiceCommandRunner& runner, QWidget* parent)
    : TServicePage(runner, parent), board_(runner) {}

// The exchange is reached only through this wrapper, so every board command goes through the
// inherited run() like any other service command.
void TTestBoardPage::board(const std::function<CommandResult(TestBoardExchange&)>& command) {
    run([&] { return command(board_); });
}

QSlider* TTestBoardPage::trackBar(const char* name, int maximum,
                                  const std::function<void(int)>& sendsOnChange) {
    auto* bar = new QSlider(Qt::Horizontal, this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(0, maximum);
    bar->setMinimumWidth(300);
    // Without a sender the slider only moves its value label, and its value is read elsewhere, for
    // instance by a "Set" button.
    if (sendsOnChange) {
        connect(bar, &QSlider::valueChanged, this, [bar, sendsOnChange](int value) {
            // While the handle is held, each step of the drag is ignored here; keyboard, wheel and
            // setValue() moves are still sent at once.
            if (!bar->isSliderDown()) sendsOnChange(value);
        });
        // Release sends the final dragged value once: a drag from 0 to 200 sends only 200.
        connect(bar, &QSlider::sliderReleased, this, [bar, sendsOnChange] { sendsOnChange(bar->value()); });
    }
    return bar;
}

void TTestBoardPage::followMaximum(QLineEdit* edit, QSlider* bar) {
    const auto apply = [edit, bar] {
        bool ok = false;
        // Example: " 3000 " trims to 3000 and becomes the maximum; "0", "70000" or "abc" leave the
        // previous maximum in place.
        const int maximum = edit->text().trimmed().toInt(&ok);
        // Qt moves a value that lies above the new maximum down to it and emits valueChanged, so a
        // slider with a sender then sends the clamped value.
        if (ok && maximum > 0 && maximum <= kWordMaximum) bar->setMaximum(maximum);
    };
    connect(edit, &QLineEdit::textChanged, this, apply);
    // Applied once right away so the slider starts with the edit's initial text instead of the
    // maximum it was created with.
    apply();
}

// A track bar's row: caption, bar, its value, and what else follows.
static void addBarRow(QGridLayout* grid, int row, QLabel* caption, QSlider* bar, QWidget* parent) {
    // The value label starts from the slider's current value and then follows every valueChanged.
    auto* value = new QLabel(QString::number(bar->value()), parent);
    value->setMinimumWidth(50);
    QObject::connect(bar, &QSlider::valueChanged, value,
                     [value](int v) { value->setText(QString::number(v)); });
    grid->addWidget(caption, row, 0);
    grid->addWidget(bar, row, 1);
    grid->addWidget(value, row, 2);
}

TLcdPage::TLcdPage(ServiceCommandRunner& runner, QWidget* parent) : TTestBoardPage(runner, parent) {
    setObjectName(QStringLiteral("LcdPage"));
    QGroupBox* box = group(txt::LcdGroup);
    auto* grid = new QGridLayout;
    // Default test value; it is checked only when "Test" is pressed.
    ETestVal = edit("ETestVal", "0xff");
    auto* test = new QHBoxLayout;
    test->addWidget(ETestVal);
    test->addWidget(button("BTestLcd", txt::LcdTest, [this] { testLcd(); }));
    test->addStretch();
    grid->addLayout(test, 0, 0, 1, 3);
    // Row 0 holds the test controls across three columns, and the slider and combo rows count on
    // from 1.
    int row = 1;
    addBarRow(grid, row++, label(txt::LcdContrast),
              trackBar("TBContrast", kByteMaximum,
                       [this](int v) {
                           board([v](TestBoardExchange& b) {
                               return b.sendByte(testcmd::kContrast, static_cast<unsigned>(v),
                                                 QStringLiteral("LCD contrast set to: "));
                           });
                       }),
              this);
    addBarRow(grid, row++, label(txt::LcdDuty),
              trackBar("TBDuty", kByteMaximum,
                       [this](int v) {
                           board([v](TestBoardExchange& b) {
                               return b.sendByte(testcmd::kDuty, static_cast<unsigned>(v),
                                                 QStringLiteral("Duty set to: "));
                           });
                       }),
              this);
    // Both combos are built the same way from an object name, a caption text and the command their
    // choice is sent with.
    for (const auto& [name, caption, command] :
         {std::tuple{"CBSetBias", &txt::LcdBias, testcmd::kBias},
          std::tuple{"CBTestCmdTbl", &txt::LcdCommandTable, testcmd::kCommandTable}}) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QString::fromLatin1(name));
        for (int k = 0; k <= 3; ++k)
            combo->addItem(QString::number(k));
        // No item is selected at first, so the combo shows no value until one is chosen.
        combo->setCurrentIndex(-1);
        combo->setMinimumWidth(70);
        // activated fires only on a user's choice, not on setCurrentIndex(). The command is copied
        // into the handler because the tuple list it came from ends with the loop.
        connect(combo, &QComboBox::activated, this, [this, c = command](int v) {
            board([&](TestBoardExchange& b) {
                return b.sendByte(c, static_cast<unsigned>(v), QStringLiteral("LCD Bias set to: "));
            });
        });
        grid->addWidget(label(*caption), row, 0);
        grid->addWidget(combo, row++, 1, Qt::AlignLeft);
    }
    auto* buttons = new QHBoxLayout;
    // Builds a click handler for a command without a value; line is the terminal text passed with
    // it, which is empty for the first two buttons.
    const auto plain = [this](std::string_view command, const char* line) {
        return [this, command, line] {
            board([&](TestBoardExchange& b) { return b.send(command, QString::fromLatin1(line)); });
        };
    };
    buttons->addWidget(button("BAllPixelsOn", txt::LcdAllPixels, plain(testcmd::kAllPixelsOn, "")));
    buttons->addWidget(button("BReadStatus", txt::LcdReadStatus, plain(testcmd::kReadStatus, "")));
    buttons->addWidget(button("BDisplayNormal", txt::LcdNormal, plain(testcmd::kNormal, "LCD NORMAL")));
    buttons->addWidget(button("BDisplayInverse", txt::LcdInverse, plain(testcmd::kInverse, "LCD INVERSE")));
    buttons->addStretch();

    QGroupBox* pins = group(txt::LcdPinToggle);
    auto* pinGrid = new QGridLayout(pins);
    int portRow = 0;
    // Four ports of eight pins give 32 buttons, with one row per port and one column per pin.
    for (const char* port : kPorts) {
        for (int pin = 0; pin < kPinsPerPort; ++pin) {
            // Example: port "PORTD" and pin 3 give the caption "PORTD3" and the object name
            // "BPinPORTD3".
            const QString caption = QString::fromLatin1(port) + QString::number(pin);
            auto* b = new QPushButton(caption, pins);
            b->setObjectName(QStringLiteral("BPin") + caption);
            // The port letter is the caption's fifth character, the pin the button's own.
            connect(b, &QPushButton::clicked, this, [this, letter = caption.at(4).toLatin1(), pin] {
                // For "PORTD3" this sends togglePin('D', 3).
                board([&](TestBoardExchange& board) { return board.togglePin(letter, pin); });
            });
            pinGrid->addWidget(b, portRow, pin);
        }
        ++portRow;
    }
    // The group stacks the slider and combo grid above the four command buttons, and the pin group
    // sits below it on the page.
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addLayout(grid);
    boxLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addWidget(pins, 0, Qt::AlignLeft);
    layout->addStretch();
    // Called last, once every control built above exists.
    applyLanguage(0);
}

void TLcdPage::testLcd() {
    // A value that cannot be parsed is not sent. The message names both accepted forms, and the
    // edit is selected and focused so it can be retyped.
    if (!parseTestByte(ETestVal->text())) {
        msg::information(this, txt::NotANumber[language()] + txt::LcdTestValue[language()] +
                                   QStringLiteral(" (0–255, 0x00–0xff)"));
        ETestVal->selectAll();
        ETestVal->setFocus();
        return;
    }
    // The edit's text goes to lcdTest() exactly as typed, once parseTestByte() has accepted it.
    board([&](TestBoardExchange& b) { return b.lcdTest(ETestVal->text()); });
}

TTimerPage::TTimerPage(ServiceCommandRunner& runner, QWidget* parent) : TTestBoardPage(runner, parent) {
    setObjectName(QStringLiteral("TimerPage"));
    QGroupBox* box = group(txt::TimerGroup);
    auto* grid = new QGridLayout(box);
    const auto sender = [this](std::string_view command) {
        return [this, command](int v) {
            board([&](TestBoardExchange& b) { return b.sendWord(command, static_cast<unsigned>(v)); });
        };
    };
    // These three sliders have no sender, so moving them only updates their value labels; a value
    // goes out when its row's "Set" button reads it.
    QSlider* prescaler = trackBar("TBPrescaler", kWordMaximum);
    // The period slider is kept as a member because the step buttons below change it and read it.
    TBPeriod = trackBar("TBPeriod", kWordMaximum);
    QSlider* pulse = trackBar("TBPulse", kWordMaximum);
    const std::tuple<const ScreenText*, QSlider*, std::string_view, const char*> rows[] = {
        {&txt::TimerPrescaler, prescaler, testcmd::kTimerPrescaler, "BSetPrescaler"},
        {&txt::TimerPeriod, TBPeriod, testcmd::kTimerPeriod, "BSetPeriod"},
        {&txt::TimerPulse, pulse, testcmd::kTimerPulse, "BSetPulse"}};
    int row = 0;
    for (const auto& [caption, bar, command, name] : rows) {
        addBarRow(grid, row, label(*caption), bar, box);
        // In column 3 of each row, the button sends the slider's current value with that row's
        // command.
        grid->addWidget(button(name, txt::TimerSet, [send = sender(command), b = bar] { send(b->value()); }),
                        row, 3);
        ++row;
    }
    // UpDown1: the period one step down or up, sent at once.
    auto* upDown = new QHBoxLayout;
    // Example: with the period at 100, "▲" sets 101 and sends 101. At 0, "▼" leaves it at 0
    // because the slider clamps, and 0 is still sent.
    for (const auto& [name, by] : {std::pair{"UpDown1Down", -1}, std::pair{"UpDown1Up", 1}}) {
        auto* b = new QPushButton(by < 0 ? QStringLiteral("▼") : QStringLiteral("▲"), box);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaximumWidth(30);
        connect(b, &QPushButton::clicked, this, [this, by, send = sender(testcmd::kTimerPeriod)] {
            TBPeriod->setValue(TBPeriod->value() + by);
            send(TBPeriod->value());
        });
        upDown->addWidget(b);
    }
    // Row 1 is the period row, so the step buttons sit to the right of its "Set" button.
    grid->addLayout(upDown, 1, 4);
    // Row 3: unlike the sliders above, the repetition counter sends each settled value at once.
    addBarRow(grid, row++, label(txt::TimerRepetition),
              trackBar("TBRepetitionCounter", kByteMaximum, sender(testcmd::kTimerRepetition)), box);
    QLineEdit* ccrMax = edit("ECcrMax", kDefaultMaximum);
    QLineEdit* arrMax = edit("EARRMax", kDefaultMaximum);
    // Both maxima start at 20000, while the prescaler slider keeps 0xFFFF.
    followMaximum(ccrMax, pulse);
    followMaximum(arrMax, TBPeriod);
    grid->addWidget(label(txt::MaxPulse), row, 0);
    grid->addWidget(ccrMax, row++, 1, Qt::AlignLeft);
    grid->addWidget(label(txt::MaxPeriod), row, 0);
    grid->addWidget(arrMax, row++, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    // Impulse is sent as a word command with value 0, and the update event as a command with no
    // value.
    buttons->addWidget(button("BImpuls", txt::TimerImpulse, [this] {
        board([](TestBoardExchange& b) { return b.sendWord(testcmd::kImpulse, 0); });
    }));
    buttons->addWidget(button("BUpdateEvent", txt::TimerUpdate, [this] {
        board([](TestBoardExchange& b) { return b.send(testcmd::kUpdateEvent); });
    }));
    buttons->addStretch();
    // Slider rows 0 to 3, maxima 4 and 5, and the buttons in row 6 across five columns.
    grid->addLayout(buttons, row, 0, 1, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addStretch();
    applyLanguage(0);
}

TPwmPage::TPwmPage(ServiceCommandRunner& runner, QWidget* parent) : TTestBoardPage(runner, parent) {
    setObjectName(QStringLiteral("PwmPage"));
    QGroupBox* box = group(txt::PwmGroup);
    auto* grid = new QGridLayout(box);
    const auto sender = [this](std::string_view command) {
        return [this, command](int v) {
            board([&](TestBoardExchange& b) { return b.sendWord(command, static_cast<unsigned>(v)); });
        };
    };
    // Unlike the timer page, all three PWM sliders send each settled value at once and have no
    // "Set" buttons.
    QSlider* prescaler = trackBar("TrackBar2", kWordMaximum, sender(testcmd::kPwmPrescaler));
    QSlider* period = trackBar("TrackBar3", kWordMaximum, sender(testcmd::kPwmPeriod));
    QSlider* pulse = trackBar("TrackBar4", kWordMaximum, sender(testcmd::kPwmPulse));
    addBarRow(grid, 0, label(txt::TimerPrescaler), prescaler, box);
    addBarRow(grid, 1, label(txt::TimerPeriod), period, box);
    addBarRow(grid, 2, label(txt::TimerPulse), pulse, box);
    // Edit48 limits the pulse slider and Edit49 the period slider; the prescaler keeps 0xFFFF.
    QLineEdit* pulseMax = edit("Edit48", kDefaultMaximum);
    QLineEdit* periodMax = edit("Edit49", kDefaultMaximum);
    followMaximum(pulseMax, pulse);
    followMaximum(periodMax, period);
    grid->addWidget(label(txt::MaxPulse), 3, 0);
    grid->addWidget(pulseMax, 3, 1, Qt::AlignLeft);
    grid->addWidget(label(txt::MaxPeriod), 4, 0);
    grid->addWidget(periodMax, 4, 1, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box, 0, Qt::AlignLeft);
    layout->addStretch();
    applyLanguage(0);
}

TTestBoardPortBar::TTestBoardPortBar(ServiceCommandRunner& runner, QWidget* parent)
    : TTestBoardPage(runner, parent), runner_(runner) {
    setObjectName(QStringLiteral("TestBoardPortBar"));
    CBCOM = new QComboBox(this);
    CBCOM->setObjectName(QStringLiteral("CBCOM"));
    // Editable, so a port that is not in the list can still be typed.
    CBCOM->setEditable(true);
    for (const std::string& port : candidatePorts(QString()))
        CBCOM->addItem(QString::fromStdString(port));
    CBCOM->setMinimumContentsLength(12);
    CBBaud = new QComboBox(this);
    CBBaud->setObjectName(QStringLiteral("CBBaud"));
    for (const int baud : kBauds)
        CBBaud->addItem(QString::number(baud), baud);
    // The last rate, 115200, is preselected.
    CBBaud->setCurrentIndex(CBBaud->count() - 1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CBCOM);
    row->addWidget(CBBaud);
    row->addWidget(button("BOpenPort", txt::OpenPort, [this] { openPort(); }));
    row->addWidget(button("BClosePort", txt::ClosePort, [this] { closePort(); }));
    row->addWidget(button("BTestCom", txt::TestCom, [this] {
        board(
            [](TestBoardExchange& b) { return b.send(testcmd::kTestCom, QStringLiteral("Testing com...")); });
    }));
    applyLanguage(0);
}

void TTestBoardPortBar::openPort() {
    // The typed or chosen port name is trimmed, and the baud rate comes from the item data rather
    // than the shown text.
    openTestBoardPort(runner_.channel().link().zwrotnica(), CBCOM->currentText().trimmed().toStdString(),
                      CBBaud->currentData().toInt(), runner_.channel().terminal());
}

void TTestBoardPortBar::closePort() {
    // Closes through the same link and terminal objects that openPort() used.
    closeTestBoardPort(runner_.channel().link().zwrotnica(), runner_.channel().terminal());
}

} // namespace fdx
