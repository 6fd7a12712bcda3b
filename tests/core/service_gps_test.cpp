// The GPS simulator on its own pseudo-terminal: the bursts a welder's GPS input receives, the
// checksums of filled and hand-written sentences, the parameter fields taken at the next second,
// and the lines of opening, closing and a failing port. Each test drives the seconds itself.
#include "core/service/gpssimulator.h"
#include "link_testpeer.h"
#include "service_testline.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <cstdio>
#include <termios.h>

using namespace fdx;
using namespace fdx::test;
using namespace std::chrono_literals;

namespace {
// The lines of one burst as the far end reads them, each with its CR LF still on.
std::vector<std::string> readBurst(const PtyPeer& peer, std::size_t lines) {
    std::string bytes;
    std::vector<std::string> found;
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (found.size() < lines && std::chrono::steady_clock::now() < end) {
        bytes += peer.read(1, 100ms);
        for (std::size_t lf = bytes.find('\n'); lf != std::string::npos; lf = bytes.find('\n')) {
            found.push_back(bytes.substr(0, lf + 1));
            bytes.erase(0, lf + 1);
        }
    }
    return found;
}

// Whether the text after "*" is the two capital hex digits of the sentence's own checksum.
bool checksumValid(const std::string& sentence) {
    const std::size_t star = sentence.find('*');
    if (star == std::string::npos) return false;
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", nmeaChecksum(sentence));
    return sentence.substr(star + 1) == hex;
}

std::string withoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

struct GpsLine {
    GpsLine() {
        // Two hours ahead of UTC, just after midnight: the field holds the UTC time of the day before.
        sim.setClock([] { return QDateTime(QDate(2026, 4, 8), QTime(1, 59, 58), QTimeZone(7200)); });
    }
    void record() {
        terminal.setSink([this](TerminalKind kind, const QString& text) { lines.push_back({kind, text}); });
    }
    PtyPeer peer;
    TerminalLog terminal;
    TGPSSim sim{terminal};
    std::vector<TerminalRecord> lines;
};

class GpsSimulatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        line.record();
        line.sim.parameters().set(kParamUtcTime, QStringLiteral("101500"));
        line.sim.choose(kGpsGoodSignal);
    }
    void openPort() {
        line.sim.open(line.peer.path());
        ASSERT_TRUE(line.sim.isOpen());
        line.lines.clear();
    }
    GpsLine line;
};
} // namespace

TEST_F(GpsSimulatorTest, GoodSignalSendsNineLinesEachSecond) {
    openPort();
    EXPECT_EQ(line.peer.clientSpeed(), static_cast<speed_t>(B9600));
    const QStringList designed = designedGpsSet(kGpsGoodSignal).split(u'\n');
    for (int second = 0; second < 2; ++second) {
        const TGPSSim::Tick tick = line.sim.tick();
        EXPECT_TRUE(tick.sent);
        EXPECT_FALSE(tick.utcTime);
        const std::vector<std::string> burst = readBurst(line.peer, 9);
        ASSERT_EQ(burst.size(), 9u) << "second " << second;
        EXPECT_TRUE(line.peer.read(1, 150ms).empty()) << "more than nine lines";
        EXPECT_TRUE(burst.front().starts_with("$GPRMC,101500.00,A,5213.79826,N,02100.72132,E,"))
            << burst.front();
        EXPECT_EQ(burst.back(), "$COMMENT Dobry sygnal\r\n");
        for (std::size_t k = 0; k < burst.size(); ++k) {
            EXPECT_TRUE(burst[k].ends_with("\r\n")) << burst[k];
            EXPECT_EQ(burst[k].find('\r'), burst[k].size() - 2) << burst[k];
            const std::string sent = withoutLineEnd(burst[k]);
            const QString written = designed.at(static_cast<qsizetype>(k));
            if (written.contains(u'{'))
                EXPECT_TRUE(checksumValid(sent)) << sent;
            else
                EXPECT_EQ(sent, written.toStdString());
        }
    }
    EXPECT_TRUE(line.lines.empty());
}

