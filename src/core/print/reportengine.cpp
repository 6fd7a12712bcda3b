/*
 * Lays a report template out into prepared sheets. prepareReport hands each visible page to a
 * Preparer, which starts every sheet with the page's header band. It then turns each title, data
 * and summary band into a BandLayout of fixed items and flowing rich-text lines and places it at
 * the running height y_. When room runs out, the band is moved whole to a new sheet or split
 * across sheets. Runs that hold page tags are recorded as they are emitted and rewritten in
 * finish, once the sheet count is known, so finish must follow every preparePage.
 */
#include "core/print/reportengine.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace fdx {
namespace {
const QString kPageTag = QStringLiteral("[PAGE#]");
const QString kTotalPagesTag = QStringLiteral("[TOTALPAGES#]");
// Rounding slack when comparing lengths (points).
constexpr double kSlack = 0.01;
// A text is not shrunk below this size (points).
constexpr double kSmallestFont = 1.0;

// Where a text run stands in its object's box; runs with page tags are placed once the tags are
// replaced.
struct RunBox {
    // For a tagged run, left and width are kept so that the run can be aligned again once its
    // final text, and so its width, is known.
    double left = 0;
    double width = 0;
    HAlign align = HAlign::Left;
};

// An item of a band other than its rich texts, its lengths relative to the band's top.
struct FixedItem {
    PageItem item;
    double top = 0;
    double bottom = 0;
    // Set only for text runs that hold a page tag; their x is provisional until finish.
    std::optional<RunBox> tagged;
};

// A rich text's lines not yet placed, the next of them `top` below the band piece's top.
struct Flow {
    QStringList lines;
    qsizetype next = 0;
    ReportFont font;
    FontMetrics metrics;
    RunBox box;
    double top = 0;

    // Lines of the flow still to be placed; zero once the flow has been fully emitted.
    qsizetype remaining() const { return lines.size() - next; }
};

// A band laid out across the page's width, or what of it is still to be placed.
struct BandLayout {
    std::vector<FixedItem> fixed;
    std::vector<Flow> flows;
    double height = 0;
};

// Start of a text of the given width inside the box. For example, with left 20 and width 100, a
// 40-point text starts at 50 when centred and at 80 when right-aligned. A text wider than the box
// starts left of the box for these two alignments.
double runX(const RunBox& box, double textWidth) {
    switch (box.align) {
    case HAlign::Center:
        return box.left + (box.width - textWidth) / 2;
    case HAlign::Right:
        return box.left + box.width - textWidth;
    case HAlign::Left:
        break;
    }
    return box.left;
}

// Shifts any page item vertically by dy; the engine uses this to turn band-relative positions into
// page positions and back.
void moveDown(PageItem& item, double dy) {
    std::visit(
        [dy](auto& run) {
            using T = std::decay_t<decltype(run)>;
            if constexpr (std::is_same_v<T, TextRun>)
                run.baseline += dy;
            else if constexpr (std::is_same_v<T, LineRun>) {
                run.y1 += dy;
                run.y2 += dy;
            } else
                run.y += dy;
        },
        item);
}

// Lines no wider than the width: broken after the last blank that fits, inside a word only when
// the word alone is wider.
QStringList wrapped(const QStringList& lines, const ReportFont& font, double width,
                    const TextMeasure& measure) {
    QStringList out;
    for (const QString& line : lines) {
        QString rest = line;
        // A rest of one character is never broken further, even when it is wider than the width,
        // so the loop always ends.
        while (rest.size() > 1 && measure.width(font, rest) > width + kSlack) {
            // The longest start of the rest that fits (one character at least).
            qsizetype fit = 1;
            // Binary search between 1 and size-1; the whole rest is already known to be too wide.
            // For example, if the first 5 characters of "abc def" fit, fit ends at 5.
            for (qsizetype high = rest.size() - 1; fit < high;) {
                const qsizetype middle = (fit + high + 1) / 2;
                if (measure.width(font, rest.left(middle)) <= width + kSlack)
                    fit = middle;
                else
                    high = middle - 1;
            }
            // The search for a blank starts at fit itself, so a blank just after the fitting start
            // still counts. In the example, the blank at 3 gives "abc" and leaves "def". With no
            // blank, a blank at 0 or only blanks before it, the word is cut at fit.
            const qsizetype blank = rest.lastIndexOf(u' ', fit);
            const qsizetype cut = blank > 0 && !rest.left(blank).trimmed().isEmpty() ? blank : fit;
            out << rest.left(cut).trimmed();
            rest = rest.mid(cut).trimmed();
        }
        out << rest;
    }
    return out;
}

// The font made smaller, when needed, so that the widest line fits the width.
ReportFont shrunkToWidth(const QStringList& lines, ReportFont font, double width,
                         const TextMeasure& measure) {
    const auto widest = [&] {
        double most = 0;
        for (const QString& line : lines)
            most = std::max(most, measure.width(font, line));
        return most;
    };
    // Each pass scales the size by width/widest but always by at least 1%, so the loop ends even
    // when widths do not scale linearly. For example, size 10 with a widest line of 220 against
    // 200 gives 9.09. It stops at 1 point even when the text is still too wide.
    for (double most = widest(); most > width + kSlack && font.size > kSmallestFont; most = widest())
        font.size = std::max(kSmallestFont, std::min(font.size * width / most, font.size * 0.99));
    return font;
}

// Holds the state of one preparation: the current template page, the sheet being filled and the
// run height y_ on it. It also keeps the page-tag runs to rewrite at the end. It is used once,
// with preparePage for each visible page and then finish.
class Preparer {
  public:
    explicit Preparer(const TextMeasure& measure) : measure_(measure) {}

