/*
 * Checks weld filtering over a TGridManager built from a few records: which records a WeldFilter
 * keeps, how dates become ordinals, how error texts cross languages, how FilterLists collapses
 * padded duplicates, and the Polish plural of the selection count.
 */
#include "core/welds/columns.h"
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "core/welds/selectioncount.h"
#include "core/welds/weldfilter.h"

#include <gtest/gtest.h>

using namespace fdx;

namespace {
// Holds only the five values the filter reads; every other field is left blank.
struct Weld {
    std::string date, operatorName, location, reference, error;
};

// DAT records of 38 fields with the fields the filter reads; XLS records of 37.
TGridManager managerWith(const std::vector<Weld>& welds, Layout layout = Layout::Dat) {
    TGridManager manager;
    manager.SetLayout(layout);
    manager.ClearRecords();
    const int fields = layout == Layout::Dat ? 38 : 37;
    for (const Weld& weld : welds) {
        manager.AddRow();
        for (int position = 0; position < fields; ++position) {
            std::string text;
            // Asking the manager for each role's position puts the values in the right fields for
            // either layout.
            if (position == manager.getColumnIndex(COL_DATA)) text = weld.date;
            if (position == manager.getColumnIndex(COL_OPERATOR)) text = weld.operatorName;
            if (position == manager.getColumnIndex(COL_LOKALIZACJA)) text = weld.location;
            if (position == manager.getColumnIndex(COL_NR_REF)) text = weld.reference;
            if (position == manager.getColumnIndex(COL_BLAD)) text = weld.error;
            manager.AddField(text);
        }
    }
    return manager;
}
} // namespace

// The ordinal is day + 30 × month + 360 × year, so 31-01-2015 and 01-02-2015 both give 725461.
// Both '-' and '.' separate the parts, and a bad day or a missing year gives no value.
TEST(WeldFilter, DateOrdinal) {
    EXPECT_EQ(dateOrdinal("31-01-2015"), 31 + 30 + 360 * 2015);
    EXPECT_EQ(dateOrdinal("01-02-2015"), 1 + 60 + 360 * 2015);
    EXPECT_EQ(dateOrdinal("31.01.2015"), 31 + 30 + 360 * 2015);
    EXPECT_FALSE(dateOrdinal("xx-01-2015"));
    EXPECT_FALSE(dateOrdinal("01-02"));
}

// Each applyWeldFilter call replaces the previous filter. The last argument, 1, makes English
// error texts match.
TEST(WeldFilter, TrimmedTextsErrorTextsAndDates) {
    auto manager = managerWith({
        {"31-01-2015", "JAN                 ", "Gdansk", "R1", "00"},
        {"01-02-2015", " JAN", "Gdansk", "R2", "04"},
        {"15-03-2015", "ANNA", "Gdynia", "R1", "00"},
        {"", "JAN", "Sopot", "R3", "ab"},
    });
    struct Case {
        const char* name;
        WeldFilter filter;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"operator with trailing blanks", {WeldFilter::kOperator, "JAN  ", "", "", "", "", ""}, {0, 1, 3}},
        {"operator and location",
         {WeldFilter::kOperator | WeldFilter::kLocation, "JAN", "Gdansk", "", "", "", ""},
         {0, 1}},
        {"reference", {WeldFilter::kReference, "", "", "R1", "", "", ""}, {0, 2}},
        {"error text of the interface language",
         {WeldFilter::kErrorText, "", "", "", "Welding correct", "", ""},
         {0, 2}},
        {"error text with its trailing blanks",
         {WeldFilter::kErrorText, "", "", "", "4.Weld. voltage too low", "", ""},
         {1}},
        {"unknown error code reads ???", {WeldFilter::kErrorText, "", "", "", "???", "", ""}, {3}},
        // 31 January 2015 has the ordinal of 1 February 2015: it passes the from test.
        {"from 1 February 2015",
         {WeldFilter::kDateFrom, "", "", "", "", "01-02-2015", "01-01-2030"},
         {0, 1, 2}},
        {"to 28 February 2015", {WeldFilter::kDateTo, "", "", "", "", "01-01-2000", "28-02-2015"}, {0, 1}},
        {"between, undated weld never passes",
         {WeldFilter::kDateFrom | WeldFilter::kDateTo, "", "", "", "", "01-03-2015", "31-03-2015"},
         {2}},
    };
    for (const Case& c : cases) {
        applyWeldFilter(manager, c.filter, 1);
        EXPECT_TRUE(manager.IsFiltered()) << c.name;
        EXPECT_EQ(manager.FilterMap(), c.expected) << c.name;
    }
    // An empty filter turns filtering off and shows all four records again.
    applyWeldFilter(manager, {}, 1);
    EXPECT_FALSE(manager.IsFiltered());
    EXPECT_EQ(manager.VisibleCount(), 4);
}

