// The report layer: a template of bands and objects prepared into sheets of drawing commands, with
// fixed text metrics (a line is 1.25 x the font size high, a character half the size wide).
#include "core/print/reportengine.h"

#include <gtest/gtest.h>

using namespace fdx;

namespace {
class FixedMeasure final : public TextMeasure {
  public:
    FontMetrics metrics(const ReportFont& font) const override { return {font.size * 0.8, font.size * 1.25}; }
    double width(const ReportFont& font, const QString& text) const override {
        return static_cast<double>(text.size()) * font.size * 0.5;
    }
};

// Size 8: lines 10 points high, characters 4 points wide.
const ReportFont kFont{QStringLiteral("Mono"), 8, false};

// Width alignment spans the band, and height 10 is exactly one line at kFont.
ReportObject textObject(const QString& name, QStringList lines, double top = 0) {
    ReportObject object;
    object.name = name;
    object.kind = ObjectKind::Text;
    object.align = BandAlign::Width;
    object.top = top;
    object.height = 10;
    object.font = kFont;
    object.lines = std::move(lines);
    return object;
}

// The same object as rich text, the kind the wrapping and shrinking tests act on.
ReportObject richObject(const QString& name, QStringList lines, double top = 0) {
    ReportObject object = textObject(name, std::move(lines), top);
    object.kind = ObjectKind::RichText;
    return object;
}

ReportBand makeBand(const QString& name, BandKind kind, double height, std::vector<ReportObject> objects) {
    ReportBand band;
    band.name = name;
    band.kind = kind;
    band.height = height;
    band.objects = std::move(objects);
    return band;
}

// A sheet of 200 x 300 points with 10-point margins: bands 180 wide, 280 high.
ReportPageTemplate smallPage(std::vector<ReportBand> bands) {
    // Paper 200 x 300 less 10 on each side leaves bands from x 10 to 190 and from y 10 to 290.
    ReportPageTemplate page;
    page.name = QStringLiteral("Page1");
    page.paperWidth = 200;
    page.paperHeight = 300;
    page.marginLeft = page.marginTop = page.marginRight = page.marginBottom = 10;
    page.bands = std::move(bands);
    return page;
}

// Lines "stem1" to "stem<count>"; count 0 gives none.
QStringList numbered(const QString& stem, int count) {
    QStringList lines;
    for (int k = 1; k <= count; ++k)
        lines << stem + QString::number(k);
    return lines;
}

// Only text runs, in the order the sheet holds its items; pictures and lines are skipped.
std::vector<TextRun> textRuns(const PreparedPage& page) {
    std::vector<TextRun> runs;
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item)) runs.push_back(*run);
    return runs;
}

QStringList texts(const PreparedPage& page) {
    QStringList out;
    for (const TextRun& run : textRuns(page))
        out << run.text;
    return out;
}

// The first run whose text matches exactly, or nullptr.
const TextRun* runWithText(const PreparedPage& page, const QString& text) {
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text) return run;
    return nullptr;
}

// One page from the given bands, measured with the fixed metrics.
PreparedReport prepare(std::vector<ReportBand> bands) {
    ReportTemplate report;
    report.pages.push_back(smallPage(std::move(bands)));
    return prepareReport(report, FixedMeasure());
}

// Header (20 high) with the page counter, title (30), a splittable table of `lines` lines and a
// summary (40).
std::vector<ReportBand> protocolLike(int lines) {
    // The table's nominal height is one line; stretch lets it grow with its lines and allowSplit
    // lets it go on over sheets.
    ReportBand table =
        makeBand(QStringLiteral("Table"), BandKind::Data, 10,
                 {richObject(QStringLiteral("Lines"), numbered(QStringLiteral("weld "), lines))});
    table.stretch = true;
    table.allowSplit = true;
    // The bands are listed out of order on purpose: the tests show that the header still opens
    // each sheet and the title still comes first, so placement follows the band kind.
    return {
        makeBand(QStringLiteral("Summary"), BandKind::Summary, 40,
                 {textObject(QStringLiteral("S"), {"summary"})}),
        std::move(table),
        makeBand(QStringLiteral("Header"), BandKind::PageHeader, 20,
                 {textObject(QStringLiteral("Counter"), {"[PAGE#]/[TOTALPAGES#]"})}),
        makeBand(QStringLiteral("Title"), BandKind::Title, 30, {textObject(QStringLiteral("T"), {"title"})})};
}
} // namespace

