// The welding protocol's template: its named objects, the look taken from the settings (each key
// only when present, with its fallbacks), the texts of both languages, and the sheets it makes.
#include "core/print/protocoltemplate.h"
#include "core/print/protocoltexts.h"
#include "core/print/reportengine.h"
#include "core/reports/reportstexts.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
class FixedMeasure final : public TextMeasure {
  public:
    FontMetrics metrics(const ReportFont& font) const override { return {font.size * 0.8, font.size * 1.2}; }
    double width(const ReportFont& font, const QString& text) const override {
        return static_cast<double>(text.size()) * font.size * 0.6;
    }
};

// The template is made fresh each call and receives only the listed keys, so any key not given is
// missing and its fallback applies.
ReportTemplate withSettings(const std::vector<std::pair<QString, QString>>& values) {
    TSettings settings(QStringLiteral("/nonexistent/FusiondeskX.INI"));
    for (const auto& [key, value] : values)
        settings.SetValue(key, value);
    ReportTemplate report = makeProtocolTemplate();
    applyProtocolSettings(report, settings);
    return report;
}

// The prepared sheets' text as lines, with "\f" between sheets as preparedReportText yields it.
QStringList allText(const PreparedReport& report) {
    return preparedReportText(report);
}

// Each line is "|", the number right-aligned in four places, then "|weld line|", e.g. "|   7|weld
// line|"; the leading "|" lets the tests pick the weld lines out of a sheet's text.
QStringList weldLines(int welds) {
    QStringList lines;
    for (int n = 1; n <= welds; ++n)
        lines << QStringLiteral("|%1|weld line|").arg(n, 4);
    return lines;
}
} // namespace

TEST(ProtocolTemplate, HoldsEveryNamedObject) {
    ReportTemplate report = makeProtocolTemplate();
    for (const char* name :
         {"TitleLabel", "ContractorName", "DaneFirmy", "Logo1", "PageTag", "EdytorOpisInwestycji",
          "WeldsEditor", "Date", "Signature", "DescriptionH", "MapPageHeaderH", "MapPictureH", "DescriptionV",
          "MapPageHeaderV", "MapPictureV"})
        EXPECT_NE(report.findObject(QString::fromLatin1(name)), nullptr) << name;
    // These names are bands, not objects, and are looked up with findBand.
    for (const char* name : {"ReportTitle", "PageNumbering", "OpisInwestycji", "MasterData2", "MasterData1",
                             "ReportSummary", "MapPageTitleH", "MapPageTitleV"})
        EXPECT_NE(report.findBand(QString::fromLatin1(name)), nullptr) << name;
    // A freshly made template lacks nothing.
    EXPECT_TRUE(missingProtocolObjects(report).isEmpty());
    EXPECT_TRUE(report.findPage(QStringLiteral("Page1"))->visible);
    // The map pages stay hidden until a map is applied to them.
    EXPECT_FALSE(report.findPage(QStringLiteral("Page2"))->visible) << "the map pages are hidden";
    EXPECT_EQ(report.findPage(QStringLiteral("Page2"))->orientation, PageOrientation::Landscape);
    EXPECT_FALSE(report.findPage(QStringLiteral("Page3"))->visible);
    EXPECT_EQ(report.findObject(QStringLiteral("WeldsEditor"))->font.family, QStringLiteral("Courier New"));
    EXPECT_TRUE(report.findObject(QStringLiteral("TitleLabel"))->font.bold);
    EXPECT_TRUE(report.findBand(QStringLiteral("MasterData1"))->allowSplit);

    // Erasing the first band of the first page removes the PageNumbering band, and the renamed
    // logo no longer answers to Logo1; both names are reported.
    report.pages[0].bands.erase(report.pages[0].bands.begin()); // the page header
    report.findObject(QStringLiteral("Logo1"))->name = QStringLiteral("Logo2");
    EXPECT_EQ(missingProtocolObjects(report), (QStringList{"Logo1", "PageNumbering"}));
}

