#pragma once
#include "ui/common/languageaware.h"

#include <QDialog>
#include <QSemaphore>
#include <QThread>
#include <memory>

class QLabel;

namespace fdx {

// Advances the wait window's animation every 100 ms, drawing on the GUI thread. A stop wakes
// it at once: the window's hide does not wait out the rest of a frame.
class TLoadingThread final : public QThread {
    Q_OBJECT
  public:
    TLoadingThread() = default;
    void requestStop() { stop_.release(); }

  Q_SIGNALS:
    void tick();

  protected:
    void run() override;

  private:
    QSemaphore stop_;
};

// The animated request to wait, shown while files are read or a report is built.
class TFormLoading final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    explicit TFormLoading(QWidget* parent = nullptr);
    ~TFormLoading() override;
    void applyLanguage(int language) override;

    // Shows the window (not modal) with the message and starts a new animation thread.
    void showMessage(const QString& message);
    int frameIndex() const { return frame_; }
    bool animating() const { return thread_ != nullptr && thread_->isRunning(); }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void drawNextFrame();
    void stopAnimation();

    int language_ = 0;
    int frame_ = 0;
    QLabel* ImageLoading;
    QLabel* PanelMessage;
    QLabel* STWait;
    std::unique_ptr<TLoadingThread> thread_;
};

} // namespace fdx
