#pragma once
#include "core/app/settings.h"

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace fdx::cli {

// A command line the program cannot follow; main prints it with the usage and exits with 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A request that cannot be carried out (unreadable settings, bad link key...); exit code 2.
class SetupError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<std::string> port;
    std::optional<std::string> settings;
};

// Accepts "--name VALUE" and "--name=VALUE" for the named options only.
Options parseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed);

// The settings INI of --settings, or the user's own (absent: built-in defaults).
TSettings loadSettings(const Options& options);

int runPorts(const std::vector<std::string>& args);
int runIdentify(const std::vector<std::string>& args);

} // namespace fdx::cli