TEST(GpsSentenceSets, EveryDesignedSentenceCarriesItsOwnChecksum) {
    TerminalLog terminal;
    TGPSSim sim(terminal);
    sim.parameters().set(kParamUtcTime, QStringLiteral("101500"));
    const char* comments[] = {"$COMMENT Zimy Start", "$COMMENT Tylko data i czas", "$COMMENT Sredni sygnal",
                              "$COMMENT Dobry sygnal", "$COMMENT Tylko data"};
    for (int tag = 0; tag < kGpsSetCount; ++tag) {
        sim.choose(tag);
        const std::vector<std::string> burst = sim.burst();
        ASSERT_FALSE(burst.empty());
        EXPECT_EQ(burst.back(), comments[tag]);
        for (std::size_t k = 0; k + 1 < burst.size(); ++k) {
            EXPECT_TRUE(checksumValid(burst[k])) << "set " << tag << ": " << burst[k];
            EXPECT_EQ(burst[k].find('{'), std::string::npos) << burst[k];
        }
    }
}

TEST(GpsSentences, FilledLinesGetTheirChecksumAndOthersGoAsWritten) {
    const GpsParameterMap map{{"param_lat", QStringLiteral("5004.12345")},
                              {"param_utc_time", QStringLiteral("101500")}};
    struct Case {
        const char* line;
        const char* sent;
    } cases[] = {
        // Written wrong on purpose, without a placeholder: it reaches the welder wrong.
        {"$GPVTG,,,,,,,,,N*FF", "$GPVTG,,,,,,,,,N*FF"},
        {"$GPRMC,{param_utc_time}.00,V,,,,,,,,,,N*70", "$GPRMC,101500.00,V,,,,,,,,,,N*78"},
        // A name that is no field stays; the line is still filled, so its checksum is its own.
        {"$GPTXT,{param_alt},{param_lat}*00", "$GPTXT,{param_alt},5004.12345*1E"},
        {"$GPTXT,{param_alt}*00", "$GPTXT,{param_alt}*00"},
        // A filled line without a checksum gets none.
        {"$COMMENT {param_utc_time}", "$COMMENT 101500"},
        // Lower-case or shortened checksums are rewritten in full.
        {"$GPGLL,{param_lat},S*a", "$GPGLL,5004.12345,S*1D"},
    };
    for (const Case& c : cases) {
        const std::string sent = filledSentence(QString::fromLatin1(c.line), map);
        EXPECT_EQ(sent, c.sent) << c.line;
        if (std::string_view(c.line).find("{param_lat}") != std::string_view::npos ||
            std::string_view(c.line).find("{param_utc_time}.00") != std::string_view::npos) {
            EXPECT_TRUE(checksumValid(sent)) << sent;
        }
    }
}

TEST_F(GpsSimulatorTest, LatitudeEditedWhileRunningGoesOutAtTheNextSecond) {
    openPort();
    line.sim.tick();
    EXPECT_TRUE(readBurst(line.peer, 9).front().starts_with("$GPRMC,101500.00,A,5213.79826,N,"));
    line.sim.parameters().set(kParamLat, QStringLiteral("4959.00001"));
    line.sim.parameters().set(kParamNs, QStringLiteral("S"));
    line.sim.tick();
    const std::vector<std::string> burst = readBurst(line.peer, 9);
    ASSERT_EQ(burst.size(), 9u);
    EXPECT_TRUE(burst.front().starts_with("$GPRMC,101500.00,A,4959.00001,S,02100.72132,E,")) << burst.front();
    EXPECT_TRUE(checksumValid(withoutLineEnd(burst.front())));
}

