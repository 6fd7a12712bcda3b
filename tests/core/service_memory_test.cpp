// What the weld memory and Vinculum commands write to the service terminal against a scripted
// welder on a pseudo-terminal that answers in pieces (or not at all), and what they refuse to
// send.
#include "core/service/memoryexchange.h"
#include "service_testline.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace fdx;
using namespace fdx::test;

namespace {
struct MemoryLine : ServiceLine {
    ServiceCommandRunner runner{service.channel, link.jobs};
    MemoryExchange memory{runner};

    // The terminal's lines from the first of this kind and text on.
    std::vector<TerminalRecord> linesFrom(const TerminalRecord& first) const {
        const auto at = std::find(lines.begin(), lines.end(), first);
        return {at, lines.end()};
    }
};

TerminalRecord note(const char* text) {
    return {TerminalKind::Information, QString::fromUtf8(text)};
}
TerminalRecord rx(const char* text) {
    return {TerminalKind::Received, QString::fromUtf8(text)};
}
TerminalRecord red(const char* text) {
    return {TerminalKind::Error, QString::fromUtf8(text)};
}

struct LogCase {
    const char* name;
    std::function<CommandResult(MemoryLine&)> send;
    // The welder's answer in pieces (pause in ms, bytes); empty: it stays silent.
    std::vector<std::pair<int, std::string>> answer;
    ServiceOutcome outcome;
    std::vector<TerminalRecord> log; // the terminal from its first line on
    std::size_t framesSent;
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << c.name;
}

class MemoryLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(MemoryLog, WritesTheTerminalAsTheBenchReadsIt) {
    const LogCase& c = GetParam();
    MemoryLine line;
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        for (const auto& [pause, bytes] : c.answer)
            inPieces(line.peer, {{pause, bytes}});
        return std::string();
    });
    const CommandResult result = c.send(line);
    EXPECT_EQ(result.outcome, c.outcome);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(welder.commands().size(), c.framesSent);
    ASSERT_FALSE(c.log.empty());
    std::vector<TerminalRecord> got = line.linesFrom(c.log.front());
    // A frame dump goes on for all thirty bytes: its head is enough.
    got.resize(std::min(got.size(), c.log.size()));
    EXPECT_EQ(got, c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Service, MemoryLog,
    ::testing::Values(
        LogCase{"weld_page_of_weld_3",
                [](MemoryLine& l) { return l.memory.readWeldPage(3, true, false); },
                {{20, "\x01STRONA "}, {80, "48\r"}, {50, "\n0000: 01 02"}, {40, " 03\r\n"}},
                ServiceOutcome::Done,
                {note("Strona: 48"), note("Sending: 0x00 0x00 0x03 0x00"), rx(" STRONA 48"),
                 rx("0000: 01 02 03"), note("")},
                1},
        LogCase{"page_above_the_arm_limit",
                [](MemoryLine& l) { return l.memory.readPage(16777215, true, 0, false); },
                {},
                ServiceOutcome::Refused,
                {red("16777215 - jest za duża!")},
                0},
        LogCase{"weld_page_on_avr",
                [](MemoryLine& l) { return l.memory.readWeldPage(3, false, false); },
                {},
                ServiceOutcome::Refused,
                {note("Tylko sterownik ARM!")},
                0},
        LogCase{"weld_read_silent_logs_only_the_end",
                [](MemoryLine& l) { return l.memory.readWeld(12, false); },
                {},
                ServiceOutcome::NotResponding,
                {note("")},
                1},
        LogCase{"weld_read_with_show_command_dumps_after",
                [](MemoryLine& l) { return l.memory.readWeld(12, true); },
                {{30, "ZGRZEW"}, {60, " 0012\r\n"}},
                ServiceOutcome::Done,
                {rx("ZGRZEW 0012"), note(""), note("| 0|:'T'[084][0x54] "), note("| 1|:'Z'[090][0x5A] "),
                 note("| 2|:'O'[079][0x4F] "), note("| 3|:   [000][0x00] "), note("| 4|:   [000][0x00] "),
                 note("| 5|:   [001][0x01] "), note("| 6|:   [002][0x02] ")},
                1},
        LogCase{"vinculum_tag_4_logs_its_frame_and_the_answer",
                [](MemoryLine& l) { return l.memory.vinculumCommand(4, "IPA"); },
                {{30, "D:"}, {70, "\\>\r"}},
                ServiceOutcome::Done,
                {note("TZV6[0x01][0x04]IPA[0x0D][0x0D][0x0A]"), rx("D:\\>")},
                1},
        LogCase{"silent_vinculum",
                [](MemoryLine& l) { return l.memory.vinculumCommand(1); },
                {},
                ServiceOutcome::NotResponding,
                {note("TZV6[0x01][0x01][0x0D][0x0D][0x0A]"), note("FusionDesk:Vinculum nie odpowiada")},
                1},
        LogCase{"silent_cts",
                [](MemoryLine& l) { return l.memory.setCts(true); },
                {},
                ServiceOutcome::NotResponding,
                {note("TZV5[0x09][0x02][0x01][0x0D][0x0A]"), note(":brak odpowiedzi")},
                1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MemoryRefusals, OutOfRangeValuesSendNothing) {
    MemoryLine line;
    ScriptedWelder welder(line.peer, [&](const std::string&) { return std::string("OK\r\n"); });
    EXPECT_THROW(line.memory.readWeld(10000, false), std::out_of_range);
    EXPECT_THROW(line.memory.readPage(256, false, 0, false), std::out_of_range);
    EXPECT_THROW(line.memory.writePointer(MemoryPointer::WeldsDone, 10000), std::out_of_range);
    EXPECT_THROW(line.memory.changeWeldParameter(1, 44, 0), std::out_of_range);
    EXPECT_THROW(line.memory.vinculumCommand(4, QString(20, QLatin1Char('a'))), std::length_error);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(welder.commands().empty());
}

TEST(MemoryParameters, TheListNamesTheStoredWeldFieldsOnce) {
    EXPECT_EQ(kWeldParameterNames[0], "NrZgrzewu");
    EXPECT_EQ(kWeldParameterNames[14], "PradZgrzewaniaMax");
    for (std::size_t k = 0; k < kWeldParameterNames.size(); ++k)
        for (std::size_t j = k + 1; j < kWeldParameterNames.size(); ++j)
            EXPECT_NE(kWeldParameterNames[k], kWeldParameterNames[j]);
}
} // namespace
