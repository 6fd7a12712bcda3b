// The service panel's HID page in a real window over a device of the tests' own: its console
// lines for presence, the open answers, writes and their failures, and the two lamps; and the
// page in the panel on this machine's own hidapi, where no welder hangs on USB.
#ifdef FDX_WITH_UI
#include "core/service/servicelink.h"
#include "servicewindowfixture.h"
#include "support/fakehid.h"
#include "support/testapplication.h"
#include "ui/service/hidpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
// The one interface the fake device lists; a presence check finds this path and prints it in the
// line "Urządzenie HID obecne: /dev/hidraw3".
const HidBackend::Interface kWelder{.path = "/dev/hidraw3", .hardwareId = "HID\\VID_16C0&PID_0480"};

// Builds a THidPage straight over a UsbHidDevice whose backend shares `device` with the fixture,
// so a test can set the device's failure fields and read what was written between clicks.
class HidPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::application(); }
    void SetUp() override {
        // Filled before the backend is built over the device, so the first presence check already
        // finds kWelder.
        device->interfaces = {kWelder};
        hid = std::make_unique<UsbHidDevice>(std::make_unique<test::FakeBackend>(device));
        page = std::make_unique<THidPage>(runner, *hid);
        page->resize(800, 420);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    // The page goes first, then the device it was built over, before the link members below are
    // destroyed.
    void TearDown() override {
        page.reset();
        hid.reset();
    }
    // ASSERT_NE inside a void helper returns only from the helper: a missing button fails the
    // test, but the caller's next step still runs.
    void click(const char* name) {
        auto* button = page->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // Splitting on '\n' gives one entry per console line; an empty console gives a single empty
    // string, which is what the test compares against after BClearConsole.
    QStringList console() const {
        return page->findChild<QTextEdit*>(QStringLiteral("Console_Memo"))
            ->toPlainText()
            .split(QLatin1Char('\n'));
    }
    // Each lamp keeps its state in the "lit" property; if the property is absent, toBool() on the
    // invalid QVariant reads as unlit.
    bool lit(const char* lamp) const {
        return page->findChild<QLabel*>(QString::fromLatin1(lamp))->property("lit").toBool();
    }

    // link, service and runner are built in this order of declaration, because service takes link,
    // and runner takes service.channel and link.jobs.
    WelderLink link;
    ServiceLink service{link};
    ServiceCommandRunner runner{service.channel, link.jobs};
    // Shared, because the fake backend holds the same device that the tests adjust.
    std::shared_ptr<test::FakeDevice> device = std::make_shared<test::FakeDevice>();
    std::unique_ptr<UsbHidDevice> hid;
    std::unique_ptr<THidPage> page;
};

TEST_F(HidPageTest, OpenAnswersBecomeTheirLines) {
    // Expected answers in click order: error 2 with no path yet, the presence line, then error 1,
    // since the pipe is still counted as open after the presence check.
    click("BOpenPipe"); // no presence check yet: no path to open
    click("BCheckPresence");
    click("BOpenPipe");
    hid->Close();
    // With failOpen at 2 and the open count reset, the next open answers error 3 (cannot open for
    // writing); with failOpen back at 0 it prints "Read pipe open...".
    device->failOpen = 2;
    device->opens = 0;
    click("BOpenPipe");
    device->failOpen = 0;
    click("BOpenPipe");
    EXPECT_EQ(console(),
              (QStringList{QStringLiteral("Błąd: 2 - nie można otworzyć urządzenia HID do odczytu"),
                           QStringLiteral("Urządzenie HID obecne: /dev/hidraw3"),
                           QStringLiteral("Błąd: 1 - urządzenie już otwarte"),
                           QStringLiteral("Błąd: 3 - nie można otworzyć urządzenia HID do zapisu"),
                           QStringLiteral("Read pipe open...")}));
    click("BClearConsole");
    EXPECT_EQ(console(), QStringList{QString()});
}

TEST_F(HidPageTest, WritesSendTheirBytesAndLogTheCountOrTheError) {
    click("BCheckPresence");
    click("BWriteString");
    click("Button37");
    ASSERT_EQ(device->written.size(), 2u);
    // A written report holds its length at index 1 and its payload from index 2: "Sample string"
    // is 13 characters, matching "Wysłano: 13 bajtów".
    EXPECT_EQ(std::string(device->written[0].begin() + 2, device->written[0].begin() + 15), "Sample string");
    EXPECT_EQ(device->written[1][1], 30);
    EXPECT_EQ(std::string(device->written[1].begin() + 2, device->written[1].begin() + 32),
              "TZAXXXXXXXXXXXXXXXXXXXXXXY  \r\n");
    // A text longer than one report goes in reports of 63 bytes.
    page->findChild<QLineEdit*>(QStringLiteral("EStringToSend"))->setText(QString(70, QLatin1Char('a')));
    // 70 characters split into reports of 63 and 7 bytes, yet the console logs one line of 70
    // bytes.
    click("BWriteString");
    ASSERT_EQ(device->written.size(), 4u);
    EXPECT_EQ(device->written[2][1], 63);
    EXPECT_EQ(device->written[3][1], 7);
    // The device's EPIPE is logged by its number; after BClosePipe, the next write fails with
    // EBADF even though no device error is set.
    device->writeError = EPIPE;
    click("Button37");
    click("BClosePipe");
    device->writeError = 0;
    click("BWriteString");
    EXPECT_EQ(console(),
              (QStringList{QStringLiteral("Urządzenie HID obecne: /dev/hidraw3"),
                           QStringLiteral("Wysłano: 13 bajtów"), QStringLiteral("Wysłano: 30 bajtów"),
                           QStringLiteral("Wysłano: 70 bajtów"),
                           QStringLiteral("WriteFile zwróciło błąd: %1").arg(EPIPE),
                           QStringLiteral("WriteFile zwróciło błąd: %1").arg(EBADF)}));
}

TEST_F(HidPageTest, TheLampsFollowTheReaderWhileThePageIsShown) {
    EXPECT_FALSE(lit("SReadThreadWorkingTicker"));
    EXPECT_FALSE(lit("SInReportHasData"));
    click("BCheckPresence");
    EXPECT_TRUE(QTest::qWaitFor([&] { return lit("SReadThreadWorkingTicker"); }, 3000));
    device->send(test::inputReport("OK\r\n"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return lit("SInReportHasData") && !lit("SReadThreadWorkingTicker"); }, 3000));
    // Hidden, the page leaves its lamps as they are.
    page->hide();
    // While the page is hidden, the four bytes of "OK\r\n" are taken directly and an empty report
    // follows; the data lamp must still show its old state after 300 ms.
    std::uint8_t taken[4];
    ASSERT_EQ(hid->Read(taken), 4u);
    device->send(test::inputReport(std::string()));
    QTest::qWait(300);
    EXPECT_TRUE(lit("SInReportHasData"));
    page->show();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !lit("SInReportHasData") && lit("SReadThreadWorkingTicker"); }, 3000));
}

