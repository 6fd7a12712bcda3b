#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace fdx {

// Lengths on report pages are points (1/72 inch) from the page's top left corner.
inline constexpr double millimetres(double mm) {
    return mm * 72.0 / 25.4;
}
inline constexpr double kA4Width = millimetres(210);
inline constexpr double kA4Height = millimetres(297);

// A font as the report asks for it; the system substitutes a font of the same metrics for a family
// it lacks ("Courier New", "Arial").
struct ReportFont {
    QString family;
    double size = 10; // points
    bool bold = false;
    bool operator==(const ReportFont&) const = default;
};

enum class HAlign : quint8 { Left = 0, Center = 1, Right = 2 };
enum class PageOrientation : quint8 { Portrait = 0, Landscape = 1 };

// The drawing commands of a prepared page.

// One line of text whose baseline starts at (x, baseline).
struct TextRun {
    double x = 0;
    double baseline = 0;
    QString text;
    ReportFont font;
    bool operator==(const TextRun&) const = default;
};

struct LineRun {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
    bool operator==(const LineRun&) const = default;
};

// A picture of the report's list drawn in a box: scaled to fit the box with its proportions kept
// (stretched), or at its own size (96 pixels an inch) and cut to the box; placed in the box by the
// alignment, at its top.
struct PictureRun {
    double x = 0, y = 0, width = 0, height = 0;
    int picture = 0;
    bool stretched = false;
    HAlign align = HAlign::Left;
    bool operator==(const PictureRun&) const = default;
};

using PageItem = std::variant<TextRun, LineRun, PictureRun>;

struct PreparedPage {
    double width = kA4Width;
    double height = kA4Height;
    std::vector<PageItem> items;
    PageOrientation orientation() const {
        return width > height ? PageOrientation::Landscape : PageOrientation::Portrait;
    }
    bool operator==(const PreparedPage&) const = default;
};

// A report prepared into pages: what the preview shows, prints, exports and saves.
struct PreparedReport {
    // The pictures' file bytes (any format the system reads), shared by the pages that show them.
    std::vector<QByteArray> pictures;
    std::vector<PreparedPage> pages;
    bool operator==(const PreparedReport&) const = default;
};

// The report as plain text: each page's text runs in reading order, runs on one baseline joined
// by a blank, pages after the first starting with a form feed line.
QStringList preparedReportText(const PreparedReport& report);

} // namespace fdx