    void preparePage(const ReportPageTemplate& page) {
        page_ = &page;
        header_ = nullptr;
        for (const ReportBand& band : page.bands)
            if (band.visible && band.kind == BandKind::PageHeader && !header_) header_ = &band;
        newSheet();
        // Bands are placed by kind, all titles, then data, then summaries, and within a kind in
        // list order, whatever their order in the list. So the title lands only on the first sheet
        // of the page.
        for (const BandKind kind : {BandKind::Title, BandKind::Data, BandKind::Summary})
            for (const ReportBand& band : page.bands)
                if (band.visible && band.kind == kind) place(layout(band), band.allowSplit);
    }

    PreparedReport finish() {
        // The total counts the sheets of the whole report, not of one template page, and numbering
        // is 1-based across all pages.
        const QString total = QString::number(report_.pages.size());
        for (const auto& [page, index, raw, box] : tagged_) {
            // The page and item indices stay valid because items are only ever appended to sheets.
            auto& run = std::get<TextRun>(report_.pages[page].items[index]);
            run.text =
                QString(raw).replace(kPageTag, QString::number(page + 1)).replace(kTotalPagesTag, total);
            // The run is aligned again in its box, since replacing the tags changed its width.
            run.x = runX(box, measure_.width(run.font, run.text));
        }
        // The report is moved out, so the Preparer must not be used afterwards.
        return std::move(report_);
    }

  private:
    struct TaggedRun {
        std::size_t page;
        std::size_t index;
        QString raw;
        RunBox box;
    };

    double contentWidth() const { return page_->width() - page_->marginLeft - page_->marginRight; }
    // An absolute position from the page's top, comparable with y_.
    double contentBottom() const { return page_->height() - page_->marginBottom; }

    void newSheet() {
        // The sheet takes the size of the current template page, so a landscape template page
        // gives landscape sheets.
        report_.pages.push_back({page_->width(), page_->height(), {}});
        y_ = page_->marginTop;
        if (header_) {
            BandLayout header = layout(*header_);
            emitWhole(header);
        }
        // The room under the header is what a whole sheet can offer a band; place uses it to
        // decide whether a band could ever fit unsplit.
        sheetTop_ = y_;
        fresh_ = true;
    }

    // The object's left edge and width on the page.
    RunBox objectBox(const ReportObject& object) const {
        // Positions are first taken inside the content area and then moved right by the left
        // margin. For example, with a content width of 500 and an object 100 wide, Center gives a
        // left of 200 plus the margin. None keeps the object's own left.
        const double width = contentWidth();
        RunBox box{object.left, object.width, HAlign::Left};
        switch (object.align) {
        case BandAlign::Left:
            box.left = 0;
            break;
        case BandAlign::Right:
            box.left = width - object.width;
            break;
        case BandAlign::Center:
            box.left = (width - object.width) / 2;
            break;
        case BandAlign::Width:
            box.left = 0;
            box.width = width;
            break;
        case BandAlign::None:
            break;
        }
        box.left += page_->marginLeft;
        return box;
    }

    // Equal picture bytes are stored once and shared by index; the search compares whole contents,
    // one stored picture after another.
    int pictureIndex(const QByteArray& bytes) {
        const auto found = std::find(report_.pictures.begin(), report_.pictures.end(), bytes);
        if (found != report_.pictures.end()) return static_cast<int>(found - report_.pictures.begin());
        report_.pictures.push_back(bytes);
        return static_cast<int>(report_.pictures.size() - 1);
    }

