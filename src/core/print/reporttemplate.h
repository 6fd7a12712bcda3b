#pragma once
#include "core/print/reportpages.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace fdx {

// A report template: pages of bands of named objects. Everything to show is put into the objects
// before the report is prepared into pages (reportengine.h); the template has no data source.

enum class ObjectKind : quint8 {
    Text,     // fixed lines; "[PAGE#]" and "[TOTALPAGES#]" become the page number and the page count
    RichText, // lines that stretch their band and may be split between pages line by line
    Picture,
    Line, // from (left, top) to (left + width, top + height)
};

// Where an object stands across its band: at its own left edge, against the band's left or right
// edge, centred, or over the whole width.
enum class BandAlign : quint8 { None, Left, Right, Center, Width };

// What a text does with lines wider than its object.
enum class TextFit : quint8 {
    None,
    WordWrap,      // broken between words (inside a word when one word is wider)
    ShrinkToWidth, // the font gets smaller until the widest line fits (tables keep their columns)
};

struct ReportObject {
    QString name;
    ObjectKind kind = ObjectKind::Text;
    double left = 0, top = 0, width = 0, height = 0;
    BandAlign align = BandAlign::None;
    bool visible = true;
    // Text and rich text.
    QStringList lines;
    ReportFont font{QStringLiteral("Arial"), 10, false};
    HAlign textAlign = HAlign::Left;
    TextFit fit = TextFit::None;
    // Picture: the file's bytes; none draws nothing.
    QByteArray picture;
    bool stretched = false;
    // Line.
    double lineWidth = 0.5;
};

enum class BandKind : quint8 {
    Title,      // once, at the top of the page's first sheet (under the page header)
    PageHeader, // at the top of every sheet
    Data,       // once each (one row), in template order
    Summary,    // after the last data band
};

struct ReportBand {
    QString name;
    BandKind kind = BandKind::Data;
    double height = 0;
    bool visible = true;
    // The band grows to hold its rich texts' lines.
    bool stretch = false;
    // Rich texts may go on over the next sheets. A band taller than a whole sheet is split even
    // without this, so nothing of it is lost.
    bool allowSplit = false;
    std::vector<ReportObject> objects;
};

// Paper, orientation and margins of a page, as a page setup dialog chooses them.
struct PaperSetup {
    // The paper as it stands in portrait.
    double paperWidth = kA4Width;
    double paperHeight = kA4Height;
    PageOrientation orientation = PageOrientation::Portrait;
    double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
};

struct ReportPageTemplate {
    QString name;
    // The paper as it stands in portrait.
    double paperWidth = kA4Width;
    double paperHeight = kA4Height;
    PageOrientation orientation = PageOrientation::Portrait;
    double marginLeft = millimetres(10), marginTop = millimetres(10);
    double marginRight = millimetres(10), marginBottom = millimetres(10);
    bool visible = true;
    std::vector<ReportBand> bands;

    double width() const { return orientation == PageOrientation::Portrait ? paperWidth : paperHeight; }
    double height() const { return orientation == PageOrientation::Portrait ? paperHeight : paperWidth; }
    PaperSetup paper() const;
    void setPaper(const PaperSetup& paper);
};

struct ReportTemplate {
    std::vector<ReportPageTemplate> pages;

    // Lookups by name over every page; null when there is none.
    ReportObject* findObject(const QString& name);
    ReportBand* findBand(const QString& name);
    ReportPageTemplate* findPage(const QString& name);
};

} // namespace fdx
