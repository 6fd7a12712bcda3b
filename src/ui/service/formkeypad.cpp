/*
 * Builds the remote keypad window as two group boxes of key buttons. Each button carries an
 * integer key code, and a click passes that code to WyslijKodKlawisza, which forwards it to the
 * KeypadExchange member. buildPanel lays the buttons out row by row in a grid and collects them
 * all in keys_. applyLanguage sets the window and panel captions from text tables indexed by
 * language.
 */
#include "ui/service/formkeypad.h"

#include "core/app/eventlog.h"
#include "core/link/commport.h"
#include "core/service/servicepagetexts.h"
#include "ui/common/messageboxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {

// Qt::Tool and setModal(false) let the window float beside the service panel without blocking
// input to it.
TFormKeypad::TFormKeypad(ServiceCommandRunner& runner, QWidget* parent)
    : QDialog(parent, Qt::Tool), keypad_(runner) {
    setObjectName(QStringLiteral("FormKeypad"));
    setModal(false);
    // Without autoFillBackground the yellow Window colour of the palette would not be painted
    // behind the children.
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 160));
    setPalette(yellow);
    OpenPanel = new QPushButton(this);
    OpenPanel->setObjectName(QStringLiteral("OpenServicePanel"));
    // The window closes itself before emitting openServicePanel, so only one of the two is shown
    // afterwards.
    connect(OpenPanel, &QPushButton::clicked, this, [this] {
        close();
        Q_EMIT openServicePanel();
    });
    // The first panel: digits, arrows, Menu, OK, Start, Stop, Exit; the second: its arrows, Start,
    // Stop and three key areas.
    FirstPanel = buildPanel("FirstPanel",
                            {{"1", 1},
                             {"2", 2},
                             {"3", 3},
                             {"Menu", key::kMenu},
                             {"4", 4},
                             {"5", 5},
                             {"6", 6},
                             {"OK", key::kOk},
                             {"7", 7},
                             {"8", 8},
                             {"9", 9},
                             {"Exit", key::kExit},
                             {"<", key::kLeft},
                             {"0", 0},
                             {">", key::kRight},
                             {"Start", key::kStart},
                             {"Stop", key::kStop}},
                            4);
    // The second panel reuses codes: its "14" sends key::kOk, and its Start and Stop send the same
    // codes as the first panel's. It is laid out in three columns.
    SecondPanel = buildPanel("SecondPanel",
                             {{"<", key::kSecondLeft},
                              {"14", key::kOk},
                              {">", key::kSecondRight},
                              {"16", key::kArea16},
                              {"18", key::kArea18},
                              {"Start", key::kStart},
                              {"Stop", key::kStop}},
                             3);
    auto* panels = new QHBoxLayout;
    panels->addWidget(FirstPanel);
    panels->addWidget(SecondPanel, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(OpenPanel, 0, Qt::AlignLeft);
    layout->addLayout(panels);
    // Runs last because it dereferences OpenPanel, FirstPanel and SecondPanel, which must already
    // exist.
    applyLanguage(0);
}

// Each key's grid cell is derived from its index: row at / columns, column at % columns. In the
// first panel (4 columns), "Start" has index 15 and lands in row 3, column 3. "Stop", at index 16,
// starts row 4 alone. Object names join the panel name and the code, for example "FirstPanelKey1".
QGroupBox* TFormKeypad::buildPanel(const char* name, const std::vector<std::pair<const char*, int>>& keys,
                                   int columns) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(group);
    int at = 0;
    for (const auto& [caption, code] : keys) {
        auto* button = new QPushButton(QString::fromLatin1(caption), group);
        button->setObjectName(QStringLiteral("%1Key%2").arg(QString::fromLatin1(name)).arg(code));
        button->setProperty("tag", code);
        button->setMinimumSize(56, 40);
        // The code is captured by value, so each button's lambda keeps its own key code after the
        // loop moves on.
        const int tag = code;
        connect(button, &QPushButton::clicked, this, [this, tag] { WyslijKodKlawisza(tag); });
        grid->addWidget(button, at / columns, at % columns);
        keys_.push_back(button);
        ++at;
    }
    return group;
}

// language indexes every text table directly, with no range check here.
void TFormKeypad::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::KeypadCaption[language]);
    OpenPanel->setText(txt::OpenServicePanel[language]);
    FirstPanel->setTitle(txt::KeypadFirstPanel[language]);
    SecondPanel->setTitle(txt::KeypadSecondPanel[language]);
}

// Only ECommError is caught: the message goes to the event log and to an error box, while any
// other exception passes to the caller.
void TFormKeypad::WyslijKodKlawisza(int code) {
    try {
        keypad_.WyslijKodKlawisza(code);
    } catch (const ECommError& e) {
        // The keypad works over the serial port only.
        EventLog::line(std::string(e.what()));
        msg::error(this, QString::fromUtf8(e.what()));
    }
}

} // namespace fdx
