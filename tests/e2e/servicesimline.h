#pragma once
// The program's link opened on welder-sim's line (every frame body logged), the service panel's
// command exchange over it: the fixture of the service command tests on the simulator.
#include "core/service/servicecommand.h"
#include "core/service/servicelink.h"
#include "welder_sim_harness.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fdx::e2e {

struct ServiceSimLine {
    explicit ServiceSimLine(std::vector<std::string> options = {}) : sim(withFrames(std::move(options))) {
        link.port.SetCommPort(sim.devicePath());
        link.port.SetBaudRate(115200);
        link.port.OpenCommPort();
    }
    static std::vector<std::string> withFrames(std::vector<std::string> options) {
        options.push_back("--log-frames");
        return options;
    }
    // The frames received so far, once count of them have come.
    std::vector<std::string> frames(std::size_t count) {
        std::vector<std::string> got;
        for (int k = 0; k < 100 && (got = loggedFrames(sim.log())).size() < count; ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return got;
    }

    WelderSimProcess sim;
    WelderLink link;
    ServiceLink service{link};
    ServiceCommandRunner runner{service.channel, link.jobs};
};

} // namespace fdx::e2e
