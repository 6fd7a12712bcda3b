/*
 * Starts the stub as a child process and talks raw HTTP/1.1 to it over loopback TCP sockets. The
 * constructor waits for the ready line, reads the port from it, and stops the child if that line
 * never comes. runStubToEnd instead lets a run finish and collects its output, exit code and log.
 * exchange opens one Connection per request, sends the bytes unchanged, and reads up to the blank
 * line that ends the head. It then splits out the status and headers and keeps reading until the
 * body reaches Content-Length. httpRequest, httpGet and httpPostForm build request text on top of
 * exchange, and formEncoded and formBody build form bodies.
 */
#include "weldnet_stub_harness.h"

#include "support/waitfor.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace fdx::e2e {
namespace {
using Clock = std::chrono::steady_clock;

// Clamped at zero so poll gets 0 and returns at once when the deadline has passed, since a
// negative timeout would make poll wait forever.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// Appends what the descriptor gives within the deadline; false when it closed or the time ran out.
bool readMore(int fd, std::string& text, Clock::time_point deadline) {
    pollfd watched{fd, POLLIN, 0};
    // A timeout (0) and a poll error (negative) both end the read. One deadline is shared by every
    // call within an exchange, so the limit covers the whole reply rather than each chunk.
    if (poll(&watched, 1, remainingMs(deadline)) <= 0) return false;
    char chunk[65536];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    // Zero means the peer closed the connection; that and a read error both report false.
    if (count <= 0) return false;
    text.append(chunk, static_cast<std::size_t>(count));
    return true;
}

// Reads until the text holds the marker; false when the descriptor closed or the time ran out first.
bool readUntil(int fd, std::string& text, std::string_view marker, Clock::time_point deadline) {
    // The whole text is searched on each pass, so a marker split across two reads is still found.
    while (text.find(marker) == std::string::npos)
        if (!readMore(fd, text, deadline)) return false;
    return true;
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class Connection {
  public:
    explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (fd_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            throw std::runtime_error(std::string("cannot connect to the stub: ") + std::strerror(errno));
    }
    // Copying is deleted so exactly one object owns and closes the descriptor.
    ~Connection() { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return fd_; }

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
            // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising
            // SIGPIPE, which would end the test process. After a partial send, the unsent rest
            // stays in bytes for the next pass.
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) throw std::runtime_error(std::string("send failed: ") + std::strerror(errno));
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

  private:
    int fd_;
};
} // namespace

WeldnetStubProcess::WeldnetStubProcess(const std::vector<std::string>& options)
    : process_("weldnet-stub", options) {
    const std::string prefix = "weldnet-stub listening on http://127.0.0.1:";
    const auto line = process_.firstLine(5s);
    // rfind from position 0 only checks that the line starts with the prefix. A missing line shows
    // as an empty text in the message.
    if (!line || line->rfind(prefix, 0) != 0) {
        // The child is stopped before throwing, and its standard error log goes into the message.
        process_.stop(SIGTERM);
        throw std::runtime_error("weldnet-stub printed no ready line: '" + line.value_or("") +
                                 "'; its log: " + log());
    }
    readyLine_ = *line;
    // The port is the number after the prefix: a line ending in ":41231" gives 41231.
    port_ = std::stoi(readyLine_.substr(prefix.size()));
}

WeldnetStubProcess::~WeldnetStubProcess() = default;

std::string WeldnetStubProcess::log() const {
    return process_.log();
}

int WeldnetStubProcess::stop(int signal) {
    return process_.stop(signal);
}

StubRun runStubToEnd(const std::vector<std::string>& options, std::chrono::milliseconds limit) {
    ToolProcess process("weldnet-stub", options);
    StubRun run;
    // Its output ends when it exits.
    run.out = process.restOfOutput(limit);
    // A run that has not exited within the limit gets -1 and is then killed with SIGKILL, so it
    // does not outlive the test.
    run.exitCode = process.waitForExit(limit).value_or(-1);
    if (run.exitCode < 0) process.stop(SIGKILL);
    run.err = process.log();
    return run;
}

