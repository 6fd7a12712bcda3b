#pragma once
#include "ui/common/languageaware.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace fdx {

class TRemoteWeldRepeat;

// The main window's status bar part of the automatic remote weld start: while it runs it says
// so and offers "Zatrzymaj"; after a lost link stopped it, it says that until the next start.
class TRemoteWeldStatus final : public QWidget, public LanguageAware {
    Q_OBJECT
  public:
    TRemoteWeldStatus(TRemoteWeldRepeat& repeat, QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    QString text() const;

  private:
    enum class State { Idle, Running, LinkLost };
    void show(State state);
    TRemoteWeldRepeat& repeat_;
    State state_ = State::Idle;
    int interval_ = 0;
    int language_ = 0;
    QLabel* LRemoteWeld = nullptr;
    QPushButton* BStopRemoteWeld = nullptr;
};

} // namespace fdx
