#pragma once
#include "core/link/welderlink.h"
#include "core/service/diagnosticsexchange.h"

#include <QObject>
#include <QTimer>

namespace fdx {

// The automatic repeat of the remote weld start: the same start frame again every welding time
// and 12 s. It keeps running when the service panel is closed (the bench leaves it so), so the
// main window shows it while it runs and can stop it; a lost link stops it before anything more
// is sent into a port that is gone.
class TRemoteWeldRepeat final : public QObject {
    Q_OBJECT
  public:
    TRemoteWeldRepeat(ServiceCommandRunner& runner, WelderLink& link, QObject* parent = nullptr);

    // Starts the repeat of this start frame (the first repeat after one interval).
    void start(const RemoteStart& frame);
    void stop();
    // The link was found lost elsewhere (another command of the panel): the repeat stops.
    void linkLost();
    // One repeat: the frame sent, unless the link is gone.
    void TAutoStartZgrzTimer();

    bool running() const { return TAutoStartZgrz.isActive(); }
    const QTimer& timer() const { return TAutoStartZgrz; }
    const RemoteStart& frame() const { return frame_; }

  Q_SIGNALS:
    // Started (with its interval in s) or stopped.
    void runningChanged(bool running, int intervalSeconds);
    // Stopped because the link was lost.
    void stoppedByLostLink();

  private:
    DiagnosticsExchange diagnostics_;
    WelderLink& link_;
    RemoteStart frame_;
    QTimer TAutoStartZgrz;
};

} // namespace fdx
