#include "loopback.h"

#ifdef FDX_WITH_UI
#include "support/testapplication.h"
#endif

#include <QCoreApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace fdx::e2e {

void ensureApplication() {
#ifdef FDX_WITH_UI
    test::application();
#else
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "e2e_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
#endif
}

SilentHost::SilentHost() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

SilentHost::~SilentHost() {
    ::close(fd_);
}

CuttingHost::CuttingHost(QByteArray body) : body_(std::move(body)) {
    server_ = std::thread([this] { serve(); });
}

CuttingHost::~CuttingHost() {
    // A thread still waiting for its connection gives up.
    ::shutdown(socket(), SHUT_RDWR);
    server_.join();
}

void CuttingHost::serve() const {
    const int connection = ::accept(socket(), nullptr, nullptr);
    if (connection < 0) return;
    std::string request;
    char chunk[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t count = ::read(connection, chunk, sizeof chunk);
        if (count <= 0) break;
        request.append(chunk, static_cast<std::size_t>(count));
    }
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                            QByteArray::number(body_.size()) + "\r\n\r\n";
    ::send(connection, head.constData(), static_cast<std::size_t>(head.size()), MSG_NOSIGNAL);
    for (qsizetype at = 0; at < body_.size() / 2; at += 700) {
        const QByteArray piece = body_.mid(at, std::min<qsizetype>(700, body_.size() / 2 - at));
        ::send(connection, piece.constData(), static_cast<std::size_t>(piece.size()), MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(connection);
}

} // namespace fdx::e2e
