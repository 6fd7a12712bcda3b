#include "loopback.h"

#ifdef FDX_WITH_UI
#include "support/testapplication.h"
#endif

#include <QCoreApplication>
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <netinet/in.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>

namespace fdx::e2e {

void ensureApplication() {
#ifdef FDX_WITH_UI
    test::application();
#else
    // Only one QCoreApplication may exist, so one made elsewhere is used as it is.
    if (QCoreApplication::instance()) return;
    // These are static because QCoreApplication keeps references to argc and argv, so they must
    // outlive the application object.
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
    // The zeroed address leaves the port at 0, which lets the system choose a free one;
    // getsockname then reads back the port that bind picked.
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(fd_, 4);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

SilentHost::~SilentHost() {
    ::close(fd_);
}

namespace {

QString loopbackAddress(int port) {
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // A failed or refused send ends the write and leaves the rest unsent; MSG_NOSIGNAL turns a
        // peer that has gone away into an error rather than SIGPIPE.
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

// The value of the Content-Length line of a request's head; 0 without one.
std::size_t contentLength(const std::string& head) {
    // The search runs on a lower-case copy so the header name matches in any case, and the number
    // is read from the original at the same offset. 17 is the length of "\r\ncontent-length:", and
    // stoul skips the spaces after the colon. Because the head starts with the request line, any
    // header line is preceded by CR LF.
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const std::size_t at = lower.find("\r\ncontent-length:");
    return at == std::string::npos ? 0 : std::stoul(head.substr(at + 17));
}

struct Request {
    std::string head; // up to and with the blank line
    std::string body;
};

// One whole request: its head, then as many body bytes as Content-Length says.
std::optional<Request> readRequest(int fd) {
    std::string data;
    char chunk[4096];
    std::size_t end = 0;
    // Reads until the blank line ends the head; any bytes read past it are already the start of
    // the body.
    while ((end = data.find("\r\n\r\n")) == std::string::npos) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        // A connection closed or failed before the head is whole gives no request.
        if (count <= 0) return std::nullopt;
        data.append(chunk, static_cast<std::size_t>(count));
    }
    Request request{data.substr(0, end + 4), data.substr(end + 4)};
    const std::size_t length = contentLength(request.head);
    // Part of the body may have come in with the head. Reading stops once at least length bytes
    // are in, and any extra bytes are kept.
    while (request.body.size() < length) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count <= 0) return std::nullopt;
        request.body.append(chunk, static_cast<std::size_t>(count));
    }
    return request;
}

// The target of the request line ("GET /ftp/a.zip HTTP/1.1" gives "/ftp/a.zip").
std::string requestTarget(const std::string& head) {
    const std::size_t from = head.find(' ') + 1;
    return head.substr(from, head.find(' ', from) - from);
}

} // namespace

FaultyHost::FaultyHost(QByteArray body, Fault fault) : body_(std::move(body)), fault_(fault) {
    server_ = std::thread([this] { serve(); });
}

FaultyHost::~FaultyHost() {
    // The thread waiting for its next connection gives up.
    ::shutdown(socket(), SHUT_RDWR);
    server_.join();
    // Stalled connections stay open until now, so their clients wait the whole time without an
    // answer.
    for (const int connection : stalled_)
        ::close(connection);
}

void FaultyHost::serveWhole(const std::string& path, const QByteArray& body) {
    // The test thread adds paths while the server thread looks them up, so both sides take the
    // mutex.
    const std::lock_guard lock(mutex_);
    whole_[path] = body;
}

QString FaultyHost::address() const {
    return loopbackAddress(port());
}

void FaultyHost::serve() {
    // Connections are handled one at a time, in the order they are accepted.
    for (int connection; (connection = ::accept(socket(), nullptr, nullptr)) >= 0;)
        answer(connection);
}

void FaultyHost::answer(int connection) {
    const auto request = readRequest(connection);
    std::optional<QByteArray> whole;
    if (request) {
        const std::lock_guard lock(mutex_);
        // The body is copied while the lock is held, so a later serveWhole cannot change it
        // mid-send.
        if (const auto found = whole_.find(requestTarget(request->head)); found != whole_.end())
            whole = found->second;
    }
    const auto head = [](qsizetype length) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(length) +
               "\r\nConnection: close\r\n\r\n";
    };
    if (whole) {
        sendAll(connection, head(whole->size()) + whole->toStdString());
    } else if (request && fault_ == Fault::Stall) {
        stalled_.push_back(connection);
        return;
    } else if (request) {
        // The head announces the full length but only the first half is sent, in 700-byte pieces
        // 10 ms apart. For a 3000-byte body the pieces are 700, 700 and 100 bytes, so 1500 bytes
        // go out.
        sendAll(connection, head(body_.size()));
        for (qsizetype at = 0; at < body_.size() / 2; at += 700) {
            sendAll(connection, body_.mid(at, std::min<qsizetype>(700, body_.size() / 2 - at)).toStdString());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ::close(connection);
}

TamperingRelay::TamperingRelay(int serverPort, Change change)
    : serverPort_(serverPort), change_(std::move(change)) {
    server_ = std::thread([this] { serve(); });
}

TamperingRelay::~TamperingRelay() {
    ::shutdown(socket(), SHUT_RDWR);
    server_.join();
}

QString TamperingRelay::address() const {
    return loopbackAddress(port());
}

void TamperingRelay::serve() {
    // close(client) sits in the loop's increment, so it runs after every pass, including one that
    // is skipped by continue.
    for (int client; (client = ::accept(socket(), nullptr, nullptr)) >= 0; ::close(client)) {
        auto request = readRequest(client);
        if (!request) continue;
        change_(request->head, request->body);
        // One request a connection: the server's answer ends where its connection does.
        request->head.insert(request->head.size() - 2, "Connection: close\r\n");
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(serverPort_));
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            sendAll(server, request->head + request->body);
            char chunk[4096];
            // The answer is copied until the server closes its side, which the added Connection:
            // close brings about.
            for (ssize_t count; (count = ::read(server, chunk, sizeof chunk)) > 0;)
                sendAll(client, std::string_view(chunk, static_cast<std::size_t>(count)));
        }
        ::close(server);
    }
}

} // namespace fdx::e2e
