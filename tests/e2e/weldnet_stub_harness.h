#pragma once
// Drives weldnet-stub from the program's side: starts the stub on the loopback, reads the port it
// took, and talks HTTP/1.1 with it over plain sockets, so a test can send any request line.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolprocess.h"

namespace fdx::e2e {

using namespace std::chrono_literals;

// A weldnet-stub process; stopped with SIGTERM when it goes out of scope.
class WeldnetStubProcess {
  public:
    explicit WeldnetStubProcess(const std::vector<std::string>& options = {});
    ~WeldnetStubProcess();
    WeldnetStubProcess(const WeldnetStubProcess&) = delete;
    WeldnetStubProcess& operator=(const WeldnetStubProcess&) = delete;

    int port() const { return port_; }
    // The line the stub printed when ready.
    const std::string& readyLine() const { return readyLine_; }
    // Everything the stub wrote to standard error so far.
    std::string log() const;
    // Sends the signal and waits for the end; the exit status (-1 when it had to be killed).
    int stop(int signal);

  private:
    ToolProcess process_;
    int port_ = 0;
    std::string readyLine_;
};

// A run of the stub that ends by itself (help, a bad command line, a port in use).
struct StubRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
StubRun runStubToEnd(const std::vector<std::string>& options, std::chrono::milliseconds limit = 5s);

struct HttpReply {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;

    std::string header(const std::string& lowerCaseName) const;
};

// Sends the bytes as they are on a new connection to 127.0.0.1 and reads one reply; nothing when
// the stub did not answer within the limit.
std::optional<HttpReply> exchange(int port, std::string_view request, std::chrono::milliseconds limit = 5s);
// The request line, Host, the extra header lines ("Name: value\r\n" each) and the body with its length.
HttpReply httpRequest(int port, std::string_view method, std::string_view target, std::string_view body = {},
                      std::string_view headerLines = {});
HttpReply httpGet(int port, std::string_view target);
// A form POST as the program sends it: Content-Type application/x-www-form-urlencoded.
HttpReply httpPostForm(int port, std::string_view target, std::string_view body);

// The program's form encoding: letters, digits and - _ . ! ~ * ' ( ) kept, a blank as "+", every
// other byte of the UTF-8 text as "%" and two lower-case hexadecimal digits.
std::string formEncoded(std::string_view utf8);
// name=value pairs, each value form-encoded, joined by "&" in the order given.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

} // namespace fdx::e2e
