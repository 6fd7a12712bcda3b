// The welder search of the core against welder-sim: a welder that never answers costs two
// attempts per pass and leaves its port closed.
#include "core/app/eventlog.h"
#include "core/link/weldersearch.h"
#include "welder_sim_harness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

using namespace fdx;

TEST(IdentifySearch, SilentWelderCostsTwoAttemptsPerPassAndIsClosed) {
    QTemporaryDir dir;
    EventLog::setFolder(dir.path());
    // A welder with another key cannot read our frames and stays silent.
    e2e::WelderSimProcess sim({"--baud", "19200", "--link-key", "Other-Makers-Key!"});
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica(port);
    LinkChannel channel(zwrotnica, LinkKey());
    WelderConnection connection;
    std::vector<std::string> memo;
    int cycleBoxes = 0;
    SearchCallbacks callbacks;
    callbacks.logLine = [&](const std::string& line) { memo.push_back(line); };
    callbacks.continueAfterCycle = [&] {
        ++cycleBoxes;
        return false;
    };
    WelderSearch search(channel, connection, callbacks);
    EXPECT_FALSE(search.run({sim.devicePath()}));
    EXPECT_FALSE(connection.connected);
    EXPECT_FALSE(port.GetConnected());
    EXPECT_EQ(cycleBoxes, 1);
    EXPECT_EQ(std::count(memo.begin(), memo.end(), "Welder not found."), 4);
    EXPECT_EQ(std::count(memo.begin(), memo.end(), sim.devicePath() + " opened."), 2);
    // The simulator saw exactly the four identification frames, none it could read.
    EXPECT_TRUE(sim.waitForLog("CRC")) << sim.log();
    const std::string log = sim.log();
    std::size_t frames = 0;
    for (auto at = log.find('\n'); at != std::string::npos; at = log.find('\n', at + 1))
        ++frames;
    EXPECT_EQ(frames, 4u) << log;
    EventLog::setFolder({});
}

TEST(IdentifySearch, SecondSearchReconnectsOnTheSamePort) {
    QTemporaryDir dir;
    EventLog::setFolder(dir.path());
    e2e::WelderSimProcess sim({"--baud", "19200", "--kind", "vd", "--serial", "SN-1"});
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica(port);
    LinkChannel channel(zwrotnica, LinkKey());
    WelderConnection connection;
    WelderSearch search(channel, connection, {});
    ASSERT_TRUE(search.run({sim.devicePath()}));
    EXPECT_EQ(connection.serialText, "SN-1");
    EXPECT_TRUE(port.GetConnected());
    connection.serialText.clear();
    ASSERT_TRUE(search.run({sim.devicePath()}));
    EXPECT_EQ(connection.serialText, "SN-1");
    EXPECT_EQ(connection.memoryCapacity, 499);
    EventLog::setFolder({});
}
