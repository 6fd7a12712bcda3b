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
    {"download", "download [--port PATH] [--samples] [-o FILE] [--settings FILE]",
     "identify the welder, download its welds (with --samples also their sample series) and write them as "
     "JSON",
     cli::runDownload},
};

void printUsage(std::FILE* out) {
    std::fprintf(out, "Usage: fusiondesk-cli COMMAND [OPTIONS]\n\nCommands:\n");
    for (const auto& c : kCommands)
        std::fprintf(out, "  %-42s %s\n", c.synopsis, c.summary);
    std::fprintf(
        out,
        "\nOptions:\n"
        "  --port PATH       search only this serial device (e.g. /dev/ttyUSB0)\n"
        "  --settings FILE   use this settings INI instead of the user's own (LinkKey, ModemCOM)\n"
        "  --samples         download: fetch each weld's four sample series too (fields 38 to 41)\n"
        "  -o FILE           download: write the JSON to FILE instead of standard output\n"
        "  -h, --help        show this help\n"
        "\nThe download writes {\"welder\": TEXT, \"layout\": \"DAT\", \"records\": [[FIELD, ...], ...]}:\n"
        "one record per weld, 38 fields (42 with --samples), each exactly as the welder stored it,\n"
        "in UTF-8. An empty welder memory gives an empty record list.\n"
        "\nExit status: 0 done, 1 no welder found, 2 bad command line or settings,\n"
        "3 the download failed (no or bad answer, welder stopped answering, port lost).\n");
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
