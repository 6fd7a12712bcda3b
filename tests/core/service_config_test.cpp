// The configuration lists: the rules every text meets, and the exchanges against a scripted
// welder on a pseudo-terminal that records each deciphered frame and answers it as told.
#include "core/service/configexchange.h"
#include "core/service/servicetexts.h"
#include "service_testline.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using namespace fdx;
using namespace fdx::test;
using namespace std::chrono_literals;

namespace {
// Pads with spaces to size and cuts anything longer, so each read field is exactly 20 characters.
std::string padded(std::string text, std::size_t size) {
    text.resize(size, ' ');
    return text;
}

// A body as the welder deciphers it: the bytes given, then the template's filler to 24 bytes.
std::string body(std::string head, std::string_view filler) {
    // Keeps the filler only past the head's length, so the head takes the place of the template's
    // first bytes; a head longer than the filler makes substr throw std::out_of_range. For
    // example, body("VLR", kXTemplate) gives "VLR" followed by "XXXXXX-XXXXXXXXXXXX  ".
    return head + std::string(filler.substr(head.size()));
}
// 24 spaces, the filler of the list frames.
constexpr std::string_view kSpaces = "                        ";
// The configuration-word read frame, sent as it stands; its tail is also the filler of the owner
// and inventory reads.
constexpr std::string_view kXTemplate = "VZRXXXXXX-XXXXXXXXXXXX  ";
// The filler of the configuration-word write, whose word bytes follow "VZW".
constexpr std::string_view kWTemplate = "VZWXXXXXX-XXXXXXXXXXXX  ";

// A nullopt fault means the text is accepted for that list.
struct TextCase {
    ConfigList list;
    QString text;
    std::optional<TextFault> fault;
};

// Operators, locations and references allow 20 characters, and owner and inventory allow 19.
// Trailing spaces do not count but leading ones do, and non-ASCII letters, '~' and tab are
// refused.
TEST(ConfigListRules, TextsTheWelderTakes) {
    // Twenty characters ending in '}', the highest character that keyAllowed accepts.
    const QString twenty = "ABCDEFGHIJ KLMNOPQR}";
    const TextCase cases[] = {
        {ConfigList::Operators, twenty, std::nullopt},
        {ConfigList::Operators, twenty + "   ", std::nullopt},
        {ConfigList::Operators, twenty + "X", TextFault::TooLong},
        {ConfigList::Operators, "   " + twenty, TextFault::TooLong},
        {ConfigList::Locations, twenty + "X", TextFault::TooLong},
        {ConfigList::References, twenty, std::nullopt},
        {ConfigList::Owner, twenty.left(19), std::nullopt},
        {ConfigList::Owner, twenty, TextFault::TooLong},
        {ConfigList::Inventory, twenty.left(19) + " ", std::nullopt},
        {ConfigList::Inventory, twenty, TextFault::TooLong},
        {ConfigList::Operators, QString::fromUtf8("Paweł"), TextFault::RefusedCharacter},
        {ConfigList::Operators, "A~B", TextFault::RefusedCharacter},
        {ConfigList::Owner, "A\tB", TextFault::RefusedCharacter},
        {ConfigList::Operators, "", std::nullopt},
    };
    for (const TextCase& c : cases) {
        // Puts the failing text in the output.
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(textFault(c.list, c.text), c.fault);
    }
}

// firstFault reports the index of the first faulty entry: the 21-character text at index 2 comes
// before the non-ASCII letter at index 3.
TEST(ConfigListRules, FirstFaultNamesTheEntry) {
    const std::vector<QString> texts = {"A", "B", QString(21, 'C'), QString::fromUtf8("ł")};
    const auto fault = firstFault(ConfigList::Locations, texts);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->entry, 2);
    EXPECT_EQ(fault->fault, TextFault::TooLong);
    // Under the operators list the same texts throw std::invalid_argument instead of returning a
    // fault.
    EXPECT_THROW(firstFault(ConfigList::Operators, texts), std::invalid_argument);
}