TEST(ReportEngine, TheDataBandStretchesAndGoesOnOverTheNextSheets) {
    const PreparedReport report = prepare(protocolLike(60));
    // Sheet 1: header to 30, title to 60, then 23 lines to the bottom at 290; sheet 2: 26 lines
    // under its header; sheet 3: the last 11 lines and the summary.
    ASSERT_EQ(report.pages.size(), 3u);
    QStringList lines;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        const QStringList onSheet = texts(report.pages[p]);
        ASSERT_FALSE(onSheet.isEmpty());
        // The counter text has both tags replaced with the sheet number and the sheet total.
        EXPECT_EQ(onSheet.front(), QStringLiteral("%1/3").arg(p + 1)) << "the header opens every sheet";
        EXPECT_EQ(onSheet.contains(QStringLiteral("title")), p == 0) << "the title only on the first";
        EXPECT_EQ(onSheet.contains(QStringLiteral("summary")), p == 2) << "the summary after the last line";
        for (const QString& text : onSheet)
            if (text.startsWith(QStringLiteral("weld "))) lines << text;
    }
    EXPECT_EQ(lines, numbered(QStringLiteral("weld "), 60)) << "every line once, in order";
    // The counter, the title and 23 lines on sheet 1; sheet 2 holds the counter and 26 lines.
    EXPECT_EQ(texts(report.pages[0]).size(), 2 + 23);
    EXPECT_EQ(texts(report.pages[1]).size(), 1 + 26);
    // Baselines: the first line under the title, the first line of sheet 2 under the header, and
    // the summary right under the last line.
    EXPECT_DOUBLE_EQ(runWithText(report.pages[0], QStringLiteral("weld 1"))->baseline, 60 + 6.4);
    EXPECT_DOUBLE_EQ(runWithText(report.pages[0], QStringLiteral("weld 23"))->baseline, 280 + 6.4);
    EXPECT_DOUBLE_EQ(runWithText(report.pages[1], QStringLiteral("weld 24"))->baseline, 30 + 6.4);
    EXPECT_DOUBLE_EQ(runWithText(report.pages[2], QStringLiteral("summary"))->baseline, 30 + 110 + 6.4);
}

