// fusiondesk-cli export --format geojson|kml: a report file written by the program's DatWriter, with
// receiver and hand-entered positions in all four hemispheres and a weld without GPS data, read
// back as GIS files; and the documented example, whose points must match its welds' packed texts.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "core/files/datwriter.h"
#include "core/welds/cellgrid.h"
#include "core/welds/rowparser.h"
#include "support/weldrow.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace fdx;
using namespace fdx::e2e;

namespace {

// Builds a report file from a fixed table of packed GPS texts, runs the export command on it and
// checks the GeoJSON and KML output against the degrees each text should decode to. kWelds feeds
// both sides: SetUp writes each packed text into its weld's row, and the tests look up each
// exported feature by its weld number and compare it with the longitude and latitude strings
// stored beside that text. A weld with a null longitude has no position and must appear in neither
// export. The last test applies the same check to the documented example, decoding the packed
// texts itself.
struct Weld {
    const char* packed;
    const char* longitude; // nullptr: left out
    const char* latitude;
};

// Keys are weld numbers and SetUp walks the map in key order, so rows follow the numbers. Decoded
// the way the documented-example test does it, 019940200e50068700n... gives 019940200 / 1e6 =
// 19.9402 east and 50068700 / 1e6 = 50.0687 north, with w/W and s/S negating. Weld 8's text ends
// at its latitude letter, the 19 characters that decoder needs.
const std::map<int, Weld> kWelds = {
    {1, {"019940200e50068700n8094000", "19.940200", "50.068700"}},   // receiver, north-east
    {2, {"016930200E52389700N0??0000", "16.930200", "52.389700"}},   // by hand, north-east
    {3, {"058381600w34603700s7124000", "-58.381600", "-34.603700"}}, // receiver, south-west
    {4, {"151209300E33868800S0??0000", "151.209300", "-33.868800"}}, // by hand, south-east
    {5, {"122419400w37774900n5211000", "-122.419400", "37.774900"}}, // receiver, north-west
    {6, {"", nullptr, nullptr}},                                     // no GPS data
    {7, {"018423200e33924900s3065000", "18.423200", "-33.924900"}},  // receiver, south-east
    {8, {"070000000W10000000N", "-70.000000", "10.000000"}},         // by hand, north-west, short
};

class ExportMapCli : public ::testing::Test {
  protected:
    void SetUp() override {
        MemoryCellGrid grid(kDatFieldCount, static_cast<int>(kWelds.size()) + 1);
        TGridManager manager;
        manager.SetGrid(&grid);
        manager.SetLayout(Layout::Dat);
        manager.ClearRecords();
        // Each weld gets its own row before it is parsed. Every row gets the same location text,
        // holding quotes, angle brackets, an ampersand and non-ASCII letters in CP1250, so each
        // export has to re-encode it and escape it for JSON and XML.
        for (const auto& [number, weld] : kWelds) {
            manager.AddRow();
            ParsujWierszDanych(
                manager, number,
                test::WeldRowBuilder()
                    .number(number)
                    .set(datPosition(COL_TRACE3), weld.packed)
                    .set(datPosition(COL_LOKALIZACJA), toCp1250(QStringLiteral("\"Łódź\" <2> & ś")))
                    .text(),
                nullptr);
        }
        // The grid is a local of SetUp, so the manager is unhooked from it before SetUp returns.
        manager.SetGrid(nullptr);
        // The report file that every test exports, written with a default DatSignature and
        // LinkKey.
        DatWriter(DatSignature(), LinkKey()).write(home.filePath("welds.dat"), manager, "ZDX-400 KX24-0417");
    }
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }

    QTemporaryDir home;
};

TEST_F(ExportMapCli, GeoJsonHasEveryWeldWithAPositionAtItsPackedDegrees) {
    const CliRun result =
        run({"export", file("welds.dat"), "--format", "geojson", "-o", file("welds.geojson")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.empty());
    // Seven of the eight welds have a position, and weld 6, with an empty GPS field, is counted as
    // left out. The summary goes to standard error, and standard output stays empty because -o
    // names the file.
    EXPECT_NE(result.err.find("7 welds with a position, 1 without GPS data left out"), std::string::npos)
        << result.err;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(slurp(file("welds.geojson"))), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray features = document.object().value("features").toArray();
    ASSERT_EQ(features.size(), 7);
    for (const QJsonValue& value : features) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature.value("properties").toObject();
        // Features are matched by their number property, not by their order; at() throws for a
        // number that is not in the table.
        const Weld& weld = kWelds.at(properties.value("number").toString().toInt());
        ASSERT_NE(weld.longitude, nullptr) << weld.packed;
        const QJsonArray coordinates = feature.value("geometry").toObject().value("coordinates").toArray();
        // The expected value is stod of the same decimal text. For example, weld 3 must come out
        // as -58.3816, -34.6037 to double precision.
        EXPECT_DOUBLE_EQ(coordinates[0].toDouble(), std::stod(weld.longitude)) << weld.packed;
        EXPECT_DOUBLE_EQ(coordinates[1].toDouble(), std::stod(weld.latitude)) << weld.packed;
        EXPECT_EQ(properties.value("location").toString(), QStringLiteral("\"Łódź\" <2> & ś"));
    }
}

