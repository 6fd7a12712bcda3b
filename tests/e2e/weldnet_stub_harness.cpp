#include "weldnet_stub_harness.h"

#include "support/waitfor.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fdx::e2e {
namespace {
using Clock = std::chrono::steady_clock;

int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

std::string temporaryLogPath() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/weldnet-stub-log-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a log file for weldnet-stub");
    ::close(fd);
    return pattern;
}

// Appends what the descriptor gives within the deadline; false when it closed or the time ran out.
bool readMore(int fd, std::string& text, Clock::time_point deadline) {
    pollfd watched{fd, POLLIN, 0};
    if (poll(&watched, 1, remainingMs(deadline)) <= 0) return false;
    char chunk[65536];
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count <= 0) return false;
    text.append(chunk, static_cast<std::size_t>(count));
    return true;
}

// Reads until the text holds the marker; false when the descriptor closed or the time ran out first.
bool readUntil(int fd, std::string& text, std::string_view marker, Clock::time_point deadline) {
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
    ~Connection() { ::close(fd_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd() const { return fd_; }

    void send(std::string_view bytes) const {
        while (!bytes.empty()) {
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
    : logPath_(temporaryLogPath()) {
    const std::string program = std::string(FDX_BIN_DIR) + "/weldnet-stub";
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath_.c_str(), O_WRONLY | O_TRUNC, 0600);
    const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));

    std::string text;
    const std::string prefix = "weldnet-stub listening on http://127.0.0.1:";
    if (!readUntil(stdout_, text, "\n", Clock::now() + 5s) || text.rfind(prefix, 0) != 0) {
        stop(SIGTERM);
        throw std::runtime_error("weldnet-stub printed no ready line: '" + text + "'; its log: " + log());
    }
    readyLine_ = text.substr(0, text.find('\n'));
    port_ = std::stoi(readyLine_.substr(prefix.size()));
}

WeldnetStubProcess::~WeldnetStubProcess() {
    if (pid_ > 0) stop(SIGTERM);
    if (stdout_ >= 0) ::close(stdout_);
    ::unlink(logPath_.c_str());
}

std::string WeldnetStubProcess::log() const {
    std::ifstream file(logPath_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int WeldnetStubProcess::stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    int status = 0;
    if (test::waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 5s)) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

StubRun runStubToEnd(const std::vector<std::string>& options, std::chrono::milliseconds limit) {
    const std::string errPath = temporaryLogPath();
    const std::string program = std::string(FDX_BIN_DIR) + "/weldnet-stub";
    std::vector<std::string> arguments = {program};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    StubRun run;
    if (spawned == 0) {
        // Its output ends when it exits.
        const auto deadline = Clock::now() + limit;
        while (readMore(out[0], run.out, deadline)) {
        }
        int status = 0;
        if (test::waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limit))
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        else {
            ::kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    ::close(out[0]);
    std::ifstream err(errPath, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    ::unlink(errPath.c_str());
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
    const std::size_t headEnd = text.find("\r\n\r\n");
    std::istringstream head(text.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream statusLine(line);
    std::string version;
    statusLine >> version >> reply.status;
    while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const auto value = line.find_first_not_of(' ', colon + 1);
        reply.headers[lowerCase(line.substr(0, colon))] =
            value == std::string::npos ? "" : line.substr(value);
    }
    reply.body = text.substr(headEnd + 4);
    const std::string length = reply.header("content-length");
    if (length.empty()) return reply;
    const std::size_t expected = std::stoul(length);
    while (reply.body.size() < expected)
        if (!readMore(connection.fd(), reply.body, deadline)) return std::nullopt;
    return reply;
}

HttpReply httpRequest(int port, std::string_view method, std::string_view target, std::string_view body,
                      std::string_view headerLines) {
    std::string request = std::string(method) + " " + std::string(target) +
                          " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
                          std::string(headerLines);
    if (!body.empty() || method == "POST")
        request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    request += body;
    const auto reply = exchange(port, request);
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
        if (std::isalnum(byte) && byte < 0x80)
            encoded += c;
        else if (kept.find(c) != std::string_view::npos)
            encoded += c;
        else if (c == ' ')
            encoded += '+';
        else {
            static const char digits[] = "0123456789abcdef";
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
