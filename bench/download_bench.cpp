// The table download end to end: welder-sim paced at 115200 baud and `fusiondesk-cli download`,
// without and with the sample series. Prints the download's elapsed time against the wire time
// (bytes both ways x 10 bits / baud, from the simulator's exit line) and the client's CPU time
// against 5 % of the elapsed time.
//
//   download_bench [--welds N] [--only plain|samples] [--bin-dir DIR] [-- WELDER-SIM OPTIONS...]
//
// The elapsed time is the one fusiondesk-cli reports for the download itself; the search before
// it (fixed waits of the identification, and a pass at 19200 baud) is shown apart. The wire time
// includes the identification's few bytes.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBaud = 115200;
// Each byte counts as ten bit times on the wire, so wire time = bytes x 10 / 115200; for example,
// 11520 bytes take 1 s.
constexpr double kBitsPerByte = 10.0;
// The download's elapsed time may be at most 5 % over the wire time.
constexpr double kRatioTarget = 1.05;
// The client's CPU time may be at most 5 % of the download's elapsed time, not of the whole run.
constexpr double kCpuShareTarget = 0.05;

// By default both passes run with 3999 welds; --only clears one of plain and samples.
struct BenchOptions {
    int welds = 3999;
    bool plain = true;
    bool samples = true;
    fs::path binDir;
    std::vector<std::string> simArgs;
};

[[noreturn]] void usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "download_bench: %s\nUsage: download_bench [--welds N] [--only plain|samples] [--bin-dir DIR] "
        "[-- WELDER-SIM OPTIONS...]\n",
        problem.c_str());
    // Exit status 2 is also what main returns on an error, so a bad command line is not mistaken
    // for a missed target (1).
    std::exit(2);
}

BenchOptions parseOptions(int argc, char** argv) {
    BenchOptions options;
    // The default binDir is the folder of this executable, read from /proc/self/exe, so welder-sim
    // and fusiondesk-cli are looked for beside it.
    options.binDir = fs::read_symlink("/proc/self/exe").parent_path();
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        // Takes the next argument as this option's value by advancing k; a missing value exits
        // through usage.
        const auto value = [&]() -> std::string {
            if (k + 1 >= argc) usage(arg + " needs a value");
            return argv[++k];
        };
        // Everything after "--" goes to welder-sim unchanged, appended after the bench's own
        // --welds and --baud.
        if (arg == "--") {
            options.simArgs.assign(argv + k + 1, argv + argc);
            break;
        }
        if (arg == "--welds") {
            const std::string text = value();
            char* end = nullptr;
            const long welds = std::strtol(text.c_str(), &end, 10);
            // The whole text must be a number: "12x" leaves end at 'x' and is rejected, as are 0
            // and 4000.
            if (*end != '\0' || welds < 1 || welds > 3999) usage("--welds takes 1 to 3999");
            options.welds = static_cast<int>(welds);
        } else if (arg == "--only") {
            const std::string which = value();
            if (which != "plain" && which != "samples") usage("--only takes plain or samples");
            // --only plain gives plain=true and samples=false, and --only samples the reverse;
            // when given twice, the last one wins.
            options.plain = which == "plain";
            options.samples = which == "samples";
        } else if (arg == "--bin-dir") {
            options.binDir = value();
        } else {
            usage("unknown argument '" + arg + "'");
        }
    }
    return options;
}

