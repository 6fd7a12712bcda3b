// The USB HID route through a device of the tests' own behind the HID backend: presence by the
// hardware identifier, the open answers 1 to 4, the reader thread filling the receive store
// (reports without data, a full ring, a read of more than waits), output reports, and the data
// port switch on route 0.
#include "core/link/usbhiddevice.h"
#include "core/link/zwrotnicadanych.h"
#include "support/fakehid.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <numeric>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
using test::FakeBackend;
using test::FakeDevice;
using test::inputReport;
using test::Report;

// Byte 1 carries kNoData and byte 2 a stray 'X', so a reader that ignored the marker would add 'X'
// to the store.
Report emptyReport() {
    Report report{};
    report[1] = UsbHidDevice::kNoData;
    report[2] = 'X'; // a stale byte the count does not cover
    return report;
}

// kMouse has another hardware identifier and comes before the welder in the list, so presence
// checks must skip it rather than take the first interface.
const HidBackend::Interface kMouse{.path = "/dev/hidraw0", .hardwareId = "HID\\VID_046D&PID_C077"};
const HidBackend::Interface kWelder{.path = "/dev/hidraw3", .hardwareId = "HID\\VID_16C0&PID_0480&REV_0100"};

struct HidTest : ::testing::Test {
    // The device is shared with the FakeBackend that make hands over, so tests can change
    // interfaces, failures and input after the UsbHidDevice exists.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    std::unique_ptr<UsbHidDevice> hid;

