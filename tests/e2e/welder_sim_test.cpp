// welder-sim seen from the program's side of the line: frames built here from the shared
// codecs, replies checked against the device contract and the weld row layout.
#include "welder_sim_harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <unistd.h>

using namespace fdx::e2e;

namespace {
// A simulator with the program's port open on it.
struct RunningSim {
    // The port opens at baud, which need not match the simulator's own rate. Construction throws
    // if no device path is printed or the port cannot be opened.
    explicit RunningSim(const std::vector<std::string>& options, int baud = 115200)
        : process(options), port(process.devicePath(), baud) {}

    // Sends one framed command and reads one reply line within readLine's default two seconds.
    // Returns nothing when no whole line comes.
    std::optional<std::string> ask(std::string_view body) {
        port.sendCommand(body);
        return port.readLine();
    }
    // numberedBody turns the number into four raw digit bytes, so ask("3", 7) asks for weld 7.
    std::optional<std::string> ask(std::string_view command, int number) {
        return ask(numberedBody(command, number));
    }

    // Declared before port because members are built in declaration order, and the port opens the
    // path this process printed.
    WelderSimProcess process;
    SimPort port;
};

// A weld row field by its 1-based first character and its length.
struct Field {
    std::size_t first;
    std::size_t length;
};
// Positions are 1-based as in the row layout; kEventRegister{290, 5} ends on character 294, the
// full row length checked below.
constexpr Field kNumber{1, 4}, kDate{5, 10}, kTime{15, 5}, kOperator{20, 20}, kMode{80, 1},
    kFittingType{85, 2}, kSetVoltage{93, 4}, kErrorCode{128, 2}, kStatus{130, 5}, kBarcode{135, 24},
    kTrace3{211, 26}, kTrace4{237, 26}, kEventRegister{290, 5};

// kDate{5, 10} gives row.substr(4, 10).
std::string cut(const std::string& row, Field field) {
    return row.substr(field.first - 1, field.length);
}

bool digitsOnly(std::string_view text) {
    // An empty text does not count as digits, so an empty field fails the checks.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool blank(std::string_view text) {
    // An empty text counts as blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The check digit makes 3 x (digits 1, 3, ..., 23) + (digits 2, 4, ..., 22) + digit 24 a multiple of 10.
bool checkDigitHolds(std::string_view barcode) {
    // Index k is 0-based, so even indices (digits 1, 3, …, 23) weigh 3 and odd ones 1. If the
    // first 23 weighted digits sum to 127, digit 24 must be 3. The caller must pass 24 digits.
    int sum = 0;
    for (std::size_t k = 0; k < 24; ++k)
        sum += (barcode[k] - '0') * (k == 23 ? 1 : k % 2 == 0 ? 3 : 1);
    return sum % 10 == 0;
}

// The fitting type that digits 1-2 of a barcode name.
int barcodeType(std::string_view barcode) {
    const int first = barcode[0] - '0';
    // "93…" gives 93. Other first digits fall into bands: 0–2 give 94, 3–5 give 95, 6–8 give 96.
    if (first == 9) return 90 + (barcode[1] - '0');
    return first <= 2 ? 94 : first <= 5 ? 95 : 96;
}

std::uint16_t sample(const std::string& block, int series, int index) {
    // Each series holds 32 little-endian 16-bit samples in 64 bytes, so series 2, index 3 reads
    // bytes 134 and 135.
    const auto at = static_cast<std::size_t>(64 * series + 2 * index);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(block[at]) |
                                      static_cast<unsigned char>(block[at + 1]) << 8);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = text.find("\r\n", at);
        // A trailing piece without CR LF is dropped rather than returned as a line.
        if (end == std::string::npos) break;
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::string weldNumber(int n) {
    char text[8];
    // Zero-padded to four digits as in the row: 7 gives "0007".
    std::snprintf(text, sizeof text, "%04d", n);
    return text;
}
} // namespace

TEST(WelderSimIdentification, AnswersAsEachKindOfUnit) {
    struct Case {
        std::vector<std::string> options;
        int baud;
        std::string handshake;
    };
    const std::vector<Case> cases = {
        {{"--kind", "old"}, 115200, "ZGRZOK"},
        {{"--kind", "vc", "--baud", "19200"}, 19200, "AGREVC"},
        {{"--kind", "vd"}, 115200, "AGREVD"},
        {{"--kind", "arm"}, 115200, "AGREVA"},
        {{"--handshake-info", "full", "--owner", "Wod-Kan"}, 115200, "AGREVC T:KX 300 S:S-77 O:Wod-Kan"},
        {{"--handshake-info", "no-owner", "--kind", "vd"}, 115200, "AGREVD T:KX 300 S:S-77"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handshake);
        auto options = c.options;
        // Type and serial are appended to every case so the B and 4 answers can be checked the
        // same way each time.
        options.insert(options.end(), {"--type", "KX 300", "--serial", "S-77"});
        RunningSim sim(options, c.baud);
        // Only the handshake differs between kinds; the type, serial and VZR answers are expected
        // to be identical in every case.
        EXPECT_EQ(sim.ask(commandBody("A")), c.handshake);
        EXPECT_EQ(sim.ask(commandBody("B")), "KX 300");
        EXPECT_EQ(sim.ask(commandBody("4")), "S-77");
        EXPECT_EQ(sim.ask(commandBody("VZR")), "2");
    }
}

TEST(WelderSimLine, StaysSilentUntilThePortRunsAtItsRate) {
    for (const auto& [welderBaud, portBaud] : {std::pair{115200, 19200}, std::pair{19200, 115200}}) {
        SCOPED_TRACE(welderBaud);
        // Each pair opens the port at a rate other than the simulator's, in both directions.
        RunningSim sim({"--baud", std::to_string(welderBaud), "--type", "KX 300"}, portBaud);
        sim.port.sendCommand(commandBody("A"));
        // Waiting for this log line makes sure the first frame has been handled while the rates
        // still differed, before the port is switched.
        ASSERT_TRUE(sim.process.waitForLog("set to " + std::to_string(portBaud) + " baud"));
        sim.port.setBaud(welderBaud);
        // The first answer on the line is the one to the frame sent at the right rate.
        EXPECT_EQ(sim.ask(commandBody("B")), "KX 300");
    }
}

TEST(WelderSimLine, LinkNamesTheDeviceUntilTheEnd) {
    // Includes the test's process id so that parallel runs do not share the link path.
    const auto link =
        std::filesystem::temp_directory_path() / ("welder-sim-link-" + std::to_string(getpid()));
    WelderSimProcess sim({"--link", link.string(), "--type", "KX 300"});
    ASSERT_EQ(std::filesystem::read_symlink(link), sim.devicePath());
    {
        SimPort port(link.string(), 115200);
        port.sendCommand(commandBody("B"));
        EXPECT_EQ(port.readLine(), "KX 300");
    }
    // Only a stop that exits with status 0 is expected to remove the link.
    EXPECT_EQ(sim.stop(), 0);
    // symlink_status looks at the link itself, so a link left pointing at a vanished device would
    // still count as existing.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST(WelderSimWelds, RowsFollowTheCatalogueLayout) {
    constexpr int kWelds = 60;
    // Seed 8 with 60 welds is expected to yield every kind counted below; the final EXPECT_GT
    // checks fail if it does not.
    RunningSim sim({"--welds", std::to_string(kWelds), "--seed", "8"});
    ASSERT_EQ(sim.ask(commandBody("F")), std::to_string(kWelds));
    int automatic = 0, manual = 0, faulty = 0, receiverFixes = 0, typedFixes = 0, polishNames = 0;
    for (int n = 1; n <= kWelds; ++n) {
        SCOPED_TRACE(n);
        const auto reply = sim.ask("3", n);
        ASSERT_TRUE(reply);
        const std::string& row = *reply;
        ASSERT_EQ(row.size(), 294u);
        EXPECT_EQ(cut(row, kNumber), weldNumber(n));
        const std::string date = cut(row, kDate);
        // Only the digit groups of the date are checked, at offsets 0–1, 3–4 and 6–9; the
        // separators are not.
        EXPECT_TRUE(digitsOnly(date.substr(0, 2)) && digitsOnly(date.substr(3, 2)) &&
                    digitsOnly(date.substr(6, 4)))
            << date;
        EXPECT_EQ(cut(row, kTime)[2], ':');
        const int type = std::stoi(cut(row, kFittingType));
        EXPECT_TRUE(type >= 92 && type <= 98) << type;
        EXPECT_TRUE(digitsOnly(cut(row, kErrorCode)));
        EXPECT_TRUE(digitsOnly(cut(row, kStatus)));
        EXPECT_TRUE(digitsOnly(cut(row, kEventRegister)));
        EXPECT_NO_THROW((void)std::stod(cut(row, kSetVoltage)));
        faulty += cut(row, kErrorCode) != "00";
        // Operator bytes of 0x80 and above count as non-ASCII letters in the names.
        for (char c : cut(row, kOperator))
            polishNames += static_cast<unsigned char>(c) >= 0x80;

        const std::string mode = cut(row, kMode);
        ASSERT_NE(std::string("AaMm").find(mode), std::string::npos) << mode;
        const std::string barcode = cut(row, kBarcode);
        // Automatic rows must carry a barcode; manual rows may leave it blank, but any barcode
        // present gets the same checks.
        if (mode == "A" || mode == "a") {
            ++automatic;
            ASSERT_TRUE(digitsOnly(barcode)) << barcode;
        } else {
            ++manual;
        }
        if (!blank(barcode)) {
            ASSERT_TRUE(digitsOnly(barcode)) << barcode;
            EXPECT_TRUE(checkDigitHolds(barcode)) << barcode;
            EXPECT_EQ(barcodeType(barcode), type) << barcode;
        }

        // Packed GPS: both hemisphere letters lower case from the receiver, upper case typed in.
        const std::string gps = cut(row, kTrace3);
        const std::string fixTime = cut(row, kTrace4);
        // In the packed field offset 9 holds one hemisphere letter and offset 18 the other, with
        // digit groups at 0–8, 10–17 and 19–21. Only receiver fixes carry a 12-digit fix time
        // followed by blanks.
        if (gps[9] == 'e' || gps[9] == 'w') {
            ++receiverFixes;
            EXPECT_TRUE(gps[18] == 'n' || gps[18] == 's') << gps;
            EXPECT_TRUE(digitsOnly(gps.substr(0, 9)) && digitsOnly(gps.substr(10, 8)) &&
                        digitsOnly(gps.substr(19, 3)))
                << gps;
            EXPECT_TRUE(digitsOnly(fixTime.substr(0, 12)) && blank(fixTime.substr(12))) << fixTime;
        } else if (gps[9] == 'E' || gps[9] == 'W') {
            ++typedFixes;
            EXPECT_TRUE(gps[18] == 'N' || gps[18] == 'S') << gps;
        }
    }
    EXPECT_GT(automatic, 0);
    EXPECT_GT(manual, 0);
    EXPECT_GT(faulty, 0);
    EXPECT_GT(receiverFixes, 0);
    EXPECT_GT(typedFixes, 0);
    EXPECT_GT(polishNames, 0);
    // A weld number past the last stored weld is answered with the error text instead of a row.
    EXPECT_EQ(sim.ask("3", kWelds + 1), "CRCERROR0");
}

TEST(WelderSimWelds, TheSeedFixesRowsAndSamples) {
    RunningSim first({"--welds", "10", "--seed", "5"});
    // Same seed, but the sample block is sent in pieces with gaps; the row and the reassembled
    // block must still match.
    RunningSim again({"--welds", "10", "--seed", "5", "--sample-pieces", "5", "--sample-gap", "40"});
    RunningSim other({"--welds", "10", "--seed", "6"});
    const auto row = first.ask("3", 7);
    ASSERT_TRUE(row);
    EXPECT_EQ(again.ask("3", 7), row);
    // Compares the whole optional, so a missing reply from other would also count as different.
    EXPECT_NE(other.ask("3", 7), row);

    first.port.sendCommand(numberedBody("V1", 7));
    again.port.sendCommand(numberedBody("V1", 7));
    // 258 bytes: four 32-sample series of 64 bytes each make 256, plus two more.
    const std::string block = first.port.readBytes(258);
    ASSERT_EQ(block.size(), 258u);
    // The same block, though it came in five pieces.
    EXPECT_EQ(again.port.readBytes(258), block);
}

TEST(WelderSimSamples, BlockFollowsTheWeld) {
    constexpr int kWelds = 12;
    RunningSim sim({"--welds", std::to_string(kWelds), "--seed", "8"});
    int checked = 0;
    for (int n = 1; n <= kWelds; ++n) {
        SCOPED_TRACE(n);
        const auto row = sim.ask("3", n);
        ASSERT_TRUE(row);
        sim.port.sendCommand(numberedBody("V1", n));
        const std::string block = sim.port.readBytes(258);
        ASSERT_EQ(block.size(), 258u);
        for (int k = 0; k < 32; ++k) {
            // Series 2 and 3 are checked on every weld, faulty or not.
            EXPECT_GE(sample(block, 2, k), 150) << "supply voltage";
            EXPECT_LE(sample(block, 2, k), 260) << "supply voltage";
            EXPECT_GE(sample(block, 3, k), 45) << "supply frequency";
            EXPECT_LE(sample(block, 3, k), 55) << "supply frequency";
        }
        if (cut(*row, kErrorCode) != "00") continue;
        // A good weld: the set voltage after the first second, a current that falls as the wire warms.
        const int setVoltage = static_cast<int>(std::stod(cut(*row, kSetVoltage)) * 10 + 0.5);
        for (int k = 1; k < 32; ++k)
            EXPECT_NEAR(sample(block, 0, k), setVoltage, 5) << k;
        EXPECT_GT(sample(block, 1, 1), sample(block, 1, 31));
        EXPECT_GT(sample(block, 1, 31), 0);
        ++checked;
    }
    EXPECT_GT(checked, 0);
    sim.port.sendCommand(numberedBody("V1", kWelds + 1));
    // Past the last weld the block still comes in full, all zero bytes.
    EXPECT_EQ(sim.port.readBytes(258), std::string(258, '\0'));
}

TEST(WelderSimFrames, IgnoresFramesItCannotTake) {
    RunningSim sim({"--type", "KX 300"});
    std::string wrongCrc = linkFrame(commandBody("B"), "Zgrzew@Link-2.4kX");
    // Index 27 is the CRC low byte (TZ 0–1, body 2–25, CRC 26–27). RC4 XORs a key stream, so
    // flipping a cipher bit flips the same bit after deciphering, and the CRC no longer matches.
    wrongCrc[27] = static_cast<char>(wrongCrc[27] ^ 0x01);
    sim.port.send(wrongCrc);
    // A correctly framed body whose command the simulator does not know.
    sim.port.send(linkFrame("KXXXXXXXX-XXXXXXXXXXXX  ", "Zgrzew@Link-2.4kX"));
    // Deciphering with its own key gives different bytes, so this frame also fails the CRC.
    sim.port.send(linkFrame(commandBody("B"), "another-17-chars!"));
    // Stray bytes that belong to no frame, sent just before the real request.
    sim.port.send("xyz");
    EXPECT_EQ(sim.ask(commandBody("B")), "KX 300");
    EXPECT_TRUE(sim.process.waitForLog("unknown command ignored: KXXXXXXXX"));
    const std::string log = sim.process.log();
    // find and rfind differ only when "wrong CRC" appears at least twice.
    EXPECT_NE(log.find("wrong CRC"), log.rfind("wrong CRC")) << "both the damaged frame and the foreign key";
    // However the line cut the stray bytes into reads, all three are skipped and counted.
    int skipped = 0;
    const std::regex counted("skipped (\\d+) byte");
    // Sums every "skipped N byte" count, whether the three bytes were logged together or in parts.
    for (auto it = std::sregex_iterator(log.begin(), log.end(), counted); it != std::sregex_iterator(); ++it)
        skipped += std::stoi((*it)[1].str());
    EXPECT_EQ(skipped, 3) << log;
}

TEST(WelderSimFaults, CrcErrorAtMarksRecordsFaulty) {
    RunningSim sim({"--welds", "5", "--crc-error-at", "2,4"});
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto row = sim.ask("3", n);
        ASSERT_TRUE(row);
        if (n == 2 || n == 4)
            EXPECT_EQ(*row, "CRCERROR0");
        else
            EXPECT_EQ(row->size(), 294u);
    }
    // The fault also covers the recovery command (6) for the same record.
    EXPECT_EQ(sim.ask("6", 4), "CRCERROR0");
}