// XLS records are compared on the stored text as it is, here with language 0, and reading the
// field gives that text back unchanged.
TEST(WeldFilter, XlsRecordsCompareTheStoredErrorText) {
    auto manager = managerWith({{"01-01-2020", "A", "L", "R", "Zgrzew prawidlowy"},
                                {"01-01-2020", "A", "L", "R", "4.Nap. zgrzew. za niskie"}},
                               Layout::Xls);
    applyWeldFilter(manager, {WeldFilter::kErrorText, "", "", "", "4.Nap. zgrzew. za niskie", "", ""}, 0);
    EXPECT_EQ(manager.FilterMap(), std::vector<int>{1});
    EXPECT_EQ(manager.getValByColName(COL_BLAD, 0), "4.Nap. zgrzew. za niskie");
}

// Known texts are trimmed and translated into the target language, and a text already in that
// language stays as it is. Unknown texts, even those with a code number, and empty text come back
// unchanged.
TEST(WeldFilter, ErrorTextInTheOtherLanguage) {
    struct Case {
        const char* text;
        int language;
        const char* expected;
    };
    const Case cases[] = {
        {"4.Nap. zgrzew. za niskie", kEnglish, "4.Weld. voltage too low"},
        {"4.Weld. voltage too low", kPolish, "4.Nap. zgrzew. za niskie"},
        {"4.Weld. voltage too low", kEnglish, "4.Weld. voltage too low"},
        {"  4.Weld. voltage too low  ", kPolish, "4.Nap. zgrzew. za niskie"},
        {"Zgrzew prawidlowy", kEnglish, "Welding correct"},
        {"16.Welder too hot.", kPolish, "16.Zgrzewarka przegrzana"},
        {"4.Something else", kEnglish, "4.Something else"},
        {"???", kPolish, "???"},
        {"JAN", kEnglish, "JAN"},
        {"", kPolish, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorTextIn(c.text, c.language), c.expected) << c.text;
}

// Operators are stored trimmed, while locations and references are stored as first seen, padding
// included. Later copies that differ only in blanks are not added, and contains ignores padding
// too. The padded and bare error texts count as one.
TEST(FilterLists, EachTextOnceHoweverPaddedOperatorTrimmed) {
    FilterLists lists;
    lists.addWeld("JAN KOWALSKI        ", "WARSZAWA            ", "  REF-1             ");
    lists.addWeld("JAN KOWALSKI", " WARSZAWA", "REF-1");
    lists.addWeld("  ANNA NOWAK  ", "KRAKOW              ", "REF-2               ");
    EXPECT_TRUE(lists.addIfAbsent(FilterLists::kErrorText, "16.Welder too hot.      "));
    EXPECT_FALSE(lists.addIfAbsent(FilterLists::kErrorText, "16.Welder too hot."));
    EXPECT_EQ(lists.items(FilterLists::kOperator), (std::vector<std::string>{"JAN KOWALSKI", "ANNA NOWAK"}));
    EXPECT_EQ(lists.items(FilterLists::kLocation),
              (std::vector<std::string>{"WARSZAWA            ", "KRAKOW              "}));
    EXPECT_EQ(lists.items(FilterLists::kReference),
              (std::vector<std::string>{"  REF-1             ", "REF-2               "}));
    EXPECT_EQ(lists.items(FilterLists::kErrorText), std::vector<std::string>{"16.Welder too hot.      "});
    EXPECT_TRUE(lists.contains(FilterLists::kLocation, "KRAKOW"));
}

// 0 and 1 give no text. Polish uses "zgrzewy" when the last digit is 2–4 but the last two digits
// are not 12–14, as with 22 and 1003, and "zgrzewów" otherwise, as with 12, 21 and 112.
TEST(SelectionCount, PolishPluralsAndEnglish) {
    const std::vector<std::pair<int, const char*>> polish = {{0, ""},
                                                             {1, ""},
                                                             {2, "Zaznaczono: 2 zgrzewy"},
                                                             {4, "Zaznaczono: 4 zgrzewy"},
                                                             {5, "Zaznaczono: 5 zgrzewów"},
                                                             {12, "Zaznaczono: 12 zgrzewów"},
                                                             {14, "Zaznaczono: 14 zgrzewów"},
                                                             {21, "Zaznaczono: 21 zgrzewów"},
                                                             {22, "Zaznaczono: 22 zgrzewy"},
                                                             {112, "Zaznaczono: 112 zgrzewów"},
                                                             {1003, "Zaznaczono: 1003 zgrzewy"}};
    for (const auto& [n, text] : polish)
        EXPECT_EQ(selectionCountText(n, 0), QString::fromUtf8(text)) << n;
    EXPECT_EQ(selectionCountText(22, 1), "Selected: 22 welds");
    EXPECT_EQ(selectionCountText(1, 1), "");
}