// The shared service-window fixture, so the page is the one inside the panel, over whatever hidapi
// finds on this machine.
class HidPanelTest : public e2e::ServiceWindowTest {};

TEST_F(HidPanelTest, ThePanelsPageWithoutAWelderOnUsb) {
    connect();
    showPage("TabSheet9");
    THidPage& hidPage = *panel().hidPage();
    const auto press = [&](const char* name) { child<QPushButton>(hidPage, name)->click(); };
    windows->MForm().SBPolskiClick();
    press("BCheckPresence");
    press("BOpenPipe");
    press("BWriteString");
    const QString text = child<QTextEdit>(hidPage, "Console_Memo")->toPlainText();
    // With no welder on USB, presence names the VID and PID it looked for, the open fails with
    // error 2, and the write fails with EBADF.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Brak urządzenia HID (VID 16C0, PID 0480)\nBłąd: 2 - ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("WriteFile zwróciło błąd: %1").arg(EBADF)))
        << text.toStdString();
    test::saveShot(panel(), QStringLiteral("pl_service_hid"));
    // The English pass clears the console first, so its screenshot shows only the English lines.
    windows->MForm().SBAngielskiClick();
    press("BClearConsole");
    press("BCheckPresence");
    press("BOpenPipe");
    press("BWriteString");
    test::saveShot(panel(), QStringLiteral("en_service_hid"));
}
} // namespace
#endif
