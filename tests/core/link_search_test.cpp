/*
 * Drives WelderSearch against a scripted welder on a pseudo-terminal and checks the connection
 * record, the opened port and its rate, the events sent to the window, the memo lines and the
 * event log file. A search sweeps the given ports, first at 19200 and then at 115200. It sends an
 * identification command, parses the answer, asks further questions when needed and fills the
 * shared WelderConnection. Between failed cycles it asks continueAfterCycle whether to sweep
 * again.
 */
#include "core/app/eventlog.h"
#include "core/link/weldersearch.h"
#include "link_testpeer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
using Replies = std::map<char, std::string>;

// A welder that answers by the first body letter: A (TZA), B (TZB), 4 (TZ4).
test::ScriptedWelder::Reply answering(Replies replies) {
    // Only the first body byte is looked up; an unknown letter gives an empty reply, which the
    // scripted welder treats as silence.
    return [replies](const std::string& body) {
        const auto it = replies.find(body[0]);
        return it == replies.end() ? std::string() : it->second;
    };
}

// The old unit answers A and B only, so a search that sent 4 would get no reply.
const Replies kOldUnit{{'A', "ZGRZ01"}, {'B', "ZGRZ-2000\r\n"}};
const Replies kNewUnit{{'A', "AGREVC"}, {'B', "KX-315\r\n"}, {'4', "SN-4711\r\n"}};

class WelderSearchTest : public ::testing::Test {
  protected:
    // Pointing EventLog at the temporary folder keeps each test's log separate; TearDown clears
    // the folder again.
    void SetUp() override {
        EventLog::setFolder(logDir.path());
        callbacks.logLine = [this](const std::string& line) { memo.push_back(line); };
        // By default the box between cycles is counted and answers cancel, so a failed search
        // stops after one cycle.
        callbacks.continueAfterCycle = [this] {
            ++cycleBoxes;
            return false;
        };
        callbacks.event = [this](SearchEvent event) { events.push_back(event); };
    }
    void TearDown() override { EventLog::setFolder(QString()); }

    // Each call builds a fresh WelderSearch on the same channel, connection and callbacks, so a
    // second search sees what the first one left behind. With no ports given, only the
    // pseudo-terminal is searched.
    bool search(std::vector<std::string> ports = {}) {
        WelderSearch welderSearch(channel, connection, callbacks);
        return welderSearch.run(ports.empty() ? std::vector<std::string>{peer.path()} : ports);
    }

    // The event log without its time stamps.
    std::vector<std::string> eventLog() const {
        // An absent log file gives an empty list instead of failing.
        QFile file(EventLog::path());
        std::vector<std::string> lines;
        if (!file.open(QIODevice::ReadOnly)) return lines;
        while (!file.atEnd()) {
            const std::string line = file.readLine().toStdString();
            // Drops the first 22 characters and the final newline; for a 40-character line this
            // keeps characters 22 to 38.
            lines.push_back(line.substr(22, line.size() - 23));
        }
        return lines;
    }

    // Keeps only the command letter from each deciphered body the welder received, in order.
    std::vector<char> commandsSent(const test::ScriptedWelder& welder) const {
        std::vector<char> letters;
        for (const auto& body : welder.commands())
            letters.push_back(body[0]);
        return letters;
    }

    QTemporaryDir logDir;
    test::PtyPeer peer;
    // The port, the router and the channel are built in declaration order, each taking the one
    // before it.
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    LinkChannel channel{zwrotnica, LinkKey()};
    WelderConnection connection;
    SearchCallbacks callbacks;
    std::vector<std::string> memo;
    std::vector<SearchEvent> events;
    int cycleBoxes = 0;
};
} // namespace

// ZGRZ01 parses as OldUnit, so after A only B is asked for the type; the 4 question is not sent,
// and fullFeature stays false.
TEST_F(WelderSearchTest, OldUnitIsConnectedWithoutTheDownloadToolBar) {
    test::ScriptedWelder welder(peer, answering(kOldUnit));
    ASSERT_TRUE(search());
    const std::string p = peer.path();
    EXPECT_TRUE(connection.connected);
    EXPECT_FALSE(connection.fullFeature);
    EXPECT_EQ(connection.kind, WelderKind::OldUnit);
    EXPECT_EQ(connection.typeText, "ZGRZ-2000");
    EXPECT_EQ(connection.portName, p);
    EXPECT_EQ(connection.baudRate, 19200);
    EXPECT_TRUE(port.GetConnected());
    EXPECT_EQ(port.GetBaudRate(), 19200);
    EXPECT_EQ(events, (std::vector<SearchEvent>{SearchEvent::Started, SearchEvent::WelderFound,
                                                SearchEvent::Finished}));
    // The memo and the log differ: the log's first line carries the baud rate and has no "opened"
    // line, and only the log gets "Welder connected".
    EXPECT_EQ(memo, (std::vector<std::string>{"Serial port " + p + " ?", p + " opened.",
                                              "Baud 19200.Port open.", "Serial port " + p + "  OK!"}));
    EXPECT_EQ(eventLog(),
              (std::vector<std::string>{"Serial port " + p + " ? Baud:19200", "Baud 19200.Port open.",
                                        "Serial port " + p + "  OK!", "Welder connected"}));
    EXPECT_EQ(commandsSent(welder), (std::vector<char>{'A', 'B'}));
}

