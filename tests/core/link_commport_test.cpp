/*
 * Tests TCommPort against a pseudo-terminal peer and against paths that are not serial ports. It
 * covers repeatable open and close, exclusive use of a port, refusal of every transfer while
 * closed, and line settings stored while closed and applied at open. It also covers raw eight-bit
 * transfer, short and silent reads, purging, a hung-up line, and the codes and messages of refused
 * opens. commErrorOf turns a thrown ECommError into its code, so one EXPECT can check which code
 * an action raises.
 */
#include "core/link/commport.h"
#include "link_testpeer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
// The ECommError code an action raises, or 0.
int commErrorOf(const std::function<void()>& action) {
    // Only ECommError is caught. Any other exception escapes and fails the test, and an action
    // that throws nothing gives 0.
    try {
        action();
    } catch (const ECommError& e) {
        return e.code();
    }
    return 0;
}

class CommPortTest : public ::testing::Test {
  protected:
    // The fixture only names the port. Each test opens it when needed, so closed-port behaviour
    // can be tested too.
    void SetUp() override { port.SetCommPort(peer.path()); }
    // byte is the one-byte buffer that the transfer lambdas point their spans at.
    std::uint8_t byte = 0;
    test::PtyPeer peer;
    TCommPort port;
};
} // namespace

TEST_F(CommPortTest, OpeningAnOpenPortAndClosingAClosedOneDoNothing) {
    port.OpenCommPort();
    // The descriptor is kept to show that the second OpenCommPort did not reopen the device.
    const int fd = port.fileDescriptor();
    port.OpenCommPort();
    EXPECT_TRUE(port.GetConnected());
    EXPECT_EQ(port.fileDescriptor(), fd);
    port.CloseCommPort();
    EXPECT_FALSE(port.GetConnected());
    EXPECT_NO_THROW(port.CloseCommPort());
    // And it opens again after a close.
    port.OpenCommPort();
    EXPECT_TRUE(port.GetConnected());
}

TEST_F(CommPortTest, PortIsNotShared) {
    port.OpenCommPort();
    TCommPort other;
    other.SetCommPort(peer.path());
    try {
        other.OpenCommPort();
        ADD_FAILURE() << "opened twice";
    } catch (const ECommError& e) {
        // A second TCommPort on an open path is refused with code 8 and a message containing "in
        // use". After the first closes, the second opens.
        EXPECT_EQ(e.code(), 8);
        EXPECT_NE(std::string(e.what()).find("in use"), std::string::npos);
    }
    port.CloseCommPort();
    EXPECT_NO_THROW(other.OpenCommPort());
}

TEST_F(CommPortTest, NameOfAnOpenPortCannotChange) {
    port.OpenCommPort();
    // Renaming an open port raises code 6 and leaves the old name in place.
    EXPECT_EQ(commErrorOf([&] { port.SetCommPort("/dev/ttyS0"); }), 6);
    EXPECT_EQ(port.GetCommPort(), peer.path());
}

TEST_F(CommPortTest, ClosedPortRefusesEveryTransfer) {
    // Each transfer, even a wait with a deadline of now, must throw code 7 with "not open" instead
    // of doing nothing. Each entry pairs a name with a lambda so a failure names the call.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"write", [&] { port.WriteBuffer(std::span(&byte, 1)); }},
        {"write slowly", [&] { port.WriteBufferSlowly(std::span(&byte, 1)); }},
        {"put byte", [&] { port.PutByte(1); }},
        {"read", [&] { port.ReadBytes(std::span(&byte, 1)); }},
        {"get byte", [&] { port.GetByte(); }},
        {"bytes waiting", [&] { port.BytesAvailable(); }},
        {"purge", [&] { port.PurgeCommPort(); }},
        {"flush", [&] { port.FlushCommPort(); }},
        {"wait", [&] { port.waitForInput(TCommPort::Clock::now()); }},
    };
    for (const auto& [name, action] : actions) {
        try {
            action();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const ECommError& e) {
            EXPECT_EQ(e.code(), 7) << name;
            EXPECT_NE(std::string(e.what()).find("not open"), std::string::npos) << name;
        }
    }
}