TEST(WelderSimFaults, SilentAfterStopsAllAnswers) {
    RunningSim sim({"--welds", "5", "--silent-after", "2"});
    ASSERT_TRUE(sim.ask("3", 2));
    sim.port.sendCommand(numberedBody("3", 3));
    // Waiting for the log line first keeps the silence check from passing just because the request
    // was not yet handled.
    EXPECT_TRUE(sim.process.waitForLog("falls silent"));
    EXPECT_TRUE(sim.port.staysSilent(300ms));
    sim.port.sendCommand(commandBody("B"));
    EXPECT_TRUE(sim.port.staysSilent(300ms));
}

TEST(WelderSimFaults, HangupAfterClosesTheLine) {
    RunningSim sim({"--welds", "5", "--hangup-after", "1"});
    ASSERT_TRUE(sim.ask("3", 1));
    sim.port.sendCommand(numberedBody("3", 2));
    EXPECT_TRUE(sim.port.failsWithin(3s));
    EXPECT_EQ(sim.process.waitForExit(), 0);
    // 296 = a 294-character row plus CR LF; 60 = two 30-byte frames.
    EXPECT_NE(sim.process.log().find("sent 296 bytes, received 60 bytes"), std::string::npos)
        << sim.process.log();
}

TEST(WelderSimFaults, CountReplyReplacesTheCount) {
    // The F reply is replaced word for word, even with text that is not a count, while rows stay
    // readable.
    for (const std::string reply : {"4000", "-1", "abc"}) {
        RunningSim sim({"--welds", "3", "--count-reply", reply});
        EXPECT_EQ(sim.ask(commandBody("F")), reply);
        EXPECT_EQ(sim.ask("3", 3)->size(), 294u);
    }
}