// The accepted keys are space to '}' plus backspace (8). '~', DEL, tab, CR and non-ASCII letters
// are refused.
TEST(ConfigListRules, KeyFilterAndItsMessage) {
    const std::pair<char32_t, bool> keys[] = {{U'A', true}, {U' ', true},  {8, true},     {U'!', true},
                                              {U'}', true}, {U'~', false}, {U'ł', false}, {U'Ż', false},
                                              {9, false},   {13, false},   {0x7F, false}};
    for (const auto& [key, allowed] : keys)
        EXPECT_EQ(keyAllowed(key), allowed) << static_cast<unsigned>(key);
    bool replaced = false;
    // Each refused character, ASCII or not, becomes one space and sets the flag.
    EXPECT_EQ(replaceRefusedCharacters(QString::fromUtf8("Łukasz~ł}"), &replaced), " ukasz  }");
    EXPECT_TRUE(replaced);
    // The flag is cleared when nothing is replaced.
    EXPECT_EQ(replaceRefusedCharacters("Jan Nowak", &replaced), "Jan Nowak");
    EXPECT_FALSE(replaced);
    EXPECT_EQ(nationalCharactersMessage(kPolish),
              QString::fromUtf8("Zgrzewarka nie obsługuje polskich znaków."));
    EXPECT_EQ(nationalCharactersMessage(kEnglish), "National characters are not allowed here.");
}

// The too-long message carries each list's own limit, 20 or 19. A refused-character fault gives
// the national-characters text instead.
TEST(ConfigListRules, TooLongMessagesForEachLimit) {
    EXPECT_EQ(faultMessage(ConfigList::Operators, TextFault::TooLong, kPolish),
              QString::fromUtf8("Tekst nie może przekraczać 20 znaków!"));
    EXPECT_EQ(faultMessage(ConfigList::Owner, TextFault::TooLong, kPolish),
              QString::fromUtf8("Tekst nie może przekraczać 19 znaków!"));
    EXPECT_EQ(faultMessage(ConfigList::Inventory, TextFault::TooLong, kEnglish),
              "Text cannot be more than 19 characters long!");
    EXPECT_EQ(faultMessage(ConfigList::References, TextFault::RefusedCharacter, kEnglish),
              "National characters are not allowed here.");
}

// Each list has its own confirmation question in each language.
TEST(ConfigListRules, QuestionsBeforeEachWrite) {
    EXPECT_EQ(confirmationQuestion(ConfigList::Operators, kPolish),
              QString::fromUtf8("Czy na pewno chcesz zapisać nowe dane operatorów?"));
    EXPECT_EQ(confirmationQuestion(ConfigList::Locations, kEnglish),
              "Are you sure you want to set the new weld locations?");
    EXPECT_EQ(confirmationQuestion(ConfigList::Inventory, kPolish),
              QString::fromUtf8("Czy na pewno chcesz zapisać nowy numer inwentarzowy?"));
    EXPECT_EQ(confirmationQuestion(ConfigList::Owner, kEnglish),
              "Are you sure you want to set the new owner details?");
}

// The welder's side: records each frame body and answers through the function given.
struct ConfigLine : ServiceLine {
    // Built on the rig's service channel and job list, so its frames reach the peer and a held job
    // blocks it.
    ConfigurationExchange exchange{service.channel, link.jobs};
};

// Each entry goes in its own frame as "S", its index byte, then the text with trailing spaces
// dropped and spaces up to 24. Leading spaces stay, and an empty entry sends only the head.
TEST(ConfigExchange, ListWriteSendsEachEntryInItsFrame) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        // Each frame is answered with "O", then "K\r\n" 50 ms later.
        return inPieces(line.peer, {{0, "O"}, {50, "K\r\n"}});
    });
    const std::vector<QString> texts = {"JAN KOWALSKI   ", " LEADING SPACE", "", "ABCDEFGHIJKLMNOPQRS}", "X"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Operators, texts);
    EXPECT_TRUE(result.done());
    // Built with explicit lengths because index byte 0 would otherwise end the literal.
    EXPECT_EQ(welder.commands(), (std::vector<std::string>{
                                     body(std::string("S\x00JAN KOWALSKI", 14), kSpaces),
                                     body(std::string("S\x01 LEADING SPACE", 16), kSpaces),
                                     body(std::string("S\x02", 2), kSpaces),
                                     body(std::string("S\x03"
                                                      "ABCDEFGHIJKLMNOPQRS}",
                                                      22),
                                          kSpaces),
                                     body(std::string("S\x04X", 3), kSpaces),
                                 }));
    // Each of the five confirmations is logged as a Received "OK".
    EXPECT_EQ(std::count(line.lines.begin(), line.lines.end(), TerminalRecord{TerminalKind::Received, "OK"}),
              5);
    EXPECT_TRUE(line.service.monitor.enabled()) << "the monitor runs again once the list is written";
}

