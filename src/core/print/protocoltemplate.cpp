/*
 * Builds the welding protocol's report template in code and adjusts it afterwards.
 * makeProtocolTemplate gives Page1, with page numbering, title, company data, subtitle, welds
 * table and summary, plus two hidden map pages: Page2 in landscape with names ending in "H", and
 * Page3 in portrait ending in "V". The apply, load and mark functions find objects and bands by
 * name, so the names set here must match theirs and those in protocolmap.cpp. Each of them skips a
 * name the template lacks. The texts start in Polish until applyProtocolLanguage replaces them.
 */
#include "core/print/protocoltemplate.h"

#include "core/app/startupsettings.h"
#include "core/common/textutil.h"
#include "core/print/protocoltexts.h"
#include "core/reports/reportstexts.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace fdx {
namespace {
constexpr double kTableFontSize = 9;
constexpr double kTextFontSize = 11;
// Font size settings are accepted only as whole numbers from 1 to 144.
constexpr long long kLargestFontSize = 144;

ReportFont arial(double size, bool bold = false) {
    return {QStringLiteral("Arial"), size, bold};
}

// Objects aligned to the band's width are given a width of 0 here.
ReportObject text(const char* name, BandAlign align, double left, double top, double width, double height,
                  ReportFont font, HAlign textAlign, QStringList lines = {}) {
    ReportObject object;
    object.name = QString::fromLatin1(name);
    object.kind = ObjectKind::Text;
    object.align = align;
    object.left = left;
    object.top = top;
    object.width = width;
    object.height = height;
    object.font = std::move(font);
    object.textAlign = textAlign;
    object.lines = std::move(lines);
    return object;
}

ReportObject richText(const char* name, BandAlign align, double left, double top, double width, double height,
                      ReportFont font, HAlign textAlign, TextFit fit) {
    ReportObject object = text(name, align, left, top, width, height, std::move(font), textAlign);
    object.kind = ObjectKind::RichText;
    object.fit = fit;
    return object;
}

// No left position is set; the picture is placed by its band alignment, and the HAlign is stored
// in textAlign.
ReportObject picture(const char* name, BandAlign align, double top, double width, double height,
                     HAlign place) {
    ReportObject object;
    object.name = QString::fromLatin1(name);
    object.kind = ObjectKind::Picture;
    object.align = align;
    object.top = top;
    object.width = width;
    object.height = height;
    object.stretched = true;
    object.textAlign = place;
    return object;
}

// A rule has no height, so it is a horizontal line of the given width.
ReportObject rule(const char* name, BandAlign align, double top, double width, double lineWidth) {
    ReportObject object;
    object.name = QString::fromLatin1(name);
    object.kind = ObjectKind::Line;
    object.align = align;
    object.top = top;
    object.width = width;
    object.lineWidth = lineWidth;
    return object;
}

ReportBand band(const char* name, BandKind kind, double height, std::vector<ReportObject> objects) {
    ReportBand out;
    out.name = QString::fromLatin1(name);
    out.kind = kind;
    out.height = height;
    out.objects = std::move(objects);
    return out;
}

ReportPageTemplate firstPage() {
    ReportPageTemplate page;
    page.name = QStringLiteral("Page1");
    const double mm = millimetres(1);
    page.bands.push_back(band("PageNumbering", BandKind::PageHeader, 7 * mm,
                              {text("PageTag", BandAlign::Width, 0, 0, 0, 5 * mm, arial(9), HAlign::Right,
                                    {QString::fromUtf8(txt::ProtocolPageCounter.pl)})}));
    ReportBand title =
        band("ReportTitle", BandKind::Title, 42 * mm,
             {text("TitleLabel", BandAlign::Width, 0, 2 * mm, 0, 9 * mm, arial(16, true), HAlign::Center,
                   {QString::fromUtf8(txt::ProtocolTitle.pl)}),
              text("ContractorName", BandAlign::None, 0, 14 * mm, 110 * mm, 6 * mm, arial(10, true),
                   HAlign::Left, {QString::fromUtf8(txt::ProtocolContractor.pl)}),
              richText("DaneFirmy", BandAlign::None, 0, 20 * mm, 115 * mm, 20 * mm, arial(kTextFontSize),
                       HAlign::Left, TextFit::WordWrap),
              picture("Logo1", BandAlign::Right, 14 * mm, 60 * mm, 26 * mm, HAlign::Right)});
    title.stretch = true;
    page.bands.push_back(std::move(title));
    ReportBand subtitle = band("OpisInwestycji", BandKind::Data, 8 * mm,
                               {richText("EdytorOpisInwestycji", BandAlign::Width, 0, 2 * mm, 0, 5 * mm,
                                         arial(kTextFontSize), HAlign::Center, TextFit::WordWrap)});
    subtitle.stretch = true;
    page.bands.push_back(std::move(subtitle));
    page.bands.push_back(
        band("MasterData2", BandKind::Data, 5 * mm, {rule("Line1", BandAlign::Width, 2.5 * mm, 0, 1)}));
    // The welds table is set in Courier New and shrinks to width; loadProtocolWelds sets the same
    // family again.
    ReportBand welds = band("MasterData1", BandKind::Data, 4 * mm,
                            {richText("WeldsEditor", BandAlign::Width, 0, 0, 0, 4 * mm,
                                      {QStringLiteral("Courier New"), kTableFontSize, false}, HAlign::Left,
                                      TextFit::ShrinkToWidth)});
    welds.stretch = true;
    welds.allowSplit = true;
    page.bands.push_back(std::move(welds));
    // The date and signature rules are 60 mm long, at the left and right 20 mm down, with their
    // labels 1 mm below.
    page.bands.push_back(band("ReportSummary", BandKind::Summary, 32 * mm,
                              {rule("DateLine", BandAlign::Left, 20 * mm, 60 * mm, 0.5),
                               rule("SignatureLine", BandAlign::Right, 20 * mm, 60 * mm, 0.5),
                               text("Date", BandAlign::Left, 0, 21 * mm, 60 * mm, 5 * mm, arial(9),
                                    HAlign::Center, {QString::fromUtf8(txt::ProtocolDate.pl)}),
                               text("Signature", BandAlign::Right, 0, 21 * mm, 60 * mm, 5 * mm, arial(9),
                                    HAlign::Center, {QString::fromUtf8(txt::ProtocolSignature.pl)})}));
    return page;
}

// The map attachment in one orientation; `suffix` is "H" or "V".
ReportPageTemplate mapPage(const char* name, PageOrientation orientation, const std::string& suffix) {
    ReportPageTemplate page;
    page.name = QString::fromLatin1(name);
    page.orientation = orientation;
    page.visible = false;
    const double mm = millimetres(1);
    // page.height() is read after the orientation is set, so each map page's title band fills its
    // own printable height, and the picture takes all of it but the top 15 mm.
    const double height = page.height() - page.marginTop - page.marginBottom;
    // The suffix is appended to each stem, so "MapPicture" becomes "MapPictureV" on the portrait
    // page, the name protocolmap.cpp looks up.
    const auto named = [&](const char* stem) { return stem + suffix; };
    page.bands.push_back(
        band(named("MapPageTitle").c_str(), BandKind::Title, height,
             {text(named("MapPageHeader").c_str(), BandAlign::Width, 0, 0, 0, 7 * mm, arial(12, true),
                   HAlign::Left, {QString::fromUtf8(txt::ProtocolMapAttachment.pl)}),
              text(named("Description").c_str(), BandAlign::Width, 0, 8 * mm, 0, 5 * mm, arial(10),
                   HAlign::Left, {QString::fromUtf8(txt::ReportFirstLine.pl)}),
              picture(named("MapPicture").c_str(), BandAlign::Width, 15 * mm, 0, height - 15 * mm,
                      HAlign::Center)}));
    return page;
}

// The optional is empty where settingToBool cannot read the value, and each caller picks its own
// default.
std::optional<bool> boolSetting(const TSettings& settings, const QString& key) {
    return settingToBool(settings.GetValue(key));
}

// A font size of the settings; the fallback when the key is missing or its value does not read.
double fontSizeSetting(const TSettings& settings, const QString& key, double fallback) {
    if (!settings.KeyExists(key)) return fallback;
    // "12" gives 12, while "0", "200" or "abc" give the fallback.
    const auto value = toInteger(settings.GetValue(key).toStdString());
    return value && *value >= 1 && *value <= kLargestFontSize ? static_cast<double>(*value) : fallback;
}
} // namespace