TEST(ProtocolTemplate, EachSettingAppliesOnlyWhenPresentAndFallsBackWhenItDoesNotRead) {
    // A real logo file in a temporary directory, so one case can check that an existing file is
    // read into the picture.
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("logo bytes");
    file.close();

    using Check = std::function<bool(ReportTemplate&)>;
    // Lookups by Latin-1 name used by the checks below.
    const auto object = [](ReportTemplate& r, const char* name) {
        return r.findObject(QString::fromLatin1(name));
    };
    const auto band = [](ReportTemplate& r, const char* name) {
        return r.findBand(QString::fromLatin1(name));
    };
    // Each helper reads one value from the applied template so a case can state its expectation as
    // a plain comparison.
    const auto stretched = [&](ReportTemplate& r) { return object(r, "Logo1")->stretched; };
    const auto tableSize = [&](ReportTemplate& r) { return object(r, "WeldsEditor")->font.size; };
    const auto companySize = [&](ReportTemplate& r) { return object(r, "DaneFirmy")->font.size; };
    const auto subtitleSize = [&](ReportTemplate& r) { return object(r, "EdytorOpisInwestycji")->font.size; };
    const auto landscape = [](ReportTemplate& r) {
        return r.findPage(QStringLiteral("Page1"))->orientation == PageOrientation::Landscape;
    };
    // Defaults: logo stretched, table font 9, company font 11, subtitle font 11, all bands
    // visible, portrait. Only "True" and "False" switch the boolean keys, except StretchLogo,
    // which any value other than "True" turns off; a size that is not a whole number or is 0 or
    // 100000 falls back to its default.
    const struct {
        const char* key;
        const char* value; // nullptr: the key is missing
        Check check;
    } cases[] = {
        {"StretchLogo", nullptr, stretched},
        {"StretchLogo", "True", stretched},
        {"StretchLogo", "False", [&](auto& r) { return !stretched(r); }},
        {"StretchLogo", "maybe", [&](auto& r) { return !stretched(r); }},
        {"WeldsEditorFontSize", nullptr, [&](auto& r) { return tableSize(r) == 9; }},
        {"WeldsEditorFontSize", "12", [&](auto& r) { return tableSize(r) == 12; }},
        {"WeldsEditorFontSize", "twelve", [&](auto& r) { return tableSize(r) == 9; }},
        {"WeldsEditorFontSize", "0", [&](auto& r) { return tableSize(r) == 9; }},
        {"WeldsEditorFontSize", "100000", [&](auto& r) { return tableSize(r) == 9; }},
        {"CompanyNameFontSize", nullptr, [&](auto& r) { return companySize(r) == 11; }},
        {"CompanyNameFontSize", "14", [&](auto& r) { return companySize(r) == 14; }},
        {"CompanyNameFontSize", "1.5", [&](auto& r) { return companySize(r) == 11; }},
        {"ReportSubtitleFontSize", "8", [&](auto& r) { return subtitleSize(r) == 8; }},
        {"ReportSubtitleFontSize", "", [&](auto& r) { return subtitleSize(r) == 11; }},
        {"ShowSubtitle", nullptr, [&](auto& r) { return band(r, "OpisInwestycji")->visible; }},
        {"ShowSubtitle", "False", [&](auto& r) { return !band(r, "OpisInwestycji")->visible; }},
        {"ShowSubtitle", "nie", [&](auto& r) { return band(r, "OpisInwestycji")->visible; }},
        {"ShowLineNumbering", "False", [&](auto& r) { return !band(r, "PageNumbering")->visible; }},
        {"ShowLineNumbering", "True", [&](auto& r) { return band(r, "PageNumbering")->visible; }},
        {"ShowReportSummary", "False", [&](auto& r) { return !band(r, "ReportSummary")->visible; }},
        {"ShowReportSummary", "x", [&](auto& r) { return band(r, "ReportSummary")->visible; }},
        {"CompanyData", nullptr, [&](auto& r) { return object(r, "DaneFirmy")->lines.isEmpty(); }},
        {"CompanyData", "Zakład Usług Wodnych<br/>ul. Łąkowa 7<br/>",
         [&](auto& r) {
             // The text is split at each "<br/>", and the empty piece after the last one is
             // dropped.
             return object(r, "DaneFirmy")->lines == QStringList{"Zakład Usług Wodnych", "ul. Łąkowa 7"};
         }},
        {"ReportSubtitle", "Sieć wodociągowa<br/>etap II<br/>dropped",
         [&](auto& r) {
             // Only text followed by "<br/>" becomes a line; the part after the last "<br/>" is
             // left out.
             return object(r, "EdytorOpisInwestycji")->lines == QStringList{"Sieć wodociągowa", "etap II"};
         }},
        {"ReportPageLandscape", nullptr, [&](auto& r) { return !landscape(r); }},
        {"ReportPageLandscape", "True", landscape},
        {"ReportPageLandscape", "False", [&](auto& r) { return !landscape(r); }},
        {"ReportPageLandscape", "poziomo", [&](auto& r) { return !landscape(r); }},
        {"LogoFilename", nullptr, [&](auto& r) { return object(r, "Logo1")->picture.isEmpty(); }},
        {"LogoFilename", "/nonexistent/logo.png",
         [&](auto& r) { return object(r, "Logo1")->picture.isEmpty(); }},
    };
    // Each case gets its own template with at most its one key set.
    for (const auto& c : cases) {
        ReportTemplate report = c.value
                                    ? withSettings({{QString::fromLatin1(c.key), QString::fromUtf8(c.value)}})
                                    : withSettings({});
        // A missing key is shown as "(missing)" in the failure message.
        EXPECT_TRUE(c.check(report)) << c.key << " = " << (c.value ? c.value : "(missing)");
    }
    // With the real file the picture holds the file's bytes unchanged.
    ReportTemplate withLogo = withSettings({{QStringLiteral("LogoFilename"), logo}});
    EXPECT_EQ(withLogo.findObject(QStringLiteral("Logo1"))->picture, QByteArray("logo bytes"));
}

