/*
 * Checks that the event log stays UTF-8 whatever it is given: Unicode text, raw Windows-1250 bytes
 * from the core, the grid manager's record dump and a welder's serial number found by a search.
 * Each test sends the log into a fresh temporary folder, and the folder is cleared again
 * afterwards so later tests do not write into a removed directory.
 */
#include "core/app/eventlog.h"
#include "core/link/weldersearch.h"
#include "core/welds/gridmanager.h"
#include "link_testpeer.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
// Welder texts as the core keeps them: Windows-1250 bytes.
constexpr const char* kLodzCp1250 = "\xA3\xF3\x64\x9F";                            // Łódź
constexpr const char* kWeldingScrewsCp1250 = "Zgrzewaj\xB9\x63y \x9C\x72\x75\x62"; // Zgrzewający śrub

class EventLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EventLog::setFolder(dir.path());
    }
    void TearDown() override { EventLog::setFolder({}); }

    // The log's lines without their time stamps; the whole file must be UTF-8.
    static QStringList logLines() {
        QFile file(EventLog::path());
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray bytes = file.readAll();
        // Checked over the raw bytes, so one invalid byte anywhere fails the test even when the
        // split lines look right.
        EXPECT_TRUE(QByteArrayView(bytes).isValidUtf8()) << bytes.toStdString();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
            lines.append(line.mid(22));
        return lines;
    }

    QTemporaryDir dir;
};
} // namespace

TEST_F(EventLogTest, LinesAreUtf8AndStrayBytesCannotSpoilTheFile) {
    EventLog::line("Zażółć gęślą jaźń");
    EventLog::line(QString::fromUtf8("Łódź"));
    // Windows-1250 bytes handed over as a std::string are not valid UTF-8: each such byte comes
    // out as one replacement character, while the plain ASCII letter among them stays.
    EventLog::line(std::string("stray ") + kLodzCp1250);
    EXPECT_EQ(logLines(), QStringList({QString::fromUtf8("Zażółć gęślą jaźń"), QString::fromUtf8("Łódź"),
                                       QString::fromUtf8("stray \uFFFD\uFFFDd\uFFFD")}));
}

TEST_F(EventLogTest, RecordDumpShowsPolishLetters) {
    TGridManager manager;
    manager.AddRow();
    for (const char* field : {"17", kLodzCp1250, kWeldingScrewsCp1250})
        manager.AddField(field);
    // The dump names each field by its position in parentheses, and its Windows-1250 fields reach
    // the log as UTF-8.
    manager.dumpZgrzewyMap();
    EXPECT_EQ(logLines(),
              QStringList(
                  {"dumpZgrzewyMap:", QString::fromUtf8("1 : (0)={17} (1)={Łódź} (2)={Zgrzewający śrub} ")}));
}

TEST_F(EventLogTest, WelderSerialNumberShowsPolishLetters) {
    const std::string serial = std::string("SN-") + kLodzCp1250;
    test::PtyPeer peer;
    test::ScriptedWelder welder(peer, [&](const std::string& body) -> std::string {
        // The scripted welder answers by the request's first byte; any other request gets an empty
        // answer.
        switch (body[0]) {
        case 'A':
            return "AGREVC";
        case 'B':
            return "KX-315\r\n";
        case '4':
            return serial + "\r\n";
        default:
            return {};
        }
    });
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica{port};
    LinkChannel channel{zwrotnica, LinkKey()};
    WelderConnection connection;
    WelderSearch search(channel, connection, {});
    ASSERT_TRUE(search.run({peer.path()}));
    EXPECT_EQ(connection.serialText, serial); // the core keeps the welder's bytes
    // The log line shows the serial converted to UTF-8, while the connection keeps the raw bytes.
    EXPECT_TRUE(logLines().contains(QString::fromUtf8("SN-Łódź"))) << logLines().join('\n').toStdString();
}
