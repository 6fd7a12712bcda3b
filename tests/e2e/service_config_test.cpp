// The configuration exchanges against welder-sim on its pseudo-terminal: what is written is read
// back, a refused text sends nothing, the configuration word's bits reach the welder, an entry the
// welder loses stops the write, a silent welder is not responding.
#include "core/download/configword.h"
#include "core/service/configexchange.h"
#include "core/service/servicelink.h"
#include "welder_sim_harness.h"

#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// The program's link opened on the simulator's line at its rate, the service panel's exchange
// over it, and the terminal lines it wrote.
struct SimService {
    // The simulator member is built before the constructor body runs, so its device path is ready.
    // The port is pointed at that device at 115200 and opened. The sink turns each terminal write
    // into one string in terminal, so tests can compare the exact lines the exchange wrote.
    explicit SimService(const std::vector<std::string>& options) : sim(options) {
        link.port.SetCommPort(sim.devicePath());
        link.port.SetBaudRate(115200);
        link.port.OpenCommPort();
        service.terminal.setSink([this](TerminalKind kind, const QString& text) {
            terminal.push_back(terminalText(kind, text).toStdString());
        });
    }

    // Uses EXPECT rather than ASSERT because it returns a value. On failure the test goes on with
    // whatever entries were filled, and the message names the list.
    std::vector<QString> read(ConfigList list) {
        std::vector<QString> entries;
        EXPECT_TRUE(exchange.readList(list, entries).done()) << memberOf(list);
        return entries;
    }
    // Any list that none of the four comparisons matches is named inventory.
    static const char* memberOf(ConfigList list) {
        return list == ConfigList::Operators    ? "operators"
               : list == ConfigList::Locations  ? "locations"
               : list == ConfigList::References ? "references"
               : list == ConfigList::Owner      ? "owner"
                                                : "inventory";
    }

    // Members are built in declaration order: service needs link, and exchange needs service's
    // channel and link's jobs. Moving a declaration above the one it uses would hand it an unbuilt
    // object.
    WelderSimProcess sim;
    WelderLink link;
    ServiceLink service{link};
    ConfigurationExchange exchange{service.channel, link.jobs};
    std::vector<std::string> terminal;
};

// Strips trailing blanks from each text, so a padded field read back compares equal to the text
// written. Leading and inner blanks are kept and still count.
std::vector<QString> cut(const std::vector<QString>& texts) {
    std::vector<QString> out;
    for (const QString& text : texts)
        out.push_back(cutTrailingBlanks(text));
    return out;
}

struct ListCase {
    ConfigList list;
    std::vector<QString> texts;
};

TEST(ServiceConfigSim, WhatIsWrittenIsReadBack) {
    // The cases cover an empty text, a text of blanks only, leading and doubled inner spaces,
    // punctuation and a trailing blank. After cut, "   " and "" both compare as empty.
    const ListCase cases[] = {
        {ConfigList::Operators,
         {"JAN KOWALSKI 1234567", " LEADING AND  INNER ", "", "A", "{EVERY|SIGN!@#$%^&*"}},
        {ConfigList::Locations, {"BUDOWA NR 7 - ODCINE", "ul. Polna 12/14", "   ", "KM 12+300"}},
        {ConfigList::References, {"REF/2024/0001", "ZLECENIE 77", "12345678901234567890"}},
        {ConfigList::Owner, {"WOD-KAN SP. Z O.O. ", "TEL. +48 12 345 678"}},
        {ConfigList::Inventory, {"INW/2024/0042/ABCDE"}},
    };
    // One simulator serves every list, so each list is written and then read back in turn on the
    // same line.
    SimService line({});
    for (const ListCase& c : cases) {
        SCOPED_TRACE(SimService::memberOf(c.list));
        const ServiceResult result = line.exchange.writeList(c.list, c.texts);
        ASSERT_TRUE(result.done()) << notRespondingText(result, kEnglish).toStdString();
        const std::vector<QString> back = line.read(c.list);
        EXPECT_EQ(cut(back), cut(c.texts));
        // Entries are measured before cutting: each one must come back at the list's full
        // entryLimit width.
        for (const QString& entry : back)
            EXPECT_EQ(entry.size(), entryLimit(c.list))
                << "the welder's field comes whole, padded with spaces";
    }
}

TEST(ServiceConfigSim, TooLongEntrySendsNothing) {
    SimService line({});
    // The third text is the one too long; result.entry counts from zero, so it is 2.
    const std::vector<QString> texts = {"A", "B", "TWENTY-ONE CHARACTERS", "D", "E"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Operators, texts);
    EXPECT_EQ(result.outcome, ServiceOutcome::Refused);
    EXPECT_EQ(result.entry, 2);
    // The simulator is stopped, and must return 0, before its log is searched. The log must show
    // zero bytes received, so the refusal comes before any entry goes out.
    EXPECT_EQ(line.sim.stop(), 0);
    EXPECT_NE(line.sim.log().find("received 0 bytes"), std::string::npos) << line.sim.log();
}