TEST(WelderSimMemory, ErasedWeldsStayForTheRecovery) {
    RunningSim sim({"--welds", "4", "--erased", "2"});
    const auto first = sim.ask("3", 1);
    ASSERT_TRUE(first);
    // Before the erase the recovery reads the stored welds, then the ones erased earlier.
    EXPECT_EQ(sim.ask("6", 1), first);
    // Recovery numbers run over the 4 stored and 2 erased welds, 1 to 6, and 7 is past the end.
    EXPECT_EQ(cut(sim.ask("6", 6).value_or(""), kNumber), "0006");
    EXPECT_EQ(sim.ask("6", 7), "CRCERROR0");

    sim.port.sendCommand(commandBody("ERASE"));
    // The erase answer is four raw bytes, read by count rather than as a line.
    EXPECT_EQ(sim.port.readBytes(4), "OK\r\n");
    EXPECT_EQ(sim.ask(commandBody("F")), "0");
    EXPECT_EQ(sim.ask("3", 1), "CRCERROR0");
    EXPECT_EQ(sim.ask("6", 1), first);
    EXPECT_EQ(cut(sim.ask("6", 6).value_or(""), kNumber), "0006");
    EXPECT_EQ(sim.ask("6", 7), "CRCERROR0");
}

TEST(WelderSimMemory, FailedEraseKeepsTheWelds) {
    RunningSim sim({"--welds", "4", "--erase-fails"});
    sim.port.sendCommand(commandBody("ERASE"));
    const std::string answer = sim.port.readBytes(4);
    EXPECT_EQ(answer.size(), 4u);
    // The four bytes must come, but not as the success answer.
    EXPECT_NE(answer, "OK\r\n");
    EXPECT_EQ(sim.ask(commandBody("F")), "4");
    EXPECT_EQ(sim.ask("3", 4)->size(), 294u);
}

