#pragma once
#include "core/online/weldnetlinks.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QTcpSocket;

namespace fdx {

// The internet connection test of the service pages: a TCP connection to the connectivity host,
// given up after kTimeoutMs.
class ConnectivityCheck final : public QObject {
    Q_OBJECT
  public:
    static constexpr int kTimeoutMs = 3000;
    using Target = std::function<ConnectivityTarget()>;

    ConnectivityCheck(Target target, QObject* parent);

    // Starts a test in the background; finished() tells its outcome. A test still running is
    // dropped for the new one.
    void start();
    // Tests and waits for the outcome (before a navigation that must not start without one).
    bool testNow() const;

  Q_SIGNALS:
    void finished(bool connected);

  private:
    void end(bool connected);

    Target target_;
    QPointer<QTcpSocket> socket_;
};

} // namespace fdx