TEST(ConfigExchange, ListWriteStopsAtTheEntryNotConfirmed) {
    // The third confirmation comes after the short wait's 200 ms of quiet: too late.
    ConfigLine line;
    ScriptedWelder welder(line.peer, [&](const std::string& b) {
        // The frame with index byte 2 gets its answer after 450 ms, past the short wait.
        return b[1] == 2 ? inPieces(line.peer, {{450, "OK\r\n"}}) : std::string("OK\r\n");
    });
    const std::vector<QString> texts = {"A", "B", "C", "D"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Locations, texts);
    EXPECT_EQ(result.outcome, ServiceOutcome::NotResponding);
    // The result names the list and the zero-based index of the unconfirmed entry.
    EXPECT_EQ(result.list, ConfigList::Locations);
    EXPECT_EQ(result.entry, 2);
    ASSERT_EQ(welder.commands().size(), 3u) << "the entries after it are not sent";
    // Location frames begin with "1" and the index byte instead of "S".
    EXPECT_EQ(welder.commands()[2], body(std::string("1\x02"
                                                     "C",
                                                     3),
                                         kSpaces));
    // The message counts entries from 1, so index 2 reads as location 3, and it adds that the
    // later entries were not sent.
    EXPECT_EQ(notRespondingText(result, kPolish),
              QString::fromUtf8("Zgrzewarka nie odpowiada!\nNie potwierdzono zapisu: Lokalizacja zgrzewu 3. "
                                "Dalsze pozycje nie zostały wysłane."));
    EXPECT_EQ(
        notRespondingText(result, kEnglish),
        "Welder is not responding!\nNot confirmed: Weld location 3. The entries after it were not sent.");
}

// When the unconfirmed entry is the last one, the message names it without the sentence about
// later entries.
TEST(ConfigExchange, UnconfirmedLastEntryIsNamedToo) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [&](const std::string& b) { return b[1] == 2 ? "" : "OK\r\n"; });
    const std::vector<QString> texts = {"R1", "R2", "R3"};
    const ServiceResult result = line.exchange.writeList(ConfigList::References, texts);
    EXPECT_EQ(result.entry, 2);
    EXPECT_EQ(notRespondingText(result, kEnglish),
              "Welder is not responding!\nNot confirmed: Reference number 3.");
}

// A 21-character entry is refused before any frame goes, so even the three valid entries before it
// are not sent.
TEST(ConfigExchange, RefusedTextSendsNothing) {
    ConfigLine line;
    const std::vector<QString> texts = {"A", "B", "C", QString(21, 'D'), "E"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Operators, texts);
    EXPECT_EQ(result.outcome, ServiceOutcome::Refused);
    EXPECT_EQ(result.entry, 3);
    EXPECT_EQ(result.fault, TextFault::TooLong);
    // Reads up to one byte for 300 ms; an empty result means nothing was written.
    EXPECT_EQ(line.peer.read(1, 300ms), "");
}

