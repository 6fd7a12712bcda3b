// fusiondesk-cli: the program's welder link and records without windows, for integrators,
// batch work and tests.
#include "cli.h"
#include "core/app/eventlog.h"

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <cstdio>

using namespace fdx;

namespace {
struct Command {
    const char* name;
    const char* synopsis;
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"ports", "ports [--settings FILE]", "list the serial ports the welder search tries, in its order",
     cli::runPorts},
    {"identify", "identify [--port PATH] [--settings FILE]",
     "search for a welder (one sweep at 19200 and 115200 baud) and print what it is", cli::runIdentify},
};

void printUsage(std::FILE* out) {
    std::fprintf(out, "Usage: fusiondesk-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const auto& c : kCommands)
        std::fprintf(out, "  %-42s %s\n", c.synopsis, c.summary);
    std::fprintf(out,
                 "\nOptions:\n"
                 "  --port PATH       search only this serial device (e.g. /dev/ttyUSB0)\n"
                 "  --settings FILE   use this settings INI instead of the user's own (LinkKey, ModemCOM)\n"
                 "  -h, --help        show this help\n"
                 "\nExit status: 0 done, 1 no welder found, 2 bad command line or settings.\n");
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printUsage(stderr);
        return 2;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printUsage(stdout);
        return 0;
    }
    const Command* command = nullptr;
    for (const auto& c : kCommands)
        if (args[0] == c.name) command = &c;
    if (!command) {
        std::fprintf(stderr, "fusiondesk-cli: unknown command '%s'\n\n", args[0].c_str());
        printUsage(stderr);
        return 2;
    }
    args.erase(args.begin());
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
        printUsage(stdout);
        return 0;
    }
    try {
        // The event log lives in the working folder, as the application's does.
        const QString workingFolder = TSettings::GetWorkingDirectory();
        QDir().mkpath(workingFolder);
        EventLog::setFolder(workingFolder);
        return command->run(args);
    } catch (const cli::UsageError& e) {
        std::fprintf(stderr, "fusiondesk-cli %s: %s\n\nUsage: fusiondesk-cli %s\n", command->name, e.what(),
                     command->synopsis);
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fusiondesk-cli %s: %s\n", command->name, e.what());
        return 2;
    }
}
