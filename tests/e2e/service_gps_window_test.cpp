// The service panel's "GPS" page and the cloud client window, in service mode, with the welder on
// welder-sim: the simulator's bursts read from a pseudo-terminal of its own, its pane painted while
// it runs, the parameters taken at the next second, the simulator running on with the panel
// closed; and the welder's lines reaching the cloud client's list only while it listens.
#ifdef FDX_WITH_UI
#include "nmealistener.h"
#include "servicewindowfixture.h"
#include "ui/service/fusearcclient.h"
#include "ui/service/gpspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <thread>

using namespace fdx;
using namespace fdx::e2e;
using namespace std::chrono_literals;

namespace {
class ServiceGpsWindowTest : public ServiceWindowTest {
  protected:
    void TearDown() override {
        if (windows) panel().gpsPage()->BCloseComPortClick();
        ServiceWindowTest::TearDown();
    }
    TGpsPage& page() { return *panel().gpsPage(); }
    void type(const char* edit, const QString& text) {
        auto* field = child<QLineEdit>(page(), edit);
        field->selectAll();
        QTest::keyClicks(field, text);
        EXPECT_EQ(field->text(), text);
    }
    // The lines received once the listener has everything the simulator wrote so far (a burst
    // goes out whole within one second's work of the window, which is not run here).
    std::size_t settledLines(const NmeaListener& gps) {
        std::this_thread::sleep_for(150ms);
        return gps.lines().size();
    }
    bool waitForLines(const NmeaListener& gps, std::size_t count) {
        return QTest::qWaitFor([&] { return gps.lines().size() >= count; }, 3000);
    }
    QString terminal() { return child<QTextEdit>(panel(), "Terminal")->toPlainText(); }
    QColor paneColour(int tag) { return page().pane(tag)->palette().color(QPalette::Base); }
};

const QColor kGreen(0, 160, 0);
} // namespace

TEST_F(ServiceGpsWindowTest, GoodSignalEverySecondWithItsPaneGreen) {
    connect();
    NmeaListener gps;
    showPage("TabSheetGPS");
    child<QTabWidget>(page(), "GpsTabs")->setCurrentIndex(1);
    type("param_utc_time", QStringLiteral("101500"));
    child<QRadioButton>(page(), "RadioButtonPacket3")->click();
    child<QComboBox>(page(), "CBComPort")->setCurrentText(QString::fromStdString(gps.path()));
    child<QPushButton>(page(), "BOpenComPort")->click();
    EXPECT_TRUE(terminal().contains(QString::fromStdString(gps.path()) + QStringLiteral(" opened.")));
    EXPECT_EQ(gps.speed(), static_cast<speed_t>(B9600));
    ASSERT_TRUE(waitForLines(gps, 9));
    const std::vector<std::string> burst = gps.lines();
    EXPECT_TRUE(burst[0].starts_with("$GPRMC,101500.00,A,5213.79826,N,")) << burst[0];
    EXPECT_EQ(burst[8], "$COMMENT Dobry sygnal\r\n");
    for (std::size_t k = 0; k < 8; ++k)
        EXPECT_TRUE(nmeaChecksumValid(burst[k])) << burst[k];
    for (int tag = 0; tag < kGpsSetCount; ++tag)
        EXPECT_EQ(paneColour(tag), tag == kGpsGoodSignal ? kGreen : QColor(Qt::black)) << tag;
    test::saveShot(panel(), QStringLiteral("en_service_gps"));
    windows->MForm().SBPolskiClick();
    EXPECT_EQ(child<QRadioButton>(page(), "RadioButtonPacket3")->text(), QStringLiteral("Dobry sygnał GPS"));
    test::saveShot(panel(), QStringLiteral("pl_service_gps"));

    // A latitude typed while it runs goes out at the next second.
    type("param_lat", QStringLiteral("4959.00001"));
    const std::size_t before = settledLines(gps);
    ASSERT_EQ(before % 9, 0u);
    ASSERT_TRUE(waitForLines(gps, before + 9));
    EXPECT_TRUE(gps.lines()[before].starts_with("$GPRMC,101500.00,A,4959.00001,N,")) << gps.lines()[before];
    EXPECT_TRUE(nmeaChecksumValid(gps.lines()[before]));

    // Closing the panel leaves the simulator running; its own button stops it.
    panel().close();
    const std::size_t closed = settledLines(gps);
    EXPECT_TRUE(waitForLines(gps, closed + 9)) << "the simulator stopped with the panel";
    page().BCloseComPortClick();
    EXPECT_TRUE(terminal().endsWith(QStringLiteral("Port closed.")));
    const std::size_t stopped = settledLines(gps);
    QTest::qWait(1300);
    EXPECT_EQ(gps.lines().size(), stopped);
    EXPECT_EQ(paneColour(kGpsGoodSignal), QColor(Qt::black));
}

