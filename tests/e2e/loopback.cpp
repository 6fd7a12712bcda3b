#include "loopback.h"

#ifdef FDX_WITH_UI
#include "support/testapplication.h"
#endif

#include <QCoreApplication>
#include <arpa/inet.h>
#include <netinet/in.h>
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

} // namespace fdx::e2e
