/*
 * Shows a frameless, non-modal wait window whose picture a helper thread advances. TLoadingThread
 * emits tick each time a 100 ms semaphore wait times out, and the tick is queued to the GUI thread
 * for drawNextFrame. showMessage starts a fresh thread on every call. Hiding, the next showMessage
 * or destruction stops the thread and waits for it to end.
 */
#include "ui/common/formloading.h"

#include "core/download/downloadtexts.h"
#include "ui/common/weldpictures.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fdx {

void TLoadingThread::run() {
    // tryAcquire returns true only after requestStop has released the semaphore, and that ends the
    // loop; the first tick comes 100 ms after the start.
    while (!stop_.tryAcquire(1, 100))
        Q_EMIT tick();
}

TFormLoading::TFormLoading(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ImageLoading(new QLabel(this)),
      PanelMessage(new QLabel(this)), STWait(new QLabel(this)) {
    setObjectName(QStringLiteral("FormLoading"));
    setModal(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    ImageLoading->setObjectName(QStringLiteral("ImageLoading"));
    ImageLoading->setFixedSize(64, 64);
    PanelMessage->setObjectName(QStringLiteral("PanelMessage"));
    PanelMessage->setAlignment(Qt::AlignCenter);
    STWait->setObjectName(QStringLiteral("STWait"));
    STWait->setAlignment(Qt::AlignCenter);
    QFont bold = PanelMessage->font();
    bold.setBold(true);
    PanelMessage->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(ImageLoading, 0, Qt::AlignCenter);
    layout->addWidget(PanelMessage);
    layout->addWidget(STWait);
}

TFormLoading::~TFormLoading() {
    // Stops the thread first, because a QThread must not be destroyed while it is still running.
    stopAnimation();
}

void TFormLoading::applyLanguage(int language) {
    language_ = language;
}

void TFormLoading::showMessage(const QString& message) {
    PanelMessage->setText(message);
    PanelMessage->setVisible(!message.isEmpty());
    STWait->setText(txt::WaitText[language_]);
    show();
    raise();
    // repaint paints at once, so the window appears even if the caller keeps the GUI thread busy
    // afterwards.
    repaint();
    // A thread left running by an earlier call is ended first, so only one thread ever ticks.
    stopAnimation();
    thread_ = std::make_unique<TLoadingThread>();
    // Queued, because tick is emitted on the worker thread and the labels may only be touched on
    // the GUI thread.
    connect(thread_.get(), &TLoadingThread::tick, this, &TFormLoading::drawNextFrame, Qt::QueuedConnection);
    thread_->start(QThread::HighPriority);
}

void TFormLoading::drawNextFrame() {
    ImageLoading->setPixmap(WeldPictures::pixmap(PictureList::Loading, frame_));
    // frame_ is not reset between shows; with 8 pictures, frame 7 wraps to 0.
    frame_ = (frame_ + 1) % WeldPictures::count(PictureList::Loading);
}

void TFormLoading::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    stopAnimation();
}

void TFormLoading::stopAnimation() {
    if (!thread_) return;
    thread_->requestStop();
    // Blocks until run returns, which happens promptly because the release wakes the wait.
    thread_->wait();
    thread_.reset();
}

} // namespace fdx