    BandLayout layout(const ReportBand& band) {
        BandLayout out;
        double bottom = band.height;
        for (const ReportObject& object : band.objects) {
            if (!object.visible) continue;
            RunBox box = objectBox(object);
            switch (object.kind) {
            case ObjectKind::Text: {
                box.align = object.textAlign;
                const FontMetrics metrics = measure_.metrics(object.font);
                // Each plain text line becomes its own fixed item, one line spacing below the
                // previous, so a multi-line text object can still be divided between sheets line
                // by line.
                for (qsizetype k = 0; k < object.lines.size(); ++k) {
                    const QString& text = object.lines[k];
                    const double top = object.top + static_cast<double>(k) * metrics.lineSpacing;
                    const bool tags = text.contains(kPageTag) || text.contains(kTotalPagesTag);
                    // A tagged line gets the box's left edge for now; finish sets its real x.
                    TextRun run{tags ? box.left : runX(box, measure_.width(object.font, text)),
                                top + metrics.ascent, text, object.font};
                    out.fixed.push_back({std::move(run), top, top + metrics.lineSpacing,
                                         tags ? std::optional<RunBox>(box) : std::nullopt});
                }
                break;
            }
            case ObjectKind::RichText: {
                box.align = object.textAlign;
                Flow flow{object.lines, 0, object.font, {}, box, object.top};
                // WordWrap changes the lines and keeps the font; ShrinkToWidth keeps the lines and
                // shrinks the font. Any other fit uses both as they are. Metrics are taken after
                // this, from the font actually used.
                if (object.fit == TextFit::WordWrap)
                    flow.lines = wrapped(object.lines, object.font, box.width, measure_);
                else if (object.fit == TextFit::ShrinkToWidth)
                    flow.font = shrunkToWidth(object.lines, object.font, box.width, measure_);
                flow.metrics = measure_.metrics(flow.font);
                // Only a stretching band grows to hold its content; otherwise the band keeps its
                // own height even when objects reach below it.
                if (band.stretch)
                    bottom = std::max(bottom, flow.top + static_cast<double>(flow.lines.size()) *
                                                             flow.metrics.lineSpacing);
                out.flows.push_back(std::move(flow));
                break;
            }
            case ObjectKind::Picture:
                // A picture without bytes draws nothing, but the stretch step after the switch
                // still counts its height.
                if (object.picture.isEmpty()) break;
                out.fixed.push_back(
                    {PictureRun{box.left, object.top, box.width, object.height, pictureIndex(object.picture),
                                object.stretched, object.textAlign},
                     object.top, object.top + object.height, std::nullopt});
                break;
            case ObjectKind::Line:
                out.fixed.push_back({LineRun{box.left, object.top, box.left + box.width,
                                             object.top + object.height, object.lineWidth},
                                     object.top, object.top + object.height, std::nullopt});
                break;
            }
            if (band.stretch && object.kind != ObjectKind::RichText)
                bottom = std::max(bottom, object.top + object.height);
        }
        out.height = bottom;
        return out;
    }

    void emitItem(PageItem item, const std::optional<RunBox>& tagged) {
        // Band-relative positions become page positions by adding the current height.
        moveDown(item, y_);
        PreparedPage& sheet = report_.pages.back();
        // The record is made before the push, so sheet.items.size() is the index the item is about
        // to take.
        if (tagged)
            tagged_.push_back(
                {report_.pages.size() - 1, sheet.items.size(), std::get<TextRun>(item).text, *tagged});
        sheet.items.push_back(std::move(item));
    }

