// welder-sim: a welder on a pseudo-terminal, for demos, tests and benchmarks.
#include "flashdrive.h"
#include "pseudoterminal.h"
#include "simloop.h"
#include "simoptions.h"
#include "weldgenerator.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

using namespace fdx::sim;

namespace {
// Signals arrive through a descriptor the loop polls, so they never cut a write in half.
int signalDescriptor() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int fd = signalfd(-1, &signals, SFD_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot watch for signals");
    return fd;
}

WeldMemory weldMemory(const SimOptions& options) {
    GeneratorSettings generator;
    generator.seed = options.seed;
    generator.traceability = options.identity.traceability();
    return WeldMemory(generateWelds(options.welds + options.erased, generator), options.welds);
}

// The flash drive holds the stored welds, the same the line gives for the same seed.
int fillFlashDrive(const SimOptions& options) {
    const FlashDriveSettings settings{*options.flashDrive, options.datSignature, options.linkKey,
                                      options.olderIdentification};
    const WeldMemory memory = weldMemory(options);
    for (const std::string& path : writeFlashDrive(settings, options.identity, memory.storedWelds()))
        std::cout << path << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}

int run(const SimOptions& options) {
    const int signals = signalDescriptor();
    // A reader of our standard output may go away; that must not end the welder.
    std::signal(SIGPIPE, SIG_IGN);
    // Answers end at their deadlines, not up to the default 50 us of timer slack later.
    prctl(PR_SET_TIMERSLACK, 1000UL);

    SimWelder welder(options.identity, weldMemory(options), options.faults, options.samples);

    PseudoTerminal line;
    std::unique_ptr<DeviceLink> link;
    if (options.linkPath) link = std::make_unique<DeviceLink>(*options.linkPath, line.devicePath());
    std::cout << line.devicePath() << std::endl;

    SimLoop loop(
        line, welder,
        LineSettings{options.baud, options.latency, options.linkKey, options.verbose, options.logFrames},
        std::cerr);
    try {
        loop.run(signals);
    } catch (const std::exception& error) {
        std::cerr << "welder-sim: " << error.what() << std::endl;
        std::cerr << "welder-sim: sent " << loop.bytesSent() << " bytes, received " << loop.bytesReceived()
                  << " bytes" << std::endl;
        return 1;
    }
    std::cerr << "welder-sim: sent " << loop.bytesSent() << " bytes, received " << loop.bytesReceived()
              << " bytes" << std::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    try {
        const SimOptions options =
            parseSimOptions(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
        if (options.help) {
            std::cout << simUsage();
            return 0;
        }
        return options.flashDrive ? fillFlashDrive(options) : run(options);
    } catch (const UsageError& error) {
        std::cerr << "welder-sim: " << error.what() << "\nTry 'welder-sim --help'." << std::endl;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "welder-sim: " << error.what() << std::endl;
        return 1;
    }
}
