#pragma once
// What the network tests share: the Qt application the network classes need, a listening socket
// on the loopback that never answers, and one that drops a transfer half-way.
#include <QByteArray>
#include <thread>

namespace fdx::e2e {

// The program's application object in window builds, else a plain core application.
void ensureApplication();

// A loopback socket that listens and never accepts: connections complete and then hear nothing.
// Subclasses may accept on it.
class SilentHost {
  public:
    SilentHost();
    ~SilentHost();
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;
    int port() const { return port_; }

  protected:
    int socket() const { return fd_; }

  private:
    int fd_;
    int port_ = 0;
};

// A host that answers one request with its headers (the whole body's Content-Length) and the first
// half of the body, in pieces, and then drops the connection.
class CuttingHost : public SilentHost {
  public:
    explicit CuttingHost(QByteArray body);
    ~CuttingHost();

  private:
    void serve() const;

    QByteArray body_;
    std::thread server_;
};

} // namespace fdx::e2e