std::string HttpReply::header(const std::string& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it != headers.end() ? it->second : std::string();
}

std::optional<HttpReply> exchange(int port, std::string_view request, std::chrono::milliseconds limit) {
    const Connection connection(port);
    connection.send(request);
    const auto deadline = Clock::now() + limit;
    std::string text;
    if (!readUntil(connection.fd(), text, "\r\n\r\n", deadline)) return std::nullopt;

    HttpReply reply;
    // Cannot be npos here, because readUntil only returned true once the marker was in text.
    const std::size_t headEnd = text.find("\r\n\r\n");
    std::istringstream head(text.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream statusLine(line);
    std::string version;
    // "HTTP/1.1 404 Not Found" gives version "HTTP/1.1" and status 404; the reason phrase is left
    // unread.
    statusLine >> version >> reply.status;
    while (std::getline(head, line)) {
        // getline splits on '\n' only, so the '\r' of each CRLF is removed here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Blanks after the colon are skipped, so "Content-Type:  text/html" gives "text/html". A
        // repeated header keeps its last value.
        const auto value = line.find_first_not_of(' ', colon + 1);
        reply.headers[lowerCase(line.substr(0, colon))] =
            value == std::string::npos ? "" : line.substr(value);
    }
    // Bytes read past the blank line are already the start of the body.
    reply.body = text.substr(headEnd + 4);
    const std::string length = reply.header("content-length");
    // Without Content-Length, the body is only what arrived together with the head.
    if (length.empty()) return reply;
    const std::size_t expected = std::stoul(length);
    // With Content-Length 20 and 12 bytes already read, this waits for 8 more. If the connection
    // closes or the time runs out first, the whole reply is dropped.
    while (reply.body.size() < expected)
        if (!readMore(connection.fd(), reply.body, deadline)) return std::nullopt;
    return reply;
}

HttpReply httpRequest(int port, std::string_view method, std::string_view target, std::string_view body,
                      std::string_view headerLines) {
    std::string request = std::string(method) + " " + std::string(target) +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
                          std::string(headerLines);
    // A POST always gets a Content-Length, even 0, so the server need not wait for a body. Other
    // methods get one only when they carry a body.
    if (!body.empty() || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // The server ends the connection after one reply, matching the one Connection that exchange
    // opens per request.
    request += "Connection: close\r\n\r\n";
    request += body;
    const auto reply = exchange(port, request);
    // A missing reply becomes an exception, so callers always hold a reply with a status.
    if (!reply) throw std::runtime_error("no answer to " + std::string(method) + " " + std::string(target));
    return *reply;
}

HttpReply httpGet(int port, std::string_view target) {
    return httpRequest(port, "GET", target);
}

HttpReply httpPostForm(int port, std::string_view target, std::string_view body) {
    return httpRequest(port, "POST", target, body, "Content-Type: application/x-www-form-urlencoded\r\n");
}

std::string formEncoded(std::string_view utf8) {
    static const std::string_view kept = "-_.!~*'()";
    std::string encoded;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // The byte < 0x80 check keeps only ASCII letters and digits, even where isalnum would
        // accept a high byte. Every byte of a multi-byte UTF-8 character is therefore escaped.
        if (std::isalnum(byte) && byte < 0x80)
            encoded += c;
        else if (kept.find(c) != std::string_view::npos)
            encoded += c;
        else if (c == ' ')
            encoded += '+';
        else {
            static const char digits[] = "0123456789abcdef";
            // The high and low nibbles become two hex digits: "ł" is the bytes 0xC5 0x82, which
            // gives "%c5%82".
            encoded += {'%', digits[byte >> 4], digits[byte & 0x0F]};
        }
    }
    return encoded;
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + name + "=" + formEncoded(value);
    return body;
}

} // namespace fdx::e2e
