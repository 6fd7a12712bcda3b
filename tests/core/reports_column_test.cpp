// The 80-column report: title, welder, groups of welds by construction site with their header,
// one line of 16 right-aligned cells per weld, the framed legend, in four report languages.
#include "core/app/settings.h"
#include "core/reports/columnreport.h"
#include "reports_testtable.h"
#include "support/weldrow.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace fdx;
using fdx::test::WeldRowBuilder;

namespace {

// The leading and trailing spaces let the expected head show that the report trims the panel text
// before printing it on its third line.
const QString kPanel = QStringLiteral("  ZDX-400 KX24-0417 ");
// Full-width rulers: the dashes close each group's header and follow the last weld of every group
// but the last, and the underline sits under each group title.
const QString kDashes(80, u'-');
const QString kUnderline(80, u'_');
// Weld lines are recognised by a first cell holding a dd-mm-yyyy date; header, blank-cell, ruler
// and legend lines start with a pipe followed by spaces, letters or dashes, so they never match.
const QRegularExpression kWeldLine(QStringLiteral("^\\|\\d\\d-\\d\\d-\\d{4}\\|"));
const QString kLegendRuler =
    QStringLiteral("|------------------------------------------------------------------------------|");

// Pads a legend text to 79 characters and closes it with the frame's pipe, giving the 80-character
// legend line; leftJustified does not cut a longer text here.
QString framed(const char* text) {
    return QString::fromLatin1(text).leftJustified(79, u' ') + u'|';
}

// Only the weld number, field 6 (site) and field 4 (operator) differ from the builder's defaults,
// so every other cell of the expected weld lines comes from those defaults.
std::string weldAt(const char* site, const char* operatorName, int number) {
    return WeldRowBuilder().number(number).set({{6, site}, {4, operatorName}}).text();
}

class ColumnReportTest : public ::testing::Test {
  protected:
    // Polish is the default, so the group label the tests expect is "Numer budowy:".
    QStringList report(int language = kReportPolish) const {
        return buildColumnReport(manager_, language, kPanel);
    }
    // The weld lines: those that start with a date.
    QStringList weldLines(int language = kReportPolish) const {
        QStringList lines;
        for (const QString& line : report(language))
            if (kWeldLine.match(line).hasMatch()) lines << line;
        return lines;
    }

