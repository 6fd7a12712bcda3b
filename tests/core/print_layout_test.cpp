#include "core/print/printtexts.h"
#include "core/print/textprint.h"
#include "reports_testtable.h"
#include "support/weldrow.h"

#include <gtest/gtest.h>

using namespace fdx;

namespace {
// The lines of a page as "row:text", page numbers marked with "#".
std::vector<std::string> rows(const PrintedPage& page) {
    std::vector<std::string> out;
    for (const PrintedLine& line : page)
        out.push_back(std::to_string(line.row) + (line.pageNumber ? "#" : ":") + line.text.toStdString());
    return out;
}

QStringList numbered(int count) {
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << QStringLiteral("line %1").arg(k);
    return lines;
}

std::vector<std::string> weldRows(const std::vector<std::string>& errorCodes) {
    std::vector<std::string> out;
    int number = 1;
    for (const std::string& code : errorCodes)
        out.push_back(test::WeldRowBuilder().number(number++).set(23, code).text());
    return out;
}
} // namespace

TEST(PrintLayout, PageRowsFromThePageAndLineHeight) {
    EXPECT_EQ(printPageRows(7500, 100), 74);
    EXPECT_EQ(printPageRows(7599, 100), 74);
    EXPECT_EQ(printPageRows(100, 0), 0);
}

TEST(PrintLayout, TextOfNMinusOneLinesIsOnePageAndOneMoreStartsPageTwo) {
    constexpr int kRows = 6; // lines on rows 1 to 5
    const auto one = layoutTextPrint(numbered(5), kRows, kPolish);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(rows(one[0]), (std::vector<std::string>{"0#Strona 1", "1:line 1", "2:line 2", "3:line 3",
                                                      "4:line 4", "5:line 5"}));
    const auto two = layoutTextPrint(numbered(6), kRows, kEnglish);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(rows(two[1]), (std::vector<std::string>{"0#Page 2", "1:line 6"}));
    EXPECT_EQ(layoutTextPrint({}, kRows, kPolish).size(), 1u) << "an empty text still gets its page header";
}

TEST(PrintLayout, FullTablePrintsTitleDateAndBlocksAndNumbersLaterPagesOnRowZero) {
    TGridManager manager;
    test::fillDatTable(manager, weldRows({"00", "04"}));
    const TextReportSource source{manager, kEnglish, "QV4MAX 0123", false, {}};
    const auto pages = layoutTablePrint(TablePrintLayout::Full, source, QDate(2026, 3, 7), 12);
    const QStringList report = buildTextReport(TextReportKind::Full, source);
    ASSERT_GE(pages.size(), 2u);
    const auto first = rows(pages[0]);
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0], "1#1");
    EXPECT_EQ(first[1], "3:Electrofusion welder: KORVEX QV4MAX 0123");
    EXPECT_EQ(first[2], "4:Printout date:07/03/2026");
    EXPECT_EQ(first[3], "5:" + report[1].toStdString());
    EXPECT_EQ(first.back().substr(0, 3), "11:") << "rows 1 to N - 1 are used";
    EXPECT_EQ(rows(pages[1]).front(), "0#2");
    // Every report line after the first is printed once, in order; the 98-column table without
    // traceability.
    QStringList printed;
    for (const PrintedPage& page : pages)
        for (const PrintedLine& line : page)
            if (!line.pageNumber) printed << line.text;
    EXPECT_EQ(printed.mid(2), report.mid(1));
    EXPECT_EQ(widestPrintedLine(pages), 98);
}

TEST(PrintLayout, BasicTableEndsWithTheLegendOfTheCodesThatOccurred) {
    const struct {
        const char* name;
        std::vector<std::string> codes;
        std::vector<std::string> legend; // after the rule and the title
    } cases[] = {
        {"only good welds", {"00", "00"}, {"Zgrzew prawidlowy", std::string(179, '_')}},
        {"codes in code order, each once",
         {"16", "04", "00", "04"},
         {"Zgrzew prawidlowy", "4.Nap. zgrzew. za niskie", "16.Zgrzewarka przegrzana",
          std::string(179, '_')}},
        {"a code without a text explains nothing", {"12"}, {}},
        {"no welds", {}, {}},
    };
    for (const auto& c : cases) {
        TGridManager manager;
        test::fillDatTable(manager, weldRows(c.codes));
        const TextReportSource source{manager, kPolish, "QV4MAX 0123", true, {}};
        const auto pages = layoutTablePrint(TablePrintLayout::Basic, source, QDate(2026, 1, 2), 1000);
        ASSERT_EQ(pages.size(), 1u) << c.name;
        std::vector<std::string> texts;
        for (const PrintedLine& line : pages[0])
            texts.push_back(line.text.toStdString());
        const auto title = std::find(texts.begin(), texts.end(), "LEGENDA");
        ASSERT_NE(title, texts.end()) << c.name;
        EXPECT_EQ(*(title - 1), std::string(179, '-')) << c.name;
        EXPECT_EQ(std::vector<std::string>(title + 1, texts.end()), c.legend) << c.name;
        // Page number, welder, date, ruler, two header lines, separator, a line per weld.
        EXPECT_EQ(title - texts.begin(), static_cast<std::ptrdiff_t>(3 + 4 + c.codes.size() + 1)) << c.name;
    }
}