// The owner's two lines go as "VLW" and "VMW" frames with trailing spaces dropped. The welder
// stays silent to "VLW" yet the write is done, and only the "VMW" frame is counted as answered.
TEST(ConfigExchange, OwnerLinesGoAsTwoFramesTheSecondByteByByte) {
    ConfigLine line;
    std::atomic<int> answered{0};
    ScriptedWelder welder(line.peer, [&](const std::string& b) {
        if (b.starts_with("VLW")) return std::string();
        ++answered;
        return std::string("OK\r\n");
    });
    const std::vector<QString> owner = {"FIRMA WOD-KAN SP.ZO", "ul. Polna 1   "};
    EXPECT_TRUE(line.exchange.writeList(ConfigList::Owner, owner).done());
    EXPECT_EQ(welder.commands(), (std::vector<std::string>{body("VLWFIRMA WOD-KAN SP.ZO", kSpaces),
                                                           body("VMWul. Polna 1", kSpaces)}));
    // One answer is counted, the one to the second frame.
    EXPECT_EQ(answered, 1);
    const std::vector<QString> inventory = {"INV/2024/7"};
    EXPECT_TRUE(line.exchange.writeList(ConfigList::Inventory, inventory).done());
    // The inventory number goes in one "VNW" frame.
    EXPECT_EQ(welder.commands().back(), body("VNWINV/2024/7", kSpaces));
}

// After the peer hangs up, the owner write returns PortLost with a detail text and still switches
// the monitor back on.
TEST(ConfigExchange, OwnerWriteOnADeadLineMeansThePortIsLost) {
    ConfigLine line;
    line.peer.hangUp();
    const std::vector<QString> owner = {"A", "B"};
    const ServiceResult result = line.exchange.writeList(ConfigList::Owner, owner);
    EXPECT_EQ(result.outcome, ServiceOutcome::PortLost);
    EXPECT_FALSE(result.detail.empty());
    EXPECT_TRUE(line.service.monitor.enabled());
}

// Fields of 20 characters are joined by '|' and come back split at 30 bytes, with 300 ms pauses
// before the rest and before the CR LF. Stale bytes written before the command are ignored.
TEST(ConfigExchange, ListReadTakesTheFieldsWithTheirSpaces) {
    ConfigLine line;
    const std::string fields[] = {padded("OPERATOR A", 20), padded("B", 20), padded("", 20),
                                  "TWENTY CHARACTERS XY", padded("E}", 20)};
    std::string reply;
    for (const std::string& field : fields)
        reply += (reply.empty() ? "" : "|") + field;
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        return inPieces(line.peer, {{20, reply.substr(0, 30)}, {300, reply.substr(30)}, {300, "\r\n"}});
    });
    // Written before the read so it is waiting on the line when the command starts.
    line.peer.write("stale\r\n");
    std::vector<QString> entries;
    ASSERT_TRUE(line.exchange.readList(ConfigList::Operators, entries).done());
    std::vector<QString> expected;
    for (const std::string& field : {padded("OPERATOR A", 20), padded("B", 20), padded("", 20),
                                     std::string("TWENTY CHARACTERS XY"), padded("E", 20)})
        expected.push_back(QString::fromStdString(field));
    // The '}' in "E}" comes back as a space, so the field reads "E" padded to 20.
    EXPECT_EQ(entries, expected) << "0x7D comes back as a space";
    EXPECT_EQ(welder.commands(), (std::vector<std::string>{"VAXXXXXXX-XXXXXXXXXXXX  "}));
    // The whole reply the channel last took is logged as a Received record.
    EXPECT_NE(std::find(line.lines.begin(), line.lines.end(),
                        TerminalRecord{TerminalKind::Received,
                                       QString::fromStdString(line.service.channel.lastReply())}),
              line.lines.end());
}

// Locations ask with "VR" and references with "VQ". Two fields returned for locations give four
// entries, and the missing ones are empty.
TEST(ConfigExchange, ListReadsUseTheirOwnCommands) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return "L1                  |L2\r\n"; });
    std::vector<QString> locations;
    ASSERT_TRUE(line.exchange.readList(ConfigList::Locations, locations).done());
    EXPECT_EQ(locations, (std::vector<QString>{"L1                  ", "L2", "", ""}));
    std::vector<QString> references;
    ASSERT_TRUE(line.exchange.readList(ConfigList::References, references).done());
    EXPECT_EQ(welder.commands(),
              (std::vector<std::string>{"VRXXXXXXX-XXXXXXXXXXXX  ", "VQXXXXXXX-XXXXXXXXXXXX  "}));
}