    // Refilled by each test through fillDatTable or fillXlsTable before a report is built.
    TGridManager manager_;
};

TEST_F(ColumnReportTest, InEveryReportLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* group;
        std::array<const char*, 2> header;
        const char* typeCell;
        int legendLines;
        const char* legendFirst;
        const char* legendLast;
    };
    // Only Polish has its own header; English, Czech and Romanian share the other header rows.
    const std::array<const char*, 2> polish = {
        "|   DATA   |GODZ.|NR| NR |A|PROD|   TYP    |Uzad|Uwyk|Czz|Czw|Sz|Sw|To |REZ |OC|",
        "| ZGRZEWU  |ZGRZ.|OP|ZGRZ|M|KSZT|KSZTALTKI |[V] |[V] |sek|sek|mi|mi|stC|omy |EN|"};
    const std::array<const char*, 2> other = {
        "| FUSION   |FUSIO|OP|FUS.|A|PROD|ELECTROFIT|Uset|Uavr|Ts |Te |Cs|Ce|Ta | RES|EV|",
        "|  DATE    |TIME |ER|NR  |M|UCER|-TING TYPE|[V] |[V] |sec|sec|mi|mi|o^C|ohm |AL|"};
    // kReportEnglishToo is expected to give exactly the English report, title and legend included.
    const Case cases[] = {
        {kReportPolish, "                         WYKAZ ZGRZEWOW", "Numer budowy:", polish, "      Mufa", 20,
         "|LEGENDA", "|OC/EN - Ocena zgrzewu przez operatora lub numer bledu."},
        {kReportEnglish, "                         FUSION REPORT", "Construction site ID:", other,
         "   Coupler", 19, "|LEGEND", "|EVAL - Fusion  result evaluation or fusion  error if occured."},
        {kReportCzech, "                         SEZNAM SVARU", "Cislo stavby:", other, "   Coupler", 19,
         "|LEGENDA", "|EVAL - Hodnoceni svaru obsluhou nebo cislem chyby."},
        {kReportRomanian, "                   SPECIFICATIA SUDURILOR", "Numarul constructiei:", other,
         "   Coupler", 19, "|EXPLICATIE", "|EVAL - Evaluarea sudurii de operator sau numarul erorii."},
        {kReportEnglishToo, "                         FUSION REPORT", "Construction site ID:", other,
         "   Coupler", 19, "|LEGEND", "|EVAL - Fusion  result evaluation or fusion  error if occured."},
    };
    // The site is given with leading spaces; the expected group line "SITE 7" shows the site is
    // trimmed.
    test::fillDatTable(manager_, {weldAt("  SITE 7", "JAN", 123)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QStringList lines = report(c.language);
        // 6 head lines, 6 group lines (title, underline, two header rows, the blank-cell row,
        // dashes), 1 weld, the legend texts and its 2 rulers: for Polish 6 + 6 + 1 + 20 + 2 = 35
        // lines.
        ASSERT_EQ(lines.size(), 6 + 6 + 1 + c.legendLines + 2);
        const QStringList head = {
            c.title,
            "",
            "ZDX-400 KX24-0417",
            "",
            "",
            "",
            QString(c.group) + "SITE 7",
            kUnderline,
            c.header[0],
            c.header[1],
            "|          |     |  |    | |    |          |    |    |   |   |  |  |   |    |  |",
            kDashes};
        // Compared as UTF-8 string lists so that a failure prints the lines as text.
        EXPECT_EQ(test::utf8Lines(lines.mid(0, 12)), test::utf8Lines(head));
        // Only the fitting name changes with the language, right-aligned in its ten-wide cell.
        EXPECT_EQ(lines[12], "|07-03-2016|09:30| 1| 123|A|FRIA|" + QString(c.typeCell) +
                                 "|39.5|39.4|120|120|15|15| 21|1.42| +|");
        // The legend is everything after the weld line: ruler, the legendLines texts, ruler.
        const QStringList legend = lines.mid(13);
        EXPECT_EQ(legend.front(), kLegendRuler);
        EXPECT_EQ(legend.back(), kLegendRuler);
        EXPECT_EQ(legend[1], framed(c.legendFirst));
        EXPECT_EQ(legend[legend.size() - 2], framed(c.legendLast));
        for (const QString& line : legend) {
            EXPECT_EQ(line.size(), 80) << line.toStdString();
            EXPECT_TRUE(line.startsWith(u'|') && line.endsWith(u'|')) << line.toStdString();
        }
        for (const QString& line : lines.mid(6, 7))
            EXPECT_TRUE(line.size() == 80 || line.startsWith(c.group)) << line.toStdString();
    }
    // mid(14, 20) skips the opening ruler, leaving the 20 Polish legend texts; text 6 is an empty
    // framed line.
    const QStringList polishLegend = report(kReportPolish).mid(14, 20);
    EXPECT_EQ(polishLegend[6], "|" + QString(78, u' ') + "|");
    EXPECT_EQ(polishLegend[15],
              "|Sz - Wartosc czasu studzenia zadanego podczas nastawy.  [min]                 |");
    // 13 lines come before the legend, so index 28 is legend[15], whereas the Polish line above is
    // lines[29].
    EXPECT_EQ(report(kReportRomanian)[13 + 15],
              "|Cs - Timpul de racire selectat de operator sau cu ajutorul scanerului [min]   |");
}

// A new group starts wherever the construction site changes, also back to an earlier one; the
// operators keep the numbers they got at their first weld in the report.
TEST_F(ColumnReportTest, GroupsByConstructionSiteAndNumbersOperators) {
    // Sites run A, A, B, A, A with operators JAN, EWA, JAN, OLA and none; " SITE B " checks
    // trimming of a site with spaces on both sides.
    test::fillDatTable(manager_,
                       {weldAt("SITE A", "JAN", 1), weldAt("SITE A", "EWA", 2), weldAt(" SITE B ", "JAN", 3),
                        weldAt("SITE A", "OLA", 4), weldAt("SITE A", "", 5)});
    const QStringList lines = report();
    // Each group: title, underline at +1, two header rows and the blank-cell row, then the dashes
    // at +5.
    const auto groupAt = [&](qsizetype at, const char* site) {
        EXPECT_EQ(lines[at], QString("Numer budowy:") + site);
        EXPECT_EQ(lines[at + 1], kUnderline);
        EXPECT_EQ(lines[at + 5], kDashes);
    };
    groupAt(6, "SITE A");
    // mid(17, 8) is the two-wide operator number cell and the four-wide weld number cell: JAN gets
    // 1, EWA 2.
    EXPECT_EQ(lines[12].mid(17, 8), "| 1|   1");
    EXPECT_EQ(lines[13].mid(17, 8), "| 2|   2");
    EXPECT_EQ(lines[14], kDashes);
    // 6 head lines + 6 group lines + 2 welds + closing dashes put the second group at 15; JAN
    // keeps his number 1.
    groupAt(15, "SITE B");
    EXPECT_EQ(lines[21].mid(17, 8), "| 1|   3");
    EXPECT_EQ(lines[22], kDashes);
    // The return to SITE A opens a third group at 15 + 6 + 1 + 1 = 23 rather than joining the
    // first; OLA is the third operator seen, and the weld without an operator prints an empty
    // number cell.
    groupAt(23, "SITE A");
    EXPECT_EQ(lines[29].mid(17, 8), "| 3|   4");
    EXPECT_EQ(lines[30].mid(17, 8), "|  |   5");
    // The last group has no closing dashes: the legend ruler follows its last weld directly.
    EXPECT_EQ(lines[31], kLegendRuler);
}

// Welds without a reference number still print under the table's header.
TEST_F(ColumnReportTest, FirstWeldWithoutSiteHasItsHeader) {
    // The first weld has an empty site, the second one has a site, so both a title without a site
    // and a later group change are exercised.
    test::fillDatTable(manager_, {weldAt("", "JAN", 1), weldAt("SITE A", "JAN", 2)});
    const QStringList lines = report(kReportEnglish);
    // The empty site still gets its label line, underline and header, with nothing after the
    // label.
    EXPECT_EQ(lines.mid(6, 3),
              (QStringList{"Construction site ID:", kUnderline,
                           "| FUSION   |FUSIO|OP|FUS.|A|PROD|ELECTROFIT|Uset|Uavr|Ts |Te |Cs|Ce|Ta | "
                           "RES|EV|"}));
    // 6 + 6 + 1 = 13: the dashes after the site-less weld close its group before the SITE A group
    // begins.
    EXPECT_EQ(lines[13], kDashes);
    EXPECT_EQ(lines[14], "Construction site ID:SITE A");
}

// Cells are trimmed and right-aligned; a text longer than its cell is written whole. The last
// cell is "+" for a good weld, else the error code.
TEST_F(ColumnReportTest, CellsOfAWeld) {
    // Weld 7: the four-character 1200 is written whole in its three-wide cell, "-5 " is trimmed to
    // " -5", code 04 prints as " 4". Weld 8: code "ab" prints as " ?", type 97 as Trojnik.
    test::fillDatTable(
        manager_, {WeldRowBuilder().number(7).set({{16, "1200"}, {21, "-5 "}, {23, "04"}, {8, "AB"}}).text(),
                   WeldRowBuilder().number(8).set({{23, "ab"}, {9, "97"}, {7, "m"}}).text()});
    const QStringList lines = weldLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "|07-03-2016|09:30| 1|   7|A|  AB|      Mufa|39.5|39.4|1200|120|15|15| -5|1.42| 4|");
    EXPECT_EQ(lines[1], "|07-03-2016|09:30| 1|   8|m|FRIA|   Trojnik|39.5|39.4|120|120|15|15| 21|1.42| ?|");

