/*
 * Finds a welder on the serial ports and prints what it reports about itself. runIdentify loads
 * the settings and hands off to connectWelder. connectWelder puts the link key on the channel,
 * picks the ports and runs a WelderSearch that fills link.connection. On success printConnection
 * writes that connection to standard output. The helpers outside the anonymous namespace have
 * external linkage, so other commands can reuse the same search and its failure report.
 */
#include "cli.h"

#include "core/common/cp1250.h"
#include "core/link/linkchannel.h"
#include "core/link/portlist.h"
#include "core/link/welderlink.h"
#include "core/link/weldersearch.h"

#include <cstdio>
#include <map>

namespace fdx::cli {
namespace {
void printConnection(const WelderConnection& c) {
    std::printf("kind: %s\n", welderKindName(c.kind));
    // The welder's texts are stored in Windows-1250 and are turned into UTF-8 for the terminal.
    std::printf("type: %s\n", cp1250ToUtf8(c.typeText).c_str());
    std::printf("serial: %s\n", cp1250ToUtf8(c.serialText).c_str());
    // Only a NewUnit prints memoryCapacity; every other kind prints a fixed line instead.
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
    // By this point connectWelder has already written the reasons to standard error; 1 is the
    // no-welder status.
    if (!connectWelder(options, settings, link)) return 1;
    printConnection(link.connection);
    return 0;
}

bool connectWelder(const Options& options, const TSettings& settings, WelderLink& link) {
    // The key is put on the channel before the search, because the search talks over that same
    // channel.
    link.channel.setKey(linkKey(settings));
    const std::vector<std::string> ports = portsToSearch(options, settings);
    std::map<std::string, std::string> unopened;
    SearchCallbacks callbacks = consoleSearchCallbacks();
    // This replaces the console handling of ports that could not be opened. Each reason is kept
    // per port, and a second reason for the same port overwrites the first. reportNoWelder prints
    // them all together afterwards.
    callbacks.portNotOpened = [&](const std::string& port, const std::string& reason) {
        unopened[port] = reason;
    };
    // The callbacks, including the lambda that holds a reference to unopened, are moved into
    // search, which is destroyed before unopened when this function returns.
    WelderSearch search(link.channel, link.connection, std::move(callbacks));
    if (search.run(ports)) return true;
    reportNoWelder(ports, unopened);
    return false;
}

LinkKey linkKey(const TSettings& settings) {
    try {
        // A std::runtime_error from reading the key is rethrown as a SetupError with the same
        // text.
        return LinkKey::fromSettings(settings);
    } catch (const std::runtime_error& e) {
        throw SetupError(e.what());
    }
}

std::vector<std::string> portsToSearch(const Options& options, const TSettings& settings) {
    // --port replaces the candidate list entirely, so only that one port is tried.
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
    callbacks.event = [](SearchEvent event) {
        // Only the unanswered-serial event prints anything; every other event is ignored.
        if (event == SearchEvent::SerialUnanswered) std::fprintf(stderr, "Welder is not responding!\n");
    };
    return callbacks;
}

void reportNoWelder(const std::vector<std::string>& ports,
                    const std::map<std::string, std::string>& unopened) {
    std::fprintf(stderr, "fusiondesk-cli: no welder answered on %zu port(s) at 19200 or 115200 baud.\n",
                 ports.size());
    // The closing advice is printed only when at least one port opened but got no answer; if every
    // port failed to open, the per-port reasons are the whole message.
    bool anyOpened = false;
    for (const auto& port : ports) {
        if (const auto it = unopened.find(port); it != unopened.end()) {
            std::fprintf(stderr, "  %s\n", it->second.c_str());
        } else {
            std::fprintf(stderr, "  %s opened, but nothing answered.\n", port.c_str());
            anyOpened = true;
        }
    }
    if (anyOpened)
        std::fprintf(stderr,
                     "Check the cable and that the welder is switched on. A welder set up with another "
                     "link key does not answer either: check the LinkKey setting.\n");
}

} // namespace fdx::cli