ReportTemplate makeProtocolTemplate() {
    ReportTemplate report;
    report.pages.push_back(firstPage());
    report.pages.push_back(mapPage("Page2", PageOrientation::Landscape, "H"));
    report.pages.push_back(mapPage("Page3", PageOrientation::Portrait, "V"));
    return report;
}

// Checks four objects and then three bands of Page1; the map pages' objects are not checked, and
// the missing names come back in that order.
QStringList missingProtocolObjects(ReportTemplate& report) {
    QStringList missing;
    for (const char* name : {"Logo1", "DaneFirmy", "EdytorOpisInwestycji", "WeldsEditor"})
        if (!report.findObject(QString::fromLatin1(name))) missing << QString::fromLatin1(name);
    for (const char* name : {"OpisInwestycji", "PageNumbering", "ReportSummary"})
        if (!report.findBand(QString::fromLatin1(name))) missing << QString::fromLatin1(name);
    return missing;
}

void applyProtocolSettings(ReportTemplate& report, const TSettings& settings) {
    const auto has = [&](const char* key) { return settings.KeyExists(QString::fromLatin1(key)); };
    const auto value = [&](const char* key) { return settings.GetValue(QString::fromLatin1(key)); };
    // A key whose value does not read counts as shown.
    const auto shown = [&](const char* key) {
        return boolSetting(settings, QString::fromLatin1(key)).value_or(true);
    };

    if (ReportObject* logo = report.findObject(QStringLiteral("Logo1"))) {
        // A StretchLogo that does not read gives false, while an absent key keeps the template's
        // stretching.
        if (has("StretchLogo"))
            logo->stretched = boolSetting(settings, QStringLiteral("StretchLogo")).value_or(false);
        if (has("LogoFilename")) {
            QFile file(value("LogoFilename"));
            // A logo that cannot be read leaves the template's picture.
            if (file.open(QIODevice::ReadOnly)) logo->picture = file.readAll();
        }
    }
    if (ReportObject* table = report.findObject(QStringLiteral("WeldsEditor")))
        table->font.size = fontSizeSetting(settings, QStringLiteral("WeldsEditorFontSize"), kTableFontSize);
    if (ReportObject* company = report.findObject(QStringLiteral("DaneFirmy"))) {
        company->font.size = fontSizeSetting(settings, QStringLiteral("CompanyNameFontSize"), kTextFontSize);
        // CompanyData is split into lines by TSettings::splitLines; without the key the lines stay
        // as they are.
        if (has("CompanyData")) company->lines = TSettings::splitLines(value("CompanyData"));
    }
    if (ReportObject* subtitle = report.findObject(QStringLiteral("EdytorOpisInwestycji"))) {
        subtitle->font.size =
            fontSizeSetting(settings, QStringLiteral("ReportSubtitleFontSize"), kTextFontSize);
        if (has("ReportSubtitle")) subtitle->lines = TSettings::splitLines(value("ReportSubtitle"));
    }
    // Band visibility changes only where its key exists, so missing keys leave the template's
    // visibility.
    if (ReportBand* band = report.findBand(QStringLiteral("OpisInwestycji")); band && has("ShowSubtitle"))
        band->visible = shown("ShowSubtitle");
    if (ReportBand* band = report.findBand(QStringLiteral("PageNumbering")); band && has("ShowLineNumbering"))
        band->visible = shown("ShowLineNumbering");
    if (ReportBand* band = report.findBand(QStringLiteral("ReportSummary")); band && has("ShowReportSummary"))
        band->visible = shown("ShowReportSummary");
    // Only Page1 changes orientation, since each map page keeps its own.
    if (ReportPageTemplate* page = report.findPage(QStringLiteral("Page1"));
        page && has("ReportPageLandscape"))
        page->orientation = boolSetting(settings, QStringLiteral("ReportPageLandscape")).value_or(false)
                                ? PageOrientation::Landscape
                                : PageOrientation::Portrait;
}

