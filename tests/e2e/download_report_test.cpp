// The welder report commands against welder-sim: the report command goes out only when the
// welder holds welds, and the report then arrives through the unsolicited-line receiver after
// the command has returned.
#include "core/download/welderreport.h"
#include "core/link/usartreceiver.h"
#include "download_testlink.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// What the window's 1 ms receiver collects until the line has been quiet for a while.
std::vector<std::string> receiveReport(TZwrotnicaPortuDanych& zwrotnica, int& ticksWithData) {
    // Ticks the receiver about once a millisecond. Any tick carrying data restarts the 500 ms
    // quiet timer, so the loop ends only after half a second with nothing received.
    UsartReceiver receiver(zwrotnica);
    std::vector<std::string> lines;
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - quietSince < 500ms) {
        UsartReceiver::Tick tick = receiver.tick();
        if (tick.hadData) {
            ++ticksWithData;
            quietSince = std::chrono::steady_clock::now();
        }
        // Lines are appended on every tick, including ticks whose line list is empty.
        lines.insert(lines.end(), tick.lines.begin(), tick.lines.end());
        std::this_thread::sleep_for(1ms);
    }
    return lines;
}

// Counts the pump calls made through the callbacks. The lambda captures this, so the object must
// outlive the request it is passed to.
struct Callbacks {
    int pumps = 0;
    ReportCallbacks get() {
        return {[this] { ++pumps; }};
    }
};
} // namespace

TEST(WelderReport, ReportArrivesLineByLineAfterTheCommandReturned) {
    ScratchEventLog log;
    const std::vector<std::string> welder = {"--welds", "40", "--seed", "5"};
    struct Case {
        WelderReportKind kind;
        const char* command;
    };
    // Each report kind gets its own simulator with the same welds. The expected lines come from a
    // twin that is sent the same C1 or C2 command.
    for (const Case c : {Case{WelderReportKind::Full, "C1"}, Case{WelderReportKind::Simplified, "C2"}}) {
        SimLink link(welder);
        Callbacks callbacks;
        ASSERT_EQ(requestWelderReport(link.channel, c.kind, callbacks.get()), ReportOutcome::Sent);
        int ticksWithData = 0;
        const std::vector<std::string> lines = receiveReport(link.zwrotnica, ticksWithData);
        EXPECT_EQ(lines, WelderMemory(welder).report(c.command)) << c.command;
        // With 40 welds the report must hold more lines than there are welds.
        EXPECT_GT(lines.size(), 40u);
        // The report trickles in at the line rate over many receiver ticks.
        EXPECT_GT(ticksWithData, 10) << c.command;
    }
}

// None of these welders gets a report command, whether the count is zero, negative, non-numeric or
// never arrives. pumps records how many times each refusal pumped events; the unparsable count
// pumps once for the full report and not for the simplified one.
TEST(WelderReport, NothingIsAskedOfAWelderWithoutWelds) {
    ScratchEventLog log;
    struct Case {
        std::vector<std::string> options;
        WelderReportKind kind;
        ReportOutcome outcome;
        int pumps;
    };
    const Case cases[] = {
        {{"--welds", "0", "--verbose"}, WelderReportKind::Full, ReportOutcome::EmptyMemory, 0},
        {{"--count-reply", "-3", "--verbose"}, WelderReportKind::Simplified, ReportOutcome::BadCount, 0},
        {{"--count-reply", "abc", "--verbose"}, WelderReportKind::Full, ReportOutcome::BadCount, 1},
        {{"--count-reply", "abc", "--verbose"}, WelderReportKind::Simplified, ReportOutcome::BadCount, 0},
        {silentWelder(), WelderReportKind::Full, ReportOutcome::NoAnswer, 0},
    };
    for (const Case& c : cases) {
        SimLink link(c.options);
        Callbacks callbacks;
        EXPECT_EQ(requestWelderReport(link.channel, c.kind, callbacks.get()), c.outcome);
        EXPECT_EQ(callbacks.pumps, c.pumps);
        // The verbose simulators log every command received, so a missing TZC shows that no report
        // was requested.
        EXPECT_EQ(link.sim.log().find("TZC"), std::string::npos) << link.sim.log();
        // Nothing may be left unread on the port after a refusal.
        EXPECT_EQ(link.zwrotnica.BytesWaiting(), 0u);
    }
}

// Stopping the simulator first leaves the channel on a dead port, and the report request must say
// so.
TEST(WelderReport, LostPortIsReported) {
    SimLink link({"--welds", "3"});
    link.sim.stop();
    EXPECT_EQ(requestWelderReport(link.channel, WelderReportKind::Full), ReportOutcome::PortLost);
}