    void SetUp() override { device->interfaces = {kMouse, kWelder}; }
    // Tests call make themselves so they can set up the device first. HidOpen passes a thread
    // starter that can be made to throw.
    void make(UsbHidDevice::ThreadStarter starter = {}) {
        hid = std::make_unique<UsbHidDevice>(std::make_unique<FakeBackend>(device), std::move(starter));
    }
    // Sends the reports and waits until the reader thread took them all.
    void deliver(const std::vector<Report>& reports) {
        const std::size_t before = device->taken();
        for (const Report& r : reports)
            device->send(r);
        // Waiting on taken instead of on stored bytes keeps deliver correct for reports that add
        // nothing, such as emptyReport.
        ASSERT_TRUE(test::waitFor([&] { return device->taken() == before + reports.size(); }, 5s));
    }
    // Asks for count bytes and trims the string to what Read returned, so a short read shows as a
    // shorter string.
    std::string readAll(std::size_t count) {
        std::string bytes(count, '\0');
        const std::size_t got =
            hid->Read(std::span<std::uint8_t>(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
        bytes.resize(got);
        return bytes;
    }
};

TEST_F(HidTest, TheWelderIsFoundByItsIdentifierInCapitalLettersAndOpened) {
    make();
    EXPECT_TRUE(hid->CheckPresence());
    EXPECT_EQ(hid->devicePath(), "/dev/hidraw3");
    EXPECT_TRUE(hid->isOpen());
    EXPECT_EQ(device->opens, 2); // once for reading, once for writing
    // A second check of a present device opens nothing again.
    EXPECT_TRUE(hid->CheckPresence());
    EXPECT_EQ(device->opens, 2);
}

TEST_F(HidTest, TheIdentifierIsMatchedInAnyLetterCase) {
    // A lower-case identifier without a REV part still matches the welder.
    device->interfaces = {{.path = "/dev/hidraw7", .hardwareId = "hid\\vid_16c0&pid_0480"}};
    make();
    EXPECT_TRUE(hid->CheckPresence());
    EXPECT_EQ(hid->devicePath(), "/dev/hidraw7");
}

TEST_F(HidTest, AnotherDeviceIsNotTakenAndAPulledWelderIsClosed) {
    device->interfaces = {kMouse};
    make();
    EXPECT_FALSE(hid->CheckPresence());
    EXPECT_FALSE(hid->isOpen());
    device->interfaces = {kMouse, kWelder};
    EXPECT_TRUE(hid->CheckPresence());
    device->interfaces = {kMouse};
    // Once the welder leaves the list, the next check closes it and the reader thread stops
    // ticking.
    EXPECT_FALSE(hid->CheckPresence());
    EXPECT_FALSE(hid->isOpen());
    EXPECT_FALSE(hid->readerTicking());
}

// failOpen 1 makes the open for reading fail and 2 the open for writing. threadFails makes the
// starter throw, openBefore keeps the device open from CheckPresence, and answer is what Open must
// return.
struct OpenCase {
    const char* name;
    int failOpen;
    bool threadFails;
    bool openBefore;
    int answer;
};

const OpenCase kOpenCases[] = {
    {"opened", 0, false, false, UsbHidDevice::Opened},
    {"already_open", 0, false, true, UsbHidDevice::AlreadyOpen},
    {"cannot_open_for_reading", 1, false, false, UsbHidDevice::CannotOpenForReading},
    {"cannot_open_for_writing", 2, false, false, UsbHidDevice::CannotOpenForWriting},
    {"cannot_create_the_reader_thread", 0, true, false, UsbHidDevice::CannotCreateThread},
};

class HidOpen : public HidTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(HidOpen, AnswersItsCode) {
    const OpenCase& c = GetParam();
    bool threadFails = false;
    // The starter reads threadFails by reference, so setting it after CheckPresence makes only the
    // Open under test fail to start its reader. The error thrown is a std::system_error like the
    // one jthread creation raises.
    make([&](std::function<void(std::stop_token)> body) {
        if (threadFails)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::jthread(std::move(body));
    });
    ASSERT_TRUE(hid->CheckPresence());
    // CheckPresence already opened the device, so every case but already_open closes it first.
    // Resetting opens counts only the Open under test.
    if (!c.openBefore) hid->Close();
    device->opens = 0;
    device->failOpen = c.failOpen;
    threadFails = c.threadFails;
    EXPECT_EQ(hid->Open(), c.answer);
    EXPECT_EQ(hid->isOpen(), c.answer == UsbHidDevice::Opened || c.answer == UsbHidDevice::AlreadyOpen);
    if (c.answer == UsbHidDevice::CannotOpenForReading) {
        EXPECT_EQ(hid->lastReadError(), EACCES);
    }
    if (c.answer == UsbHidDevice::CannotOpenForWriting) {
        EXPECT_EQ(hid->lastWriteError(), EACCES);
    }
    if (c.answer >= UsbHidDevice::CannotOpenForReading) {
        // Nothing is left half open: the next open succeeds and reads.
        device->failOpen = 0;
        threadFails = false;
        EXPECT_EQ(hid->Open(), UsbHidDevice::Opened);
        deliver({inputReport("A")});
        EXPECT_EQ(readAll(1), "A");
    }
}

// The name lambda turns each case's name into the test suffix.
INSTANTIATE_TEST_SUITE_P(Cases, HidOpen, ::testing::ValuesIn(kOpenCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HidTest, AReportMarkedNoDataAddsNothing) {
    make();
    ASSERT_TRUE(hid->CheckPresence());
    deliver({inputReport("AB"), emptyReport(), inputReport("C")});
    // The empty report between "AB" and "C" adds nothing, so exactly three bytes wait.
    ASSERT_TRUE(test::waitFor([&] { return hid->BytesWaiting() == 3u; }, 5s));
    EXPECT_EQ(readAll(10), "ABC");
    // The flags follow after the next report: no data waits then.
    deliver({emptyReport()});
    EXPECT_TRUE(test::waitFor([&] { return hid->readerTicking() && !hid->inReportHasData(); }, 5s));
}

TEST_F(HidTest, AReadOfTenWithFourWaitingTakesFourThenNothing) {
    make();
    ASSERT_TRUE(hid->CheckPresence());
    deliver({inputReport("OK"), inputReport("\r\n")});
    EXPECT_TRUE(test::waitFor([&] { return hid->inReportHasData() && !hid->readerTicking(); }, 5s));
    EXPECT_EQ(readAll(10), "OK\r\n");
    // A second read with nothing waiting returns no bytes.
    EXPECT_EQ(readAll(10), "");
    EXPECT_EQ(hid->BytesWaiting(), 0u);
}

TEST_F(HidTest, TheStoreWrapsRoundKeepingTheOrderAndWaitsWhenFull) {
    make();
    ASSERT_TRUE(hid->CheckPresence());
    // 63-byte reports numbered through: 400 of them are 25200 bytes, more than the ring holds.
    std::vector<Report> reports;
    std::string sent;
    for (int k = 0; k < 400; ++k) {
        std::string data(63, '\0');
        for (std::size_t b = 0; b < data.size(); ++b)
            data[b] = static_cast<char>((k * 63 + static_cast<int>(b)) % 251);
        sent += data;
        reports.push_back(inputReport(data));
    }
    for (const Report& r : reports)
        device->send(r);
    // The reader fills the ring to the brim and waits there: nothing overwritten, nothing lost.
    ASSERT_TRUE(test::waitFor([&] { return hid->BytesWaiting() == HidReceiveStore::kCapacity; }, 5s));
    // Reading 15000 bytes frees room, so the reader takes the remaining reports and the store
    // settles at 25200 - 15000 = 10200 bytes, which the 20000-byte read returns in full.
    std::string received = readAll(15000);
    ASSERT_TRUE(test::waitFor([&] { return device->taken() == reports.size(); }, 5s));
    ASSERT_TRUE(test::waitFor([&] { return hid->BytesWaiting() == sent.size() - 15000; }, 5s));
    received += readAll(20000);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

TEST_F(HidTest, WriteSendsOneWholeReportWithItsCount) {
    make();
    ASSERT_TRUE(hid->CheckPresence());
    const std::string text = "Sample string";
    // 13 bytes go out as one report: byte 0 is 0, byte 1 holds the count 13, the text fills 2 to
    // 14, and byte 15 is zero.
    EXPECT_EQ(hid->WriteReport(std::span<const std::uint8_t>(
                  reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
              0);
    ASSERT_EQ(device->written.size(), 1u);
    const Report& r = device->written[0];
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 13);
    EXPECT_EQ(std::string(r.begin() + 2, r.begin() + 15), text);
    EXPECT_EQ(r[15], 0);
    // 64 bytes are more than one report carries and throw length_error. A backend write error
    // comes back as its errno, and a write after Close returns EBADF.
    const std::vector<std::uint8_t> tooLong(64, 'x');
    EXPECT_THROW(hid->WriteReport(tooLong), std::length_error);
    device->writeError = EPIPE;
    EXPECT_EQ(hid->WriteReport(std::vector<std::uint8_t>{1}), EPIPE);
    hid->Close();
    EXPECT_EQ(hid->WriteReport(std::vector<std::uint8_t>{1}), EBADF);
}

TEST_F(HidTest, TheSwitchOnRouteZeroTalksThroughTheDevice) {
    make();
    ASSERT_TRUE(hid->CheckPresence());
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica(port, hid.get());
    // kRouteHid sends traffic through the HID device, so the port, never opened here, is not
    // touched.
    zwrotnica.setRoute(TZwrotnicaPortuDanych::kRouteHid);
    std::vector<std::uint8_t> frame(30);
    // The frame bytes are 1 to 30. The count 30 sits at index 1 and the last frame byte lands at
    // index 31, while SendByte goes out as a separate one-byte report.
    std::iota(frame.begin(), frame.end(), std::uint8_t{1});
    zwrotnica.Send(frame);
    zwrotnica.SendByte(0x7E);
    ASSERT_EQ(device->written.size(), 2u);
    EXPECT_EQ(device->written[0][1], 30);
    EXPECT_EQ(device->written[0][31], 30);
    EXPECT_EQ(device->written[1][1], 1);
    EXPECT_EQ(device->written[1][2], 0x7E);
    device->send(inputReport("O"));
    EXPECT_TRUE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 5s));
    // ReadByte returns the single byte, then nullopt once nothing waits.
    EXPECT_EQ(zwrotnica.ReadByte(), std::optional<std::uint8_t>('O'));
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);
    EXPECT_EQ(zwrotnica.ReadByte(), std::nullopt);
}
} // namespace
