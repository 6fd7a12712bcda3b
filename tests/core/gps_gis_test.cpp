// The welds as points for GIS programs: which welds have a position, the signed degrees of every
// form of packed GPS text in all four hemispheres, their texts, and the GeoJSON and KML files
// read back by a JSON and an XML reader.
#include "core/common/cp1250.h"
#include "core/gps/geojsonwriter.h"
#include "core/gps/gisweld.h"
#include "core/gps/kmlwriter.h"
#include "core/welds/cellgrid.h"
#include "core/welds/rowparser.h"
#include "support/weldrow.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

using namespace fdx;
using fdx::test::WeldRowBuilder;

namespace {

// One weld's packed traceability-3 text and what the export should make of it: signed degree
// texts, the marker class, and whether the position was entered by hand.
struct Case {
    const char* packed; // Traceability 3
    const char* longitude;
    const char* latitude;
    int markerClass;
    bool manual;
};

// Every weld of the table, by weld number; those with a longitude of nullptr are left out.
const std::map<int, Case> kCases = {
    {1, {"019512345e52123456n7125000", "19.512345", "52.123456", 4, false}},   // north-east, receiver
    {2, {"058381234W34603456S0000000", "-58.381234", "-34.603456", 2, true}},  // south-west, by hand
    {3, {"122419416w37774929n9054000", "-122.419416", "37.774929", 5, false}}, // north-west, receiver
    {4, {"151209900E33865143S", "151.209900", "-33.865143", 2, true}},         // south-east, by hand
    {5, {"000000000e00000000s3990FFF", "0.000000", "-0.000000", 3, false}},    // few satellites
    {6, {"", nullptr, nullptr, 0, false}},                                     // no GPS data
    {7, {"019512345E52123456n7125000", nullptr, nullptr, 0, false}},           // mixed case
    {8, {"019512345e95123456n7125000", nullptr, nullptr, 0, false}},           // latitude off the globe
    {9, {"01951234Xe52123456n7125000", nullptr, nullptr, 0, false}},           // no number
};
// Welds 6 to 9 have no longitude, so four welds are left out. The cases show that a southern zero
// keeps its sign ("-0.000000"), and that a text is refused when its hemisphere letters differ in
// case, when the latitude is beyond 90 degrees, or when a digit is missing.
constexpr int kLeftOut = 4;
// A location with quotes, markup characters and Polish letters (Windows-1250 in the record).
const QString kLocation = QStringLiteral("\"Łódź\" <1> & 'ż'");

// The fixture table has kDatFieldCount columns and one more row than there are welds. The grid is
// local to SetUp, so the manager is given it only while rows are parsed and is cleared with
// SetGrid(nullptr) before the grid goes away. Texts are stored as Windows-1250, so gisWelds has to
// convert them back to match kLocation.
class GisExport : public ::testing::Test {
  protected:
    void SetUp() override {
        MemoryCellGrid grid(kDatFieldCount, static_cast<int>(kCases.size()) + 1);
        manager.SetGrid(&grid);
        manager.SetLayout(Layout::Dat);
        manager.ClearRecords();
        for (const auto& [number, c] : kCases) {
            manager.AddRow();
            WeldRowBuilder row;
            row.number(number)
                .set(datPosition(COL_TRACE3), c.packed)
                .set(datPosition(COL_LOKALIZACJA), toCp1250(kLocation));
            // Weld 2 alone gets an error code and an operator with leading spaces and Polish
            // letters, to check the error text, the trimming and the decoding.
            if (number == 2)
                row.set(datPosition(COL_BLAD), "04")
                    .set(datPosition(COL_OPERATOR), toCp1250(QStringLiteral("  ŻANETA ŚĆ")));
            ParsujWierszDanych(manager, number, row.text(), nullptr);
        }
        manager.SetGrid(nullptr);
    }
    TGridManager manager;
};

TEST_F(GisExport, WeldsWithAPositionOnTheGlobeInRecordOrderTheRestCounted) {
    // The third argument selects the language: the cases show that 1 gives English texts ("Welding
    // correct", "Coupler") and 0 gives Polish ones.
    const GisWelds english = gisWelds(manager, allRecords(manager), 1);
    EXPECT_EQ(english.leftOut, kLeftOut);
    std::vector<QString> numbers;
    for (const GisWeld& weld : english.welds)
        numbers.push_back(weld.number);
    EXPECT_EQ(numbers, (std::vector<QString>{"1", "2", "3", "4", "5"}));
    for (const GisWeld& weld : english.welds) {
        const Case& c = kCases.at(weld.number.toInt());
        EXPECT_EQ(weld.longitude, QString::fromLatin1(c.longitude)) << c.packed;
        EXPECT_EQ(weld.latitude, QString::fromLatin1(c.latitude)) << c.packed;
        EXPECT_EQ(weld.markerClass, c.markerClass) << c.packed;
        EXPECT_EQ(weld.manual, c.manual) << c.packed;
        EXPECT_EQ(weld.location, kLocation);
    }
    // Only the records asked for, in the order asked.
    const GisWelds some = gisWelds(manager, {6, 2, 0}, 1);
    ASSERT_EQ(some.welds.size(), 2u);
    EXPECT_EQ(some.welds[0].number, QStringLiteral("3"));
    EXPECT_EQ(some.welds[1].number, QStringLiteral("1"));
    EXPECT_EQ(some.leftOut, 1);
}

TEST_F(GisExport, TheWeldsTextsInTheInterfaceLanguage) {
    // Row 0 is weld 1, a receiver position with the builder's default date, time and texts. The
    // weld time drops seconds, while the fix time keeps them.
    const GisWeld receiver = gisWelds(manager, {0}, 1).welds.at(0);
    EXPECT_EQ(receiver.date, QStringLiteral("07-03-2016"));
    EXPECT_EQ(receiver.time, QStringLiteral("09:30"));
    EXPECT_EQ(receiver.operatorName, QStringLiteral("JAN KOWALSKI"));
    EXPECT_EQ(receiver.reference, QStringLiteral("REF-0042"));
    EXPECT_EQ(receiver.fitting, QStringLiteral("Coupler"));
    EXPECT_EQ(receiver.error, QStringLiteral("Welding correct"));
    EXPECT_EQ(receiver.fixTime, QStringLiteral("07-03-2016 09:30:15"));
    EXPECT_EQ(receiver.satellites, 7);
    EXPECT_EQ(receiver.hdop, 1.2);
    EXPECT_EQ(receiver.when, QDateTime(QDate(2016, 3, 7), QTime(9, 30), Qt::LocalTime));
    EXPECT_EQ(receiver.errorCode, 0);

    const GisWeld byHand = gisWelds(manager, {1}, 0).welds.at(0);
    EXPECT_EQ(byHand.operatorName, QStringLiteral("ŻANETA ŚĆ"));
    EXPECT_EQ(byHand.fitting, QStringLiteral("Mufa"));
    EXPECT_EQ(byHand.error, QStringLiteral("4.Nap. zgrzew. za niskie"));
    EXPECT_EQ(byHand.errorCode, 4);
    // A receiver without a signal has no fix time.
    EXPECT_EQ(gisWelds(manager, {4}, 0).welds.at(0).fixTime, QStringLiteral("-"));
}

TEST_F(GisExport, GeoJsonReadsBackAsPointsLongitudeFirstWithTheTexts) {
    const std::vector<GisWeld> welds = gisWelds(manager, allRecords(manager), 1).welds;
    QJsonParseError error{};
    // The GeoJSON output must parse without error and must have no "crs" member. Each feature's
    // coordinates run longitude first. Features are matched to cases by their "number" property,
    // so the loop does not rely on feature order.
    const QJsonDocument document = QJsonDocument::fromJson(geoJson(welds), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonObject root = document.object();
    EXPECT_EQ(root.value("type").toString(), QStringLiteral("FeatureCollection"));
    EXPECT_FALSE(root.contains("crs"));
    const QJsonArray features = root.value("features").toArray();
    ASSERT_EQ(features.size(), 5);
    for (const QJsonValue& value : features) {
        const QJsonObject feature = value.toObject();
        EXPECT_EQ(feature.value("type").toString(), QStringLiteral("Feature"));
        const QJsonObject geometry = feature.value("geometry").toObject();
        EXPECT_EQ(geometry.value("type").toString(), QStringLiteral("Point"));
        const QJsonObject properties = feature.value("properties").toObject();
        const Case& c = kCases.at(properties.value("number").toString().toInt());
        const QJsonArray coordinates = geometry.value("coordinates").toArray();
        ASSERT_EQ(coordinates.size(), 2);
        EXPECT_DOUBLE_EQ(coordinates[0].toDouble(), QString::fromLatin1(c.longitude).toDouble()) << c.packed;
        EXPECT_DOUBLE_EQ(coordinates[1].toDouble(), QString::fromLatin1(c.latitude).toDouble()) << c.packed;
        EXPECT_EQ(properties.value("location").toString(), kLocation);
        EXPECT_EQ(properties.value("markerClass").toInt(), c.markerClass);
        EXPECT_EQ(properties.value("source").toString(),
                  c.manual ? QStringLiteral("manual") : QStringLiteral("receiver"));
    }
    const QJsonObject first = features[0].toObject().value("properties").toObject();
    // Numbers are JSON numbers, the weld's time an ISO 8601 text, a value the weld lacks null.
    EXPECT_TRUE(first.value("satellites").isDouble());
    EXPECT_EQ(first.value("satellites").toInt(), 7);
    EXPECT_TRUE(first.value("hdop").isDouble());
    EXPECT_DOUBLE_EQ(first.value("hdop").toDouble(), 1.2);
    EXPECT_EQ(first.value("datetime").toString(), QStringLiteral("2016-03-07T09:30:00"));
    EXPECT_TRUE(first.value("errorCode").isDouble());
    EXPECT_EQ(first.value("errorCode").toInt(), 0);
    EXPECT_EQ(first.value("error").toString(), QStringLiteral("Welding correct"));
    EXPECT_EQ(first.value("fixTime").toString(), QStringLiteral("07-03-2016 09:30:15"));
    // An empty selection is an empty collection.
    EXPECT_EQ(QJsonDocument::fromJson(geoJson({})).object().value("features").toArray().size(), 0);
}

TEST_F(GisExport, KmlReadsBackAsPlacemarksWithPointsAndExtendedData) {
    const std::vector<GisWeld> welds = gisWelds(manager, allRecords(manager), 0).welds;
    // The document name holds markup characters and quotes. The reader resolves the escapes, so
    // the name must read back unchanged.
    QXmlStreamReader xml(kml(welds, QStringLiteral("Mapa <zgrzewów> & \"x\"")));
    QString documentName;
    std::vector<std::pair<QString, QString>> placemarks; // name, coordinates
    std::map<QString, QString> firstData;
    std::map<QString, QString> fieldTypes;
    QString firstWhen;
    // The first name element belongs to the document, and each later one starts a placemark.
    // Coordinates go to the most recent placemark. "when" and SimpleData are recorded only while
    // the first placemark is the newest one. Every start element must be in the KML 2.2 namespace.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        EXPECT_EQ(xml.namespaceUri(), QStringLiteral("http://www.opengis.net/kml/2.2"));
        const QStringView element = xml.name();
        if (element == u"name") {
            const QString text = xml.readElementText();
            if (documentName.isNull())
                documentName = text;
            else
                placemarks.emplace_back(text, QString());
        } else if (element == u"coordinates") {
            placemarks.back().second = xml.readElementText();
        } else if (element == u"SimpleField") {
            fieldTypes[xml.attributes().value("name").toString()] = xml.attributes().value("type").toString();
        } else if (element == u"when" && placemarks.size() == 1) {
            firstWhen = xml.readElementText();
        } else if (element == u"SimpleData" && placemarks.size() == 1) {
            const QString name = xml.attributes().value("name").toString();
            firstData[name] = xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(documentName, QStringLiteral("Mapa <zgrzewów> & \"x\""));
    ASSERT_EQ(placemarks.size(), 5u);
    for (const auto& [name, coordinates] : placemarks) {
        const Case& c = kCases.at(name.toInt());
        // KML coordinates are "longitude,latitude" with no altitude part.
        EXPECT_EQ(coordinates, QString::fromLatin1(c.longitude) + u',' + QString::fromLatin1(c.latitude));
    }
    EXPECT_EQ(firstData.at("location"), kLocation);
    EXPECT_EQ(firstData.at("operator"), QStringLiteral("JAN KOWALSKI"));
    EXPECT_EQ(firstData.at("satellites"), QStringLiteral("7"));
    EXPECT_EQ(firstData.at("markerClass"), QStringLiteral("4"));
    // This text is in Polish because these welds were made with language 0.
    EXPECT_EQ(firstData.at("error"), QStringLiteral("Zgrzew prawidlowy"));
    EXPECT_EQ(firstData.at("hdop"), QStringLiteral("1.2"));
    EXPECT_EQ(firstWhen, QStringLiteral("2016-03-07T09:30:00"));
    // The schema types the numbers.
    EXPECT_EQ(fieldTypes.at("hdop"), QStringLiteral("double"));
    EXPECT_EQ(fieldTypes.at("satellites"), QStringLiteral("int"));
    EXPECT_EQ(fieldTypes.at("errorCode"), QStringLiteral("int"));
    EXPECT_EQ(fieldTypes.at("operator"), QStringLiteral("string"));
}

} // namespace
