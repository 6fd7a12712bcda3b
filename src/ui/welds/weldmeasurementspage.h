#pragma once
#include "ui/welds/panelcaptions.h"

#include <QWidget>
#include <array>
#include <string>

class QLabel;

namespace fdx {

class TSamplePlot;

// Page TabPomiary of the weld details panel: the four sample series of the selected weld as
// their 32-cell texts (LNapZgrz, LPradZgrz, LNapSieci, LCzestotlSieci) and as two plots,
// welding voltage and current, supply voltage and frequency, against the sample number.
class TWeldMeasurementsPage final : public QWidget {
    Q_OBJECT
  public:
    explicit TWeldMeasurementsPage(QWidget* parent = nullptr);
    void applyLanguage(int language);

    // The series fields 38 to 41 of a weld.
    void showSeries(const std::array<std::string, 4>& fields);
    void clear();

    QLabel* seriesLabel(int series) const { return labels_.at(static_cast<std::size_t>(series)); }
    TSamplePlot* weldingPlot() const { return welding_; }
    TSamplePlot* supplyPlot() const { return supply_; }

  private:
    PanelCaptions captions_;
    std::array<QLabel*, 4> labels_{};
    TSamplePlot* welding_;
    TSamplePlot* supply_;
};

} // namespace fdx
