#include "core/common/cp1250.h"
#include "core/welds/codetexts.h"
#include "core/welds/columns.h"
#include "core/welds/filterlists.h"

#include <gtest/gtest.h>

using namespace fdx;

TEST(ErrorCodeToTxt, CodesAndUnreadableFields) {
    struct Case {
        const char* field;
        int language;
        std::string text;
    };
    const Case cases[] = {
        {"00", kPolish, "Zgrzew prawidlowy"},
        {"0", kEnglish, "Welding correct"},
        {" 4", kPolish, "4.Nap. zgrzew. za niskie"},
        {"03", kPolish, "3.Zgrzewanie przerwane  "},
        {"16", kEnglish, "16.Welder too hot.      "},
        {"20", kEnglish, "20.Welder malfunction.  "},
        {"22", kPolish,
         "22.Zbyt niski pr\xB9"
         "d zgrz."},
        {"11", kPolish, "???"},
        {"ab", kPolish, "???"},
        {"", kEnglish, "???"},
        {"23", kEnglish, "???"},
        {"-1", kEnglish, "???"},
        {"99999999999999999999", kPolish, "???"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorCodeToTxt(c.field, c.language), c.text) << c.field;
}

TEST(ErrorCodeToTxt, EveryTextConvertsBackToItsCode) {
    for (int code = 0; code <= 22; ++code)
        for (int language : {kPolish, kEnglish}) {
            const std::string& text = ErrorCodeToTxt(std::to_string(code), language);
            if (text == "???") continue;
            EXPECT_EQ(getErrCodeByErrDesc(text), code) << text;
        }
}

// The code is the number before the first period, so "4.Nap. zgrzew." gives 4; the code-0 texts
// are known whole. A text with no period, or with no number before it, gives no code.
TEST(GetErrCodeByErrDesc, TextsToCodes) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"4.Nap. zgrzew. za niskie", 4},
        {"Welding correct", 0},
        {"Zgrzew prawidlowy", 0},
        {"L", 0},
        {"22.Welding current low  ", 22},
        {"No period here", std::nullopt},
        {"x.y", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(getErrCodeByErrDesc(text), code) << text;
}

// In DAT an empty field is code 0, not an unreadable one; XLS fields are parsed as text.
TEST(ErrorCodeOfField, DatCodesAndXlsTexts) {
    EXPECT_EQ(errorCodeOfField("", Layout::Dat), 0);
    EXPECT_EQ(errorCodeOfField("0", Layout::Dat), 0);
    EXPECT_EQ(errorCodeOfField("07", Layout::Dat), 7);
    EXPECT_EQ(errorCodeOfField("x7", Layout::Dat), std::nullopt);
    EXPECT_EQ(errorCodeOfField("7.Power supply fail.", Layout::Xls), 7);
    EXPECT_EQ(errorCodeOfField("Welding correct", Layout::Xls), 0);
}

TEST(DetailErrorLabel, HighCodesReadAsGoodAndGapsAsUnknown) {
    struct Case {
        const char* field;
        Layout layout;
        int language;
        const char* text;
        bool good;
    };
    const Case cases[] = {
        {"00", Layout::Dat, kPolish, "Zgrzew prawidlowy", true},
        {"55", Layout::Dat, kEnglish, "Welding correct", true},
        {"22", Layout::Dat, kPolish, "22.Zbyt niski prąd zgrz.", false},
        {"11", Layout::Dat, kPolish, "??", false},
        {"zz", Layout::Dat, kPolish, "??", false},
        {"4.Nap. zgrzew. za niskie", Layout::Xls, kEnglish, "4.Weld. voltage too low", false},
    };
    for (const auto& c : cases) {
        const auto label = detailErrorLabel(c.field, c.layout, c.language);
        EXPECT_EQ(label.text, QString::fromUtf8(c.text)) << c.field;
        EXPECT_EQ(label.good, c.good) << c.field;
    }
}