// A new unit is asked B for the type and 4 for the serial, and the serial is written to the log
// before "Welder connected".
TEST_F(WelderSearchTest, NewUnitIsAskedForTypeAndSerial) {
    test::ScriptedWelder welder(peer, answering(kNewUnit));
    ASSERT_TRUE(search());
    const std::string p = peer.path();
    EXPECT_TRUE(connection.fullFeature);
    EXPECT_EQ(connection.kind, WelderKind::NewUnit);
    EXPECT_EQ(connection.typeText, "KX-315");
    EXPECT_EQ(connection.serialText, "SN-4711");
    EXPECT_EQ(connection.memoryCapacity, 4000);
    EXPECT_FALSE(connection.armController);
    EXPECT_FALSE(connection.identityInHandshake);
    EXPECT_EQ(events, (std::vector<SearchEvent>{SearchEvent::Started, SearchEvent::WelderFound,
                                                SearchEvent::Finished}));
    EXPECT_EQ(commandsSent(welder), (std::vector<char>{'A', 'B', '4'}));
    EXPECT_EQ(eventLog(),
              (std::vector<std::string>{"Serial port " + p + " ? Baud:19200", "Baud 19200.Port open.",
                                        "Serial port " + p + "  OK!", "SN-4711", "Welder connected"}));
}

// All three markers arrive in the first answer, so type and serial are taken from it and only A is
// sent; this answer gives 499 and the arm flag.
TEST_F(WelderSearchTest, IdentityInTheAnswerNeedsNoFurtherQuestions) {
    test::ScriptedWelder welder(peer, answering({{'A', "AGREVAT: KX-400 S: 77-1 O: Firma\r\n"}}));
    ASSERT_TRUE(search());
    EXPECT_EQ(connection.typeText, "KX-400");
    EXPECT_EQ(connection.serialText, "77-1");
    EXPECT_EQ(connection.memoryCapacity, 499);
    EXPECT_TRUE(connection.armController);
    EXPECT_TRUE(connection.fullFeature);
    EXPECT_TRUE(connection.identityInHandshake);
    EXPECT_EQ(commandsSent(welder), std::vector<char>{'A'});
    EXPECT_EQ(eventLog().back(), "Welder connected");
}

// T: and S: without O: make no identity, so the type and serial come from the B and 4 answers
// instead.
TEST_F(WelderSearchTest, IdentityWithoutOwnerMarkTakesTheQuestionPath) {
    test::ScriptedWelder welder(
        peer, answering({{'A', "AGREVDT:KX-1 S:99\r\n"}, {'B', "KX-1 PLUS\r\n"}, {'4', "0099\r\n"}}));
    ASSERT_TRUE(search());
    EXPECT_EQ(connection.typeText, "KX-1 PLUS");
    EXPECT_EQ(connection.serialText, "0099");
    EXPECT_EQ(connection.memoryCapacity, 499);
    EXPECT_FALSE(connection.identityInHandshake);
    EXPECT_EQ(commandsSent(welder), (std::vector<char>{'A', 'B', '4'}));
}

// No answer to 4: the search still returns true and keeps the port open.
TEST_F(WelderSearchTest, UnansweredSerialQuestionFlashesButStaysConnected) {
    test::ScriptedWelder welder(peer, answering({{'A', "AGREVC"}, {'B', "KX-315\r\n"}}));
    ASSERT_TRUE(search());
    EXPECT_TRUE(connection.connected);
    // The window is told of the silence, not that a welder was found.
    EXPECT_EQ(events, (std::vector<SearchEvent>{SearchEvent::Started, SearchEvent::SerialUnanswered,
                                                SearchEvent::Finished}));
    EXPECT_NE(eventLog().back(), "Welder connected");
    EXPECT_TRUE(port.GetConnected());
}

// identify is called directly on a port opened by hand; AGREV parses as no kind, and false as the
// second argument marks this as not the last attempt.
TEST_F(WelderSearchTest, ShortAnswerCountsAsNone) {
    test::ScriptedWelder welder(peer, answering({{'A', "AGREV"}}));
    WelderSearch welderSearch(channel, connection, callbacks);
    port.SetCommPort(peer.path());
    port.OpenCommPort();
    EXPECT_FALSE(welderSearch.identify(peer.path(), false));
    // Not the last attempt: the port stays open for the next one.
    EXPECT_TRUE(port.GetConnected());
    EXPECT_EQ(events, std::vector<SearchEvent>{SearchEvent::NoWelder});
}