    // An XLS record: its error text "Zgrzew prawidlowy" gives the "+" cell, and the spaces in "
    // 120" and "  21" are trimmed before right alignment.
    test::fillXlsTable(manager_, {{"17",    "07-03-2016",
                                   "09:30", "EWA",
                                   "",      "REF",
                                   "A",     "PLAS",
                                   "Tee",   "110",
                                   " 63",   "39.5",
                                   "39.4",  "",
                                   "",      " 120",
                                   " 118",  " 6",
                                   "12",    "1.42",
                                   "  21",  "Zgrzew prawidlowy"}});
    EXPECT_EQ(
        weldLines(kReportEnglish),
        QStringList{"|07-03-2016|09:30| 1|  17|A|PLAS|       Tee|39.5|39.4|120|118| 6|12| 21|1.42| +|"});
}

TEST_F(ColumnReportTest, ReportsTheShownWeldsInTableOrder) {
    test::fillDatTable(manager_, {weldAt("S", "A", 1), weldAt("S", "B", 2), weldAt("S", "C", 3)});
    // AddToFilter takes 0-based record indexes, so rows 0 and 2 are welds 1 and 3.
    manager_.SetFiltered(true);
    manager_.AddToFilter(0);
    manager_.AddToFilter(2);
    const QStringList lines = weldLines();
    ASSERT_EQ(lines.size(), 2);
    // Operators are numbered over the reported welds only: B's weld is hidden, so C gets number 2.
    EXPECT_EQ(lines[0].mid(17, 8), "| 1|   1");
    EXPECT_EQ(lines[1].mid(17, 8), "| 2|   3");
}

TEST(ColumnReportLanguage, FromTheSettingOrTheInterface) {
    struct Case {
        const char* setting; // nullptr: not set
        int interfaceLanguage;
        int expected;
    };
    // Settings 0 to 4 choose the report language even against the interface language ("0" with
    // English gives Polish), " 3 " is read after trimming, and out-of-range, non-numeric or empty
    // values fall back to the interface language.
    const Case cases[] = {
        {nullptr, kPolish, kReportPolish}, {nullptr, kEnglish, kReportEnglish},
        {"2", kPolish, kReportCzech},      {" 3 ", kEnglish, kReportRomanian},
        {"4", kPolish, kReportEnglishToo}, {"0", kEnglish, kReportPolish},
        {"5", kEnglish, kReportEnglish},   {"-1", kPolish, kReportPolish},
        {"cs", kEnglish, kReportEnglish},  {"", kPolish, kReportPolish},
    };
    for (const Case& c : cases) {
        // A path that does not exist, so each case starts with no stored ReportLanguage and only
        // the value set below counts.
        TSettings settings(QStringLiteral("/nonexistent/FusiondeskX.INI"));
        if (c.setting) settings.SetValue(QStringLiteral("ReportLanguage"), QString::fromLatin1(c.setting));
        EXPECT_EQ(reportLanguageFromSettings(settings, c.interfaceLanguage), c.expected)
            << (c.setting ? c.setting : "unset") << " " << c.interfaceLanguage;
    }
}

} // namespace