// A silent read leaves the caller's entries unchanged and sets entry to -1, so the message names
// the list without a number.
TEST(ConfigExchange, SilentListReadIsNotRespondingAndKeepsTheEntries) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return ""; });
    std::vector<QString> entries = {"a", "b", "c"};
    const ServiceResult result = line.exchange.readList(ConfigList::References, entries);
    EXPECT_EQ(result.outcome, ServiceOutcome::NotResponding);
    EXPECT_EQ(result.entry, -1);
    EXPECT_EQ(entries, (std::vector<QString>{"a", "b", "c"}));
    EXPECT_EQ(notRespondingText(result, kPolish),
              "Zgrzewarka nie odpowiada!\nNie odczytano: Numer referencyjny.");
}

// The welder answering the tab's reads: the configuration word, then the owner lines and the
// inventory number, each reply as the answer function says.
std::string configurationAnswers(const std::string& b, const std::string& word, bool ownerLine1) {
    // The configuration word read is answered with the given text.
    if (b.starts_with("VZR")) return word + "\r\n";
    // With ownerLine1 false, the first owner line is left unanswered.
    if (b.starts_with("VLR")) return ownerLine1 ? "KORVEX SERWIS      \r\n" : "";
    if (b.starts_with("VMR")) return "ul. Polna 1\r\n";
    if (b.starts_with("VNR")) return "INV-7\r\n";
    return "";
}

// Word 18 turns on the configuration group, traceability and the owner welcome. The owner lines
// keep their trailing spaces on read, and the frames go in order: the word, the two owner lines,
// then the inventory.
TEST(ConfigExchange, EnteringTheTabReadsTheWordAndTheOwnerTexts) {
    ConfigLine line;
    ScriptedWelder welder(line.peer,
                          [](const std::string& b) { return configurationAnswers(b, "18", true); });
    ConfigurationWord word;
    ConfigurationPage page;
    ASSERT_TRUE(line.exchange.readConfigurationPage(word, page).done());
    EXPECT_TRUE(page.configurationAvailable);
    EXPECT_TRUE(page.traceability);
    EXPECT_TRUE(page.ownerWelcome);
    EXPECT_EQ(page.owner, (std::vector<QString>{"KORVEX SERWIS      ", "ul. Polna 1"}));
    EXPECT_EQ(page.inventory, std::vector<QString>{"INV-7"});
    const std::vector<std::string> expected = {kXTemplate.data(), body("VLR", kXTemplate),
                                               body("VMR", kXTemplate), body("VNR", kXTemplate)};
    EXPECT_EQ(welder.commands(), expected);
}

// A word that does not parse disables the group and keeps the word's old value of 16, and the
// owner and inventory reads still run.
TEST(ConfigExchange, UnreadWordDisablesTheGroupAndTheReadsGoOn) {
    ConfigLine line;
    ScriptedWelder welder(line.peer,
                          [](const std::string& b) { return configurationAnswers(b, "none", true); });
    ConfigurationWord word{16};
    ConfigurationPage page;
    ASSERT_TRUE(line.exchange.readConfigurationPage(word, page).done());
    EXPECT_FALSE(page.configurationAvailable);
    EXPECT_EQ(word.value, 16);
    EXPECT_EQ(page.inventory, std::vector<QString>{"INV-7"});
}

// After the unanswered first owner line no further frame is sent, so there are two frames in all:
// the word and "VLR".
TEST(ConfigExchange, UnansweredOwnerLineStopsTheTabsReads) {
    // Read on, the late answer to VLR would be taken for VMR's and fill the wrong edit.
    ConfigLine line;
    ScriptedWelder welder(line.peer,
                          [](const std::string& b) { return configurationAnswers(b, "2", false); });
    ConfigurationWord word;
    ConfigurationPage page;
    const ServiceResult result = line.exchange.readConfigurationPage(word, page);
    EXPECT_EQ(result.outcome, ServiceOutcome::NotResponding);
    EXPECT_EQ(result.list, ConfigList::Owner);
    EXPECT_EQ(result.entry, 0);
    EXPECT_EQ(welder.commands().size(), 2u);
    EXPECT_EQ(notRespondingText(result, kEnglish),
              "Welder is not responding!\nNot read: Welder owner details 1.");
}

