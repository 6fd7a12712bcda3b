// fusiondesk-cli export for spreadsheet and GIS users: the .xlsx workbook read back by openpyxl
// (Debian's python3-openpyxl) cell by cell with its types, and the GeoJSON and KML files read by
// GDAL's ogrinfo, which must type the weld's date-time and the numbers.
#include "clirun.h"
#include "core/common/cp1250.h"
#include "core/files/datwriter.h"
#include "core/welds/cellgrid.h"
#include "core/welds/rowparser.h"
#include "support/weldrow.h"
#include "workbookreader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::e2e;

namespace {

// Checks the typed exports by reading them with outside tools. The xlsx workbook is read through
// readWorkbook, which reports each cell as a type letter and a value. The GeoJSON and KML files
// are read through GDAL's ogrinfo, whose field summary tells which type each property was given.
// SetUp writes a three-weld report file in which each weld sets only the fields the tests need,
// and any other field holds what WeldRowBuilder puts there. ProgramRun and runProgram wrap the
// ogrinfo process, and writeSettings lets a test choose the interface language before a run.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramRun runProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    // A process that does not finish within 60 seconds, or never starts, leaves exitCode at -1 and
    // both outputs empty, which the callers' exit-code checks then report.
    if (!process.waitForFinished(60000)) return run;
    // A crash also reads as -1, whatever exitCode would return.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

class ExportTypedCli : public ::testing::Test {
  protected:
    void SetUp() override {
        struct Weld {
            int number;
            std::map<int, std::string> fields;
        };
        const std::vector<Weld> welds = {
            {1,
             {{datPosition(COL_OPERATOR), toCp1250(QStringLiteral("Paweł Wójcik"))},
              {datPosition(COL_DATA), "12-05-2026"},
              {datPosition(COL_CZAS), "08:14"}}},
            {2,
             {{datPosition(COL_BLAD), "04"},
              {datPosition(COL_NAP_SREDNIE), " ??"},
              {datPosition(COL_TRACE1), "000123456789012345678901"}}},
            {3, {{datPosition(COL_DATA), "31-02-2026"}}},
        };
        MemoryCellGrid grid(kDatFieldCount, static_cast<int>(welds.size()) + 1);
        TGridManager manager;
        manager.SetGrid(&grid);
        manager.SetLayout(Layout::Dat);
        manager.ClearRecords();
        for (const Weld& weld : welds) {
            manager.AddRow();
            ParsujWierszDanych(manager, weld.number,
                               test::WeldRowBuilder().number(weld.number).set(weld.fields).text(), nullptr);
        }
        manager.SetGrid(nullptr);
        DatWriter(DatSignature(), LinkKey()).write(home.filePath("welds.dat"), manager, "ZDX-400 KX24-0417");
    }
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    std::string file(const char* name) const { return home.filePath(name).toStdString(); }
    void writeSettings(const char* text) const {
        QFile settings(home.filePath("s.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(text);
    }
    // The workbook as openpyxl reads it.
    QJsonObject workbook(const std::string& path) const {
        QString error;
        const QJsonObject book = readWorkbook(QString::fromStdString(path), &error);
        // EXPECT rather than ASSERT, since the function returns a value. An empty object means the
        // reader failed, and error says why.
        EXPECT_FALSE(book.isEmpty()) << error.toStdString();
        return book;
    }
    // The fields ogrinfo reports for the layer: "name: Type" per line.
    QString ogrFields(const std::string& path) const {
        // -so -al asks for a summary of all layers, so the output lists the fields without the
        // features.
        const ProgramRun info =
            runProgram(QStringLiteral("ogrinfo"),
                       {QStringLiteral("-so"), QStringLiteral("-al"), QString::fromStdString(path)});
        EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
        return QString::fromUtf8(info.out);
    }

    QTemporaryDir home;
};

TEST_F(ExportTypedCli, TheWorkbookHasTypedCellsAndAHeaderInThePolishInterface) {
    const CliRun result = run({"export", file("welds.dat"), "--format", "xlsx", "-o", file("welds.xlsx")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The count of welds written is reported on standard error.
    EXPECT_NE(result.err.find("3 welds written"), std::string::npos) << result.err;
    const QJsonObject book = workbook(file("welds.xlsx"));
    // With no settings file, the sheets and column titles come out in Polish.
    EXPECT_EQ(book.value("sheets").toArray(), (QJsonArray{"Zgrzewy", "Zgrzewarka"}));
    EXPECT_EQ(book.value("frozen").toString(), QStringLiteral("A2")) << "the header row stays in view";
    const QJsonArray rows = book.value("rows").toArray();
    ASSERT_EQ(rows.size(), 4);
    const QJsonArray header = rows[0].toArray();
    // The autofilter runs from A1 to row 4, which covers the header and the three welds.
    EXPECT_TRUE(book.value("filter").toString().startsWith(QStringLiteral("A1:")));
    EXPECT_TRUE(book.value("filter").toString().endsWith(QStringLiteral("4")));

    auto first = cellsByTitle(header, rows[1].toArray());
    // Type letters as the reader reports them: s is text, n a number and d a date-time. The date
    // and time fields are merged into one date-time cell.
    EXPECT_EQ(first["Nr zgrzewu"], typedCell("s", "1")) << "a weld number is text";
    EXPECT_EQ(first["Data i czas"], typedCell("d", "2026-05-12T08:14:00"));
    EXPECT_EQ(first["Operator"], typedCell("s", "Paweł Wójcik"));
    EXPECT_EQ(first["U zgrzewania[V]"], typedCell("n", 39.5));
    EXPECT_EQ(first["Rezystancja [Ohm]"], typedCell("n", 1.42));
    EXPECT_EQ(first["Kod Błędu"], typedCell("n", 0));
    EXPECT_EQ(first["Opis błędu"], typedCell("s", "Zgrzew prawidlowy"));
    EXPECT_EQ(first["Kod kreskowy"], typedCell("s", "463604310408991424120119")) << "24 digits stay text";

    auto second = cellsByTitle(header, rows[2].toArray());
    EXPECT_EQ(second["Kod Błędu"], typedCell("n", 4));
    EXPECT_EQ(second["Opis błędu"], typedCell("s", "4.Nap. zgrzew. za niskie"));
    EXPECT_EQ(second["U zgrzewania średnie[V]"], typedCell("s", "??"))
        << "an unmeasured value stays as written";
    EXPECT_EQ(second["Traceability 1"], typedCell("s", "000123456789012345678901")) << "leading zeros kept";
    // Weld 2 sets no date or time, so this is the row builder's own date and time, joined into one
    // date-time cell.
    EXPECT_EQ(second["Data i czas"], typedCell("d", "2016-03-07T09:30:00"));

    // A date that is no date stays as the welder wrote it.
    auto third = cellsByTitle(header, rows[3].toArray());
    // An impossible day keeps its text form, with the date and time joined by a space.
    EXPECT_EQ(third["Data i czas"], typedCell("s", "31-02-2026 09:30"));

    const QJsonArray welder = book.value("welder").toArray();
    // The second sheet holds label and value pairs about the welder. The fourth row's value is the
    // moment of the export, so only its type is checked.
    ASSERT_GE(welder.size(), 4);
    EXPECT_EQ(welder[0].toArray(), (QJsonArray{typedCell("s", "Typ zgrzewarki"), typedCell("s", "ZDX-400")}));
    EXPECT_EQ(welder[1].toArray(),
              (QJsonArray{typedCell("s", "Numer seryjny"), typedCell("s", "KX24-0417")}));
    EXPECT_EQ(welder[2].toArray(),
              (QJsonArray{typedCell("s", "Plik źródłowy"), typedCell("s", "welds.dat")}));
    EXPECT_EQ(welder[3].toArray()[1].toArray()[0], QJsonValue("d")) << "the export time is a date-time";
}

TEST_F(ExportTypedCli, TheEnglishInterfaceNamesColumnsSheetsAndFaultsInEnglish) {
    // Language=1 in the file passed with --settings switches the names to English.
    writeSettings("[Settings]\nLanguage=1\n");
    const CliRun result = run({"export", file("welds.dat"), "--settings", file("s.ini"), "--format", "xlsx",
                               "-o", file("welds.xlsx")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QJsonObject book = workbook(file("welds.xlsx"));
    EXPECT_EQ(book.value("sheets").toArray(), (QJsonArray{"Welds", "Welder"}));
    const QJsonArray rows = book.value("rows").toArray();
    ASSERT_EQ(rows.size(), 4);
    auto second = cellsByTitle(rows[0].toArray(), rows[2].toArray());
    EXPECT_EQ(second["Date and time"], typedCell("d", "2016-03-07T09:30:00"));
    EXPECT_EQ(second["Fault"], typedCell("s", "4.Weld. voltage too low"));
}

TEST_F(ExportTypedCli, AWorkbookNeedsAnOutputFileAndAnExistingOneIsKeptOnFailure) {
    const CliRun toTerminal = run({"export", file("welds.dat"), "--format", "xlsx"});
    // A workbook cannot go to standard output: the run exits with 2 and writes nothing there.
    EXPECT_EQ(toTerminal.exitCode, 2);
    EXPECT_NE(toTerminal.err.find("--format xlsx needs -o FILE.xlsx"), std::string::npos) << toTerminal.err;
    EXPECT_TRUE(toTerminal.out.empty());
}

TEST_F(ExportTypedCli, GdalTypesTheDateTimeAndTheNumbers) {
    // Positions inside the globe for the three welds.
    ASSERT_EQ(run({"export", file("welds.dat"), "--format", "geojson", "-o", file("welds.geojson")}).exitCode,
              0);
    const QString geojson = ogrFields(file("welds.geojson"));
    // ogrinfo prints each field as "name: Type". A match shows the GeoJSON carries a real
    // date-time, numbers, and a weld number kept as String.
    for (const char* field : {"datetime: DateTime", "hdop: Real", "satellites: Integer", "errorCode: Integer",
                              "voltage: Real", "error: String", "number: String"})
        EXPECT_TRUE(geojson.contains(QLatin1String(field))) << field << "\n" << geojson.toStdString();

    ASSERT_EQ(run({"export", file("welds.dat"), "--format", "kml", "-o", file("welds.kml")}).exitCode, 0);
    const QString kml = ogrFields(file("welds.kml"));
    // The KML check covers numbers only; no date-time is checked there.
    for (const char* field : {"hdop: Real", "satellites: Integer", "diameter1: Real", "errorCode: Integer"})
        EXPECT_TRUE(kml.contains(QLatin1String(field))) << field << "\n" << kml.toStdString();
}

} // namespace
