#pragma once
// What the network tests share: the Qt application the network classes need, and a listening
// socket on the loopback that never answers.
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

} // namespace fdx::e2e