// Reads the whole file as bytes; a missing file gives an empty string, not an error.
std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child process with its standard error in a file.
class Child {
  public:
    Child(const fs::path& program, const std::vector<std::string>& args, const fs::path& errFile,
          const std::vector<std::string>& extraEnv, bool stdoutToPipe) {
        // argv[0] is the program path; the strings stay alive in `all` until posix_spawn returns,
        // which the char* pointers into them need.
        std::vector<std::string> all = {program.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // The environment, with the given NAME=value entries in place of their own.
        std::vector<std::string> env = extraEnv;
        // Copies each inherited entry unless an extra entry has the same NAME= prefix; the extras
        // come first in the child's environment.
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const auto overridden = [&](const std::string& extra) {
                // Compares the inherited entry's characters up to and including the '=' with the
                // extra's; for example, the extra "HOME=/tmp/x" drops the inherited "HOME=/root"
                // but keeps "HOMEDIR=...".
                return entry.compare(0, extra.find('=') + 1, extra, 0, extra.find('=') + 1) == 0;
            };
            if (std::none_of(extraEnv.begin(), extraEnv.end(), overridden)) env.push_back(entry);
        }
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        int out[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdoutToPipe) {
            // O_CLOEXEC keeps both pipe ends from passing into the child's program; the dup2 onto
            // standard output makes a new descriptor without that flag.
            if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
            posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        } else {
            // Without a pipe, the child's standard output is discarded.
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        // Standard error goes to errFile, truncated on each start, and measure parses that file
        // afterwards.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its copy of the write end so that reads from the pipe see end of file
        // once the child exits.
        if (out[1] >= 0) ::close(out[1]);
        stdout_ = out[0];
        // posix_spawn returns an error number instead of setting errno, hence strerror(spawned).
        if (spawned != 0)
            throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(spawned));
    }
    // A child still running because wait was never reached, for example while an exception
    // unwinds, is killed and reaped so that no stray simulator is left.
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (stdout_ >= 0) ::close(stdout_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // The first line the child prints, within the limit.
    std::string firstLine(std::chrono::seconds limit) {
        std::string text;
        const auto deadline = Clock::now() + limit;
        // Reads until a newline arrives or the limit passes; each poll waits at most 100 ms, so
        // the deadline is checked often.
        while (text.find('\n') == std::string::npos && Clock::now() < deadline) {
            pollfd p{stdout_, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char chunk[256];
            const ssize_t n = ::read(stdout_, chunk, sizeof chunk);
            // End of file or a read error ends the loop early, and the check below then throws
            // when no full line came.
            if (n <= 0) break;
            text.append(chunk, static_cast<std::size_t>(n));
        }
        if (text.find('\n') == std::string::npos)
            throw std::runtime_error("welder-sim printed no device path");
        return text.substr(0, text.find('\n'));
    }

    // Waits for the end: the exit status and the child's CPU time.
    std::pair<int, double> wait() {
        int status = 0;
        rusage usage{};
        // Retries when a signal interrupts wait4; the rusage holds the child's own user and system
        // time, not this process's.
        while (::wait4(pid_, &status, 0, &usage) < 0)
            if (errno != EINTR) throw std::runtime_error("wait4 failed");
        // Marks the child as reaped so the destructor neither kills it nor waits for it again.
        pid_ = -1;
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        // A child killed by a signal reports -1 as its exit code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                seconds(usage.ru_utime) + seconds(usage.ru_stime)};
    }

    // Only asks the child to stop; wait() must still follow to reap it.
    void terminate() {
        if (pid_ > 0) ::kill(pid_, SIGTERM);
    }

  private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

// download is the client's own reported figure, wholeRun is the wall time from spawn to exit, and
// wire is derived from sent plus received.
struct Figures {
    double download = 0;
    double wholeRun = 0;
    double wire = 0;
    double cpu = 0;
    unsigned long long sent = 0;
    unsigned long long received = 0;
};

// Returns the first capture group as a number, or nothing when the pattern does not appear.
std::optional<double> capture(const std::string& text, const std::regex& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    return std::stod(match[1].str());
}

Figures measure(const BenchOptions& options, bool samples, const fs::path& work) {
    std::vector<std::string> simArgs = {"--welds", std::to_string(options.welds), "--baud",
                                        std::to_string(kBaud)};
    simArgs.insert(simArgs.end(), options.simArgs.begin(), options.simArgs.end());
    const fs::path simLog = work / "welder-sim.err";
    Child sim(options.binDir / "welder-sim", simArgs, simLog, {}, true);
    const std::string device = sim.firstLine(std::chrono::seconds(10));

    // The table is written to /dev/null because only the timing matters.
    std::vector<std::string> cliArgs = {"download", "--port", device, "-o", "/dev/null"};
    if (samples) cliArgs.push_back("--samples");
    const fs::path cliLog = work / "fusiondesk-cli.err";
    const auto start = Clock::now();
    // HOME is replaced by the scratch folder, so the client does not use the caller's own home.
    Child cli(options.binDir / "fusiondesk-cli", cliArgs, cliLog, {"HOME=" + work.string()}, false);
    // Blocks until the client exits; cpu is the client's CPU time alone.
    const auto [exitCode, cpu] = cli.wait();
    Figures f;
    f.wholeRun = std::chrono::duration<double>(Clock::now() - start).count();
    f.cpu = cpu;
    // The simulator is stopped only after the client has finished, and it is reaped before its log
    // is read, so its exit line with the byte counts can be in the file.
    sim.terminate();
    sim.wait();

    const std::string cliText = fileText(cliLog);
    // A failed download carries the client's whole log in the exception text.
    if (exitCode != 0) throw std::runtime_error("fusiondesk-cli download failed:\n" + cliText);
    const auto download =
        capture(cliText, std::regex(R"(welds downloaded(?: with samples)? in ([0-9.]+) s)"));
    if (!download) throw std::runtime_error("fusiondesk-cli reported no download time:\n" + cliText);
    f.download = *download;

    const std::string simText = fileText(simLog);
    std::smatch bytes;
    if (!std::regex_search(simText, bytes, std::regex(R"(sent ([0-9]+) bytes, received ([0-9]+) bytes)")))
        throw std::runtime_error("welder-sim reported no byte counts:\n" + simText);
    f.sent = std::stoull(bytes[1].str());
    f.received = std::stoull(bytes[2].str());
    // For example, 100000 bytes sent and 2000 received are 102000 x 10 / 115200 ≈ 8.854 s.
    f.wire = static_cast<double>(f.sent + f.received) * kBitsPerByte / kBaud;
    return f;
}

bool report(int welds, bool samples, const Figures& f) {
    // For example, a download of 9.2 s against a wire time of 8.854 s gives 1.039, which meets the
    // target; 0.3 s of CPU over 9.2 s is 3.3 %.
    const double ratio = f.download / f.wire;
    const double cpuShare = f.cpu / f.download;
    const bool ratioOk = ratio <= kRatioTarget;
    const bool cpuOk = cpuShare <= kCpuShareTarget;
    std::printf("download of %d welds %s samples\n", welds, samples ? "with" : "without");
    std::printf("  elapsed (download)     %9.3f s\n", f.download);
    std::printf("  wire time              %9.3f s   (%llu bytes from the welder, %llu to it, at %d baud)\n",
                f.wire, f.sent, f.received, kBaud);
    std::printf("  ratio                  %9.4f     target <= %.2f   %s\n", ratio, kRatioTarget,
                ratioOk ? "met" : "MISSED");
    std::printf("  client CPU             %9.3f s   %.2f %% of the elapsed time, target <= %.0f %%   %s\n",
                f.cpu, cpuShare * 100, kCpuShareTarget * 100, cpuOk ? "met" : "MISSED");
    std::printf("  whole run              %9.3f s   (search and identification included)\n\n", f.wholeRun);
    std::fflush(stdout);
    // The run counts as met only when both targets hold.
    return ratioOk && cpuOk;
}
} // namespace

int main(int argc, char** argv) {
    const BenchOptions options = parseOptions(argc, argv);
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/download-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("download_bench: mkdtemp");
        return 2;
    }
    const fs::path work = pattern;
    bool met = true;
    int status = 0;
    try {
        for (const bool samples : {false, true}) {
            // Skips any pass that --only turned off; the plain pass always runs first.
            if ((samples && !options.samples) || (!samples && !options.plain)) continue;
            // report is called before `&& met`, so a pass still prints after an earlier miss.
            met = report(options.welds, samples, measure(options, samples, work)) && met;
        }
        status = met ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "download_bench: %s\n", e.what());
        status = 2;
    }
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return status;
}
