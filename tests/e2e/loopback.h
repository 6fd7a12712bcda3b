#pragma once
// What the network tests share: the Qt application the network classes need, a listening socket
// on the loopback that never answers, one that drops or stalls a transfer, and one that changes
// requests on their way.
#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// A host that serves the paths it was given whole and answers any other request with its fault:
// Cut sends the headers (the whole body's Content-Length) and the first half of the body, in pieces,
// and then drops the connection; Stall takes the request and never answers.
class FaultyHost : public SilentHost {
  public:
    enum class Fault { Cut, Stall };
    explicit FaultyHost(QByteArray body, Fault fault = Fault::Cut);
    ~FaultyHost();

    // From now on the path (as the request line has it) is answered whole with these bytes.
    void serveWhole(const std::string& path, const QByteArray& body);
    QString address() const;

  private:
    void serve();
    void answer(int connection);

    QByteArray body_;
    Fault fault_;
    std::mutex mutex_;
    std::map<std::string, QByteArray> whole_;
    std::vector<int> stalled_;
    std::thread server_;
};

// A hop on the loopback between a client and a server that changes each request on its way, as a
// party on the network could; the server's answer goes back unchanged. The change gets the
// request's head (request line and header lines, each ending in CR LF) and its body.
class TamperingRelay : public SilentHost {
  public:
    using Change = std::function<void(std::string& head, std::string& body)>;
    TamperingRelay(int serverPort, Change change);
    ~TamperingRelay();
    QString address() const;

  private:
    void serve();

    int serverPort_;
    Change change_;
    std::thread server_;
};

} // namespace fdx::e2e