TEST(WelderSimReports, ReportsListTheStoredWelds) {
    struct Case {
        std::vector<std::string> options;
        std::string command;
        std::string firstLine;
        std::size_t width;
    };
    // Widths of the '|' table lines: C2 is 179, C1 is 125, and C1 with config word 0 is 98. The
    // heading language follows --language.
    const std::vector<Case> cases = {
        {{}, "C2", "Zgrzewarka elektrooporowa: KORVEX KX 300 S-77", 179},
        {{"--language", "en"}, "C2", "Electrofusion welder: KORVEX KX 300 S-77", 179},
        {{}, "C1", "Zgrzewarka elektrooporowa: KORVEX KX 300 S-77", 125},
        {{"--config-word", "0", "--language", "en"}, "C1", "Electrofusion welder: KORVEX KX 300 S-77", 98},
    };
    constexpr std::size_t kWelds = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + " " + std::to_string(c.width));
        auto options = c.options;
        options.insert(options.end(),
                       {"--welds", std::to_string(kWelds), "--type", "KX 300", "--serial", "S-77"});
        RunningSim sim(options);
        sim.port.sendCommand(commandBody(c.command));
        const auto report = lines(sim.port.readUntilQuiet());
        ASSERT_GT(report.size(), kWelds);
        EXPECT_EQ(report[0], c.firstLine);
        std::size_t welds = 0;
        for (const auto& line : report) {
            // Only lines framed by '|' on both sides are width-checked.
            if (line.starts_with('|') && line.ends_with('|')) {
                EXPECT_EQ(line.size(), c.width) << line;
            }
            // A weld line of the simplified report opens with the date, a block of the full
            // report with the weld number.
            welds += c.command == "C2" ? line.size() > 11 && line[3] == '.' && line[6] == '.'
                                       : line.size() > 4 && digitsOnly(line.substr(1, 3)) && line[4] == ' ';
        }
        EXPECT_EQ(welds, kWelds);
    }
}

