/*
 * Keeps a status-bar label and a stop button in step with the remote weld repeat through three
 * states. Running shows the interval and the stop button. LinkLost keeps its warning after the
 * repeat stops. Idle hides the whole widget. The state changes only on the repeat's signals and is
 * shown through applyLanguage().
 */
#include "ui/service/remoteweldstatus.h"

#include "core/service/servicecontroltexts.h"
#include "ui/service/remoteweldrepeat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace fdx {

TRemoteWeldStatus::TRemoteWeldStatus(TRemoteWeldRepeat& repeat, QWidget* parent)
    : QWidget(parent), repeat_(repeat) {
    setObjectName(QStringLiteral("RemoteWeldStatus"));
    LRemoteWeld = new QLabel(this);
    LRemoteWeld->setObjectName(QStringLiteral("LRemoteWeld"));
    LRemoteWeld->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    BStopRemoteWeld = new QPushButton(this);
    BStopRemoteWeld->setObjectName(QStringLiteral("BStopRemoteWeld"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LRemoteWeld);
    layout->addWidget(BStopRemoteWeld);
    connect(BStopRemoteWeld, &QPushButton::clicked, &repeat_, &TRemoteWeldRepeat::stop);
    connect(&repeat_, &TRemoteWeldRepeat::runningChanged, this, [this](bool running, int interval) {
        interval_ = interval;
        // A stop is shown only when the state is still Running. linkLost() stops first, which
        // emits false and sets Idle, and then emits stoppedByLostLink, which sets LinkLost. A
        // later false while in LinkLost leaves the warning until the next start.
        if (running || state_ == State::Running) show(running ? State::Running : State::Idle);
    });
    connect(&repeat_, &TRemoteWeldRepeat::stoppedByLostLink, this, [this] { show(State::LinkLost); });
    show(State::Idle);
}

void TRemoteWeldStatus::show(State state) {
    state_ = state;
    applyLanguage(language_);
    BStopRemoteWeld->setVisible(state == State::Running);
    setVisible(state != State::Idle);
}

QString TRemoteWeldStatus::text() const {
    // The text is empty whenever the widget is hidden inside its parent, so an Idle label is never
    // reported.
    return isVisibleTo(parentWidget()) ? LRemoteWeld->text() : QString();
}

void TRemoteWeldStatus::applyLanguage(int language) {
    language_ = language;
    BStopRemoteWeld->setText(txt::RemoteRepeatStop[language]);
    switch (state_) {
    case State::Idle:
        LRemoteWeld->clear();
        break;
    case State::Running:
        LRemoteWeld->setText(txt::RemoteRepeatRunning[language].arg(interval_));
        break;
    case State::LinkLost:
        LRemoteWeld->setText(txt::RemoteRepeatLinkLost[language]);
        break;
    }
    // The warning is read whole: the status bar's other panels give way.
    LRemoteWeld->setMinimumWidth(LRemoteWeld->sizeHint().width());
}

} // namespace fdx
