/*
 * Reads fixed-width sample series fields into optional numbers and draws two series of a weld
 * against the sample number, each on its own value axis, left or right, over one shared sample
 * axis. setValues splits a series at its gaps into runs, keeps one QLineSeries per run (adding or
 * deleting segments to match), then fits that side's axis to the values. A curve's segments share
 * its colour, name and axes, and only its first segment shows a legend marker.
 */
#include "ui/welds/sampleplot.h"

#include "core/common/textutil.h"
#include "core/welds/samples.h"
#include "ui/welds/panelwidgets.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace fdx {

// Steps one cell width at a time and stops after kSamplesPerSeries cells. The last cell may be
// short: with 7-character cells, a 10-character field gives two cells, the second of 3 characters.
std::vector<std::optional<double>> parseSampleCells(std::string_view field) {
    std::vector<std::optional<double>> cells;
    for (std::size_t start = 0; start < field.size() && cells.size() < kSamplesPerSeries;
         start += kSampleCellWidth) {
        const std::string_view cell = trimmed(field.substr(start, kSampleCellWidth));
        double value = 0;
        const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
        const bool number = !cell.empty() && ec == std::errc() && end == cell.data() + cell.size();
        cells.push_back(number ? std::optional<double>(value) : std::nullopt);
    }
    return cells;
}

namespace {

QFont smallFont() {
    QFont font = panelFont();
    font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

} // namespace

TSamplePlot::TSamplePlot(QWidget* parent)
    : QChartView(parent),
      sampleAxis_(new QValueAxis), curves_{Curve{QColor(0, 90, 200), {}, {}, new QValueAxis},
                                           Curve{QColor(214, 80, 0), {}, {}, new QValueAxis}} {
    setRenderHint(QPainter::Antialiasing);
    QChart* plot = chart();
    plot->setMargins(QMargins(2, 2, 2, 2));
    plot->setBackgroundRoundness(0);
    plot->layout()->setContentsMargins(0, 0, 0, 0);
    // Beside the plot, so the curves keep the little height the panel has.
    plot->legend()->setAlignment(Qt::AlignRight);
    plot->legend()->setFont(smallFont());
    plot->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    const QFont axisFont = smallFont();
    sampleAxis_->setRange(0, kSamplesPerSeries);
    sampleAxis_->setTickType(QValueAxis::TicksDynamic);
    sampleAxis_->setTickAnchor(0);
    sampleAxis_->setTickInterval(4);
    sampleAxis_->setLabelFormat(QStringLiteral("%d"));
    sampleAxis_->setLabelsFont(axisFont);
    sampleAxis_->setTitleFont(axisFont);
    // The chart sizes its axes from the labels it had before a new range: it would cut the new
    // ones down to "…" in a narrow panel.
    sampleAxis_->setTruncateLabels(false);
    plot->addAxis(sampleAxis_, Qt::AlignBottom);
    for (std::size_t side = 0; side < curves_.size(); ++side) {
        Curve& curve = curves_[side];
        curve.axis->setLabelsFont(axisFont);
        curve.axis->setTitleFont(axisFont);
        curve.axis->setTruncateLabels(false);
        curve.axis->setLabelsColor(curve.colour);
        curve.axis->setTitleBrush(curve.colour);
        curve.axis->setLinePenColor(curve.colour);
        // Only the left axis draws grid lines, so the two value scales do not lay two grids over
        // each other.
        curve.axis->setGridLineVisible(side == 0);
        curve.axis->setTickCount(5);
        curve.axis->setRange(0, 1);
        plot->addAxis(curve.axis, side == 0 ? Qt::AlignLeft : Qt::AlignRight);
        // Each curve starts with one empty segment. That segment keeps the curve's legend marker,
        // and setValues never deletes it.
        addSegment(curve);
    }
}

void TSamplePlot::setTitles(const QString& sampleAxis, const QString& leftName, const QString& leftUnit,
                            const QString& rightName, const QString& rightUnit) {
    sampleAxis_->setTitleText(sampleAxis);
    const std::array<std::pair<QString, QString>, 2> titles{{{leftName, leftUnit}, {rightName, rightUnit}}};
    for (std::size_t side = 0; side < curves_.size(); ++side) {
        Curve& curve = curves_[side];
        // The legend shows "name [unit]", e.g. "Current" and "A" give "Current [A]", while the
        // axis title is the unit alone. Segments added later take this name from the curve.
        curve.name = titles[side].first + QStringLiteral(" [") + titles[side].second + QLatin1Char(']');
        curve.axis->setTitleText(titles[side].second);
        for (QLineSeries* segment : curve.segments)
            segment->setName(curve.name);
    }
}

QLineSeries* TSamplePlot::addSegment(Curve& curve) {
    auto* segment = new QLineSeries;
    segment->setName(curve.name);
    QPen pen(curve.colour);
    pen.setWidthF(1.6);
    segment->setPen(pen);
    segment->setPointsVisible(true);
    segment->setMarkerSize(4);
    chart()->addSeries(segment);
    // attachAxis needs the series already in the chart.
    segment->attachAxis(sampleAxis_);
    segment->attachAxis(curve.axis);
    // The curve appears once in the legend, however many runs it is drawn in.
    if (!curve.segments.empty())
        for (QLegendMarker* marker : chart()->legend()->markers(segment))
            marker->setVisible(false);
    curve.segments.push_back(segment);
    return segment;
}

void TSamplePlot::setValues(int side, const std::vector<std::optional<double>>& values) {
    Curve& curve = curves_.at(static_cast<std::size_t>(side));
    // Sample k is plotted at x = k + 1. A gap opens a new run only after a non-empty one, so {1,
    // -, -, 4, 5, -} gives runs {1}, {4, 5} and a trailing empty run that is removed below. A
    // series of only gaps keeps one empty run.
    std::vector<QList<QPointF>> runs(1);
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (values[k])
            runs.back().append(QPointF(static_cast<double>(k + 1), *values[k]));
        else if (!runs.back().isEmpty())
            runs.emplace_back();
    }
    if (runs.size() > 1 && runs.back().isEmpty()) runs.pop_back();
    // The segments are kept from weld to weld; a weld without gaps reuses the one it has.
    while (curve.segments.size() > runs.size()) {
        chart()->removeSeries(curve.segments.back());
        delete curve.segments.back();
        curve.segments.pop_back();
    }
    while (curve.segments.size() < runs.size())
        addSegment(curve);
    for (std::size_t k = 0; k < runs.size(); ++k)
        curve.segments[k]->replace(runs[k]);
    fitAxis(curve, values);
}