TEST(WelderSimReports, NextCommandCutsAReportShort) {
    RunningSim sim({"--welds", "300", "--type", "KX 300"});
    sim.port.sendCommand(commandBody("C1"));
    // 500 bytes prove the report is under way; 300 welds keep it far from finished.
    ASSERT_EQ(sim.port.readBytes(500).size(), 500u);
    sim.port.sendCommand(commandBody("B"));
    // What was on the line when the command came in arrives first; the answer follows at once.
    std::optional<std::string> line;
    // The reply may end a line that began with the cut-off report text, hence ends_with rather
    // than a full match.
    do {
        line = sim.port.readLine();
    } while (line && !line->ends_with("KX 300"));
    EXPECT_TRUE(line);
    EXPECT_TRUE(sim.process.waitForLog("report cut short by TZB"));
    // After the reply, no more of the report follows.
    EXPECT_TRUE(sim.port.staysSilent(200ms));
}

TEST(WelderSimExit, ReportsTheBytesBothWays) {
    RunningSim sim({"--type", "KX 300", "--serial", "S-77"});
    EXPECT_EQ(sim.ask(commandBody("B")), "KX 300");
    EXPECT_EQ(sim.ask(commandBody("4")), "S-77");
    EXPECT_EQ(sim.process.stop(), 0);
    // 14 = "KX 300\r\n" (8) plus "S-77\r\n" (6); 60 = two 30-byte frames.
    EXPECT_NE(sim.process.log().find("welder-sim: sent 14 bytes, received 60 bytes"), std::string::npos)
        << sim.process.log();
}

TEST(WelderSimCommandLine, RefusesOptionsItCannotRunWith) {
    const std::string program = std::string(FDX_BIN_DIR) + "/welder-sim";
    for (const std::string options :
         {"--baud 9600", "--welds 4000", "--welds 3000 --erased 1001", "--link-key short",
          "--sample-gap 1000", "--kind new", "--crc-error-at 3,x", "--bogus", "--late-at 5", "--late-ms 1100",
          "--late-at 0 --late-ms 10", "--sample-trailer-gap 0.0001", "--sample-trailer-gap 1000",
          "--sample-trailer-gap .5", "--unconfirmed-entry 0", "--unconfirmed-entry 6"}) {
        SCOPED_TRACE(options);
        // std::system returns the raw wait status; the shell discards all output.
        const int status = std::system((program + " " + options + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        // Each option list must end normally with exit status 2, not through a signal.
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
    EXPECT_EQ(std::system((program + " --help >/dev/null").c_str()), 0);
}
