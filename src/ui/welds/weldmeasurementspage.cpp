/*
 * Shows the four sample series of a weld both as text rows and as two plots. The constructor
 * places two plots side by side above a scroll strip of fixed height that holds four caption and
 * value rows. showSeries converts each raw field from CP1250 for its label and parses its cells
 * into a plot series: fields 0 and 1 go to the welding plot, fields 2 and 3 to the supply plot.
 * applyLanguage sets the captions and the plot titles with their units.
 */
#include "ui/welds/weldmeasurementspage.h"

#include "core/common/cp1250.h"
#include "core/welds/paneltexts.h"
#include "ui/welds/panelwidgets.h"
#include "ui/welds/sampleplot.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace fdx {

namespace {
// The object names follow the order of the series fields, index for index.
constexpr std::array<const char*, 4> kLabelNames = {"LNapZgrz", "LPradZgrz", "LNapSieci", "LCzestotlSieci"};
}

TWeldMeasurementsPage::TWeldMeasurementsPage(QWidget* parent)
    : QWidget(parent), welding_(new TSamplePlot), supply_(new TSamplePlot) {
    setObjectName(QStringLiteral("TabPomiary"));
    welding_->setObjectName(QStringLiteral("ChartZgrzewanie"));
    supply_->setObjectName(QStringLiteral("ChartZasilanie"));

    // The series texts are columns of 7-character cells: a fixed-width font keeps them aligned.
    QFont cells = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The cell font is half a point smaller than the panel font.
    cells.setPointSizeF(panelFont().pointSizeF() - 0.5);
    auto* texts = new QWidget;
    auto* grid = new QGridLayout(texts);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        QLabel* caption = captions_.label(txt::kSeriesCaptions, k);
        caption->setFont(cells);
        labels_[k] = new QLabel;
        labels_[k]->setObjectName(QString::fromLatin1(kLabelNames[k]));
        labels_[k]->setFont(cells);
        // The minimum height of one line keeps an empty row from collapsing.
        labels_[k]->setMinimumHeight(QFontMetrics(cells).height());
        labels_[k]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, static_cast<int>(k), 0);
        grid->addWidget(labels_[k], static_cast<int>(k), 1);
    }
    grid->setColumnStretch(1, 1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(texts);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Only horizontal scrolling is possible. The height fits the four lines, the horizontal scroll
    // bar and 2 pixels. For example, a 15-pixel line and a 17-pixel bar give 4*15+17+2 = 79.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(static_cast<int>(labels_.size()) * QFontMetrics(cells).height() +
                           scroll->horizontalScrollBar()->sizeHint().height() + 2);

    auto* plots = new QHBoxLayout;
    plots->setSpacing(6);
    plots->addWidget(welding_, 1);
    plots->addWidget(supply_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(1);
    // The plots take all the spare height (stretch 1). The text strip keeps its fixed height.
    layout->addLayout(plots, 1);
    layout->addWidget(scroll);
}

void TWeldMeasurementsPage::applyLanguage(int language) {
    captions_.apply(language);
    // name(k) takes series names in field order, so 0 and 1 title the welding plot in V and A, and
    // 2 and 3 the supply plot in V and Hz.
    const auto name = [language](std::size_t k) { return txt::kSeriesNames.item(language, k); };
    const QString axis = txt::kSampleAxis[language];
    welding_->setTitles(axis, name(0), QStringLiteral("V"), name(1), QStringLiteral("A"));
    supply_->setTitles(axis, name(2), QStringLiteral("V"), name(3), QStringLiteral("Hz"));
}

// The fields must come in label order. Each field is parsed on its own for its plot series.
void TWeldMeasurementsPage::showSeries(const std::array<std::string, 4>& fields) {
    for (std::size_t k = 0; k < labels_.size(); ++k)
        labels_[k]->setText(fromCp1250(fields[k]));
    welding_->setValues(0, parseSampleCells(fields[0]));
    welding_->setValues(1, parseSampleCells(fields[1]));
    supply_->setValues(0, parseSampleCells(fields[2]));
    supply_->setValues(1, parseSampleCells(fields[3]));
}

void TWeldMeasurementsPage::clear() {
    for (QLabel* label : labels_)
        label->clear();
    welding_->clear();
    supply_->clear();
}

} // namespace fdx
