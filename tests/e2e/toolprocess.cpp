/*
 * Runs one built program as a child process for end-to-end tests. The constructor spawns it with
 * posix_spawn: its standard output goes into a close-on-exec pipe, and its standard error goes
 * into a fresh temporary file. firstLine and restOfOutput draw bytes from the pipe through
 * readMore into output_, which holds what was read but not yet handed out, and each of them stops
 * at a deadline. waitForExit and stop reap the child and set pid_ to -1, after which later calls
 * and the destructor leave it alone. The destructor also closes the pipe and removes the log file.
 */
#include "toolprocess.h"

#include "support/waitfor.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// Passed to posix_spawn so the child inherits this test process's whole environment.
extern char** environ;

namespace fdx::e2e {
namespace {
using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, clamped at 0 so poll never gets a negative timeout, which
// would make it wait without end; a deadline 250 ms away gives 250, and one already passed gives
// 0.
int remainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// mkstemp replaces the six X's in place and creates the file empty. For example, a tool named cli
// becomes /tmp/cli-log- followed by six random characters. The descriptor is closed at once
// because only the name is needed: the child reopens the file as its standard error.
std::string temporaryLogPath(const std::string& tool) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = std::string(dir != nullptr ? dir : "/tmp") + "/" + tool + "-log-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("cannot create a log file for " + tool);
    ::close(fd);
    return pattern;
}
} // namespace

ToolProcess::ToolProcess(const std::string& tool, const std::vector<std::string>& options)
    : program_(std::string(FDX_BIN_DIR) + "/" + tool), logPath_(temporaryLogPath(tool)) {
    // argv[0] is the full program path and the options follow it; argv points into arguments,
    // which must stay alive until posix_spawn returns.
    std::vector<std::string> arguments = {program_};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    // posix_spawn needs the argument vector to end with a null pointer.
    argv.push_back(nullptr);

    int out[2];
    // O_CLOEXEC keeps both pipe ends out of the child, except for the dup2 action's copy on
    // standard output, because a dup2 copy does not carry close-on-exec.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // O_TRUNC without O_CREAT works because temporaryLogPath already created the file; for the
    // same reason the mode argument has no effect.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath_.c_str(), O_WRONLY | O_TRUNC, 0600);
    const int spawned = posix_spawn(&pid_, program_.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    stdout_ = out[0];
    // posix_spawn reports failure through its return value rather than errno, hence
    // strerror(spawned). On failure, the pipe and the log file are released here, because the
    // destructor does not run for a constructor that throws.
    if (spawned != 0) {
        pid_ = -1;
        ::close(stdout_);
        ::unlink(logPath_.c_str());
        throw std::runtime_error("cannot start " + program_ + ": " + std::strerror(spawned));
    }
}

ToolProcess::~ToolProcess() {
    if (pid_ > 0) stop(SIGTERM);
    if (stdout_ >= 0) ::close(stdout_);
    ::unlink(logPath_.c_str());
}

// Waits until the deadline at most, then appends one read of up to 64 KiB to output_. It returns
// false on timeout, a poll error, end-of-file (count 0) or a read error, and both callers use that
// to stop.
bool ToolProcess::readMore(Clock::time_point deadline) {
    pollfd watched{stdout_, POLLIN, 0};
    if (poll(&watched, 1, remainingMs(deadline)) <= 0) return false;
    char chunk[65536];
    const ssize_t count = ::read(stdout_, chunk, sizeof chunk);
    if (count <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(count));
    return true;
}

// Reads until output_ holds a line feed, returns the text before it and erases that line together
// with its line feed. Bytes after it stay buffered for the next call or for restOfOutput, and a
// line already buffered is returned without reading. When the pipe closes or time runs out first,
// nothing is returned and the partial line stays in output_.
std::optional<std::string> ToolProcess::firstLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (output_.find('\n') == std::string::npos)
        if (!readMore(deadline)) return std::nullopt;
    const std::size_t end = output_.find('\n');
    std::string line = output_.substr(0, end);
    output_.erase(0, end + 1);
    return line;
}

// Reads until end-of-file or the deadline, then returns everything buffered, including a partial
// line, and leaves output_ empty.
std::string ToolProcess::restOfOutput(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (readMore(deadline)) {
    }
    return std::exchange(output_, std::string());
}

// Reads the file afresh on every call, so it shows whatever the child has written by then.
std::string ToolProcess::log() const {
    std::ifstream file(logPath_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Polls waitpid with WNOHANG through test::waitFor until the child is reaped or the limit passes.
// A child ended by a signal gives -1 instead of an exit status. Once the child is reaped, pid_
// becomes -1 so the same pid is never waited on twice.
std::optional<int> ToolProcess::waitForExit(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    if (!test::waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit)) return std::nullopt;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives the program five seconds after the signal, then sends SIGKILL and waits without a limit so
// no zombie is left. The result is -1 when the child was already reaped, when it had to be killed,
// or when it ended by a signal.
int ToolProcess::stop(int signal) {
    if (pid_ <= 0) return -1;
    ::kill(pid_, signal);
    if (const auto status = waitForExit(5s)) return *status;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return -1;
}

} // namespace fdx::e2e
