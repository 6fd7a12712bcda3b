// The Editor's text reports of the weld table: the simplified report (one 179-character line per
// weld and the legend of the codes that occurred) and the full report (four-line blocks, 125 or
// 98 characters wide), from DAT and XLS records.
#include "core/app/eventlog.h"
#include "core/reports/textreport.h"
#include "reports_testtable.h"
#include "support/weldrow.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace fdx;
using fdx::test::WeldRowBuilder;

namespace {

// Printed after the welder label on the first line of both reports.
const QString kPanel = QStringLiteral("ZDX-400 KX24-0417");

// Weld 0123 as the row builder makes it: a coupler 110 of FRIA, code 00.
std::string couplerRow() {
    // Only the weld number field changes; the expected lines show "0123" printed as "123".
    return WeldRowBuilder().set(1, "0123").text();
}

// Weld 18: a saddle 110/32 with the weld stopped (code 03), an operator with Polish letters in
// Windows-1250, a bell character in the location and no reference.
std::string saddleRow() {
    // The bell in field 5 prints as a space in the expected line. The literal is split because a
    // \x escape takes every following hex digit, and B is one.
    return WeldRowBuilder()
        .number(18)
        .set({{2, "08-03-2016"},
              {3, "14:05"},
              {4, "\xA3UKASZ \xAF\xD3\xA3W"},
              {5, "PLAC\x07"
                  "BUDOWY"},
              {6, ""},
              {7, "m"},
              {8, "GF"},
              {9, "92"},
              {11, " 32"},
              {12, "40.0"},
              {16, "  85"},
              {17, "  40"},
              {19, " 3"},
              {20, "2.10"},
              {21, " -5"},
              {23, "03"}})
        .text();
}

// The 36 parts of a weld in a weld table file: the fitting as a name, the error as its text.
std::vector<std::string> xlsWeld(const std::map<int, std::string>& changes = {}) {
    // 22 parts set here; the resize pads with empty strings up to position 36.
    std::vector<std::string> parts = {"17",       "07-03-2016",
                                      "09:30",    "ANNA NOWAK",
                                      "BUDOWA 7", "REF-7",
                                      "A",        "PLAS",
                                      "Tee",      "110",
                                      " 63",      "39.5",
                                      "39.4",     "27.8",
                                      "28.1",     " 120",
                                      " 118",     " 6",
                                      "12",       "1.42",
                                      "  21",     "4.Nap. zgrzew. za niskie"};
    parts.resize(36);
    // Positions are 1-based; at() throws for a position outside 1 to 36, position 0 included, as
    // its index wraps around.
    for (const auto& [position, text] : changes)
        parts.at(static_cast<std::size_t>(position) - 1) = text;
    return parts;
}

class TextReportTest : public ::testing::Test {
  protected:
    // The event log is written into the temporary folder so FullReportErrorTexts can read it;
    // TearDown clears the folder again.
    void SetUp() override { EventLog::setFolder(dir_.path()); }
    void TearDown() override { EventLog::setFolder(QString()); }