// before and after are the word values around the write, and body is the full expected frame.
struct WordCase {
    const char* name;
    long long before;
    bool traceabilityControl; // else the welcome screen
    bool on;
    std::string body;
    long long after;
};

class ConfigurationWordWrites : public ::testing::TestWithParam<WordCase> {};

// Each case runs once answered with "OK" and once in silence. The frame goes in both runs, and the
// word changes only when the write is confirmed.
TEST_P(ConfigurationWordWrites, SendTheWordAndKeepItOnceConfirmed) {
    const WordCase& c = GetParam();
    for (const bool confirmed : {true, false}) {
        ConfigLine line;
        ScriptedWelder welder(line.peer, [&](const std::string&) { return confirmed ? "OK\r\n" : ""; });
        ConfigurationWord word{c.before};
        const ServiceResult result = c.traceabilityControl ? line.exchange.setTraceability(word, c.on)
                                                           : line.exchange.setWelcomeScreen(word, c.on);
        EXPECT_EQ(result.done(), confirmed);
        EXPECT_EQ(welder.commands(), std::vector<std::string>{c.body});
        EXPECT_EQ(word.value, confirmed ? c.after : c.before);
    }
}

// Traceability sets or clears 0x02 and sends the low byte then the high byte, so 0x0310 becomes
// 0x0312 as "\x12\x03". The welcome screen sets or clears 0x10 and sends the low byte alone, so
// 0x0302 becomes 0x0312. Switching the welcome screen off when it is already off sends the same
// frame and keeps 0x0002.
INSTANTIATE_TEST_SUITE_P(Service, ConfigurationWordWrites,
                         ::testing::Values(WordCase{"traceability_on", 0x0310, true, true,
                                                    body(std::string("VZW\x12\x03", 5), kWTemplate), 0x0312},
                                           WordCase{"traceability_off", 0x0312, true, false,
                                                    body(std::string("VZW\x10\x03", 5), kWTemplate), 0x0310},
                                           WordCase{"welcome_owner", 0x0302, false, true,
                                                    body(std::string("VZW\x12", 4), kWTemplate), 0x0312},
                                           WordCase{"welcome_calibration", 0x0312, false, false,
                                                    body(std::string("VZW\x02", 4), kWTemplate), 0x0302},
                                           WordCase{"welcome_again", 0x0002, false, false,
                                                    body(std::string("VZW\x02", 4), kWTemplate), 0x0002}),
                         [](const auto& test) { return std::string(test.param.name); });

// The language goes as "V5", byte 5 and the language number, and the call returns without waiting
// for an answer. 3 is taken, while 4 throws std::out_of_range.
TEST(ConfigExchange, LanguageGoesWithoutReply) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return ""; });
    EXPECT_TRUE(line.exchange.setWelderLanguage(3));
    // Because the call does not wait, the test waits up to 2 s for the frame to arrive.
    EXPECT_TRUE(waitFor([&] { return welder.commands().size() == 1; }, 2s));
    EXPECT_EQ(welder.commands()[0], body(std::string("V5\x05\x03", 4), kSpaces));
    EXPECT_THROW(line.exchange.setWelderLanguage(4), std::out_of_range);
}

// Each clock field goes as its decimal digits, one byte each: day 05 as 0,5, year 2024 as 2,0,2,4
// and hour 7 as 0,7. Only the leading number of the answer, "2024", is logged as Information.
TEST(ConfigExchange, ClockSendsDigitValuesAndLogsTheAnswersNumber) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [&](const std::string&) {
        return inPieces(line.peer, {{0, "20"}, {100, "24-03-05\r\n"}});
    });
    // Stale bytes without a line end, which must not be joined to the answer.
    line.peer.write("stale");
    ASSERT_TRUE(line.exchange.setWelderClock({5, 3, 2024, 7, 8, 9}).done());
    EXPECT_EQ(welder.commands(),
              std::vector<std::string>{
                  body(std::string("U\x00\x05\x00\x03\x02\x00\x02\x04\x00\x07\x00\x08\x00\x09", 15),
                       "UXXXXXXXX-XXXXXXXXXXXX  ")});
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>{{TerminalKind::Information, "2024"}}));
}