TEST_F(ServiceGpsWindowTest, APortThatDoesNotOpenIsSaidEachSecond) {
    connect();
    showPage("TabSheetGPS");
    child<QRadioButton>(page(), "RadioButtonPacket0")->click();
    child<QComboBox>(page(), "CBComPort")->setCurrentText(dir.filePath(QStringLiteral("ttyGPS")));
    child<QPushButton>(page(), "BOpenComPort")->click();
    EXPECT_TRUE(
        terminal().contains(QStringLiteral("Cannot open port ") + dir.filePath(QStringLiteral("ttyGPS"))));
    // "Aktualizuj" writes the UTC time into its field each second, open port or not.
    child<QCheckBox>(page(), "CBUTCupdate")->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return terminal().count(QStringLiteral("Port closed!")) >= 2; }, 3500));
    EXPECT_EQ(paneColour(kGpsColdStart), QColor(Qt::black));
    const QTime shown =
        QTime::fromString(child<QLineEdit>(page(), "param_utc_time")->text(), QStringLiteral("HHmmss"));
    ASSERT_TRUE(shown.isValid());
    const int apart = std::abs(shown.secsTo(QDateTime::currentDateTimeUtc().time()));
    EXPECT_LE(std::min(apart, 86400 - apart), 5);
    test::saveShot(panel(), QStringLiteral("en_service_gps_location"));
    child<QPushButton>(page(), "BCloseComPort")->click();
    EXPECT_TRUE(terminal().endsWith(QStringLiteral("Port alredy closed!")));
}

TEST_F(ServiceGpsWindowTest, HomeAndWorkConfigurationsRememberTheirPorts) {
    connect();
    NmeaListener gps;
    showPage("TabSheetGPS");
    auto* port = child<QComboBox>(page(), "CBComPort");
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/ttyUSB0"));
    child<QRadioButton>(page(), "RadioButtonKonfPraca")->click();
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/ttyUSB1"));
    port->setCurrentText(QString::fromStdString(gps.path()));
    child<QPushButton>(page(), "BOpenComPort")->click();
    child<QPushButton>(page(), "BCloseComPort")->click();
    child<QRadioButton>(page(), "RadioButtonKonfDom")->click();
    EXPECT_EQ(port->currentText(), QStringLiteral("/dev/ttyUSB0"));
    // Shown again, the panel puts the chosen configuration's port back.
    child<QRadioButton>(page(), "RadioButtonKonfPraca")->click();
    port->setCurrentText(QStringLiteral("typed"));
    panel().close();
    panel().SBPanelSerwisowyClick();
    EXPECT_EQ(port->currentText(), QString::fromStdString(gps.path()));
}

TEST_F(ServiceGpsWindowTest, WelderLinesReachTheCloudClientOnlyWhileItListens) {
    connect();
    TFuseArcClient& client = *panel().cloudClient();
    child<QPushButton>(panel(), "FuseArcClient")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&client));
    auto* list = child<QListWidget>(client, "ListReceived");
    auto* line = child<QLineEdit>(client, "ESend");
    const auto send = [&](const char* code) {
        line->setText(QString::fromLatin1(code));
        child<QPushButton>(client, "BSend")->click();
        EXPECT_TRUE(line->text().isEmpty());
        EXPECT_TRUE(sim->waitForLog(std::string("welder-sim: scanned code ") + code)) << sim->log();
    };
    // The welder's answer comes in pieces; the list gets it whole once its CR came.
    send("5901234123457");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 1; }, 3000));
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("CODE 5901234123457 OK"));
    EXPECT_TRUE(terminal().contains(QStringLiteral("[TX]: 5901234123457")));
    EXPECT_FALSE(terminal().contains(QStringLiteral("CODE 5901234123457 OK")));
    test::saveShot(client, QStringLiteral("en_cloud_client"));

    child<QPushButton>(client, "BPause")->click();
    send("5901234123464");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return terminal().contains(QStringLiteral("CODE 5901234123464 OK")); }, 3000));
    EXPECT_EQ(list->count(), 1);
    child<QPushButton>(client, "BPause")->click();

    client.close();
    line->setText(QStringLiteral("5901234123471"));
    client.sendLine();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return terminal().contains(QStringLiteral("CODE 5901234123471 OK")); }, 3000));
    EXPECT_EQ(list->count(), 1);

    child<QPushButton>(panel(), "FuseArcClient")->click();
    send("5901234123488");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 2; }, 3000));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("CODE 5901234123488 OK"));
    windows->MForm().SBPolskiClick();
    test::saveShot(client, QStringLiteral("pl_cloud_client"));
}
#endif