void loadProtocolWelds(ReportTemplate& report, const QStringList& lines) {
    ReportObject* table = report.findObject(QStringLiteral("WeldsEditor"));
    if (!table) return;
    table->font.family = QStringLiteral("Courier New");
    // An empty list keeps the table's present lines.
    if (!lines.isEmpty()) table->lines = lines;
}

void applyProtocolLanguage(ReportTemplate& report, int language, const QString& welderPanel) {
    // Each object's lines are replaced by one line, and both map descriptions get welderPanel
    // appended to their first line.
    const std::pair<const char*, QString> texts[] = {
        {"TitleLabel", txt::ProtocolTitle[language]},
        {"ContractorName", txt::ProtocolContractor[language]},
        {"Date", txt::ProtocolDate[language]},
        {"Signature", txt::ProtocolSignature[language]},
        {"PageTag", txt::ProtocolPageCounter[language]},
        {"MapPageHeaderH", txt::ProtocolMapAttachment[language]},
        {"MapPageHeaderV", txt::ProtocolMapAttachment[language]},
        {"DescriptionH", txt::ReportFirstLine[language] + welderPanel},
        {"DescriptionV", txt::ReportFirstLine[language] + welderPanel},
    };
    // An object the template lacks keeps the report going without its text.
    for (const auto& [name, value] : texts)
        if (ReportObject* object = report.findObject(QString::fromLatin1(name)))
            object->lines = QStringList{value};
}

// The note band goes right after Page1's first Title band, or first on the page if it has none:
// between ReportTitle and OpisInwestycji in the built template. Without Page1 nothing changes.
void markProtocolIncomplete(ReportTemplate& report, const QString& note) {
    ReportPageTemplate* page = report.findPage(QStringLiteral("Page1"));
    if (!page) return;
    const double mm = millimetres(1);
    ReportObject text = richText("IncompleteNoteText", BandAlign::Width, 0, 2 * mm, 0, 5 * mm,
                                 arial(kTextFontSize, true), HAlign::Left, TextFit::WordWrap);
    text.lines = QStringList{note};
    ReportBand noteBand = band("IncompleteNote", BandKind::Data, 9 * mm, {std::move(text)});
    noteBand.stretch = true;
    const auto title = std::find_if(page->bands.begin(), page->bands.end(),
                                    [](const ReportBand& b) { return b.kind == BandKind::Title; });
    page->bands.insert(title == page->bands.end() ? page->bands.begin() : title + 1, std::move(noteBand));
}

QStringList protocolSampleLines(int language) {
    // A sample is a 98-dash rule, each header line cut to 98 characters, and a closing rule.
    constexpr qsizetype kWidth = 98;
    const QString rule(kWidth, u'-');
    QStringList lines{rule};
    for (const ScreenText& header : txt::kFullHeader)
        lines << header[language].left(kWidth);
    lines << rule;
    return lines;
}

} // namespace fdx