TEST(ServiceConfigSim, ConfigurationBitsReachTheWelder) {
    // 0x312: bits 1 and 4, and a high byte the welcome screen's write leaves alone.
    SimService line({"--config-word", "786"});
    ConfigurationWord word;
    ConfigurationPage page;
    ASSERT_TRUE(line.exchange.readConfigurationPage(word, page).done());
    EXPECT_TRUE(page.configurationAvailable);
    EXPECT_TRUE(page.traceability);
    EXPECT_TRUE(page.ownerWelcome);

    // 786 is 0x312. Clearing the welcome screen gives 770 (0x302), and then clearing traceability
    // gives 768 (0x300). The 0x300 part is never touched.
    ASSERT_TRUE(line.exchange.setWelcomeScreen(word, false).done());
    EXPECT_TRUE(line.sim.waitForLog("TZVZW: configuration word 770"));
    ASSERT_TRUE(line.exchange.setTraceability(word, false).done());
    EXPECT_TRUE(line.sim.waitForLog("TZVZW: configuration word 768"));
    EXPECT_EQ(word.value, 768);

    // Reading the page again reloads word from the welder, so 768 here shows the simulator kept
    // both writes, not just the local copy.
    ASSERT_TRUE(line.exchange.readConfigurationPage(word, page).done());
    EXPECT_EQ(word.value, 768) << "read back from the welder";
    EXPECT_FALSE(page.traceability);
    EXPECT_FALSE(page.ownerWelcome);
    ASSERT_TRUE(line.exchange.setTraceability(word, true).done());
    // A default-built word can only hold 770 if it was read from the welder after traceability was
    // set again. The welcome bit stays cleared.
    ConfigurationWord fresh;
    ASSERT_TRUE(line.exchange.readConfigurationPage(fresh, page).done());
    EXPECT_EQ(fresh.value, 770);
    EXPECT_TRUE(page.traceability);
}

TEST(ServiceConfigSim, EntryTheWelderLosesStopsTheWriteThere) {
    // The simulator loses its third entry, counted from 1 in its log. result.entry counts from
    // zero, so it is 2.
    SimService line({"--unconfirmed-entry", "3"});
    const std::vector<QString> texts = {"NOWY 1", "NOWY 2", "NOWY 3", "NOWY 4", "NOWY 5"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Operators, texts);
    EXPECT_EQ(result.outcome, ServiceOutcome::NotResponding);
    EXPECT_EQ(result.entry, 2);
    EXPECT_EQ(
        notRespondingText(result, kEnglish),
        "Welder is not responding!\nNot confirmed: Operator name 3. The entries after it were not sent.");
    // Only the first two entries replaced the simulator's own. Entries 3 to 5 keep its OPERATOR
    // texts, and entry 4 never appears in its log.
    EXPECT_EQ(cut(line.read(ConfigList::Operators)),
              (std::vector<QString>{"NOWY 1", "NOWY 2", "OPERATOR 3", "OPERATOR 4", "OPERATOR 5"}));
    const std::string log = line.sim.log();
    EXPECT_NE(log.find("TZS entry 3: lost as asked"), std::string::npos) << log;
    EXPECT_EQ(log.find("TZS entry 4"), std::string::npos) << log;
}

TEST(ServiceConfigSim, SilentWelderIsNotResponding) {
    // Silence starts only after the TZ3 command, so waiting for the log line keeps the exchanges
    // below from racing it.
    SimService line({"--silent-after", "0"});
    // Asked for a weld, this welder falls silent for the rest of the run.
    line.link.channel.sendCommand(cmd::TZ3, 1);
    ASSERT_TRUE(line.sim.waitForLog("the welder falls silent"));

    std::vector<QString> entries;
    const ServiceResult read = line.exchange.readList(ConfigList::Operators, entries);
    EXPECT_EQ(read.outcome, ServiceOutcome::NotResponding);
    const std::vector<QString> texts = {"A", "B", "C"};
    const ServiceResult write = line.exchange.writeList(ConfigList::References, texts);
    EXPECT_EQ(write.outcome, ServiceOutcome::NotResponding);
    EXPECT_EQ(write.entry, 0);
    // Starting from value 2 shows that a failed page read leaves the word untouched and marks the
    // configuration unavailable.
    ConfigurationWord word{2};
    ConfigurationPage page;
    const ServiceResult tab = line.exchange.readConfigurationPage(word, page);
    EXPECT_EQ(tab.outcome, ServiceOutcome::NotResponding);
    EXPECT_FALSE(page.configurationAvailable);
    EXPECT_EQ(word.value, 2);
    EXPECT_EQ(line.exchange.setWelderClock({1, 2, 2025, 3, 4, 5}).outcome, ServiceOutcome::NotResponding);
    // Four failed exchanges leave a single terminal line.
    EXPECT_EQ(line.terminal, std::vector<std::string>{":Brak odpowiedzi zgrzewarki!"});
}

TEST(ServiceConfigSim, LanguageAndClockReachTheWelder) {
    SimService line({});
    EXPECT_TRUE(line.exchange.setWelderLanguage(2));
    EXPECT_TRUE(line.sim.waitForLog("TZV5 language 2: menu language 2"));
    ASSERT_TRUE(line.exchange.setWelderClock({5, 3, 2024, 7, 8, 9}).done());
    EXPECT_TRUE(line.sim.waitForLog("clock set to 2024-03-05 07:08:09"));
    // Here too the terminal must end with exactly one line.
    EXPECT_EQ(line.terminal, std::vector<std::string>{"2024"});
}

} // namespace
