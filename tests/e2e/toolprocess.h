#pragma once
// One of the project's programs (build/bin) run by an end-to-end test: standard output through a
// pipe, standard error into a log file, stopped with a signal when it goes out of scope.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace fdx::e2e {

using namespace std::chrono_literals;

class ToolProcess {
  public:
    // Starts build/bin/<tool> with the options; throws when it cannot be started.
    ToolProcess(const std::string& tool, const std::vector<std::string>& options);
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    // The first line the program prints (without its line feed); nothing when none came in time.
    std::optional<std::string> firstLine(std::chrono::milliseconds limit = 5s);
    // Everything it printed after that, until it closes its output or the time runs out.
    std::string restOfOutput(std::chrono::milliseconds limit);
    // Everything it wrote to standard error so far.
    std::string log() const;
    // Waits for the end on its own; the exit status, or nothing within the limit.
    std::optional<int> waitForExit(std::chrono::milliseconds limit);
    // Sends the signal and waits for the end; the exit status (-1 when it had to be killed).
    int stop(int signal);

  private:
    bool readMore(std::chrono::steady_clock::time_point deadline);

    std::string program_;
    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string logPath_;
    std::string output_; // read from standard output, not yet handed out
};

} // namespace fdx::e2e
