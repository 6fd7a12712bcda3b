/*
 * Tests LinkChannel over a pseudo-terminal peer. The fixture opens a TCommPort on the peer's path,
 * wraps it in a TZwrotnicaPortuDanych, and builds the channel on that with a default LinkKey. The
 * tests cover reply reading with line ends that arrive in pieces, silence, the length limit and a
 * second line left queued, followed by draining, enciphered command frames and line reads bound by
 * a deadline. Each test writes through the peer and reads back through the channel, so all four
 * members share one line.
 */
#include "core/common/crc16.h"
#include "core/common/rc4.h"
#include "core/link/linkchannel.h"
#include "link_testpeer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
class LinkChannelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        port.SetCommPort(peer.path());
        port.OpenCommPort();
    }
    // Waits until the port has taken in what the peer wrote.
    void settle() { ASSERT_TRUE(zwrotnica.waitForInput(LinkChannel::Clock::now() + 2s)); }

    // Declaration order matters. The peer exists before SetUp asks for its path, and zwrotnica and
    // channel are built on the members declared above them.
    test::PtyPeer peer;
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    LinkChannel channel{zwrotnica, LinkKey()};
};
} // namespace

TEST_F(LinkChannelTest, ReplyLineReaderCases) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces; // written 100 ms apart
        std::string reply;
    };
    const std::vector<Case> cases = {
        {"a line", {"12\r\n"}, "12"},
        {"silence", {}, ""},
        {"digits without a line end", {"12"}, ""},
        {"a line in pieces", {"1", "2\r", "\n"}, "12"},
        {"a CR inside the line", {"a\rb\r\n"}, "a\rb"},
        {"an LF without CR", {"ab\ncd\r\n"}, "ab\ncd"},
        {"an empty line", {"\r\n"}, ""},
    };
    for (const auto& c : cases) {
        // Seeding lastReply with text shows that readReplyLine overwrites it, even with an empty
        // string after silence or an unfinished line.
        channel.lastReply() = "left over";
        // The writer spaces the pieces 100 ms apart so the reader meets them in separate reads;
        // "1", "2\r", "\n" must still join into "12".
        std::thread writer([&] {
            for (const auto& piece : c.pieces) {
                peer.write(piece);
                std::this_thread::sleep_for(100ms);
            }
        });
        channel.readReplyLine();
        writer.join();
        EXPECT_EQ(channel.lastReply(), c.reply) << c.name;
        // Draining clears whatever the case left behind, such as the unterminated "12", so it
        // cannot leak into the next case's reply.
        channel.drain();
    }
}

TEST_F(LinkChannelTest, ReaderStopsAfterTheLongestLine) {
    // More than the terminal holds at once: written while the reader reads.
    std::thread writer([&] { peer.write(std::string(LinkChannel::kMaxReplyLine + 5, 'x') + "\r\n"); });
    channel.readReplyLine();
    writer.join();
    EXPECT_EQ(channel.lastReply(), "");
    // What follows the limit is left for the next reader.
    std::size_t rest = 0;
    // Keeps reading until 200 ms pass with no input, summing what the port still held.
    while (zwrotnica.waitForInput(LinkChannel::Clock::now() + 200ms))
        rest += zwrotnica.Read(channel.receiveBuffer());
    EXPECT_EQ(rest, 7u);
}

TEST_F(LinkChannelTest, ReaderStopsAtTheFirstLineAndLeavesTheNext) {
    peer.write("first\r\nsecond\r\n");
    settle();
    channel.readReplyLine();
    EXPECT_EQ(channel.lastReply(), "first");
    channel.readReplyLine();
    EXPECT_EQ(channel.lastReply(), "second");
}

TEST_F(LinkChannelTest, DrainsDiscardWhatIsWaiting) {
    peer.write(std::string(3000, 's'));
    settle();
    channel.drain(300);
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);

    peer.write("late answer\r\n");
    settle();
    // drainFor discards the late line, so the following "12" comes back as the next reply instead
    // of "late answer".
    channel.drainFor(600ms);
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);
    peer.write("12\r\n");
    channel.readReplyLine();
    EXPECT_EQ(channel.lastReply(), "12");
}

TEST_F(LinkChannelTest, CommandsGoOutAsEncipheredFrames) {
    // The frame holds "TZ", 24 body bytes, two CRC bytes high first, then CR LF. Only bytes 2 to
    // 27 are enciphered, so deciphering that range with the default key recovers the plain body
    // and CRC.
    channel.sendCommand(cmd::TZ3, 42);
    const std::string sent = peer.read(30);
    ASSERT_EQ(sent.size(), 30u);
    std::vector<std::uint8_t> frame(sent.begin(), sent.end());
    Rc4(kDefaultLinkKey).apply(std::span(frame).subspan(2, 26));
    // The number 42 appears as the digit values 0, 0, 4, 2 after the command letters, not as ASCII
    // digits.
    EXPECT_EQ(std::string(frame.begin(), frame.begin() + 7), (std::string("TZ3") + std::string{0, 0, 4, 2}));
    // The CRC covers the 24 body bytes only and must match positions 26 and 27, high byte first.
    const std::uint16_t crc = crc16Modbus(std::span(frame).subspan(2, 24));
    EXPECT_EQ(frame[26], crc >> 8);
    EXPECT_EQ(frame[27], crc & 0xFF);
    EXPECT_EQ(std::string(frame.end() - 2, frame.end()), "\r\n");
}

TEST_F(LinkChannelTest, LineUntilADeadline) {
    peer.write("Type X\r\n");
    // readLineUntil keeps the CR LF, unlike readReplyLine. Without a line end before the deadline
    // it yields no value.
    auto line = channel.readLineUntil(LinkChannel::Clock::now() + 600ms);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, "Type X\r\n");
    peer.write("no end");
    EXPECT_FALSE(channel.readLineUntil(LinkChannel::Clock::now() + 300ms).has_value());
}