TEST_F(CommPortTest, LineSettingsOfAClosedPortApplyAtOpen) {
    port.SetBaudRate(19200);
    EXPECT_EQ(port.GetBaudRate(), 19200);
    // Before the open the client side still runs at another speed, so the rate was only stored.
    // After the open, changes reach the line at once.
    EXPECT_NE(peer.clientSpeed(), B19200);
    port.OpenCommPort();
    EXPECT_EQ(peer.clientSpeed(), B19200);
    port.SetBaudRate(115200);
    EXPECT_EQ(peer.clientSpeed(), B115200);
}

TEST_F(CommPortTest, RefusedSettingKeepsTheOldValue) {
    port.OpenCommPort();
    // An unsupported rate on an open port raises code 1, and both the stored rate and the line
    // speed stay at 115200. A byte size of 9 raises 5 and 8 stays.
    EXPECT_EQ(commErrorOf([&] { port.SetBaudRate(12345); }), 1);
    EXPECT_EQ(port.GetBaudRate(), 115200);
    EXPECT_EQ(peer.clientSpeed(), B115200);
    EXPECT_EQ(commErrorOf([&] { port.SetByteSize(9); }), 5);
    EXPECT_EQ(port.GetByteSize(), 8);
    // A rate the driver cannot take is only found out at the next open.
    port.CloseCommPort();
    // On a closed port the same rate is stored without a check, so the refusal surfaces as code 15
    // from OpenCommPort, which leaves the port closed.
    port.SetBaudRate(12345);
    EXPECT_EQ(commErrorOf([&] { port.OpenCommPort(); }), 15);
    EXPECT_FALSE(port.GetConnected());
}

TEST_F(CommPortTest, LineIsRawEightBitsBothWays) {
    port.OpenCommPort();
    std::string all;
    // All 256 byte values travel each way, so any translation of CR, LF or high bytes shows as a
    // mismatch.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    peer.write(all);
    std::vector<std::uint8_t> in(256);
    std::size_t got = 0;
    // The loop is needed because one ReadBytes may return only part of what the peer wrote.
    while (got < in.size() && port.waitForInput(TCommPort::Clock::now() + 2s))
        got += port.ReadBytes(std::span(in).subspan(got));
    EXPECT_EQ(std::string(in.begin(), in.end()), all);

    const std::vector<std::uint8_t> out(all.begin(), all.end());
    port.WriteBuffer(out);
    EXPECT_EQ(peer.read(256), all);
    // WriteBufferSlowly and PutByte must reach the peer in order after the bulk write.
    port.WriteBufferSlowly(std::span(out).first(3));
    port.PutByte('\r');
    EXPECT_EQ(peer.read(4), all.substr(0, 3) + "\r");
}

TEST_F(CommPortTest, ShortReadEndsAfterTheGapWithAZeroBehind) {
    port.OpenCommPort();
    peer.write("abc");
    // The 0xFF fill marks untouched bytes. After a 3-byte read, index 3 becomes 0 and index 4
    // stays 0xFF, so the read writes one zero after the data and nothing beyond it.
    std::vector<std::uint8_t> buffer(10, 0xFF);
    ASSERT_TRUE(port.waitForInput(TCommPort::Clock::now() + 2s));
    EXPECT_EQ(port.ReadBytes(buffer), 3u);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), "abc");
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], 0xFF);
}