TEST_F(GpsSimulatorTest, EditedPaneAndAnotherSetTakeEffectAtTheNextSecond) {
    openPort();
    line.sim.setSentences(kGpsColdStart,
                          QStringLiteral("$GPVTG,,,,,,,,,N*31\r\n$GPTXT,{param_x},{param_ew}*00\n"));
    line.sim.choose(kGpsColdStart);
    line.sim.tick();
    const std::vector<std::string> burst = readBurst(line.peer, 2);
    ASSERT_EQ(burst.size(), 2u);
    EXPECT_EQ(burst[0], "$GPVTG,,,,,,,,,N*31\r\n");
    EXPECT_TRUE(burst[1].starts_with("$GPTXT,{param_x},E*")) << burst[1];
    EXPECT_TRUE(checksumValid(withoutLineEnd(burst[1])));
    EXPECT_TRUE(line.peer.read(1, 150ms).empty());
    line.sim.choose(std::nullopt);
    EXPECT_FALSE(line.sim.tick().sent);
    EXPECT_TRUE(line.peer.read(1, 150ms).empty());
}

TEST_F(GpsSimulatorTest, UpdateWritesTheUtcTimeIntoItsField) {
    openPort();
    line.sim.setUtcUpdate(true);
    const TGPSSim::Tick tick = line.sim.tick();
    ASSERT_TRUE(tick.utcTime);
    EXPECT_EQ(*tick.utcTime, QStringLiteral("235958"));
    EXPECT_EQ(line.sim.parameters().value(kParamUtcTime), QStringLiteral("235958"));
    EXPECT_TRUE(readBurst(line.peer, 9).front().starts_with("$GPRMC,235958.00,A,"));
}

TEST_F(GpsSimulatorTest, OpeningAndClosingSayWhatHappened) {
    const std::string missing = "/nonexistent/ttyGPS";
    line.sim.open(missing);
    EXPECT_TRUE(line.sim.running());
    EXPECT_FALSE(line.sim.isOpen());
    ASSERT_EQ(line.lines.size(), 2u);
    EXPECT_EQ(line.lines[0], (TerminalRecord{TerminalKind::Information,
                                             QStringLiteral("Cannot open port /nonexistent/ttyGPS")}));
    EXPECT_EQ(line.lines[1].kind, TerminalKind::Error);
    line.lines.clear();
    // The timer goes on: each second says the port is closed, and nothing is written.
    for (int second = 0; second < 2; ++second)
        EXPECT_FALSE(line.sim.tick().sent);
    EXPECT_EQ(line.lines,
              (std::vector<TerminalRecord>(2, {TerminalKind::Information, QStringLiteral("Port closed!")})));
    line.lines.clear();
    line.sim.close();
    EXPECT_FALSE(line.sim.running());
    line.sim.open(line.peer.path());
    line.sim.open(line.peer.path());
    line.sim.close();
    EXPECT_TRUE(line.sim.tick().utcTime == std::nullopt);
    const QString name = QString::fromStdString(line.peer.path());
    EXPECT_EQ(line.lines,
              (std::vector<TerminalRecord>{{TerminalKind::Information, QStringLiteral("Port alredy closed!")},
                                           {TerminalKind::Information, name + QStringLiteral(" opened.")},
                                           {TerminalKind::Information, QStringLiteral("Comm already open!")},
                                           {TerminalKind::Information, QStringLiteral("Port closed.")}}));
    EXPECT_TRUE(line.peer.read(1, 150ms).empty());
}

TEST_F(GpsSimulatorTest, AFailedWriteIsSaidAndTheNextSecondTriesAgain) {
    openPort();
    line.peer.hangUp();
    for (int second = 0; second < 2; ++second) {
        const TGPSSim::Tick tick = line.sim.tick();
        EXPECT_TRUE(tick.writeFailed);
        EXPECT_FALSE(tick.sent);
    }
    EXPECT_EQ(line.lines, (std::vector<TerminalRecord>(
                              2, {TerminalKind::Information, QStringLiteral("Port COM write fail!")})));
}

TEST_F(GpsSimulatorTest, AutoClearClearsTheScreenBeforeEachBurst) {
    openPort();
    int clears = 0;
    line.sim.setClearScreen([&] { ++clears; });
    line.sim.tick();
    EXPECT_EQ(clears, 0);
    line.sim.setAutoClear(true);
    line.sim.tick();
    line.sim.tick();
    EXPECT_EQ(clears, 2);
}