    // Traceability is on by default; selected, when given, limits the report to that range of
    // shown rows.
    QStringList report(TextReportKind kind, int language = kPolish, bool traceability = true,
                       std::optional<std::pair<int, int>> selected = std::nullopt) const {
        return buildTextReport(kind, {manager_, language, kPanel, traceability, selected});
    }
    QStringList simplifiedWeldLines(int language = kPolish) const {
        // The simplified report has 5 lines before its welds (title, underline, two header rows,
        // dashes) and then one line per visible record.
        return report(TextReportKind::Simplified, language).mid(5, manager_.VisibleCount());
    }
    std::string log() const {
        QFile file(EventLog::path());
        // An empty string when nothing has been logged yet, since the file is then absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    QTemporaryDir dir_;
    TGridManager manager_;
};

TEST_F(TextReportTest, SimplifiedReportOfDownloadedWelds) {
    test::fillDatTable(manager_, {couplerRow(), saddleRow()});
    const QStringList lines = report(TextReportKind::Simplified);
    // The legend lists only codes 0 and 3, those of the two welds. The saddle's Windows-1250
    // operator comes out as UTF-8 text, and the empty reference leaves a blank column.
    const QStringList expected = {
        "Zgrzewarka elektrooporowa: KORVEX ZDX-400 KX24-0417",
        QString(179, u'_'),
        "|   Data   |Godz.|Nr.|A|Prod|     Typ      |Uzad|Czas zgrzew.|Czas zgrzew.|Czas studz.|Temperat.|"
        "Rezystancja |Nr   |Nazwa operatora     |Lokalizacja zgrzewu |Numer budowy        |",
        "| zgrzewu  |zgrz.|   |M|kszt|  ksztaltki   |[V] |wymagany [s]|wykonany [s]|wykonany[m]|otocz.[C]|"
        "kszt. [Ohm] |Bledu|                    |                    |                    |",
        QString(179, u'-'),
        "|07-03-2016|09:30|123|A|FRIA|Mufa   110    |39.5|         120|         120|         15|      21 |"
        "        1.42|  00 |  JAN KOWALSKI      | WARSZAWA           |  REF-0042          |",
        QString::fromUtf8(
            "|08-03-2016|14:05| 18|m|GF  |Siodlo 110/ 32|40.0|          85|          40|          3|"
            "      -5 |        2.10|  03 |ŁUKASZ ŻÓŁW         |PLAC BUDOWY         |                    |"),
        QString(179, u'-'),
        "LEGENDA",
        QString::fromUtf8("0 - Zgrzew prawidłowy."),
        "3 - Przerwanie zgrzewania klawiszem STOP.",
        QString(179, u'_'),
    };
    EXPECT_EQ(test::utf8Lines(lines), test::utf8Lines(expected));
}

TEST_F(TextReportTest, EnglishHeadersLegendAndShortNames) {
    test::fillDatTable(manager_, {saddleRow()});
    const QStringList lines = report(TextReportKind::Simplified, kEnglish);
    // 5 head lines, 1 weld, dashes, LEGEND, one code line and the closing ruler.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "Electrofusion welder: KORVEX ZDX-400 KX24-0417");
    EXPECT_EQ(lines[2],
              "|   Date   |Time |Nr.|A|Manu|   Fitting    |Uset|Welding time|Weld.time   |Cooling    |"
              "Ambient  |Fitt.resis- |Error|Operator name       |Job location        |Job reference       |");
    EXPECT_EQ(lines[3],
              "|          |     |   |M|fact|     type     |[V] |set.     [s]|elapsed  [s]|elapsed [m]|"
              "temper[C]|tance [Ohm] |     |                    |                    |                    |");
    // Columns 29 to 42 hold the fitting type; the English name stays within the six characters the
    // column allows.
    EXPECT_EQ(lines[5].mid(29, 14), "Saddle 110/ 32");
    EXPECT_EQ(lines.mid(7),
              (QStringList{"LEGEND", "3 - Welding interruped by the user.", QString(179, u'_')}));

    const QStringList full = report(TextReportKind::Full, kEnglish);
    EXPECT_EQ(full[0], "Electrofusion welder: KORVEX ZDX-400 KX24-0417");
    EXPECT_EQ(
        full.mid(2, 4),
        (QStringList{"|Weld number             |Operator name        |Welding voltage-set     |Cooling time "
                     "expected   |Traceability #1           |",
                     "|Date and Time           |Job location         |Welding voltage average |Cooling time "
                     "elapsed    |Traceability #2           |",
                     "|Type of fitting         |Job Reference        |Welding time expected   |Fitting "
                     "resistance      |Traceability #3           |",
                     "|Error code              |Ambient temperature  |Welding time elapsed    |Fitting "
                     "barcode         |Traceability #4           |"}));
    // full[9] is the third line of the block, where the type goes; full[10] is the error line with
    // its short English text.
    EXPECT_EQ(full[9].mid(1, 14), "Saddle 110/ 32");
    EXPECT_EQ(full[10].mid(1, 24), "3.Weld. stopped by user.");
}

// The legend lists the codes that occurred, in code order, once each; codes 11 to 22 have no
// line, and the closing ruler comes only after a legend line.
TEST_F(TextReportTest, LegendOfTheCodesThatOccurred) {
    struct Case {
        std::vector<std::string> codes;
        QStringList legend;
    };
    const QString ruler(179, u'_');
    // "0" and "00" both count as code 0 and print once; 10, 04, 10, 00 come out as 0, 4, 10; 16
    // and 22 alone leave the legend empty without a ruler; non-numeric and out-of-range codes add
    // nothing.
    const Case cases[] = {
        {{"00", "00", "0"}, {QString::fromUtf8("0 - Zgrzew prawidłowy."), ruler}},
        {{"10", "04", "10", "00"},
         {QString::fromUtf8("0 - Zgrzew prawidłowy."),
          QString::fromUtf8("4 - Zbyt niskie napięcie zgrzewania"),
          QString::fromUtf8("10- Napięcie zasilania zbyt niskie."), ruler}},
        {{"16", "22"}, {}},
        {{"16", "08"}, {QString::fromUtf8("8 - Zwarcie uzwojeń elektrozłączki."), ruler}},
        {{"ab", "30", "-1"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows;
        for (const std::string& code : c.codes)
            rows.push_back(WeldRowBuilder().set(23, code).text());
        test::fillDatTable(manager_, rows);
        const QStringList lines = report(TextReportKind::Simplified);
        // The dashes and the LEGENDA line follow the welds even when no legend line follows.
        const qsizetype afterWelds = 5 + static_cast<qsizetype>(rows.size());
        EXPECT_EQ(test::utf8Lines(lines.mid(afterWelds)),
                  test::utf8Lines(QStringList({QString(179, u'-'), "LEGENDA"}) + c.legend))
            << c.codes.front();
    }
}

// Weld numbers: characters 2 to 4 of a DAT field, but all four from weld 1000 on (the digit
// would be lost in the three-character column); an XLS field whole.
TEST_F(TextReportTest, WeldNumberInBothReports) {
    struct Case {
        Layout layout;
        const char* field;
        const char* simplified; // columns 17 to 22
        const char* full;       // columns 0 to 5
    };
    // "  7 " shows the DAT field is not trimmed (characters 2 to 4 are " 7 "). The four-character
    // XLS "  17" is printed whole and runs over the column's closing pipe, like a DAT number from
    // 1000.
    const Case cases[] = {
        {Layout::Dat, "0123", "|123|A", "|123  "}, {Layout::Dat, "  7 ", "| 7 |A", "| 7   "},
        {Layout::Dat, " 999", "|999|A", "|999  "}, {Layout::Dat, "3999", "|3999A", "|3999 "},
        {Layout::Xls, "17", "|17 |A", "|17   "},   {Layout::Xls, "  17", "|  17A", "|  17 "},
    };
    for (const Case& c : cases) {
        if (c.layout == Layout::Dat)
            test::fillDatTable(manager_, {WeldRowBuilder().set(1, c.field).text()});
        else
            test::fillXlsTable(manager_, {xlsWeld({{1, c.field}})});
        EXPECT_EQ(simplifiedWeldLines()[0].mid(17, 6), c.simplified) << c.field;
        // full[7] is the first block line; its first cell starts with the weld number.
        EXPECT_EQ(report(TextReportKind::Full)[7].left(6), c.full) << c.field;
    }
}

// The fitting type column: the short name (cut to 6 in the simplified report), diameter 1, and
// "/" with diameter 2 for saddles, reducers, tapping tees and tees only.
TEST_F(TextReportTest, FittingTypesAndDiameters) {
    struct Case {
        const char* type;
        int language;
        const char* simplified; // columns 29 to 42
        const char* full;       // columns 1 to 18
    };
    // Every case sets field 11 to " 32", so leaving out "/ 32" depends only on the type. Names
    // longer than 6 are cut in the simplified report (Reduce, Tro.Na), and type 91 has no name,
    // which leaves blanks in the simplified report and a leading space in the full one.
    const Case cases[] = {
        {"92", kPolish, "Siodlo 110/ 32", "Siodlo 110/ 32    "},
        {"93", kEnglish, "Reduce 110/ 32", "Reducer 110/ 32   "},
        {"94", kPolish, "Tro.Na 110/ 32", "Tro.Naw. 110/ 32  "},
        {"95", kPolish, "Mufa   110    ", "Mufa 110          "},
        {"96", kEnglish, "Cap    110    ", "Cap 110           "},
        {"97", kEnglish, "Tee    110/ 32", "Tee 110/ 32       "},
        {"98", kPolish, "Kolano 110    ", "Kolano 110        "},
        {"91", kPolish, "       110    ", " 110              "},
    };
    for (const Case& c : cases) {
        test::fillDatTable(manager_, {WeldRowBuilder().set({{9, c.type}, {11, " 32"}}).text()});
        EXPECT_EQ(simplifiedWeldLines(c.language)[0].mid(29, 14), c.simplified) << c.type;
        EXPECT_EQ(report(TextReportKind::Full, c.language)[9].mid(1, 18), c.full) << c.type;
    }
}

TEST_F(TextReportTest, FullReportBlockOfOneWeld) {
    test::fillDatTable(manager_, {couplerRow()});
    const QStringList lines = report(TextReportKind::Full);
    const QString separator(125, u'-');
    // Each cell is 24 wide with its unit right-aligned. Code 00 prints its text "Zgrzew
    // prawidlowy", and the traceability and barcode texts come from the builder's defaults.
    const QStringList expected = {
        "Zgrzewarka elektrooporowa: KORVEX ZDX-400 KX24-0417",
        separator,
        "|Numer zgrzewu           |Nazwa operatora      |Napiecie zadane         |Czas studzenia wymagany |"
        "Kod Traceability #1       |",
        "|Data i czas zgrzewu     |Lokalizacja zgrzewu  |Napiecie wykonane       |Czas studzenia wykonany |"
        "Kod Traceability #2       |",
        "|Typ Ksztaltki           |Nr referencyjny      |Czas zgrzewania wymagany|Rezystancja ksztaltki   |"
        "Kod Traceability #3       |",
        "|Numer bledu             |Temperatura otoczenia|Czas zgrzewania wykonany|Kod kreskowy ksztaltki  |"
        "Kod Traceability #4       |",
        separator,
        "|123                   A |  JAN KOWALSKI       |                  39.5 V|                  15 min|"
        "TRACE ONE                 |",
        "|07-03-2016        09:30 | WARSZAWA            |                  39.4 V|                  15 min|"
        "TRACE TWO                 |",
        "|Mufa 110           FRIA |  REF-0042           |                   120 s|                1.42 Ohm|"
        "019512345e52123456n7125000|",
        "|Zgrzew prawidlowy       |                 21 C|                   120 s|463604310408991424120119|"
        "070316093015              |",
        separator,
    };
    EXPECT_EQ(test::utf8Lines(lines), test::utf8Lines(expected));
}

// Without the traceability bit the fifth column is cut off: every line but the first is 98
// characters and no traceability text is printed.
TEST_F(TextReportTest, FullReportWithoutTraceabilityIs98Wide) {
    test::fillDatTable(manager_, {couplerRow(), saddleRow()});
    const QStringList lines = report(TextReportKind::Full, kPolish, false);
    // 1 title line, 6 header lines (separator, four rows, separator), then 5 per weld: four block
    // lines and a separator.
    ASSERT_EQ(lines.size(), 1 + 6 + 2 * 5);
    for (const QString& line : lines.mid(1)) {
        EXPECT_EQ(line.size(), 98) << line.toStdString();
        EXPECT_TRUE(line.endsWith(u'|') || line == QString(98, u'-')) << line.toStdString();
        // "0195" starts the default traceability #3 text seen in the full block with traceability
        // on.
        EXPECT_FALSE(line.contains("TRACE") || line.contains("Traceability") || line.contains("0195"))
            << line.toStdString();
    }
}

// The error line of a block: the text of the code in the interface language; none for codes of
// 50 and above, and none (with an event log line) for codes without a text.
TEST_F(TextReportTest, FullReportErrorTexts) {
    struct Case {
        const char* code;
        int language;
        const char* text; // columns 1 to 24, UTF-8
        const char* logged;
    };
    // 22 and 16 have full-report texts although the legend leaves 11 to 22 out; 11 and 49 have
    // none and are logged, while 55 is at or above 50 and is left blank without a log line.
    const Case cases[] = {
        {"22", kPolish, "22.Zbyt niski prąd zgrz.", nullptr},
        {"16", kEnglish, "16.Welder too hot.      ", nullptr},
        {"04", kPolish, "4.Nap. zgrzew. za niskie", nullptr},
        {"11", kPolish, "                        ", "TablicaWskDoTextBledow has no error no:11"},
        {"49", kEnglish, "                        ", "TablicaWskDoTextBledow has no error no:49"},
        {"55", kPolish, "                        ", nullptr},
    };
    for (const Case& c : cases) {
        // Removed before each case so that a line logged by an earlier case is not found.
        QFile::remove(EventLog::path());
        test::fillDatTable(manager_, {WeldRowBuilder().set(23, c.code).text()});
        const QStringList lines = report(TextReportKind::Full, c.language);
        EXPECT_EQ(lines[10].mid(1, 24), QString::fromUtf8(c.text)) << c.code;
        if (c.logged)
            EXPECT_NE(log().find(std::string(c.logged) + "\n"), std::string::npos) << log();
        else
            EXPECT_EQ(log().find("TablicaWskDoTextBledow"), std::string::npos) << log();
    }
}

// A filtered table reports the welds it shows; printing the selection reports those rows only.
TEST_F(TextReportTest, ReportsTheShownRowsOrTheSelection) {
    std::vector<std::string> rows;
    for (int weld = 1; weld <= 5; ++weld)
        rows.push_back(WeldRowBuilder().number(weld).text());
    test::fillDatTable(manager_, rows);
    // Weld lines are picked by the builder's default date; columns 18 to 20 hold the weld number.
    const auto weldNumbers = [this](std::optional<std::pair<int, int>> selected) {
        QStringList numbers;
        const QStringList lines = report(TextReportKind::Simplified, kPolish, true, selected);
        for (const QString& line : lines.mid(5))
            if (line.startsWith("|07-03-2016")) numbers << line.mid(18, 3).trimmed();
        return numbers;
    };
    EXPECT_EQ(weldNumbers(std::nullopt), (QStringList{"1", "2", "3", "4", "5"}));
    // The selection counts shown rows from 1, inclusive at both ends: rows 2 to 4 are welds 2, 3,
    // 4.
    EXPECT_EQ(weldNumbers(std::pair{2, 4}), (QStringList{"2", "3", "4"}));
    manager_.SetFiltered(true);
    for (const int record : {1, 3, 4})
        manager_.AddToFilter(record);
    // The filter takes 0-based record indexes: 1, 3, 4 show welds 2, 4, 5.
    EXPECT_EQ(weldNumbers(std::nullopt), (QStringList{"2", "4", "5"}));
    // Rows 2 to 9 of the three shown rows give welds 4 and 5; an end past the last row is cut to
    // it.
    EXPECT_EQ(weldNumbers(std::pair{2, 9}), (QStringList{"4", "5"}));
}

// XLS records: the error code comes from the error text, the fitting from its name; a record
// cut short by a short line of the file prints blanks where its fields are missing.
TEST_F(TextReportTest, WeldsOfAWeldTableFile) {
    std::vector<std::string> shortWeld =
        xlsWeld({{1, "9"}, {9, "MUFA"}, {10, " 90"}, {22, "Zgrzew prawidlowy"}});
    // Cuts the 14 empty parts added by xlsWeld, so this record ends after its error text at
    // position 22.
    shortWeld.resize(22);
    test::fillXlsTable(manager_, {xlsWeld(), shortWeld, {"12", "07-03-2016", "09:30"}});
    // Even the line with only 3 parts becomes a record.
    ASSERT_EQ(manager_.RecordCount(), 3);
    const QStringList lines = report(TextReportKind::Simplified);
    // 5 head lines, 3 welds, dashes, LEGENDA, the code lines for 0 and 4, and the ruler: 13 lines,
    // so the third record's missing error text adds no other code.
    ASSERT_EQ(lines.size(), 13);
    // The error text "4.Nap. zgrzew. za niskie" gives code 4, the name Tee prints in Polish as
    // Trojni, and the XLS number "17" is left-aligned.
    EXPECT_EQ(lines[5],
              "|07-03-2016|09:30|17 |A|PLAS|Trojni 110/ 63|39.5|         120|         118|         12|"
              "      21 |        1.42|  4  |ANNA NOWAK          |BUDOWA 7            |REF-7               |");
    EXPECT_EQ(lines[6].mid(109, 7), "|  0  |");
    // The upper-case name MUFA still prints as Mufa, and the diameter " 90" is right-aligned in
    // its three-wide cell.
    EXPECT_EQ(lines[6].mid(29, 14), "Mufa    90    ");
    const QStringList full = report(TextReportKind::Full);
    // Blocks start at 7, 12 and 17, so the error lines are 10, 15 and 20.
    ASSERT_EQ(full.size(), 1 + 6 + 3 * 5);
    EXPECT_EQ(full[10].left(26), "|4.Nap. zgrzew. za niskie|");
    EXPECT_EQ(full[15].left(26), "|Zgrzew prawidlowy       |");
    // The short record has no parts past 22, so its traceability cell is blank.
    EXPECT_EQ(full[15].mid(97), "|                          |");
    // full[18] is the second line of the third block: its date and time from the 3-part line.
    EXPECT_EQ(full[18].left(26), "|07-03-2016        09:30 |");
}

} // namespace