// Each rate gets a pass that opens the port and makes two A attempts, giving four A commands over
// 19200 and 115200; the single box then cancels and the port is closed.
TEST_F(WelderSearchTest, SilentPortCostsTwoAttemptsPerPassAndIsClosed) {
    test::ScriptedWelder welder(peer, answering({}));
    EXPECT_FALSE(search());
    const std::string p = peer.path();
    EXPECT_FALSE(port.GetConnected());
    EXPECT_EQ(cycleBoxes, 1);
    EXPECT_EQ(commandsSent(welder), (std::vector<char>{'A', 'A', 'A', 'A'}));
    EXPECT_EQ(memo, (std::vector<std::string>{
                        "Serial port " + p + " ?", p + " opened.", "Baud 19200.Port open.",
                        "Welder not found.", "Welder not found.", "Serial port " + p + " ?", p + " opened.",
                        "Baud 115200.Port open.", "Welder not found.", "Welder not found."}));
    // Cancel in the box between cycles writes nothing more.
    EXPECT_EQ(eventLog().back(), "Welder not found.");
}

// The welder answers only while the client's line is at 115200, so the two 19200 attempts fail and
// the second pass succeeds before any box is shown.
TEST_F(WelderSearchTest, WelderAtTheHigherRateIsFoundInTheSecondPass) {
    test::ScriptedWelder welder(peer, answering(kOldUnit), B115200);
    ASSERT_TRUE(search());
    EXPECT_EQ(connection.baudRate, 115200);
    EXPECT_EQ(port.GetBaudRate(), 115200);
    EXPECT_EQ(cycleBoxes, 0);
    EXPECT_EQ(std::count(memo.begin(), memo.end(), "Welder not found."), 2);
}

// The box answers OK twice and then cancel, so three cycles run. Each cycle fails to open once per
// rate, which gives six lines. Only the two OK answers log the not-responding hint.
TEST_F(WelderSearchTest, OkBetweenCyclesLogsAndSweepsAgain) {
    int boxes = 0;
    callbacks.continueAfterCycle = [&] { return ++boxes < 3; };
    EXPECT_FALSE(search({"/nonexistent/ttyUSB7"}));
    EXPECT_EQ(boxes, 3);
    const auto log = eventLog();
    EXPECT_EQ(std::count(log.begin(), log.end(),
                         "Welder is not responding. Check the cable or turn off/on the welder!"),
              2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "/nonexistent/ttyUSB7 cannot open port."), 6);
    EXPECT_EQ(std::count(memo.begin(), memo.end(), "/nonexistent/ttyUSB7 cannot open port."), 6);
}

// The missing port is reported once through portNotOpened with its own reason, and the sweep goes
// on to find the welder on the next port.
TEST_F(WelderSearchTest, PortThatCannotOpenIsSkipped) {
    test::ScriptedWelder welder(peer, answering(kOldUnit));
    std::vector<std::pair<std::string, std::string>> refused;
    callbacks.portNotOpened = [&](const std::string& name, const std::string& reason) {
        refused.emplace_back(name, reason);
    };
    ASSERT_TRUE(search({"/nonexistent/ttyUSB7", peer.path()}));
    // The port's own reason goes with the name; the port that opened is not reported.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].first, "/nonexistent/ttyUSB7");
    EXPECT_EQ(refused[0].second,
              "Serial port /nonexistent/ttyUSB7 does not exist (is the cable or adapter plugged in?).");
    ASSERT_GE(memo.size(), 3u);
    EXPECT_EQ(memo[0], "Serial port /nonexistent/ttyUSB7 ?");
    EXPECT_EQ(memo[1], "/nonexistent/ttyUSB7 cannot open port.");
    EXPECT_EQ(memo[2], "Serial port " + peer.path() + " ?");
}

// An abort that is always requested stops before the first port, so nothing is sent and no cycle
// box appears, but Started and Finished are still reported.
TEST_F(WelderSearchTest, AbortStopsBeforeTheNextPort) {
    test::ScriptedWelder welder(peer, answering(kOldUnit));
    callbacks.abortRequested = [] { return true; };
    EXPECT_FALSE(search());
    EXPECT_EQ(events, (std::vector<SearchEvent>{SearchEvent::Started, SearchEvent::Finished}));
    EXPECT_TRUE(memo.empty());
    EXPECT_TRUE(welder.commands().empty());
    EXPECT_EQ(cycleBoxes, 0);
}

TEST_F(WelderSearchTest, CancelKeepsTheConnectionAndASecondSearchReconnects) {
    test::ScriptedWelder welder(peer, answering(kNewUnit));
    ASSERT_TRUE(search());
    const WelderConnection before = connection;

    events.clear();
    callbacks.confirmStart = [] { return false; };
    // Declining the first box returns true with the earlier connection untouched and fires no
    // events.
    EXPECT_TRUE(search());
    EXPECT_TRUE(events.empty()) << "Cancel in the first box starts nothing";
    EXPECT_TRUE(connection.connected);
    EXPECT_EQ(connection.serialText, before.serialText);
    EXPECT_TRUE(port.GetConnected());

    // The open port is closed first (its name cannot change while open), then found again.
    callbacks.confirmStart = [] { return true; };
    memo.clear();
    // Confirming this time runs a full search again, and the memo ends on the OK line for the same
    // port.
    EXPECT_TRUE(search());
    EXPECT_EQ(events.front(), SearchEvent::Started);
    EXPECT_TRUE(connection.connected);
    EXPECT_EQ(memo.back(), "Serial port " + peer.path() + "  OK!");
}