TEST(ReportEngine, ABandThatMayNotSplitGoesWholeToTheNextSheet) {
    // 23 lines fill sheet 1 to the bottom; the 40-high summary cannot follow them there.
    const PreparedReport full = prepare(protocolLike(23));
    ASSERT_EQ(full.pages.size(), 2u);
    EXPECT_EQ(texts(full.pages[1]), (QStringList{"2/2", "summary"}));
    EXPECT_DOUBLE_EQ(runWithText(full.pages[1], QStringLiteral("summary"))->baseline, 30 + 6.4);
    // 19 lines leave exactly the summary's 40 points.
    const PreparedReport fits = prepare(protocolLike(19));
    ASSERT_EQ(fits.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(runWithText(fits.pages[0], QStringLiteral("summary"))->baseline, 250 + 6.4);

    // A band that may not split but is taller than a sheet is split all the same: nothing is lost.
    ReportBand tall = makeBand(QStringLiteral("Tall"), BandKind::Data, 10,
                               {richObject(QStringLiteral("Lines"), numbered(QStringLiteral("row "), 40))});
    tall.stretch = true;
    const PreparedReport split = prepare({std::move(tall)});
    ASSERT_EQ(split.pages.size(), 2u);
    // Only the total is checked: all 40 lines appear across the two sheets.
    EXPECT_EQ(texts(split.pages[0]).size() + texts(split.pages[1]).size(), 40);
}

TEST(ReportEngine, HiddenPagesBandsAndObjectsAreLeftOut) {
    // Indexes follow protocolLike's order: 0 summary, 1 table, 2 header, 3 title.
    std::vector<ReportBand> bands = protocolLike(5);
    bands[0].visible = false; // summary
    bands[2].visible = false; // header
    // A hidden object added to the title band must not appear in the text.
    bands[3].objects.push_back(textObject(QStringLiteral("Hidden"), {"hidden text"}, 10));
    bands[3].objects.back().visible = false;
    ReportTemplate report;
    report.pages.push_back(smallPage(bands));
    // A whole hidden page yields no sheet, so only one sheet is made.
    ReportPageTemplate hiddenPage = smallPage(protocolLike(5));
    hiddenPage.visible = false;
    report.pages.push_back(hiddenPage);
    const PreparedReport prepared = prepareReport(report, FixedMeasure());
    ASSERT_EQ(prepared.pages.size(), 1u);
    EXPECT_EQ(texts(prepared.pages[0]), (QStringList{"title"} + numbered(QStringLiteral("weld "), 5)));
    // Without the header the title starts at the top margin.
    EXPECT_DOUBLE_EQ(runWithText(prepared.pages[0], QStringLiteral("title"))->baseline, 10 + 6.4);
}

// The first page takes two sheets (23 lines, then 7 lines and the summary), and the second page
// starts its own third sheet.
TEST(ReportEngine, EveryVisiblePageStartsASheetAndTheCountCoversThemAll) {
    ReportTemplate report;
    report.pages.push_back(smallPage(protocolLike(30)));
    ReportPageTemplate second = smallPage(protocolLike(1));
    second.orientation = PageOrientation::Landscape;
    report.pages.push_back(second);
    const PreparedReport prepared = prepareReport(report, FixedMeasure());
    ASSERT_EQ(prepared.pages.size(), 3u);
    // The total counts the sheets of both pages, so the third sheet reads "3/3".
    EXPECT_EQ(texts(prepared.pages[2]).front(), QStringLiteral("3/3"));
    EXPECT_EQ(texts(prepared.pages[2])[1], QStringLiteral("title")) << "the second page has its own title";
    EXPECT_EQ(prepared.pages[2].orientation(), PageOrientation::Landscape);
    // The landscape sheet swaps the paper size to 300 wide and 200 high.
    EXPECT_DOUBLE_EQ(prepared.pages[2].width, 300);
    EXPECT_DOUBLE_EQ(prepared.pages[2].height, 200);
}

// Band area runs from 10 to 190 (180 wide); the text "abcde" is 20 wide. None places the box at
// margin + left = 40; Left puts it at 10; Right ends it at 190, so 130, or 170 for right-aligned
// text; Center gives 10 + (180 - 60) / 2 = 70; Width spans 180 and centres the text at 10 + 80.
TEST(ReportEngine, ObjectsStandByTheirAlignmentAndPageTagsAreAlignedOnceReplaced) {
    const struct {
        BandAlign align;
        HAlign textAlign;
        double left, width;
        double x; // of a 5-character (20-point) text
    } cases[] = {
        {BandAlign::None, HAlign::Left, 30, 60, 10 + 30},
        {BandAlign::Left, HAlign::Left, 30, 60, 10},
        {BandAlign::Right, HAlign::Left, 30, 60, 10 + 120},
        {BandAlign::Right, HAlign::Right, 30, 60, 10 + 180 - 20},
        {BandAlign::Center, HAlign::Left, 30, 60, 10 + 60},
        {BandAlign::Width, HAlign::Center, 30, 60, 10 + 80},
    };
    for (const auto& c : cases) {
        ReportObject object = textObject(QStringLiteral("X"), {"abcde"});
        object.align = c.align;
        object.textAlign = c.textAlign;
        object.left = c.left;
        object.width = c.width;
        const PreparedReport report = prepare({makeBand(QStringLiteral("B"), BandKind::Data, 10, {object})});
        ASSERT_EQ(textRuns(report.pages[0]).size(), 1u);
        EXPECT_DOUBLE_EQ(textRuns(report.pages[0])[0].x, c.x)
            << static_cast<int>(c.align) << "/" << static_cast<int>(c.textAlign);
    }
    // "Page 1 of 12": the right-aligned counter ends at the right margin with its real text.
    ReportObject counter = textObject(QStringLiteral("C"), {"Page [PAGE#] of [TOTALPAGES#]"});
    counter.textAlign = HAlign::Right;
    ReportBand many = makeBand(QStringLiteral("Many"), BandKind::Data, 10,
                               {richObject(QStringLiteral("Lines"), numbered(QStringLiteral("l"), 300))});
    many.stretch = many.allowSplit = true;
    const PreparedReport report =
        prepare({makeBand(QStringLiteral("H"), BandKind::PageHeader, 10, {counter}), std::move(many)});
    ASSERT_EQ(report.pages.size(), 12u);
    const TextRun first = textRuns(report.pages[0])[0];
    EXPECT_EQ(first.text, QStringLiteral("Page 1 of 12"));
    EXPECT_DOUBLE_EQ(first.x + 12 * 4, 190);
    // The last sheet's counter is one character longer and is aligned for its own text.
    EXPECT_EQ(textRuns(report.pages[11])[0].text, QStringLiteral("Page 12 of 12"));
}

TEST(ReportEngine, RichTextsWrapOrShrinkToTheirWidth) {
    ReportObject wrap =
        richObject(QStringLiteral("W"), {"alpha beta gamma delta", "abcdefghijklmnop", "short"});
    wrap.align = BandAlign::None;
    // At 4 points a character, width 40 holds ten characters: "alpha beta" fits, "gamma delta"
    // does not, and a word longer than the width is broken at ten characters.
    wrap.width = 40; // ten characters
    wrap.fit = TextFit::WordWrap;
    ReportBand wrapping = makeBand(QStringLiteral("B"), BandKind::Data, 10, {wrap});
    // Stretch lets the band grow to hold the six wrapped lines.
    wrapping.stretch = true;
    const PreparedReport wrapped = prepare({wrapping});
    EXPECT_EQ(texts(wrapped.pages[0]),
              (QStringList{"alpha beta", "gamma", "delta", "abcdefghij", "klmnop", "short"}));

    ReportObject table = richObject(QStringLiteral("T"), {QString(20, u'|'), QString(10, u'-')});
    table.align = BandAlign::None;
    table.width = 40; // the 20 characters need 80 points at size 8
    // The font shrinks until the widest line fits: 40 / (20 x 0.5) = 4, and the shorter line gets
    // the same size.
    table.fit = TextFit::ShrinkToWidth;
    ReportBand shrinking = makeBand(QStringLiteral("B"), BandKind::Data, 10,
                                    {table, textObject(QStringLiteral("After"), {"x"}, 0)});
    shrinking.stretch = true;
    const PreparedReport shrunk = prepare({shrinking});
    std::vector<TextRun> runs;
    for (const TextRun& run : textRuns(shrunk.pages[0]))
        if (run.text != QStringLiteral("x")) runs.push_back(run);
    ASSERT_EQ(runs.size(), 2u);
    for (const TextRun& run : runs) {
        EXPECT_LE(run.font.size, 4.0 + 1e-9) << "the widest line fits";
        EXPECT_GE(run.font.size, 3.9) << "and the font is not smaller than it must be";
    }
    EXPECT_DOUBLE_EQ(runWithText(shrunk.pages[0], QStringLiteral("x"))->font.size, 8)
        << "other objects keep theirs";
    // The lines of the smaller font are closer together.
    EXPECT_NEAR(runs[1].baseline - runs[0].baseline, 1.25 * runs[0].font.size, 1e-9);
}

TEST(ReportEngine, PicturesAreKeptOnceAndLinesSpanTheirBox) {
    ReportObject logo;
    logo.name = QStringLiteral("Logo");
    logo.kind = ObjectKind::Picture;
    logo.align = BandAlign::Right;
    logo.width = 50;
    logo.height = 20;
    logo.top = 5;
    logo.picture = QByteArray("picture bytes");
    // A copy with the same bytes aligned left, to check that identical picture bytes are stored
    // once.
    ReportObject again = logo;
    again.align = BandAlign::Left;
    ReportObject none = logo;
    // An object with no picture bytes draws nothing, so the sheet holds two pictures and the line.
    none.picture.clear();
    ReportObject rule;
    rule.name = QStringLiteral("Rule");
    rule.kind = ObjectKind::Line;
    rule.align = BandAlign::Width;
    rule.top = 30;
    rule.lineWidth = 1.5;
    const PreparedReport report =
        prepare({makeBand(QStringLiteral("B"), BandKind::Data, 40, {logo, again, none, rule})});
    EXPECT_EQ(report.pictures, std::vector<QByteArray>{QByteArray("picture bytes")});
    ASSERT_EQ(report.pages[0].items.size(), 3u);
    EXPECT_EQ(std::get<PictureRun>(report.pages[0].items[0]),
              (PictureRun{140, 15, 50, 20, 0, false, HAlign::Left}));
    EXPECT_EQ(std::get<PictureRun>(report.pages[0].items[1]).x, 10);
    // The rule spans the band width at y = 10 + 30 = 40.
    EXPECT_EQ(std::get<LineRun>(report.pages[0].items[2]), (LineRun{10, 40, 190, 40, 1.5}));
}

TEST(ReportEngine, ASheetTooSmallForOneLineStillEndsTheReport) {
    ReportPageTemplate page = smallPage({});
    // No line fits in 5 points, yet each sheet takes one line so the report still ends: three
    // lines give three sheets.
    page.paperHeight = 25; // 5 points between the margins, lines of 10
    ReportBand band = makeBand(QStringLiteral("B"), BandKind::Data, 10,
                               {richObject(QStringLiteral("L"), numbered(QStringLiteral("n"), 3))});
    band.stretch = band.allowSplit = true;
    page.bands.push_back(band);
    ReportTemplate report;
    report.pages.push_back(page);
    const PreparedReport prepared = prepareReport(report, FixedMeasure());
    ASSERT_EQ(prepared.pages.size(), 3u);
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_EQ(texts(prepared.pages[p]), QStringList{QStringLiteral("n%1").arg(p + 1)});
}

TEST(ReportEngine, PlainTextJoinsRunsOfALineAndSeparatesSheets) {
    PreparedReport report;
    report.pages.resize(2);
    // The first two runs sit 0.5 apart in baseline and are joined as one line ordered by x; the
    // line run adds no text.
    report.pages[0].items = {TextRun{100, 20, "right", kFont}, TextRun{10, 20.5, "left", kFont}, LineRun{},
                             TextRun{10, 40, "below", kFont}};
    report.pages[1].items = {TextRun{10, 20, "second", kFont}};
    // "\f" stands as its own entry between the text of the two sheets.
    EXPECT_EQ(preparedReportText(report), (QStringList{"left right", "below", "\f", "second"}));
}