// Pads the value range by the largest of 10% of the span, 2% of the highest value's size and 0.5.
// A steady 230 gives 225.4 to 234.6 before applyNiceNumbers rounds it. Data that are all
// non-negative never reach below 0, and no values give 0 to 1.
void TSamplePlot::fitAxis(Curve& curve, const std::vector<std::optional<double>>& values) {
    std::optional<double> low;
    std::optional<double> high;
    for (const auto& value : values) {
        if (!value) continue;
        low = low ? std::min(*low, *value) : *value;
        high = high ? std::max(*high, *value) : *value;
    }
    if (!low) {
        curve.axis->setRange(0, 1);
        return;
    }
    // A flat series (a steady supply) still gets a readable band around its value.
    const double margin = std::max((*high - *low) * 0.1, std::max(std::abs(*high) * 0.02, 0.5));
    const double bottom = *low >= 0 ? std::max(0.0, *low - margin) : *low - margin;
    curve.axis->setRange(bottom, *high + margin);
    curve.axis->applyNiceNumbers();
}

void TSamplePlot::clear() {
    for (std::size_t side = 0; side < curves_.size(); ++side)
        setValues(static_cast<int>(side), {});
}

// Sums the points over all of a side's segments; gaps add none.
int TSamplePlot::pointCount(int side) const {
    int count = 0;
    for (const QLineSeries* segment : curves_.at(static_cast<std::size_t>(side)).segments)
        count += static_cast<int>(segment->count());
    return count;
}

} // namespace fdx
