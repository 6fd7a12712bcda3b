/*
 * Tests reachability by opening a TCP connection to the host and port that target_ returns at each
 * test. Tests run either in the background with the finished signal, or blocking.
 */
#include "ui/web/connectivitycheck.h"

#include <QTcpSocket>
#include <QTimer>

namespace fdx {

ConnectivityCheck::ConnectivityCheck(Target target, QObject* parent)
    : QObject(parent), target_(std::move(target)) {}

void ConnectivityCheck::start() {
    // The previous socket stays alive until deleteLater runs, but its handlers compare against
    // socket_ and stay silent, so only the newest test reports.
    if (socket_) socket_->deleteLater();
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        if (socket == socket_) end(true);
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket == socket_) end(false);
    });
    // The timer's context is the socket, so the timeout is dropped once that socket is deleted.
    QTimer::singleShot(kTimeoutMs, socket, [this, socket] {
        if (socket == socket_) end(false);
    });
    const ConnectivityTarget target = target_();
    socket->connectToHost(target.host, target.port);
}

bool ConnectivityCheck::testNow() const {
    const ConnectivityTarget target = target_();
    QTcpSocket socket;
    socket.connectToHost(target.host, target.port);
    return socket.waitForConnected(kTimeoutMs);
}

void ConnectivityCheck::end(bool connected) {
    // socket_ is cleared first, so an error this socket raises while aborting finds itself no
    // longer current and cannot report a second time.
    QTcpSocket* socket = socket_;
    socket_.clear();
    socket->abort();
    socket->deleteLater();
    Q_EMIT finished(connected);
}

} // namespace fdx
