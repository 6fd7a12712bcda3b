// One numbered request with its four attempts, against a scripted welder on a pseudo-terminal:
// late answers, sample blocks cut short or followed by a line end, slot lines that keep their CR.
#include "core/download/recordexchange.h"
#include "core/welds/samples.h"
#include "link_testpeer.h"
#include "support/waitfor.h"
#include "support/weldrow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

// The table download's check: a row answers the request for its own weld only (the weld number
// is the row's first four characters).
RecordExchange::LineCheck rowOfWeld(int weld) {
    return [number = WeldRowBuilder().number(weld).text().substr(0, 4)](std::string_view line) {
        return line.substr(0, 4) == number;
    };
}

// Writes the pieces one after the other, each after its pause, as a slow line delivers them.
std::string inPieces(PtyPeer& peer, std::initializer_list<std::pair<int, std::string>> pieces) {
    for (const auto& [pauseMs, bytes] : pieces) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        peer.write(bytes);
    }
    return {};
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

TEST(RecordExchange, RowOfAnEarlierWeldIsDroppedAndTheAttemptGoesOn) {
    Line line;
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        const int weld = numberIn(body, 1);
        const std::string stale = WeldRowBuilder().number(weld - 1).text() + "\r\n";
        const std::string row = WeldRowBuilder().number(weld).text() + "\r\n";
        return inPieces(
            line.peer,
            {{0, stale.substr(0, 100)}, {5, stale.substr(100)}, {20, row.substr(0, 7)}, {5, row.substr(7)}});
    });
    ASSERT_TRUE(line.exchange.requestLine(cmd::TZ3, 5, false, rowOfWeld(5)));
    EXPECT_EQ(line.channel.lastReply(), WeldRowBuilder().number(5).text());
    EXPECT_EQ(welder.commands().size(), 1u) << "the stale row cost no attempt";
}

TEST(RecordExchange, StrayBytesBeforeARowMakeTheWelderAskedAgain) {
    Line line;
    std::atomic<int> asked{0};
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        const std::string row = WeldRowBuilder().number(numberIn(body, 1)).text() + "\r\n";
        return ++asked == 1 ? inPieces(line.peer, {{0, "\x7f\x01"}, {3, row}}) : row;
    });
    ASSERT_TRUE(line.exchange.requestLine(cmd::TZ3, 9, false, rowOfWeld(9)));
    EXPECT_EQ(line.channel.lastReply(), WeldRowBuilder().number(9).text());
    EXPECT_EQ(asked, 2);
}

TEST(RecordExchange, BytesLeftOnTheLineAreNoPartOfTheNextAnswer) {
    Line line;
    ScriptedWelder welder(line.peer, [](const std::string& body) {
        return "slot " + std::to_string(numberIn(body, 1)) + "\r\n";
    });
    // The tail of an answer the last command gave up on, and noise, before the request.
    line.peer.write("lost tail\r\n\x05\x06");
    ASSERT_TRUE(waitFor([&] { return line.zwrotnica.BytesWaiting() >= 13; }, std::chrono::milliseconds(500)));
    ASSERT_TRUE(line.exchange.requestLine(cmd::TZ6, 4, false));
    EXPECT_EQ(line.channel.lastReply(), "slot 4");
}

// A welder that sends CR LF after each sample block, at any pause the welder may make (up to a
// second between two bytes), the block itself in pieces: if those two bytes came after the
// program asked for the next block, they would shift every later block by two bytes.
TEST(RecordExchange, LineEndsSentLateAfterTheBlockAreNoSamplesOfTheNextWeld) {
    for (const int lateMs : {0, 5, 90, 100, 300, 900}) {
        Line line;
        ScriptedWelder welder(line.peer, [&](const std::string& body) {
            const std::string block = blockOf(numberIn(body, 2));
            return inPieces(line.peer, {{0, block.substr(0, 130)}, {2, block.substr(130)}, {lateMs, "\r\n"}});
        });
        RecordExchange::SampleBlock block{};
        for (const int weld : {1, 2, 3}) {
            ASSERT_TRUE(line.exchange.requestSamples(weld, block)) << lateMs;
            EXPECT_TRUE(sameBlock(block, weld)) << "weld " << weld << ", line end " << lateMs << " ms late";
        }
        // A line end later than the first block's look starts the second block: that block is
        // asked for once more, and never again.
        const std::size_t asked = lateMs < RecordExchange::kTrailerProbe.count() ? 3u : 4u;
        EXPECT_EQ(welder.commands().size(), asked) << lateMs;
    }
}

// A welder without line ends: blocks that start with the bytes of a line end are samples like
// any others and are not asked for twice.
TEST(RecordExchange, BlocksStartingWithLineEndBytesAreSamplesOfAWelderWithoutLineEnds) {
    Line line;
    const auto blockFor = [](int weld) {
        std::string block = blockOf(weld);
        if (weld == 2) block.replace(0, 2, "\r\n");
        if (weld == 3) block[0] = '\n';
        return block;
    };
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        const std::string block = blockFor(numberIn(body, 2));
        return inPieces(line.peer, {{0, block.substr(0, 100)}, {3, block.substr(100)}});
    });
    RecordExchange::SampleBlock block{};
    for (const int weld : {1, 2, 3, 4}) {
        ASSERT_TRUE(line.exchange.requestSamples(weld, block)) << weld;
        EXPECT_EQ(std::string(block.begin(), block.end()), blockFor(weld)) << "weld " << weld;
    }
    EXPECT_EQ(welder.commands().size(), 4u);
}

// A welder that sent no line end after its first block and starts sending them later, late: the
// block that comes after such a line end does not start where it should and is asked again.
TEST(RecordExchange, LineEndsThatStartAfterTheFirstBlockShiftNoBlock) {
    Line line;
    std::atomic<int> asked{0};
    ScriptedWelder welder(line.peer, [&](const std::string& body) {
        const std::string block = blockOf(numberIn(body, 2));
        if (++asked == 1) return block;
        return inPieces(line.peer,
                        {{0, block.substr(0, 200)}, {2, block.substr(200)}, {300, "\r"}, {50, "\n"}});
    });
    RecordExchange::SampleBlock block{};
    for (const int weld : {1, 2, 3, 4}) {
        ASSERT_TRUE(line.exchange.requestSamples(weld, block)) << weld;
        EXPECT_TRUE(sameBlock(block, weld)) << "weld " << weld;
    }
    EXPECT_EQ(welder.commands().size(), 5u) << "the one shifted block was asked for again";
}
