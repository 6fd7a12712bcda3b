/*
 * Builds the cloud client window: a list of received lines, a checkable pause button, and an edit
 * with a send button. listening() combines the window's visibility with the pause state, so the
 * caller knows whether to route lines here through addLine. sendLine hands the edit's text to
 * sendCloudLine with the shared runner and emits portLost when the outcome is PortLost. It clears
 * the edit only when the result reports done.
 */
#include "ui/service/fusearcclient.h"

#include "core/service/cloudclient.h"
#include "core/service/gpssimtexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {

TFuseArcClient::TFuseArcClient(ServiceCommandRunner& runner, QWidget* parent)
    : QDialog(parent), runner_(runner) {
    setObjectName(QStringLiteral("FuseArcClient"));
    setModal(false);
    resize(640, 460);
    LReceived = new QLabel(this);
    ListReceived = new QListWidget(this);
    ListReceived->setObjectName(QStringLiteral("ListReceived"));
    // The Monospace style hint lets Qt substitute another fixed-width font where Consolas is not
    // installed.
    QFont mono(QStringLiteral("Consolas"));
    mono.setStyleHint(QFont::Monospace);
    ListReceived->setFont(mono);
    BPause = new QPushButton(this);
    BPause->setObjectName(QStringLiteral("BPause"));
    BPause->setCheckable(true);
    LPaused = new QLabel(this);
    LPaused->setStyleSheet(QStringLiteral("color: #b00000"));
    // The paused label starts hidden to match the unchecked button; toggled then drives its
    // visibility directly.
    LPaused->hide();
    connect(BPause, &QPushButton::toggled, LPaused, &QLabel::setVisible);
    LSend = new QLabel(this);
    ESend = new QLineEdit(this);
    ESend->setObjectName(QStringLiteral("ESend"));
    ESend->setFont(mono);
    LSend->setBuddy(ESend);
    BSend = new QPushButton(this);
    BSend->setObjectName(QStringLiteral("BSend"));
    connect(BSend, &QPushButton::clicked, this, &TFuseArcClient::sendLine);
    // Pressing Enter in the edit and clicking the button both lead to the same sendLine.
    connect(ESend, &QLineEdit::returnPressed, this, &TFuseArcClient::sendLine);

    auto* pauseRow = new QHBoxLayout;
    pauseRow->addWidget(LReceived);
    pauseRow->addStretch();
    pauseRow->addWidget(LPaused);
    pauseRow->addWidget(BPause);
    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(ESend, 1);
    sendRow->addWidget(BSend);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pauseRow);
    layout->addWidget(ListReceived, 1);
    layout->addWidget(LSend);
    layout->addLayout(sendRow);
    applyLanguage(0);
}

void TFuseArcClient::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::CloudClientCaption[language]);
    LReceived->setText(txt::CloudReceived[language]);
    BPause->setText(txt::CloudPause[language]);
    LPaused->setText(txt::CloudPaused[language]);
    LSend->setText(txt::CloudLineToSend[language]);
    BSend->setText(txt::CloudSend[language]);
}

bool TFuseArcClient::listening() const {
    return isVisible() && !BPause->isChecked();
}

void TFuseArcClient::addLine(const QString& line) {
    ListReceived->addItem(line);
    // Scrolling after each append keeps the newest line in view.
    ListReceived->scrollToBottom();
}

void TFuseArcClient::sendLine() {
    const CommandResult result = sendCloudLine(runner_, ESend->text());
    // The two checks are independent. A lost port emits the signal, and unless done() holds the
    // text stays in the edit so it can be sent again.
    if (result.outcome == ServiceOutcome::PortLost) Q_EMIT portLost();
    if (result.done()) ESend->clear();
}

} // namespace fdx
