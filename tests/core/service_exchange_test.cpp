// The service panel's command exchange against a scripted welder on a pseudo-terminal: each
// reply wait with answers whole, in pieces, late, cut short and with stray bytes; the multi-line
// read; the sending steps; the two monitor timers' work.
#include "core/common/cp1250.h"
#include "core/service/servicetexts.h"
#include "service_testline.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <functional>

using namespace fdx;
using namespace fdx::test;
using namespace std::chrono_literals;

namespace {
// Checks the service channel's reply waits, multi-line read, sending steps, terminal formatting
// and both monitor timers against a ScriptedWelder on the peer end of a fresh ServiceLine per
// case. Each test sends a frame or writes bytes to the peer, then checks the channel's lastReply,
// the terminal records gathered in line.lines and the bytes still waiting on the port. ReplyWaits
// crosses every entry of kWaits with every entry of kDeliveries, so each delivery's expectations
// are written once and read by the wait's endsAtCr flag. The two monitors are driven by calling
// tick() by hand once the bytes are on the port.
const QString kNoAnswer = QString::fromUtf8(txt::kNoWelderAnswerLine);

// One reply-wait method and what the test expects of it: short, cr and page log a line but stay
// silent on no answer; single_line only writes the red line; relay does both.
struct Wait {
    const char* name;
    std::chrono::milliseconds quiet;
    bool endsAtCr;     // the CR reply wait: the line ends at CR
    bool logsLine;     // a received line goes to the terminal
    bool redOnSilence; // silence writes the red line
    std::function<bool(ServiceChannel&)> await;
};

const Wait kWaits[] = {
    {"short", ServiceChannel::kShortQuiet, false, true, false, &ServiceChannel::awaitShortReply},
    {"single_line", ServiceChannel::kSingleLineQuiet, false, false, true, &ServiceChannel::awaitSingleLine},
    {"relay", ServiceChannel::kRelayQuiet, false, true, true, &ServiceChannel::awaitRelayReply},
    {"cr", ServiceChannel::kCrQuiet, true, true, false, &ServiceChannel::awaitCrReply},
    {"page", ServiceChannel::kPageQuiet, false, true, false, &ServiceChannel::awaitPageReply},
};

// How the welder answers, given the wait's quiet time Q.
struct Delivery {
    const char* name;
    // Each pair is a pause in milliseconds followed by the bytes written after it; q is the wait's
    // quiet time in milliseconds.
    std::function<std::vector<std::pair<int, std::string>>(int q)> pieces;
    std::optional<std::string> lineCrLf; // what a CR LF wait takes (nothing: no line)
    std::optional<std::string> lineCr;   // what the CR wait takes
    std::size_t leftCrLf = 0;            // bytes still waiting after a CR LF wait
    std::size_t leftCr = 0;              // ... after the CR wait
};

// Worked case: "stray_bytes_after_the_line" sends OK CR LF plus two bytes, so a CR LF wait
// consumes four and leaves 2, while the CR wait stops at CR and leaves the LF and both bytes, 3.
const Delivery kDeliveries[] = {
    {"whole",
     [](int) {
         return std::vector<std::pair<int, std::string>>{{0, "OK\r\n"}};
     },
     "OK", "OK", 0, 1},
    {"pieces_longer_than_the_quiet_time",
     [](int q) {
         // The gaps of q/2 each stay under the quiet time, so the wait keeps going across the
         // whole 1.5q span and still takes "OK".
         return std::vector<std::pair<int, std::string>>{
             {0, "O"}, {q / 2, "K"}, {q / 2, "\r"}, {q / 2, "\n"}};
     },
     "OK", "OK", 0, 1},
    {"late_within_the_quiet_time",
     [](int q) {
         return std::vector<std::pair<int, std::string>>{{q / 2, "OK\r\n"}};
     },
     "OK", "OK", 0, 1},
    {"late_beyond_the_quiet_time",
     [](int q) {
         // The first byte arrives 250 ms after the quiet time has run out, so neither wait takes a
         // line and all 4 bytes are found waiting later.
         return std::vector<std::pair<int, std::string>>{{q + 250, "OK\r\n"}};
     },
     std::nullopt, std::nullopt, 4, 4},
    {"stray_bytes_after_the_line",
     [](int) {
         return std::vector<std::pair<int, std::string>>{{0, "OK\r\n\x01\xFE"}};
     },
     "OK", "OK", 2, 3},
    {"stray_bytes_inside_the_line",
     [](int) {
         // A lone CR inside the line stays in the CR LF reply, but the CR wait ends there and
         // leaves "B", CR and LF, 3 bytes.
         return std::vector<std::pair<int, std::string>>{{0, "\x7F"
                                                             "A\rB\r\n"}};
     },
     "\x7F"
     "A\rB",
     "\x7F"
     "A",
     0, 3},
    {"no_line_end",
     [](int) {
         // Without a line end no wait reports a line, yet the test expects the two bytes to be
         // consumed, leaving 0.
         return std::vector<std::pair<int, std::string>>{{0, "OK"}};
     },
     std::nullopt, std::nullopt, 0, 0},
};

class ReplyWaits : public ::testing::TestWithParam<std::tuple<Wait, Delivery>> {};

TEST_P(ReplyWaits, TakeTheLineOrStayEmpty) {
    const auto& [wait, delivery] = GetParam();
    ServiceLine line;
    const int q = static_cast<int>(wait.quiet.count());
    // The welder writes the pieces itself with their pauses, so the returned answer is empty.
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        for (const auto& [pause, bytes] : delivery.pieces(q)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            line.peer.write(bytes);
        }
        return std::string();
    });
    ServiceChannel& channel = line.service.channel;
    // Seeded so the check below shows that a wait without a line leaves lastReply empty rather
    // than keeping the old text.
    channel.lastReply() = "left from before";
    channel.send(plainFrame(cmd::TZVZR));
    const bool answered = wait.await(channel);
    const auto& expected = wait.endsAtCr ? delivery.lineCr : delivery.lineCrLf;

    EXPECT_EQ(answered, expected.has_value());
    EXPECT_EQ(channel.lastReply(), expected.value_or(""));
    std::vector<TerminalRecord> terminal;
    // The terminal shows the reply decoded from CP1250, so the expected record goes through the
    // same decoding.
    if (expected && wait.logsLine) terminal.push_back({TerminalKind::Received, fromCp1250(*expected)});
    if (!expected && wait.redOnSilence) terminal.push_back({TerminalKind::Error, kNoAnswer});
    EXPECT_EQ(line.lines, terminal);
    // What came after the line end is left for whoever reads next.
    const std::size_t left = wait.endsAtCr ? delivery.leftCr : delivery.leftCrLf;
    // Polled for up to 3 s because late pieces can still be arriving after the wait has returned,
    // e.g. the one sent at q + 250 ms.
    EXPECT_TRUE(waitFor([&] { return line.link.zwrotnica.BytesWaiting() == left; }, 3s))
        << line.link.zwrotnica.BytesWaiting() << " bytes waiting";
}

