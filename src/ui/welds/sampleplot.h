#pragma once
#include <QChartView>
#include <QColor>
#include <QString>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace fdx {

// The cells of a sample series field (32 cells of 7 characters) read back as numbers; a cell
// that holds no number ("???" for a sample too wide for its cell) is a gap. A short field gives
// the cells it has.
std::vector<std::optional<double>> parseSampleCells(std::string_view field);

// Two sample series of one weld against the sample number, the first on the left value axis,
// the second on the right one. Gaps break the line.
class TSamplePlot final : public QChartView {
    Q_OBJECT
  public:
    explicit TSamplePlot(QWidget* parent = nullptr);

    // Names and units of the curves and the sample axis (the interface language's words).
    void setTitles(const QString& sampleAxis, const QString& leftName, const QString& leftUnit,
                   const QString& rightName, const QString& rightUnit);
    // side 0 left, 1 right.
    void setValues(int side, const std::vector<std::optional<double>>& values);
    void clear();

    // Points drawn for a side (gaps left out).
    int pointCount(int side) const;
    const QValueAxis* valueAxis(int side) const { return curves_.at(static_cast<std::size_t>(side)).axis; }
    const QValueAxis* sampleAxis() const { return sampleAxis_; }

  private:
    struct Curve {
        QColor colour;
        QString name;
        std::vector<QLineSeries*> segments; // one per run of samples without a gap
        QValueAxis* axis = nullptr;
    };
    QLineSeries* addSegment(Curve& curve);
    void fitAxis(Curve& curve, const std::vector<std::optional<double>>& values);

    QValueAxis* sampleAxis_;
    std::array<Curve, 2> curves_;
};

} // namespace fdx
