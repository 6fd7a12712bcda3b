#include "cli.h"

#include "core/common/cp1250.h"
#include "core/link/linkchannel.h"
#include "core/link/portlist.h"
#include "core/link/welderlink.h"
#include "core/link/weldersearch.h"

#include <cstdio>

namespace fdx::cli {
namespace {
void printConnection(const WelderConnection& c) {
    std::printf("kind: %s\n", welderKindName(c.kind));
    std::printf("type: %s\n", cp1250ToUtf8(c.typeText).c_str());
    std::printf("serial: %s\n", cp1250ToUtf8(c.serialText).c_str());
    if (c.kind == WelderKind::NewUnit)
        std::printf("memory capacity: %d\n", c.memoryCapacity);
    else
        std::printf("memory capacity: not reported\n");
    std::printf("ARM controller: %s\n", c.armController ? "yes" : "no");
    std::printf("full-feature: %s\n", c.fullFeature ? "yes" : "no");
    std::printf("port: %s\n", c.portName.c_str());
    std::printf("baud: %d\n", c.baudRate);
}
} // namespace

int runIdentify(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings"});
    const TSettings settings = loadSettings(options);
    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    printConnection(link.connection);
    return 0;
}

bool connectWelder(const Options& options, const TSettings& settings, WelderLink& link) {
    link.channel.setKey(linkKey(settings));
    const std::vector<std::string> ports = portsToSearch(options, settings);
    WelderSearch search(link.channel, link.connection, consoleSearchCallbacks());
    if (search.run(ports)) return true;
    reportNoWelder(ports);
    return false;
}

LinkKey linkKey(const TSettings& settings) {
    try {
        return LinkKey::fromSettings(settings);
    } catch (const std::runtime_error& e) {
        throw SetupError(e.what());
    }
}

std::vector<std::string> portsToSearch(const Options& options, const TSettings& settings) {
    const std::vector<std::string> ports =
        options.port ? std::vector<std::string>{*options.port} : candidatePorts(settings);
    if (ports.empty())
        throw SetupError(
            "no serial ports to search; name the welder's port with --port PATH or the ModemCOM setting");
    return ports;
}

SearchCallbacks consoleSearchCallbacks() {
    SearchCallbacks callbacks;
    // The search log goes to standard error, the result to standard output.
    callbacks.logLine = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    callbacks.showError = [](const std::string& message) {
        std::fprintf(stderr, "error: %s\n", message.c_str());
    };
    callbacks.welderNotResponding = [] { std::fprintf(stderr, "Welder is not responding!\n"); };
    return callbacks;
}

void reportNoWelder(const std::vector<std::string>& ports) {
    std::fprintf(stderr,
                 "fusiondesk-cli: no welder answered on %zu port(s) at 19200 or 115200 baud. Check the cable "
                 "and that the welder is switched on.\n",
                 ports.size());
}

} // namespace fdx::cli