INSTANTIATE_TEST_SUITE_P(Service, ReplyWaits,
                         ::testing::Combine(::testing::ValuesIn(kWaits), ::testing::ValuesIn(kDeliveries)),
                         [](const auto& test) {
                             // Case names join wait and delivery, e.g. "cr_whole".
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::get<1>(test.param).name;
                         });

// send stops the monitor so it cannot consume the reply; awaitShortReply must start it again both
// when "OK" came and when nothing did.
TEST(ServiceReplyWaits, ShortWaitStartsTheMonitorAgainWhateverCame) {
    for (const bool answer : {true, false}) {
        ServiceLine line;
        ScriptedWelder welder(line.peer, [&](const std::string&) { return answer ? "OK\r\n" : ""; });
        line.service.monitor.setEnabled(true);
        line.service.channel.send(plainFrame(cmd::TZVZR));
        EXPECT_FALSE(line.service.monitor.enabled()) << "the monitor would take the reply";
        EXPECT_EQ(line.service.channel.awaitShortReply(), answer);
        EXPECT_TRUE(line.service.monitor.enabled());
    }
}

// Timer2 is expected on only when the relay wait took a line; after silence it stays off.
TEST(ServiceReplyWaits, RelayReplyStartsTimer2OnlyAfterALine) {
    for (const bool answer : {true, false}) {
        ServiceLine line;
        ScriptedWelder welder(line.peer, [&](const std::string&) { return answer ? "R1\r\n" : ""; });
        line.service.channel.send(plainFrame(cmd::TZVZR));
        line.service.channel.awaitRelayReply();
        EXPECT_EQ(line.service.timer2.enabled(), answer);
    }
}

