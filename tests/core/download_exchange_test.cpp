// One numbered request with its four attempts, against a scripted welder on a pseudo-terminal:
// late answers, sample blocks cut short or followed by a line end, slot lines that keep their CR.
#include "core/download/recordexchange.h"
#include "core/welds/samples.h"
#include "link_testpeer.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace fdx;
using namespace fdx::test;

namespace {
struct Line {
    Line() {
        port.SetCommPort(peer.path());
        port.OpenCommPort();
    }
    PtyPeer peer;
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    LinkChannel channel{zwrotnica, LinkKey()};
    RecordExchange exchange{channel};
};

// The number in a TZ3, TZ6 (body positions 1-4) or TZV1 (2-5) body.
int numberIn(const std::string& body, std::size_t at) {
    int number = 0;
    for (std::size_t k = at; k < at + 4; ++k)
        number = number * 10 + body[k];
    return number;
}

// A sample block that tells its weld: every byte is the weld number plus its position.
std::string blockOf(int weld) {
    std::string block(kSampleBlockSize, '\0');
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<char>((weld + k) & 0xFF);
    return block;
}

bool sameBlock(const RecordExchange::SampleBlock& got, int weld) {
    return std::string(got.begin(), got.end()) == blockOf(weld);
}
} // namespace

TEST(RecordExchange, LineEndsAfterTheBlockAreNoSamplesOfTheNextWeld) {
    Line line;
    ScriptedWelder welder(line.peer,
                          [](const std::string& body) { return blockOf(numberIn(body, 2)) + "\r\n"; });
    RecordExchange::SampleBlock block{};
    for (const int weld : {7, 8}) {
        ASSERT_TRUE(line.exchange.requestSamples(weld, block));
        EXPECT_TRUE(sameBlock(block, weld)) << weld;
    }
    EXPECT_EQ(welder.commands().size(), 2u);
}

TEST(RecordExchange, BlockCutShortIsAskedForAgain) {
    Line line;
    std::atomic<int> asked{0};
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        const std::string block = blockOf(numberIn(body, 2));
        return ++asked == 1 ? block.substr(0, 100) : block;
    });
    RecordExchange::SampleBlock block{};
    ASSERT_TRUE(line.exchange.requestSamples(3, block));
    EXPECT_TRUE(sameBlock(block, 3));
    EXPECT_EQ(asked, 2);
}

TEST(RecordExchange, LateAnswerIsTakenOnTheThirdAttempt) {
    Line line;
    std::atomic<int> asked{0};
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        return ++asked < 3 ? std::string() : "row " + std::to_string(numberIn(body, 1)) + "\r\n";
    });
    ASSERT_TRUE(line.exchange.requestLine(cmd::TZ3, 12, false));
    EXPECT_EQ(line.channel.lastReply(), "row 12");
    EXPECT_EQ(asked, 3);
}

TEST(RecordExchange, FourSilentAttemptsGiveUp) {
    Line line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return std::string(); });
    EXPECT_FALSE(line.exchange.requestLine(cmd::TZ6, 1, true));
    EXPECT_EQ(welder.commands().size(), 4u);
}

TEST(RecordExchange, SlotLinesKeepTheirCrAndLoseTheirLf) {
    Line line;
    ScriptedWelder welder(line.peer, [](const std::string& body) {
        return "slot " + std::to_string(numberIn(body, 1)) + "\r\n";
    });
    for (const int slot : {1, 2}) {
        ASSERT_TRUE(line.exchange.requestLine(cmd::TZ6, slot, true));
        EXPECT_EQ(line.channel.lastReply(), "slot " + std::to_string(slot) + "\r");
    }
    EXPECT_EQ(line.zwrotnica.BytesWaiting(), 0u);
}