TEST(ConfigExchange, ClockWithoutAnswerWritesTheRedLine) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return ""; });
    // A default clock value still makes a frame, and the silence then gives NotResponding.
    EXPECT_EQ(line.exchange.setWelderClock({}).outcome, ServiceOutcome::NotResponding);
    // The red line carries the service text with a leading colon.
    EXPECT_EQ(line.lines,
              (std::vector<TerminalRecord>{{TerminalKind::Error, ":Brak odpowiedzi zgrzewarki!"}}));
}

// clockDigits refuses a day of 32, a month of 100, a five-digit year and a negative hour.
// Otherwise it gives two digits for each field and four for the year.
TEST(ConfigClock, DigitsAndFields) {
    EXPECT_THROW(clockDigits({32, 100, 2024, 0, 0, 0}), std::out_of_range);
    EXPECT_THROW(clockDigits({1, 1, 10000, 0, 0, 0}), std::out_of_range);
    EXPECT_THROW(clockDigits({1, 1, 2024, -1, 0, 0}), std::out_of_range);
    const auto digits = clockDigits({31, 12, 1999, 23, 59, 58});
    EXPECT_EQ(digits, (std::array<std::uint8_t, 14>{3, 1, 1, 2, 1, 9, 9, 9, 2, 3, 5, 9, 5, 8}));
    // clockFields pads the day and month to two digits and the year to four (987 becomes "0987"),
    // but leaves the hour, minute and second unpadded.
    const ClockFields fields = clockFields(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(fields.day, "05");
    EXPECT_EQ(fields.month, "03");
    EXPECT_EQ(fields.year, "2024");
    EXPECT_EQ(fields.hour, "7");
    EXPECT_EQ(fields.minute, "8");
    EXPECT_EQ(fields.second, "9");
    EXPECT_EQ(clockFields(QDate(987, 11, 25), QTime(12, 0, 0)).year, "0987");
}

// While another job is held, list writes and reads answer Busy, the language call returns false,
// and nothing reaches the line.
TEST(ConfigExchange, AnotherJobKeepsTheCommandsOff) {
    ConfigLine line;
    const auto job = line.link.jobs.tryStart();
    ASSERT_TRUE(job);
    const std::vector<QString> texts = {"1", "2", "3"};
    EXPECT_EQ(line.exchange.writeList(ConfigList::References, texts).outcome, ServiceOutcome::Busy);
    std::vector<QString> entries;
    EXPECT_EQ(line.exchange.readList(ConfigList::Inventory, entries).outcome, ServiceOutcome::Busy);
    EXPECT_FALSE(line.exchange.setWelderLanguage(0));
    EXPECT_EQ(line.peer.read(1, 300ms), "");
}

TEST(ConfigExchange, CommandHoldsTheWelderJobWhileItTalks) {
    ConfigLine line;
    ScriptedWelder welder(line.peer, [](const std::string&) { return "OK\r\n"; });
    // How many frames the welder had when the job started and when it ended.
    std::vector<std::pair<bool, std::size_t>> seen;
    // The observer records the busy flag and the frame count at each change. The job is taken
    // before the first frame and handed back after that frame was sent.
    line.link.jobs.setObserver([&](bool busy) { seen.emplace_back(busy, welder.commands().size()); });
    const std::vector<QString> inventory = {"X"};
    EXPECT_TRUE(line.exchange.writeList(ConfigList::Inventory, inventory).done());
    EXPECT_EQ(seen, (std::vector<std::pair<bool, std::size_t>>{{true, 0}, {false, 1}}));
}

} // namespace
