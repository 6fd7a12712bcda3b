#pragma once
#include "core/service/servicecommand.h"
#include "ui/common/languageaware.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace fdx {

// The cloud client window: a test client for the welder's modem. The service panel's monitor
// puts the lines the welder sends into its receive list while the window is shown and not
// paused (otherwise they stay in the panel's terminal); its line to send goes to the welder with
// CR LF.
class TFuseArcClient final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    TFuseArcClient(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void applyLanguage(int language) override;

    // Whether the monitor's lines come here: shown and not paused.
    bool listening() const;
    void addLine(const QString& line);
    // The line to send, with CR LF; the edit is emptied once it went.
    void sendLine();

  Q_SIGNALS:
    // The serial port failed while sending: the welder search starts again.
    void portLost();

  private:
    ServiceCommandRunner& runner_;
    QLabel* LReceived = nullptr;
    QListWidget* ListReceived = nullptr;
    QPushButton* BPause = nullptr;
    QLabel* LPaused = nullptr;
    QLabel* LSend = nullptr;
    QLineEdit* ESend = nullptr;
    QPushButton* BSend = nullptr;
    int language_ = 0;
};

} // namespace fdx