// The 1500 characters are cut to kMaxReplyLine in lastReply, but the rest of the line and its CR
// LF must still be consumed, leaving 0 bytes.
TEST(ServiceReplyWaits, LongLineKeepsItsFirstThousandCharacters) {
    ServiceLine line;
    const std::string text(1500, 'a');
    ScriptedWelder welder(line.peer, [&](const std::string&) { return text + "\r\n"; });
    line.service.channel.send(plainFrame(cmd::TZVZR));
    ASSERT_TRUE(line.service.channel.awaitShortReply());
    EXPECT_EQ(line.service.channel.lastReply(), text.substr(0, ServiceChannel::kMaxReplyLine));
    EXPECT_EQ(line.link.zwrotnica.BytesWaiting(), 0u);
}

// pieces works like Delivery's pieces with fixed pauses; logged is the Received text expected for
// each line, in order.
struct MultiLineCase {
    const char* name;
    std::vector<std::pair<int, std::string>> pieces;
    std::vector<QString> logged;
};

class MultiLineRead : public ::testing::TestWithParam<MultiLineCase> {};

TEST_P(MultiLineRead, LogsEachLineAsItEnds) {
    const MultiLineCase& c = GetParam();
    ServiceLine line;
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        for (const auto& [pause, bytes] : c.pieces) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            line.peer.write(bytes);
        }
        return std::string();
    });
    // Counts calls to the event pump, which the test requires at least once per logged line.
    int pumped = 0;
    line.service.channel.setPumpEvents([&] { ++pumped; });
    std::vector<std::string> handed;
    line.service.channel.send(plainFrame(cmd::TZVZR));
    // readLines hands each finished line to the callback and returns whether any line came.
    const bool any = line.service.channel.readLines([&](const std::string& text) { handed.push_back(text); });

    std::vector<TerminalRecord> expected;
    for (const QString& text : c.logged)
        expected.push_back({TerminalKind::Received, text});
    EXPECT_EQ(line.lines, expected);
    EXPECT_EQ(any, !c.logged.empty());
    EXPECT_EQ(handed.size(), c.logged.size());
    EXPECT_GE(pumped, static_cast<int>(c.logged.size())) << "the windows paint at each line end";
}

