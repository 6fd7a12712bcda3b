#pragma once
#include "core/app/settings.h"
#include "core/archive/archivedatabase.h"
#include "core/link/linkkey.h"
#include "core/link/welderlink.h"
#include "core/link/weldersearch.h"

#include <QCoreApplication>
#include <map>
#include <memory>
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

// Exit status of a download or a file read that started and did not finish.
inline constexpr int kExitIncomplete = 3;

// Exit status of an update the program would refuse (its manifest or its archive).
inline constexpr int kExitRefused = 4;

// Exit status when the weld archive cannot be used (not reachable, not an archive, damaged) or
// did not keep the welds; a download's output is written all the same.
inline constexpr int kExitArchive = 5;

// A file could not be read at all, or was damaged and --partial was not given; exit code
// kExitIncomplete, nothing written.
class ReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Options {
    std::optional<std::string> port;
    std::optional<std::string> settings;
    std::optional<std::string> output;
    std::optional<std::string> format;
    std::optional<std::string> kind;
    std::optional<std::string> lang;
    // The one argument that is no option (the file a command reads), where "FILE" is allowed.
    std::optional<std::string> input;
    // Every argument that is no option, where "FILE..." is allowed.
    std::vector<std::string> inputs;
    // The weld archive: --archive PATH|URL (an SQLite file or a postgresql:// address).
    std::optional<std::string> archive;
    // download --archive: archive what was downloaded.
    bool archiveDownload = false;
    // archive query and stats: which welds.
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> welder;
    std::optional<std::string> operatorName;
    std::optional<std::string> location;
    std::optional<std::string> reference;
    bool faulty = false;
    std::optional<std::string> by;
    bool samples = false;
    bool landscape = false;
    // export, report, protocol: a damaged weld file still gives its output, marked incomplete.
    bool partial = false;
    // provision: the weld counters are zeroed.
    bool zeroCounters = false;
    // gps-sim: "Aktualizuj", the current UTC time each second.
    bool utcNow = false;
    // The values of the service commands' own options, by name ("--model" ...), and the
    // arguments that are no option where "ARGS" is allowed (the keys of key).
    std::map<std::string, std::string> values;
    std::vector<std::string> arguments;
};

// Accepts "--name VALUE" and "--name=VALUE" for the named options only, "-o FILE" (same as
// "--output FILE"), the flags "--samples", "--landscape", "--partial", "--zero-counters",
// "--faulty" and "--utc-now", which take no value, when "FILE" is allowed one argument that is no option
// ("FILE...": any number), and when "ARGS" is allowed any number of them. Where "--archive?" is
// allowed, "--archive" alone is a flag and "--archive=PATH" names the archive too. Options without
// a member of their own go to Options::values.
Options parseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed);

// The settings INI of --settings, or the user's own (absent: built-in defaults).
TSettings loadSettings(const Options& options);
// The LinkKey setting (or the built-in key); SetupError when it is malformed.
LinkKey linkKey(const TSettings& settings);
// The Language setting: 1 English, anything else Polish.
int interfaceLanguage(const TSettings& settings);
// -o FILE is checked before the work starts (before a port is opened, before a file is read): a
// missing folder, a folder given as the file or a file that cannot be written is a UsageError, and
// so is a file that is one of the command's inputs (the weld file, --settings), however its path
// is spelled (./, .., symbolic or hard links): a command never writes over what it reads.
void checkOutputPath(const std::string& path, const std::vector<std::optional<std::string>>& inputs);
// The command's inputs that an output must not replace: the file it reads and the settings INI.
std::vector<std::optional<std::string>> commandInputs(const Options& options);
// Writes the text to the file, or to standard output when there is none. The file is written
// beside the target and takes its place only when complete (as the window's saves), so a full
// disk or another failure leaves the old file as it was; such a failure is a runtime_error.
void writeOutput(const std::optional<std::string>& path, const std::string& text);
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
int runExport(const std::vector<std::string>& args);
int runReport(const std::vector<std::string>& args);
int runVerifyUpdate(const std::vector<std::string>& args);
int runUpdateCheck(const std::vector<std::string>& args);
int runMakeRelease(const std::vector<std::string>& args);
int runConfig(const std::vector<std::string>& args);
int runProtocol(const std::vector<std::string>& args);
int runProvision(const std::vector<std::string>& args);
int runAdc(const std::vector<std::string>& args);
int runKey(const std::vector<std::string>& args);
int runMemory(const std::vector<std::string>& args);
int runGpsSim(const std::vector<std::string>& args);
int runVoice(const std::vector<std::string>& args);
int runArchive(const std::vector<std::string>& args);
// The archive of --archive, else of the settings (a server's password from the keyring).
std::unique_ptr<ArchiveDatabase> openArchiveOf(const Options& options, const TSettings& settings);
// The protocol draws with the system's fonts: its command runs in a GUI application without a
// display.
std::unique_ptr<QCoreApplication> protocolApplication(int& argc, char** argv);

} // namespace fdx::cli