TEST_F(ExportMapCli, KmlOnStandardOutputHasAPlacemarkPerWeldWithAPosition) {
    const CliRun result = run({"export", file("welds.dat"), "--format", "kml"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Without -o the KML goes to standard output.
    QXmlStreamReader xml(QByteArray::fromStdString(result.out));
    std::vector<QString> names;
    std::map<int, QString> coordinates;
    QString location;
    // Each coordinates element is filed under the latest name element read, which is its
    // placemark's weld number. The first name is the document's, which is the file name. Only the
    // last location value is kept, which is enough because every weld has the same one.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            names.push_back(xml.readElementText());
        } else if (xml.name() == u"coordinates") {
            coordinates[names.back().toInt()] = xml.readElementText();
        } else if (xml.name() == u"SimpleData" && xml.attributes().value("name") == u"location") {
            location = xml.readElementText();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), QStringLiteral("welds.dat"));
    EXPECT_EQ(location, QStringLiteral("\"Łódź\" <2> & ś"));
    ASSERT_EQ(coordinates.size(), 7u);
    for (const auto& [number, text] : coordinates) {
        const Weld& weld = kWelds.at(number);
        ASSERT_NE(weld.longitude, nullptr);
        // KML coordinates are compared as text: longitude, a comma, then latitude, with no
        // altitude. The exported digits must therefore match the six-decimal strings exactly.
        EXPECT_EQ(text, QString::fromLatin1(weld.longitude) + u',' + QString::fromLatin1(weld.latitude));
    }
}

TEST_F(ExportMapCli, AnUnknownFormatIsRefusedNamingTheFormats) {
    const CliRun result = run({"export", file("welds.dat"), "--format", "shp"});
    // A bad format exits with 2, and the message lists every accepted format.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("json, tsv, geojson, kml or xlsx"), std::string::npos) << result.err;
}

// The README's example: its points are the welds' packed positions (degrees as packed, "-" for the
// southern and western hemispheres), and the file is what the command writes today.
TEST_F(ExportMapCli, TheDocumentedExampleMatchesItsWelds) {
    const std::filesystem::path docs = std::filesystem::path(FDX_SOURCE_DIR) / "docs";
    const std::string dat = (docs / "weld-map-example.dat").string();
    // A plain export with no format gives JSON whose records array holds each weld's fields by
    // position; it is the source of the packed texts.
    const CliRun records = run({"export", dat});
    ASSERT_EQ(records.exitCode, 0) << records.err;
    const CliRun map = run({"export", dat, "--format", "geojson"});
    ASSERT_EQ(map.exitCode, 0) << map.err;
    // The checked-in GeoJSON must equal today's output byte for byte, so any change to the GeoJSON
    // writer means the example file has to be written again.
    EXPECT_EQ(map.out, slurp((docs / "weld-map-example.geojson").string()));

    std::map<QString, std::pair<double, double>> packed; // weld number -> longitude, latitude
    std::set<QString> hemispheres;
    for (const QJsonValue& record : QJsonDocument::fromJson(QByteArray::fromStdString(records.out))
                                        .object()
                                        .value("records")
                                        .toArray()) {
        const QString gps = record.toArray().at(datPosition(COL_TRACE3)).toString();
        // A text too short to hold both hemisphere letters, or with another character in either
        // place, has no position and is skipped, as weld 6 is in the tests above.
        if (gps.size() < 19 || !QStringLiteral("EWew").contains(gps[9]) ||
            !QStringLiteral("NSns").contains(gps[18]))
            continue;
        // For example, 058381600w34603700s...: 58381600 / 1e6 = 58.3816 negated for w, and
        // 34603700 / 1e6 = 34.6037 negated for s.
        const double sign[2] = {gps[9].toUpper() == u'W' ? -1.0 : 1.0,
                                gps[18].toUpper() == u'S' ? -1.0 : 1.0};
        packed[record.toArray().at(datPosition(COL_NR_ZGRZEWU)).toString().trimmed()] = {
            sign[0] * gps.left(9).toDouble() / 1e6, sign[1] * gps.mid(10, 8).toDouble() / 1e6};
        // The letters keep their case, so receiver and hand-entered positions count as different
        // pairs.
        hemispheres.insert(QString(gps[9]) + gps[18]);
    }
    // Receiver (lower case) and hand-entered (upper case) positions in all four hemispheres.
    EXPECT_EQ(hemispheres, (std::set<QString>{"en", "es", "wn", "ws", "EN", "ES", "WN", "WS"}));
    const QJsonArray features =
        QJsonDocument::fromJson(QByteArray::fromStdString(map.out)).object().value("features").toArray();
    // Every decodable weld, and no other, must be a feature.
    ASSERT_EQ(static_cast<std::size_t>(features.size()), packed.size());
    for (const QJsonValue& value : features) {
        const QJsonObject feature = value.toObject();
        const QString number = feature.value("properties").toObject().value("number").toString();
        const QJsonArray coordinates = feature.value("geometry").toObject().value("coordinates").toArray();
        ASSERT_TRUE(packed.count(number)) << number.toStdString();
        // A tolerance is used because this decoding divides by 1e6 and may differ from the
        // exporter's value in the last bits.
        EXPECT_NEAR(coordinates[0].toDouble(), packed[number].first, 1e-9) << number.toStdString();
        EXPECT_NEAR(coordinates[1].toDouble(), packed[number].second, 1e-9) << number.toStdString();
    }
}

} // namespace