INSTANTIATE_TEST_SUITE_P(
    Service, MultiLineRead,
    ::testing::Values(MultiLineCase{"two_lines", {{0, "L1\r\nL2\r\n"}}, {"L1", "L2"}},
                      MultiLineCase{"bytes_outside_the_text_range_become_spaces",
                                    {{0, std::string("A}~\x01\x7F"
                                                     "B\xFF\r\n")}},
                                    {"A    B "}},
                      MultiLineCase{"line_ends_alone", {{0, "\r\n\n\rX\n"}}, {"X"}},
                      // Bytes that came during the fixed pause count from when they are read; a gap shorter
                      // than the quiet time keeps the read going, a longer one ends it.
                      MultiLineCase{"pieces_within_the_quiet_time_and_one_beyond",
                                    {{100, "FIRST"}, {800, "\r\nSECOND\r\n"}, {900, "LATE\r\n"}},
                                    {"FIRST", "SECOND"}},
                      MultiLineCase{"silence", {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// With the last argument true the text is kept past each line end, so "C" appends to "AB"; each
// line end hands the text twice, giving AB, AB, ABC, ABC.
TEST(ServiceMultiLineRead, KeptLineIsLoggedAndHandedAgainAtTheNextLineEnd) {
    ServiceLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return "AB\r\nC\r\n"; });
    std::vector<std::string> handed;
    line.service.channel.send(plainFrame(cmd::TZVZR));
    ASSERT_TRUE(
        line.service.channel.readLines([&](const std::string& text) { handed.push_back(text); }, true));
    EXPECT_EQ(handed, (std::vector<std::string>{"AB", "AB", "ABC", "ABC"}));
}

// A stale line is already waiting before the send; every drain mode must remove it so the reply
// read is "fresh".
TEST(ServiceSending, DrainsAsAskedBeforeTheFrame) {
    for (const Drain drain : {Drain::Bounded, Drain::All, Drain::Purge}) {
        ServiceLine line;
        line.peer.write("stale answer\r\n");
        ASSERT_TRUE(waitFor([&] { return line.link.zwrotnica.BytesWaiting() > 0; }, 2s));
        ScriptedWelder welder(line.peer, [](const std::string&) { return "fresh\r\n"; });
        line.service.channel.send(plainFrame(cmd::TZVZR), drain);
        ASSERT_TRUE(line.service.channel.awaitShortReply());
        EXPECT_EQ(line.service.channel.lastReply(), "fresh");
    }
}

// With the default drain the stale line sits ahead of the welder's answer and is read as the
// reply.
TEST(ServiceSending, WithoutDrainAStaleAnswerIsTakenForTheReply) {
    ServiceLine line;
    line.peer.write("stale answer\r\n");
    ASSERT_TRUE(waitFor([&] { return line.link.zwrotnica.BytesWaiting() > 0; }, 2s));
    ScriptedWelder welder(line.peer, [](const std::string&) { return "fresh\r\n"; });
    line.service.channel.send(plainFrame(cmd::TZVZR));
    ASSERT_TRUE(line.service.channel.awaitShortReply());
    EXPECT_EQ(line.service.channel.lastReply(), "stale answer");
}

TEST(ServiceSending, BothWaysPutTheSameSealedFrameOnTheLine) {
    // Sealed with a default LinkKey; the peer then reads all 30 bytes of the frame and compares
    // them with this.
    LinkFrame expected = plainFrame(cmd::TZVZR);
    sealFrame(expected, LinkKey());
    for (const Transmit transmit : {Transmit::Whole, Transmit::ByteByByte}) {
        ServiceLine line;
        line.service.channel.send(plainFrame(cmd::TZVZR), Drain::None, transmit);
        EXPECT_EQ(line.peer.read(30), std::string(expected.begin(), expected.end()));
    }
}

// After the peer hangs up, a whole-frame send does not throw, but a byte-by-byte send raises
// ECommError.
TEST(ServiceSending, DeadLineRaisesOnlyForByteByByteSends) {
    ServiceLine line;
    line.peer.hangUp();
    EXPECT_NO_THROW(line.service.channel.send(plainFrame(cmd::TZVZR)));
    EXPECT_THROW(line.service.channel.send(plainFrame(cmd::TZVZR), Drain::None, Transmit::ByteByByte),
                 ECommError);
}

TEST(ServiceTerminal, FrameDumpShowsEachByte) {
    // Byte 5 is set to 0xA5 so one line shows a byte without a quoted character; each line has the
    // index two wide, three-digit decimal and hex.
    LinkFrame frame = plainFrame(cmd::TZVZR);
    frame[5] = 0xA5;
    const std::vector<QString> lines = frameDumpLines(frame);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "| 0|:'T'[084][0x54] ");
    EXPECT_EQ(lines[4], "| 4|:'R'[082][0x52] ");
    EXPECT_EQ(lines[5], "| 5|:   [165][0xA5] ");
    EXPECT_EQ(lines[11], "|11|:   [045][0x2D] ");
    EXPECT_EQ(lines[29], "|29|:   [010][0x0A] ");
}

TEST(ServiceTerminal, LinesCarryTheirPrefixAndColour) {
    EXPECT_EQ(terminalText(TerminalKind::Sent, "TZA"), "[TX]: TZA");
    EXPECT_EQ(terminalText(TerminalKind::Received, "OK"), "[RX]: OK");
    EXPECT_EQ(terminalText(TerminalKind::Information, "12"), "12");
    EXPECT_EQ(terminalText(TerminalKind::Error, kNoAnswer), ":Brak odpowiedzi zgrzewarki!");
    EXPECT_STREQ(terminalColourName(TerminalKind::Sent), "aqua");
    EXPECT_STREQ(terminalColourName(TerminalKind::Received), "white");
    EXPECT_STREQ(terminalColourName(TerminalKind::Information), "lime");
    EXPECT_STREQ(terminalColourName(TerminalKind::Error), "red");
}

// TMonitorRS232's ticks, the welder's output arriving in pieces between them.
TEST(ServiceMonitor, LinesEndAtCrAndKeepTheLfBeforeTheNext) {
    // The monitor keeps a partial line between ticks and ends lines at CR only.
    ServiceLine line;
    MonitorRS232& monitor = line.service.monitor;
    monitor.setEnabled(true);
    // A tick on an empty port reports no data.
    EXPECT_FALSE(monitor.tick().hadData);
    line.peer.write("TEMP 2");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() > 0; }, 2s));
    EXPECT_TRUE(monitor.tick().hadData);
    EXPECT_TRUE(line.lines.empty()) << "a line without its CR waits for the rest";
    // Here 3 + 9 + 2 = 14 bytes arrive; the LF after each CR is left to start the next line, hence
    // "\nTEMP 22".
    line.peer.write("1\r\nTEMP 22\r\n\xB3\r");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() >= 14; }, 2s));
    monitor.tick();
    const std::vector<TerminalRecord> expected = {{TerminalKind::Information, "TEMP 21"},
                                                  {TerminalKind::Information, "\nTEMP 22"},
                                                  {TerminalKind::Information, QString::fromUtf8("\nł")}};
    EXPECT_EQ(line.lines, expected);
    // The last byte was CR, so nothing is left pending.
    EXPECT_EQ(monitor.pending(), "");
}

