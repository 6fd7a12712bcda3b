// The cloud client window's side of the service link: its line to the welder's modem, and the
// lines the panel's monitor hands it while it listens, in pieces and after terminal lines.
#include "core/service/cloudclient.h"
#include "service_testline.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::test;
using namespace std::chrono_literals;

TEST(CloudClient, LineGoesWithCrLfAndTheMonitorRunsAgain) {
    ServiceLine line;
    ServiceCommandRunner runner(line.service.channel, line.link.jobs);
    line.service.monitor.setEnabled(true);
    const CommandResult result = sendCloudLine(runner, QStringLiteral("AT+CGATT?"));
    EXPECT_TRUE(result.done());
    EXPECT_EQ(line.peer.read(11), "AT+CGATT?\r\n");
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>{{TerminalKind::Sent, QStringLiteral("AT+CGATT?")}}));
    EXPECT_TRUE(line.service.monitor.enabled());
    // While another welder job runs nothing goes.
    const auto job = line.link.jobs.tryStart();
    EXPECT_EQ(sendCloudLine(runner, QStringLiteral("AT")).outcome, ServiceOutcome::Busy);
    EXPECT_EQ(line.peer.read(1, 200ms), "");
}

TEST(CloudClient, ListeningTakesLinesInPiecesWithoutTheLfOfAnEarlierTerminalLine) {
    ServiceLine line;
    MonitorRS232& monitor = line.service.monitor;
    monitor.setEnabled(true);
    std::vector<std::string> cloud;
    const auto tickUntil = [&](bool listening, std::size_t waiting) {
        ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() >= waiting; }, 2s));
        for (const std::string& l : monitor.tick(listening).cloudLines)
            cloud.push_back(l);
    };
    // Paused or hidden: the terminal; the LF after the CR stays in front of what follows.
    line.peer.write("+CREG: 0\r");
    tickUntil(false, 9);
    line.peer.write("\n+CR");
    tickUntil(true, 4);
    EXPECT_TRUE(cloud.empty());
    line.peer.write("EG: 1\r");
    tickUntil(true, 6);
    line.peer.write("\nOK\r\n");
    tickUntil(true, 5);
    EXPECT_EQ(cloud, (std::vector<std::string>{"+CREG: 1", "OK"}));
    EXPECT_EQ(line.lines,
              (std::vector<TerminalRecord>{{TerminalKind::Information, QStringLiteral("+CREG: 0")}}));
    EXPECT_EQ(monitor.pending(), "");
}