TEST(ProtocolTemplate, TheWeldTextIsReplacedOnlyByLines) {
    ReportTemplate report = makeProtocolTemplate();
    ReportObject* table = report.findObject(QStringLiteral("WeldsEditor"));
    // A changed font family shows whether loading the welds sets the table font back.
    table->font.family = QStringLiteral("Arial");
    // Loading lines replaces the table's text and restores the Courier New font.
    loadProtocolWelds(report, {"a", "b"});
    EXPECT_EQ(table->lines, (QStringList{"a", "b"}));
    EXPECT_EQ(table->font.family, QStringLiteral("Courier New"));
    // An empty list changes nothing, so the lines loaded before remain.
    loadProtocolWelds(report, {});
    EXPECT_EQ(table->lines, (QStringList{"a", "b"})) << "no lines keep the text there is";
}

TEST(ProtocolTemplate, PreparedInEitherLanguageWithThePageCounterOnEverySheet) {
    const struct {
        int language;
        const char* title;
        const char* contractor;
        const char* counter; // of sheet 1, with the count filled in
        const char* date;
    } cases[] = {
        {kPolish, "PROTOKÓŁ ZGRZEWANIA ELEKTROOPOROWEGO", "Dane wykonawcy", "Strona: 1 z %1", "Data"},
        {kEnglish, "ELECTROFUSION WELDING REPORT", "Contractor name", "Page: 1 of %1", "Date"},
    };
    for (const auto& c : cases) {
        // The company data is set so its first line can be looked for among the prepared text.
        ReportTemplate report =
            withSettings({{QStringLiteral("CompanyData"), QStringLiteral("Firma Sp. z o.o.<br/>")}});
        // 400 weld lines need at least five sheets at these metrics, so the counter and the
        // table's page breaks are both exercised.
        loadProtocolWelds(report, weldLines(400));
        // The third argument is appended to the first line of the horizontal map description after
        // that language's lead text.
        applyProtocolLanguage(report, c.language, QStringLiteral("ZDX-400 KX24-0417"));
        EXPECT_EQ(report.findObject(QStringLiteral("DescriptionH"))->lines.value(0),
                  txt::ReportFirstLine[c.language] + QStringLiteral("ZDX-400 KX24-0417"));
        const PreparedReport prepared = prepareReport(report, FixedMeasure());
        ASSERT_GE(prepared.pages.size(), 5u) << "400 table lines do not fit fewer sheets";
        const QStringList text = allText(prepared);
        EXPECT_EQ(text.value(0), QString::fromUtf8(c.counter).arg(prepared.pages.size()));
        EXPECT_EQ(text.value(1), QString::fromUtf8(c.title));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.contractor))) << text.join(u'\n').toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Firma Sp. z o.o.")));
        // The summary band with the date comes last in the report text.
        EXPECT_TRUE(text.last().contains(QString::fromUtf8(c.date))) << "the summary ends the report";
        // Every weld line once, in order.
        QStringList welds;
        // Weld lines are the only lines starting with "|", so this keeps exactly the table's lines
        // from all sheets.
        for (const QString& line : text)
            if (line.startsWith(u'|')) welds << line;
        EXPECT_EQ(welds, weldLines(400));
        // ReportPageLandscape is not set here, so every sheet is portrait.
        for (std::size_t p = 0; p < prepared.pages.size(); ++p)
            EXPECT_EQ(prepared.pages[p].orientation(), PageOrientation::Portrait);
    }
}

TEST(ProtocolTemplate, HiddenPartsAndLandscapeShowInTheSheets) {
    // Hiding line numbering removes the page counter band, and hiding the summary leaves the table
    // last.
    ReportTemplate report = withSettings({{QStringLiteral("ShowLineNumbering"), QStringLiteral("False")},
                                          {QStringLiteral("ShowReportSummary"), QStringLiteral("False")},
                                          {QStringLiteral("ReportPageLandscape"), QStringLiteral("True")}});
    loadProtocolWelds(report, weldLines(3));
    // An empty device text leaves only the language's lead text in the description.
    applyProtocolLanguage(report, kEnglish, QString());
    const PreparedReport prepared = prepareReport(report, FixedMeasure());
    // Three lines fit one landscape sheet.
    ASSERT_EQ(prepared.pages.size(), 1u);
    EXPECT_EQ(prepared.pages[0].orientation(), PageOrientation::Landscape);
    const QStringList text = allText(prepared);
    // With the counter hidden, the title is the first text of the sheet.
    EXPECT_EQ(text.value(0), QStringLiteral("ELECTROFUSION WELDING REPORT")) << "no page counter";
    EXPECT_EQ(text.last(), weldLines(3).last()) << "no summary";
}