TEST_F(CommPortTest, SilenceEndsReadsAndWaits) {
    port.OpenCommPort();
    std::vector<std::uint8_t> buffer(4, 0xFF);
    // With nothing sent, ReadBytes returns 0 yet still writes the zero at index 0, and GetByte
    // gives no value.
    EXPECT_EQ(port.ReadBytes(buffer), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_FALSE(port.GetByte().has_value());
    EXPECT_FALSE(port.waitForInput(TCommPort::Clock::now() + 50ms));
    EXPECT_EQ(port.BytesAvailable(), 0u);
}

TEST_F(CommPortTest, WaitingBytesAreReadOneByOne) {
    port.OpenCommPort();
    peer.write("12\r\n");
    std::string got;
    while (got.size() < 4 && port.waitForInput(TCommPort::Clock::now() + 2s)) {
        // BytesAvailable says how many GetByte calls can follow. The outer loop repeats because
        // the four bytes may arrive over several wakes.
        const std::size_t waiting = port.BytesAvailable();
        ASSERT_GT(waiting, 0u);
        for (std::size_t k = 0; k < waiting; ++k)
            got.push_back(static_cast<char>(*port.GetByte()));
    }
    EXPECT_EQ(got, "12\r\n");
    EXPECT_EQ(port.BytesAvailable(), 0u);
}

TEST_F(CommPortTest, PurgeDropsReceivedInput) {
    port.OpenCommPort();
    peer.write("stale");
    ASSERT_TRUE(port.waitForInput(TCommPort::Clock::now() + 2s));
    ASSERT_GT(port.BytesAvailable(), 0u);
    port.PurgeCommPort();
    EXPECT_EQ(port.BytesAvailable(), 0u);
}

TEST_F(CommPortTest, DeadLineFailsEveryTransfer) {
    port.OpenCommPort();
    // After the peer hangs up, each transfer raises its own code: 9 for a write, 18 for the byte
    // count, and 10 for read and wait. Closing still does not throw.
    peer.hangUp();
    EXPECT_EQ(commErrorOf([&] { port.PutByte(1); }), 9);
    EXPECT_EQ(commErrorOf([&] { port.BytesAvailable(); }), 18);
    EXPECT_EQ(commErrorOf([&] { port.ReadBytes(std::span(&byte, 1)); }), 10);
    EXPECT_EQ(commErrorOf([&] { port.waitForInput(TCommPort::Clock::now() + 2s); }), 10);
    EXPECT_NO_THROW(port.CloseCommPort());
}

TEST(CommPortOpen, RefusedDevicesSayWhy) {
    QTemporaryDir dir;
    // An empty plain file made here gives a path that exists but is not a terminal.
    const std::string plainFile = dir.filePath("notatty").toStdString();
    std::fclose(std::fopen(plainFile.c_str(), "w"));
    struct Case {
        std::string path;
        int code;
        std::string says;
    };
    // A missing path and a folder give code 8, while a plain file and /dev/null give code 14, with
    // the strerror text of ENOTTY for the file. Every case must also carry a nonzero lastError and
    // leave the port closed.
    const std::vector<Case> cases = {
        {dir.filePath("ttyUSB9").toStdString(), 8, "does not exist"},
        {dir.path().toStdString(), 8, "is a folder, not a serial port."},
        {plainFile, 14, plainFile + " is not a serial port (" + std::strerror(ENOTTY) + ")."},
        {"/dev/null", 14, "/dev/null is not a serial port"},
    };
    for (const auto& c : cases) {
        TCommPort port;
        port.SetCommPort(c.path);
        try {
            port.OpenCommPort();
            ADD_FAILURE() << c.path << " opened";
        } catch (const ECommError& e) {
            EXPECT_EQ(e.code(), c.code) << c.path;
            EXPECT_NE(e.lastError(), 0) << c.path;
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_FALSE(port.GetConnected());
    }
}

// A user outside the serial devices' group is told which group to join.
TEST(CommPortOpen, MissingRightsNameTheDialoutGroup) {
    test::PtyPeer peer;
    // With mode 0600 only the owner may open the device; the child then checks that a refused open
    // reports EACCES and names the group.
    ASSERT_EQ(::chmod(peer.path().c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // When running as root, the child switches to group and user 65534 or exits 3. Once it is not
    // root, it sets the device mode to 0. Exit 0 means code 8, EACCES and the group named; 1 means
    // another error; 2 means the open succeeded. _exit skips the parent's exit handlers in the
    // child.
    if (child == 0) {
        // Root may open anything: check as an ordinary user.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        if (::geteuid() != 0) ::chmod(peer.path().c_str(), 0);
        TCommPort port;
        port.SetCommPort(peer.path());
        try {
            port.OpenCommPort();
        } catch (const ECommError& e) {
            const bool named = std::string(e.what()).find("'dialout' group") != std::string::npos;
            ::_exit(e.code() == 8 && e.lastError() == EACCES && named ? 0 : 1);
        }
        ::_exit(2);
    }
    int status = 0;
    // The parent reaps the child and requires a normal exit with status 0.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