    // Places the band's items that end above `limit` (relative to the band's top) at the sheet's
    // current height and keeps the rest, moved up to start at the top of the band's next piece;
    // true when anything was placed. The current height does not move.
    bool emit(BandLayout& band, double limit) {
        bool placed = false;
        std::vector<FixedItem> rest;
        for (FixedItem& fixed : band.fixed) {
            // A fixed item is placed only when it ends within the limit; an item crossing the
            // limit goes whole to the next piece.
            if (fixed.bottom <= limit + kSlack) {
                emitItem(std::move(fixed.item), fixed.tagged);
                placed = true;
            } else {
                rest.push_back(std::move(fixed));
            }
        }
        double height = 0;
        for (FixedItem& fixed : rest) {
            // The remaining items move up by the limit, but never above the piece's top. An item
            // at 30 with limit 50 starts the next piece at 0, and one at 80 keeps its gap and
            // starts at 30.
            const double up = std::min(limit, fixed.top);
            moveDown(fixed.item, -up);
            fixed.top -= up;
            fixed.bottom -= up;
            height = std::max(height, fixed.bottom);
        }
        for (Flow& flow : band.flows) {
            // Flow lines are taken only while a whole line fits above the limit.
            while (flow.remaining() > 0 && flow.top + flow.metrics.lineSpacing <= limit + kSlack) {
                const QString& text = flow.lines[flow.next++];
                const double x = flow.box.align == HAlign::Left
                                     ? flow.box.left
                                     : runX(flow.box, measure_.width(flow.font, text));
                emitItem(TextRun{x, flow.top + flow.metrics.ascent, text, flow.font}, std::nullopt);
                flow.top += flow.metrics.lineSpacing;
                placed = true;
            }
            // The flow's next line is made relative to the next piece, clamped at its top.
            flow.top = std::max(0.0, flow.top - limit);
            if (flow.remaining() > 0)
                height = std::max(height, flow.top + static_cast<double>(flow.remaining()) *
                                                         flow.metrics.lineSpacing);
        }
        band.fixed = std::move(rest);
        band.height = height;
        if (placed) fresh_ = false;
        return placed;
    }

    void emitWhole(BandLayout& band) {
        // The height is read first, because emitting with no limit leaves the band empty and sets
        // its height to 0.
        const double height = band.height;
        emit(band, std::numeric_limits<double>::infinity());
        y_ += height;
    }

    static bool empty(const BandLayout& band) {
        return band.fixed.empty() && std::all_of(band.flows.begin(), band.flows.end(),
                                                 [](const Flow& f) { return f.remaining() == 0; });
    }

    void place(BandLayout band, bool allowSplit) {
        while (true) {
            const double room = contentBottom() - y_;
            // Most bands end here: the band fits the rest of the sheet and y_ moves down by its
            // height. fresh_ is cleared even when the band drew nothing, so an empty band still
            // counts as occupying the sheet.
            if (band.height <= room + kSlack) {
                emitWhole(band);
                fresh_ = false;
                return;
            }
            // A band that may not split goes whole to the next sheet, unless no sheet holds it.
            const bool fitsASheet = band.height <= contentBottom() - sheetTop_ + kSlack;
            if (!fresh_ && !allowSplit && fitsASheet) {
                newSheet();
                continue;
            }
            // Places whatever fits in the room. If nothing fits on a sheet that already holds
            // bands, the band is retried on a new sheet. On a fresh sheet it is forced, otherwise
            // the loop would open sheets forever.
            if (!emit(band, room)) {
                if (!fresh_) {
                    newSheet();
                    continue;
                }
                forceOneLine(band);
            }
            // After a piece the sheet counts as full, so the next band starts on a new sheet.
            y_ = contentBottom();
            if (empty(band)) return;
            newSheet();
        }
    }

    // A sheet too small for even one line of the band: one line is placed anyway, so the report
    // comes to an end.
    void forceOneLine(BandLayout& band) {
        // The first flow with lines left is restarted at the piece's top and given one line
        // spacing, so exactly one line comes out. Fixed items ending within that spacing come out
        // too. Without flows, the first fixed item's bottom is the limit.
        for (Flow& flow : band.flows)
            if (flow.remaining() > 0) {
                flow.top = 0;
                emit(band, flow.metrics.lineSpacing);
                return;
            }
        if (!band.fixed.empty()) emit(band, band.fixed.front().bottom);
    }

    const TextMeasure& measure_;
    const ReportPageTemplate* page_ = nullptr;
    const ReportBand* header_ = nullptr;
    PreparedReport report_;
    std::vector<TaggedRun> tagged_;
    // The height on the current sheet, in points from the page's top, where the next band starts.
    double y_ = 0;
    // Where the bands of the sheet start, under its header.
    double sheetTop_ = 0;
    // Nothing but the header is on the sheet yet.
    bool fresh_ = true;
};
} // namespace

// Hidden pages give no sheets; with no visible pages, the result has no pages and no pictures.
PreparedReport prepareReport(const ReportTemplate& report, const TextMeasure& measure) {
    Preparer preparer(measure);
    for (const ReportPageTemplate& page : report.pages)
        if (page.visible) preparer.preparePage(page);
    return preparer.finish();
}

} // namespace fdx
