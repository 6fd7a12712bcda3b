/*
 * Checks UsartReceiver and its LineAccumulator. On each tick the receiver pulls the bytes waiting
 * in the data router into the accumulator and returns the lines completed by CR LF, and text
 * without an ending is held for later ticks. The fixture opens the pseudo-terminal and writes from
 * its far end before each tick.
 */
#include "core/link/usartreceiver.h"
#include "link_testpeer.h"

#include <gtest/gtest.h>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
class UsartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        port.SetCommPort(peer.path());
        port.OpenCommPort();
    }
    // The next tick after the welder's bytes reached the port.
    UsartReceiver::Tick tickAfter(std::string_view bytes) {
        peer.write(bytes);
        // Waiting up to two seconds for input before ticking keeps the tick from running ahead of
        // the written bytes.
        EXPECT_TRUE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 2s));
        return receiver.tick();
    }
    test::PtyPeer peer;
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    UsartReceiver receiver{zwrotnica};
};
} // namespace

TEST_F(UsartTest, LineSplitOverTwoTicksArrivesWhole) {
    // The first tick has data but no CR LF, so the text waits until the second tick completes it;
    // the terminator is not part of the line.
    auto first = tickAfter("Zgrzew nr 12  2016-03-07 ");
    EXPECT_TRUE(first.hadData);
    EXPECT_TRUE(first.lines.empty());
    auto second = tickAfter("09:05 OK\r\n");
    EXPECT_EQ(second.lines, std::vector<std::string>{"Zgrzew nr 12  2016-03-07 09:05 OK"});
    EXPECT_EQ(receiver.accumulator().pending(), "");
}

TEST_F(UsartTest, ThreeLinesInOneTickArriveInOrder) {
    // The empty line between two CR LF pairs is still returned, and the unfinished "fou" stays
    // pending.
    const auto tick = tickAfter("one\r\ntwo\r\n\r\nthree\r\nfou");
    EXPECT_EQ(tick.lines, (std::vector<std::string>{"one", "two", "", "three"}));
    EXPECT_EQ(receiver.accumulator().pending(), "fou");
}

TEST_F(UsartTest, QuietTickHasNoData) {
    const auto tick = receiver.tick();
    EXPECT_FALSE(tick.hadData);
    EXPECT_TRUE(tick.lines.empty());
}

TEST_F(UsartTest, DeadLineEndsTheTickQuietlyAndKeepsPendingText) {
    tickAfter("half a li");
    // With the far end closed, the tick reports no data instead of failing, and the partial line
    // is kept.
    peer.hangUp();
    const auto tick = receiver.tick();
    EXPECT_FALSE(tick.hadData);
    EXPECT_EQ(receiver.accumulator().pending(), "half a li");
}

TEST(LineAccumulator, CrAloneDoesNotEndALine) {
    LineAccumulator acc;
    // Only CR directly followed by LF ends a line; a lone CR or LF stays inside it.
    acc.append("a\rb\nc\r");
    EXPECT_TRUE(acc.takeLines().empty());
    acc.append("\n");
    EXPECT_EQ(acc.takeLines(), std::vector<std::string>{"a\rb\nc"});
}

TEST(LineAccumulator, NoiseWithoutLineEndsKeepsOnlyItsTail) {
    LineAccumulator acc;
    const std::string noise(4096, '#');
    // About four million bytes with no line end leave exactly kMaxPending bytes pending.
    for (int k = 0; k < 1000; ++k) {
        acc.append(noise);
        EXPECT_TRUE(acc.takeLines().empty());
    }
    EXPECT_EQ(acc.pending().size(), LineAccumulator::kMaxPending);
    // A line end split over two appends still ends the line after the noise.
    acc.append("tail of noise\r");
    EXPECT_TRUE(acc.takeLines().empty());
    acc.append("\nnext line\r\n");
    const auto lines = acc.takeLines();
    ASSERT_EQ(lines.size(), 2u);
    // The first line is the kept tail of the noise plus the new text, still no longer than
    // kMaxPending.
    EXPECT_TRUE(lines[0].ends_with("#tail of noise"));
    EXPECT_LE(lines[0].size(), LineAccumulator::kMaxPending);
    EXPECT_EQ(lines[1], "next line");
    EXPECT_EQ(acc.pending(), "");
}