// Matching is exact and case-sensitive, so "mufa" and "Tee " give 0. English, Polish and shortened
// names all map onto 92–98.
TEST(FittingTypes, XlsNamesMatchInOrder) {
    const std::pair<const char*, int> cases[] = {
        {"Tee", 97},    {"Tapping Tee", 94}, {"TROJNIK GWINTOWANY", 94},
        {"MUFA", 95},   {"Muf", 95},         {"Bra", 92},
        {"Socket", 96}, {"Reducer", 93},     {"KOLANO", 98},
        {"mufa", 0},    {"Tee ", 0},         {"", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(fittingCodeByName(name), code) << name;
}

// Codes 92–98 each get one of the pictures 1–7, and anything else gets 0. DAT fields outside 92–98
// or non-numeric give code 0.
TEST(FittingTypes, CodesAndPictures) {
    const std::pair<int, int> pictures[] = {{92, 2}, {93, 6}, {94, 4}, {95, 1}, {96, 5},
                                            {97, 3}, {98, 7}, {91, 0}, {0, 0}};
    for (const auto& [code, picture] : pictures)
        EXPECT_EQ(fittingPicture(code), picture) << code;
    EXPECT_EQ(fittingCodeOfField("97", Layout::Dat), 97);
    EXPECT_EQ(fittingCodeOfField("99", Layout::Dat), 0);
    EXPECT_EQ(fittingCodeOfField("ab", Layout::Dat), 0);
    EXPECT_EQ(fittingCodeOfField("Tee", Layout::Xls), 97);
}

// The field may be a code or a name, and the name is looked up in the given language: "Elbow" is
// 98 in English but unknown in Polish. Large pictures are numbered apart from fittingPicture's,
// and since Elbow's picture is 0, -1 marks an unknown fitting.
TEST(FittingTypes, DetailPanelNamesAndLargePictures) {
    struct Case {
        const char* field;
        int language;
        int code;
        const char* name;
        int picture;
    };
    const Case cases[] = {
        {"95", kPolish, 95, "Mufa", 1},     {"TROJNIK", kEnglish, 97, "Tee", 5},
        {"Tee", kEnglish, 97, "Tee", 5},    {"TROJNIK GWINTOWANY", kPolish, 94, "Trójnik z nawiertką", 2},
        {"96", kPolish, 96, "Zaślepka", 6}, {"Elbow", kEnglish, 98, "Elbow", 0},
        {"Elbow", kPolish, 0, "", -1},      {"91", kEnglish, 0, "", -1},
    };
    for (const auto& c : cases) {
        const auto detail = fittingDetail(c.field, c.language);
        EXPECT_EQ(detail.code, c.code) << c.field;
        EXPECT_EQ(detail.name, QString::fromUtf8(c.name)) << c.field;
        EXPECT_EQ(detail.largePicture, c.picture) << c.field;
    }
}

// The status is a decimal bit mask, and each set bit gives one item: 8192 is bit 13, and 5 is bits
// 0 and 2. Bit 13's Polish text depends on whether the done time is 0. A zero mask gives an empty
// list, while a non-numeric or empty field gives no value.
TEST(WelderStatus, BitsToItems) {
    struct Case {
        const char* status;
        const char* doneTime;
        int language;
        QStringList items;
    };
    const Case cases[] = {
        {" 8192", "   0", kPolish, {"13.Przebicie triaka."}},
        {" 8192", " 120", kPolish, {"13.2 test obwodu:awaria triaka."}},
        {"8192", "0", kEnglish, {"13.Triac overvoltage."}},
        {"    5", " 120", kEnglish, {"0.Ambient temperature sensor fault", "2.Output voltage too low"}},
        {"32768", " 120", kPolish, {"15.Przerwa zasilania."}},
        {"  128", " 120", kPolish, {QString::fromUtf8("7.Błąd pomiaru")}},
        {"    0", " 120", kPolish, {}},
    };
    for (const auto& c : cases) {
        const auto items = welderStatusItems(c.status, c.doneTime, c.language);
        ASSERT_TRUE(items.has_value()) << c.status;
        EXPECT_EQ(*items, c.items) << c.status;
    }
    EXPECT_FALSE(welderStatusItems("abc", "0", kPolish).has_value());
    EXPECT_FALSE(welderStatusItems("", "0", kPolish).has_value());
}

// Items are joined by '+'. Blank and empty pieces are dropped, and the 8-bit text is converted to
// Unicode.
TEST(WelderStatus, XlsTextsSplitAtPlus) {
    EXPECT_EQ(welderStatusItemsXls("Awaria triaka+ +B\xB3\xB9"
                                   "d+"),
              (QStringList{"Awaria triaka", QString::fromUtf8("Błąd")}));
    EXPECT_TRUE(welderStatusItemsXls("").isEmpty());
}

// Either letter case counts as automatic in both languages, but the English word counts only under
// English. The triac follows case alone: upper case gives 1, lower case 2, and anything else 0.
TEST(SettingMode, AutomaticAndOutput) {
    EXPECT_TRUE(isAutomaticSetting("A", kEnglish));
    EXPECT_TRUE(isAutomaticSetting("a", kPolish));
    EXPECT_TRUE(isAutomaticSetting("Automatyczna", kEnglish));
    EXPECT_TRUE(isAutomaticSetting("Automatic", kEnglish));
    EXPECT_FALSE(isAutomaticSetting("Automatic", kPolish));
    EXPECT_FALSE(isAutomaticSetting("M", kPolish));
    const std::pair<const char*, int> outputs[] = {{"A", 1}, {"M", 1}, {"a", 2}, {"m", 2}, {"x", 0}, {"", 0}};
    for (const auto& [mode, triac] : outputs)
        EXPECT_EQ(outputTriac(mode), triac) << mode;
}

// Each kind keeps its own list. Clearing one leaves the others, and a cleared text can be added
// again.
TEST(FilterLists, AddIfAbsentKeepsFirstSeenOrder) {
    FilterLists lists;
    EXPECT_TRUE(lists.addIfAbsent(FilterLists::kErrorText, "b"));
    EXPECT_TRUE(lists.addIfAbsent(FilterLists::kErrorText, "a"));
    EXPECT_FALSE(lists.addIfAbsent(FilterLists::kErrorText, "b"));
    EXPECT_TRUE(lists.addIfAbsent(FilterLists::kOperator, "b"));
    EXPECT_EQ(lists.items(FilterLists::kErrorText), (std::vector<std::string>{"b", "a"}));
    lists.clear(FilterLists::kErrorText);
    EXPECT_TRUE(lists.items(FilterLists::kErrorText).empty());
    EXPECT_TRUE(lists.contains(FilterLists::kOperator, "b"));
    EXPECT_TRUE(lists.addIfAbsent(FilterLists::kErrorText, "b"));
}