TEST(ServiceMonitor, CloudClientTakesLinesWithoutTheirLf) {
    ServiceLine line;
    MonitorRS232& monitor = line.service.monitor;
    monitor.setEnabled(true);
    line.peer.write("+CREG: 1\r\nOK\r\nRI");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() >= 16; }, 2s));
    // With true the CR LF lines go to cloudLines instead of the terminal; the 16 bytes leave "RI",
    // which has no CR, pending.
    const MonitorRS232::Tick tick = monitor.tick(true);
    EXPECT_EQ(tick.cloudLines, (std::vector<std::string>{"+CREG: 1", "OK"}));
    EXPECT_TRUE(line.lines.empty());
    EXPECT_EQ(monitor.pending(), "RI");
}

TEST(ServiceMonitor, StoppedOrClosedItLeavesTheBytesUnread) {
    ServiceLine line;
    MonitorRS232& monitor = line.service.monitor;
    line.peer.write("OK\r\n");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() == 4; }, 2s));
    // A monitor that was never enabled reads nothing, so all 4 bytes stay on the port.
    EXPECT_FALSE(monitor.tick().hadData);
    EXPECT_EQ(line.link.port.BytesAvailable(), 4u);
    TCommPort closed;
    TerminalLog log;
    // Built on a TCommPort that was never opened, so even enabled its tick finds no data.
    MonitorRS232 onClosedPort(closed, log);
    onClosedPort.setEnabled(true);
    EXPECT_FALSE(onClosedPort.tick().hadData);
}

TEST(ServiceMonitor, DeadLineEndsTheTickQuietly) {
    ServiceLine line;
    line.service.monitor.setEnabled(true);
    // A tick on a hung-up line must not throw.
    line.peer.hangUp();
    EXPECT_NO_THROW(line.service.monitor.tick());
}

// Timer2's ticks after a relay command: lines into the last reply, the byte after CR skipped
// even when it comes in the next tick.
TEST(ServiceRelayMonitor, CollectsLinesIntoTheLastReply) {
    // "U=230" ends at CR and is logged; the LF that opens the next tick is skipped, and "I=12"
    // without its CR sits in lastReply until "\r\n" ends it.
    ServiceLine line;
    RelayMonitor& timer2 = line.service.timer2;
    timer2.setEnabled(true);
    line.peer.write("U=230\r");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() == 6; }, 2s));
    timer2.tick();
    line.peer.write("\nI=12");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() == 5; }, 2s));
    timer2.tick();
    EXPECT_EQ(line.service.channel.lastReply(), "I=12");
    line.peer.write("\r\n\r\n");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() == 4; }, 2s));
    // The second CR LF gives an empty line, which is not logged, and lastReply is left empty.
    timer2.tick();
    const std::vector<TerminalRecord> expected = {{TerminalKind::Received, "U=230"},
                                                  {TerminalKind::Received, "I=12"}};
    EXPECT_EQ(line.lines, expected);
    EXPECT_EQ(line.service.channel.lastReply(), "");
}

TEST(ServiceRelayMonitor, StoppedItReadsNothing) {
    ServiceLine line;
    line.peer.write("U=230\r\n");
    ASSERT_TRUE(waitFor([&] { return line.link.port.BytesAvailable() == 7; }, 2s));
    // Timer2 was never enabled, so its tick leaves all 7 bytes unread and logs nothing.
    line.service.timer2.tick();
    EXPECT_EQ(line.link.port.BytesAvailable(), 7u);
    EXPECT_TRUE(line.lines.empty());
}

} // namespace
