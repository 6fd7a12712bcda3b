#include "ui/service/remoteweldrepeat.h"

#include "core/app/eventlog.h"
#include "core/link/commport.h"
#include "core/service/diagnosticvalues.h"

namespace fdx {

TRemoteWeldRepeat::TRemoteWeldRepeat(ServiceCommandRunner& runner, WelderLink& link, QObject* parent)
    : QObject(parent), diagnostics_(runner), link_(link) {
    setObjectName(QStringLiteral("RemoteWeldRepeat"));
    connect(&TAutoStartZgrz, &QTimer::timeout, this, &TRemoteWeldRepeat::TAutoStartZgrzTimer);
}

void TRemoteWeldRepeat::start(const RemoteStart& frame) {
    frame_ = frame;
    TAutoStartZgrz.start(remoteStartRepeatMs(frame.weldSeconds));
    Q_EMIT runningChanged(true, TAutoStartZgrz.interval() / 1000);
}

void TRemoteWeldRepeat::stop() {
    if (!running()) return;
    TAutoStartZgrz.stop();
    Q_EMIT runningChanged(false, 0);
}

void TRemoteWeldRepeat::linkLost() {
    if (!running()) return;
    EventLog::line("Automatic remote weld start stopped: the link to the welder was lost");
    stop();
    Q_EMIT stoppedByLostLink();
}

void TRemoteWeldRepeat::TAutoStartZgrzTimer() {
    if (!link_.connection.connected || !link_.port.GetConnected()) {
        linkLost();
        return;
    }
    try {
        // A line that hung up (a pulled adapter, a welder switched off) shows on reading; a write
        // into it may still go without an error.
        link_.port.BytesAvailable();
        // Another welder job running skips this repeat; the next one comes on time.
        if (diagnostics_.startWeld(frame_).outcome == ServiceOutcome::PortLost) linkLost();
    } catch (const ECommError& e) {
        EventLog::line(std::string(e.what()));
        linkLost();
    }
}

} // namespace fdx
