#pragma once
#include "core/app/settings.h"
#include "core/link/linkkey.h"
#include "core/link/welderlink.h"
#include "core/link/weldersearch.h"

#include <map>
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
    std::optional<std::string> output;
    bool samples = false;
};

// Accepts "--name VALUE" and "--name=VALUE" for the named options only, "-o FILE" (same as
// "--output FILE") and the flag "--samples", which takes no value.
Options parseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed);

// The settings INI of --settings, or the user's own (absent: built-in defaults).
TSettings loadSettings(const Options& options);
// The LinkKey setting (or the built-in key); SetupError when it is malformed.
LinkKey linkKey(const TSettings& settings);
// The --port device, else the candidate ports of the settings and the system; SetupError when none.
std::vector<std::string> portsToSearch(const Options& options, const TSettings& settings);
// Search log and errors on standard error.
SearchCallbacks consoleSearchCallbacks();
// The no-welder message on standard error (the command then exits with 1): why each port that
// could not be opened was refused (unopened: port -> the port's reason), and for ports that
// opened, the causes of silence.
void reportNoWelder(const std::vector<std::string>& ports,
                    const std::map<std::string, std::string>& unopened);
// One search cycle over the --port device or the candidate ports with the settings' link key;
// false, with the no-welder message, when no welder answered.
bool connectWelder(const Options& options, const TSettings& settings, WelderLink& link);

int runPorts(const std::vector<std::string>& args);
int runIdentify(const std::vector<std::string>& args);
int runDownload(const std::vector<std::string>& args);

} // namespace fdx::cli
