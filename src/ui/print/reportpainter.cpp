/*
 * Measures report text and draws prepared pages onto a QPainter or into a PDF. QtTextMeasure keeps
 * one set of metrics per family and boldness, taken at 1000 pixels, and scales them to each font's
 * size. paintPage draws text, line and picture items, whose coordinates are in points, multiplied
 * by a scale of device pixels per point. writePdf decodes the pictures once, gives every page its
 * own layout with zero margins before drawing it, and paints all pages through one painter.
 */
#include "ui/print/reportpainter.h"

#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace fdx {
namespace {
// Text is measured at this many pixels and scaled to its point size.
constexpr double kMeasureSize = 1000;
// A picture drawn at its own size: 96 pixels an inch.
constexpr double kPicturePointsPerPixel = 72.0 / 96.0;

QPageLayout layoutOf(const PreparedPage& page) {
    const QSizeF portrait(std::min(page.width, page.height), std::max(page.width, page.height));
    // FuzzyMatch lets QPageSize take a standard size that is close to the given one.
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                       page.orientation() == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void drawPicture(QPainter& painter, const PictureRun& run, const QImage& image, double scale) {
    // A picture that failed to decode, or an empty box, draws nothing.
    if (image.isNull() || run.width <= 0 || run.height <= 0) return;
    const QRectF box(run.x * scale, run.y * scale, run.width * scale, run.height * scale);
    // The natural size is the pixels at 96 an inch turned into points, then into device pixels; a
    // 96-pixel-wide image at scale 1 is 72 wide.
    QSizeF size(image.width() * kPicturePointsPerPixel * scale,
                image.height() * kPicturePointsPerPixel * scale);
    // A stretched picture fits the box and keeps its aspect ratio; an unstretched one keeps its
    // natural size and is clipped to the box.
    if (run.stretched) size.scale(box.size(), Qt::KeepAspectRatio);
    double x = box.left();
    if (run.align == HAlign::Right)
        x = box.right() - size.width();
    else if (run.align == HAlign::Center)
        x = box.left() + (box.width() - size.width()) / 2;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.drawImage(QRectF(QPointF(x, box.top()), size), image);
    painter.restore();
}
} // namespace

QFont qtFont(const ReportFont& font, double pointSize) {
    QFont out(font.family);
    out.setBold(font.bold);
    out.setPointSizeF(pointSize);
    out.setHintingPreference(QFont::PreferNoHinting);
    return out;
}

const QtTextMeasure::Measured& QtTextMeasure::measured(const ReportFont& font) const {
    const auto key = std::make_pair(font.family, font.bold);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont large = qtFont(font, 10);
        // The pixel size replaces the point size, so every font is measured at 1000 pixels.
        large.setPixelSize(static_cast<int>(kMeasureSize));
        QFontMetricsF metrics(large);
        // A fixed-pitch font stores the width of '0' as every character's width; a pitch of 0
        // marks a proportional font.
        const double pitch = QFontInfo(large).fixedPitch() ? metrics.horizontalAdvance(u'0') : 0;
        // Size is not part of the key because the metrics are scaled per call.
        found = fonts_.emplace(key, Measured{metrics, pitch}).first;
    }
    return found->second;
}

FontMetrics QtTextMeasure::metrics(const ReportFont& font) const {
    const QFontMetricsF& metrics = measured(font).metrics;
    // At size 10 the scale is 0.01, so an ascent of 900 at the large size gives 9.
    const double scale = font.size / kMeasureSize;
    return {metrics.ascent() * scale, metrics.lineSpacing() * scale};
}

double QtTextMeasure::width(const ReportFont& font, const QString& text) const {
    const Measured& m = measured(font);
    // A fixed-pitch table line of thousands of welds is measured by counting.
    const double pixels =
        m.pitch > 0 ? m.pitch * static_cast<double>(text.size()) : m.metrics.horizontalAdvance(text);
    return pixels * font.size / kMeasureSize;
}

std::vector<QImage> decodePictures(const PreparedReport& report) {
    std::vector<QImage> images;
    for (const QByteArray& bytes : report.pictures)
        images.push_back(QImage::fromData(bytes));
    return images;
}

void paintPage(QPainter& painter, const PreparedPage& page, const std::vector<QImage>& pictures,
               double scale) {
    // Fonts are sized in the device's points; the page's points become `scale` pixels.
    const double fontScale = scale * 72.0 / painter.device()->logicalDpiY();
    const ReportFont* current = nullptr;
    painter.setPen(Qt::black);
    for (const PageItem& item : page.items) {
        if (const auto* text = std::get_if<TextRun>(&item)) {
            // The font is rebuilt only when a run's font differs by value from the previous run's.
            if (!current || !(*current == text->font)) {
                painter.setFont(qtFont(text->font, text->font.size * fontScale));
                current = &text->font;
            }
            painter.drawText(QPointF(text->x * scale, text->baseline * scale), text->text);
        } else if (const auto* line = std::get_if<LineRun>(&item)) {
            painter.setPen(QPen(Qt::black, line->width * scale));
            painter.drawLine(QPointF(line->x1 * scale, line->y1 * scale),
                             QPointF(line->x2 * scale, line->y2 * scale));
            painter.setPen(Qt::black);
        } else if (const auto* picture = std::get_if<PictureRun>(&item)) {
            // A picture index outside the decoded list is skipped.
            if (picture->picture >= 0 && static_cast<std::size_t>(picture->picture) < pictures.size())
                drawPicture(painter, *picture, pictures[static_cast<std::size_t>(picture->picture)], scale);
        }
    }
}

bool writePdf(const PreparedReport& report, QIODevice& device, const QString& title) {
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("FusiondeskX"));
    const std::vector<QImage> pictures = decodePictures(report);
    // An empty report gives false without starting to paint.
    if (report.pages.empty()) return false;
    writer.setPageLayout(layoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    // The writer's resolution in dots per inch divided by 72 gives device pixels per point.
    const double scale = writer.resolution() / 72.0;
    for (std::size_t k = 0; k < report.pages.size(); ++k) {
        // The first page's layout is set before begin; each later page sets its layout before
        // newPage, so the new page takes it.
        if (k > 0) {
            writer.setPageLayout(layoutOf(report.pages[k]));
            writer.newPage();
        }
        paintPage(painter, report.pages[k], pictures, scale);
    }
    return painter.end();
}

} // namespace fdx
