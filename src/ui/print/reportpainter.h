#pragma once
#include "core/print/reportengine.h"

#include <QFontMetricsF>
#include <QImage>
#include <map>
#include <utility>
#include <vector>

class QIODevice;
class QPainter;

namespace fdx {

// Measures report text with the system's fonts. The metrics are taken at a large size and scaled,
// so the layout does not follow the rounding of small screen sizes, and a PDF drawn at any
// resolution matches it. One measure per thread (it keeps the fonts it met).
class QtTextMeasure final : public TextMeasure {
  public:
    FontMetrics metrics(const ReportFont& font) const override;
    double width(const ReportFont& font, const QString& text) const override;

  private:
    struct Measured {
        QFontMetricsF metrics;
        // Every character of a fixed-pitch font is as wide as this (at the large size).
        double pitch;
    };
    const Measured& measured(const ReportFont& font) const;
    mutable std::map<std::pair<QString, bool>, Measured> fonts_;
};

// The system font of a report font at a point size.
QFont qtFont(const ReportFont& font, double pointSize);

// The report's pictures decoded; one that does not decode is a null image and draws nothing.
std::vector<QImage> decodePictures(const PreparedReport& report);

// Draws a page at `scale` device pixels a point from the device's origin.
void paintPage(QPainter& painter, const PreparedPage& page, const std::vector<QImage>& pictures,
               double scale);

// Writes the report as PDF into the device, each page in its own size and orientation. False when
// the device cannot take it.
bool writePdf(const PreparedReport& report, QIODevice& device, const QString& title);

} // namespace fdx
