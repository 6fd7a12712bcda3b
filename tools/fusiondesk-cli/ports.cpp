/*
 * Prints the serial ports worth trying, one per line, as candidatePorts finds them from the
 * settings. An empty list gets a hint on standard error but still exits with 0.
 */
#include "cli.h"
#include "core/link/portlist.h"

#include <cstdio>

namespace fdx::cli {

int runPorts(const std::vector<std::string>& args) {
    const TSettings settings = loadSettings(parseOptions(args, {"--settings"}));
    const auto ports = candidatePorts(settings);
    for (const auto& port : ports)
        std::printf("%s\n", port.c_str());
    if (ports.empty())
        std::fprintf(stderr, "fusiondesk-cli: no serial ports found; set ModemCOM in the settings to the "
                             "welder's port\n");
    return 0;
}

} // namespace fdx::cli
