// In real windows: the map panel's "Export map..." writes the welds marked for the map as KML and
// GeoJSON, and the service panel's "Test AWS" uploads its marker data to s3rver on the loopback,
// or says which settings are missing and sends nothing.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/welds/columns.h"
#include "s3rver_harness.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "support/xlstable.h"
#include "ui/common/stringgrid.h"
#include "ui/files/filecommands.h"
#include "ui/map/mappanel.h"
#include "ui/service/markeruploadpage.h"
#include "ui/service/panelserwisowy.h"
#include "ui/shell/mainform.h"
#include "ui/welds/weldtableview.h"
#include "weldnet_stub_harness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace fdx;
using test::application;
using test::ModalAnswerer;

namespace {

// Welds 1 to 4 of the table: receiver and hand-entered positions, and a weld without GPS data.
const char* const kGps[] = {"019512345e52123456n7125000", "058381234W34603456S0??0000", "NONE",
                            "151209900e33865143s7125000"};
// The expected "longitude,latitude" text for each weld in kGps order; nullptr is the weld without
// GPS data.
const char* const kLongitudeLatitude[] = {"19.512345,52.123456", "-58.381234,-34.603456", nullptr,
                                          "151.209900,-33.865143"};

class MapUploadWindowTest : public ::testing::Test {
  protected:
    // The application is created once for the whole suite, before any window is opened.
    static void SetUpTestSuite() { application(); }
    void open(const QString& settings) {
        ASSERT_TRUE(dir.isValid());
        QFile ini(dir.filePath(QStringLiteral("FusiondeskX.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The test's own settings lines follow the fixed [Settings] header and Language line.
        ini.write((QStringLiteral("[Settings]\nLanguage=1\n") + settings).toUtf8());
        ini.close();
        windows = test::openProgramWindows(dir.path());
        ASSERT_TRUE(windows);
    }
    void TearDown() override { test::closeProgramWindows(windows); }

    void openWelds() {
        // 4 is the number of weld rows that openWeldFile reports it loaded.
        ASSERT_EQ(test::openWeldFile(*windows, dir.filePath(QStringLiteral("welds.xls")),
                                     test::xlsTableWithGps({std::begin(kGps), std::end(kGps)})),
                  4);
    }
    // Marks rows first..last for the map; rows without GPS data are skipped.
    void addToMap(int first, int last) {
        // The current cell is put on the weld-number column of the first row before the rows are
        // selected.
        windows->grid().setCurrentCell(datPosition(COL_NR_ZGRZEWU), first);
        windows->grid().selectRows(first, last);
        windows->table().addToMap();
    }
    QToolButton& exportButton() {
        // The button is looked up by object name and dereferenced as it is found.
        return *windows->mapPanel().findChild<QToolButton*>(QStringLiteral("SBExportMap"));
    }

    QTemporaryDir dir;
    std::unique_ptr<AppWindows> windows;
};

// Placemark names and coordinates of a KML file, in file order.
std::vector<std::pair<QString, QString>> placemarks(const QByteArray& kml) {
    QXmlStreamReader xml(kml);
    std::vector<std::pair<QString, QString>> found;
    bool inPlacemark = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // inPlacemark stays set once the first Placemark is seen, so name elements before it, such
        // as the document's, are skipped. Each coordinates element goes to the last name found.
        if (xml.name() == u"Placemark") inPlacemark = true;
        if (inPlacemark && xml.name() == u"name") found.emplace_back(xml.readElementText(), QString());
        if (xml.name() == u"coordinates") found.back().second = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

TEST_F(MapUploadWindowTest, ExportMapWritesThePooledWeldsInPoolOrder) {
    open({});
    openWelds();
    // Rows 3–4 are marked before rows 1–2, and weld 3 has no GPS data, so the pool order is 4, 1,
    // 2.
    addToMap(3, 4);
    addToMap(1, 2);
    const QString kml = dir.filePath(QStringLiteral("pool.kml"));
    {
        // Message boxes get Ok and the file dialog gets the kml path; an empty list of texts means
        // no message was shown.
        ModalAnswerer answers(QMessageBox::Ok);
        answers.files = {kml};
        exportButton().click();
        ASSERT_EQ(answers.offeredFilters.size(), 1);
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join('|').toStdString();
    }
    QFile file(kml);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto found = placemarks(file.readAll());
    // Weld 3 has no GPS data and was never marked; weld 4 was marked first.
    ASSERT_EQ(found.size(), 3u);
    const int order[] = {4, 1, 2};
    for (std::size_t k = 0; k < found.size(); ++k) {
        EXPECT_EQ(found[k].first.toInt(), order[k]);
        // The weld number minus one indexes the table of expected coordinates.
        EXPECT_EQ(found[k].second, QString::fromLatin1(kLongitudeLatitude[order[k] - 1]));
    }
    EXPECT_EQ(exportButton().text(), QStringLiteral("Export map..."));
}

TEST_F(MapUploadWindowTest, ExportMapAsksBeforeReplacingAFileAndWritesGeoJsonOtherwise) {
    open({});
    openWelds();
    addToMap(1, 1);
    const QString path = dir.filePath(QStringLiteral("map.geojson"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    {
        // Answering No to the replace question must leave the old file's contents in place.
        ModalAnswerer answers(QMessageBox::No);
        answers.files = {path};
        exportButton().click();
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("'map.geojson' already exists")));
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("kept"));
    old.close();
    {
        // Yes replaces the file, and the .geojson name chosen makes the export GeoJSON.
        ModalAnswerer answers(QMessageBox::Yes);
        answers.files = {path};
        exportButton().click();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QJsonArray features = QJsonDocument::fromJson(old.readAll()).object().value("features").toArray();
    ASSERT_EQ(features.size(), 1);
    const QJsonArray coordinates =
        features[0].toObject().value("geometry").toObject().value("coordinates").toArray();
    // GeoJSON puts longitude before latitude.
    EXPECT_DOUBLE_EQ(coordinates[0].toDouble(), 19.512345);
    EXPECT_DOUBLE_EQ(coordinates[1].toDouble(), 52.123456);
}

class TestAws : public MapUploadWindowTest {
  protected:
    TMarkerUploadPage& page() { return *windows->PanelSerwisowy().markerUploadPage(); }
    QString terminal() { return windows->PanelSerwisowy().findChild<QTextEdit*>("Terminal")->toPlainText(); }
    // Clicks "Test AWS" and waits for the upload's end; its log line.
    QString upload(const QString& lines) {
        page().RichEditJSON()->setPlainText(lines);
        QSignalSpy ended(&page(), &TMarkerUploadPage::uploadEnded);
        page().findChild<QPushButton*>(QStringLiteral("ButtonTestAws"))->click();
        // The spy exists before the click, so a signal sent during click() is already counted;
        // otherwise the wait is up to 40 s.
        EXPECT_TRUE(ended.size() == 1 || ended.wait(40000));
        // The signal's second argument is the upload's log line.
        return ended.isEmpty() ? QString() : ended.front().at(1).toString();
    }
    e2e::S3rver server;
};

TEST_F(TestAws, UploadsTheLinesAsAMarkerFileOfTheLogin) {
    open(QStringLiteral("WeldnetLogin=jan.kowalski@firma.pl\nStorageEndpoint=%1\nStorageRegion=us-west-1\n"
                        "StorageAccessKeyId=S3RVER\nStorageSecretKey=S3RVER\n")
             .arg(server.endpoint()));
    const QString line = upload(QStringLiteral("{\n\"7*\":\n\t{\n\t\t\"5\":\"Łódź\"\n\t}\n}"));
    EXPECT_TRUE(server.checked(QStringLiteral(" passed"))) << server.checkpointOutput().toStdString();
    // The key is the login with its dots turned into underscores and its at sign into "_at_",
    // followed by a date-time file name; the group captures the whole key.
    const QRegularExpression success(QStringLiteral(
        "^UploadObject:Upload to fuse-map-markers "
        "(jan_kowalski_at_firma_pl/MapData_\\d\\d-\\d\\d-\\d{4}_\\d\\d_\\d\\d_\\d\\d\\.txt) OK!$"));
    const QRegularExpressionMatch match = success.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_TRUE(terminal().contains(line));
    const e2e::HttpReply stored =
        e2e::httpGet(server.storagePort(), "/fuse-map-markers/" + match.captured(1).toStdString());
    EXPECT_EQ(stored.status, 200);
    // Each line break of the text is stored as a lone CR.
    EXPECT_EQ(QString::fromStdString(stored.body),
              QStringLiteral("{\r\"7*\":\r\t{\r\t\t\"5\":\"Łódź\"\r\t}\r}"));
}

TEST_F(TestAws, AWrongSecretIsReportedAsAFailureAndNothingIsStored) {
    open(QStringLiteral("WeldnetLogin=jan@firma.pl\nStorageEndpoint=%1\nStorageRegion=us-west-1\n"
                        "StorageAccessKeyId=S3RVER\nStorageSecretKey=NOT-THE-SECRET\n")
             .arg(server.endpoint()));
    const QString line = upload(QStringLiteral("{}"));
    EXPECT_EQ(line, QStringLiteral("UploadObject Failure! Forbidden StatusCode: 403"));
    EXPECT_TRUE(terminal().contains(line));
    EXPECT_FALSE(terminal().contains(QStringLiteral("OK!"))) << terminal().toStdString();
    // The secret key never shows in the terminal, even in a failure message.
    EXPECT_FALSE(terminal().contains(QStringLiteral("NOT-THE-SECRET")));
    EXPECT_TRUE(server.checked(QStringLiteral("403 SignatureDoesNotMatch")))
        << server.checkpointOutput().toStdString();
    const e2e::HttpReply listing = e2e::httpGet(server.storagePort(), "/fuse-map-markers");
    EXPECT_EQ(listing.status, 200);
    // A listing with no Key element means no object was stored.
    EXPECT_EQ(listing.body.find("<Key>"), std::string::npos) << listing.body;
}

// A service that cannot be reached: the terminal names the failed upload in the panel's language.
TEST_F(TestAws, AnUnreachableServiceIsReportedInThePanelsLanguage) {
    // The endpoint is on the loopback, and the test starts no server there.
    open(QStringLiteral(
        "WeldnetLogin=jan@firma.pl\nStorageEndpoint=http://127.0.0.1:9\nStorageRegion=us-west-1\n"
        "StorageAccessKeyId=S3RVER\nStorageSecretKey=S3RVER\n"));
    // The same failure is triggered once in Polish and once in English; the message follows the
    // language chosen at the time.
    windows->MForm().SBPolskiClick();
    const QString polish = upload(QStringLiteral("{}"));
    EXPECT_TRUE(polish.startsWith(QStringLiteral("Wysyłanie znaczników nie powiodło się: ")))
        << polish.toStdString();
    EXPECT_TRUE(terminal().contains(polish));
    windows->MForm().SBAngielskiClick();
    const QString english = upload(QStringLiteral("{}"));
    EXPECT_TRUE(english.startsWith(QStringLiteral("The marker upload failed: "))) << english.toStdString();
    EXPECT_TRUE(terminal().contains(english));
}

TEST_F(TestAws, MissingCredentialsAreNamedAndNothingIsSent) {
    // The region and the access key id are left out.
    open(QStringLiteral("WeldnetLogin=jan@firma.pl\nStorageEndpoint=%1\nStorageSecretKey=TOPSECRET\n")
             .arg(server.endpoint()));
    const QString line = upload(QStringLiteral("{}"));
    // The message names the missing setting without showing the secret key that is set.
    EXPECT_TRUE(line.contains(QStringLiteral("set StorageAccessKeyId in"))) << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("TOPSECRET")));
    EXPECT_TRUE(terminal().contains(line));
    const e2e::HttpReply listing = e2e::httpGet(server.storagePort(), "/fuse-map-markers");
    EXPECT_EQ(listing.status, 200);
    EXPECT_EQ(listing.body.find("<Key>"), std::string::npos) << listing.body;
}

} // namespace
#endif
