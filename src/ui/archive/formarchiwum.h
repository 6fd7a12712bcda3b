#pragma once
#include "core/app/screentext.h"
#include "core/archive/archivedatabase.h"
#include "core/archive/archivequery.h"
#include "ui/common/languageaware.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

class QChartView;

namespace fdx {

// The archive window: a filter (date range, welder, operator, location, reference, fitting maker,
// good or faulty welds) whose welds open in the main weld table, and a statistics page that
// counts welds and faulty welds by day, week, month, operator, welder, error code, fitting maker
// or ambient temperature as a chart with a table beside it, exported as CSV or PNG.
class TFormArchiwum final : public QDialog, public LanguageAware {
    Q_OBJECT
  public:
    using Opener = std::function<std::unique_ptr<ArchiveDatabase>()>;
    using TableShower =
        std::function<bool(const std::vector<ArchivedWeld>&, Layout, const QString& description)>;

    TFormArchiwum(Opener open, TableShower showInTable, QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    // A page of its own at the end (the archive's settings), its title following the language.
    void addPage(QWidget* page, LanguageAware* texts, const ScreenText& title);

    // What the controls say.
    ArchiveFilter filter() const;
    // Fills the choices from the archive.
    void refreshChoices();
    // Counts what the filter takes; false when the archive could not be read (already shown).
    bool ButtonSzukajClick();
    // The filter's welds into the main table.
    bool ButtonOtworzClick();
    // Counts by the chosen key into the chart and the table.
    bool refreshStatistics();
    bool exportCsv(const QString& fileName);
    bool exportPng(const QString& fileName);

    QTabWidget* pages() const { return pages_; }
    QDateEdit* fromDate() const { return fromDate_; }
    QDateEdit* toDate() const { return toDate_; }
    QCheckBox* fromBox() const { return fromBox_; }
    QCheckBox* toBox() const { return toBox_; }
    QComboBox* welderBox() const { return welder_; }
    QComboBox* operatorBox() const { return operator_; }
    QComboBox* locationBox() const { return location_; }
    QComboBox* referenceBox() const { return reference_; }
    QComboBox* fittingBox() const { return fitting_; }
    QComboBox* resultBox() const { return result_; }
    QComboBox* layoutBox() const { return layout_; }
    QComboBox* dimensionBox() const { return dimension_; }
    QLabel* foundLabel() const { return found_; }
    QTableWidget* statisticsTable() const { return table_; }
    QChartView* chartView() const { return chartView_; }
    const std::vector<StatsRow>& statistics() const { return rows_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildQueryPage();
    QWidget* buildStatisticsPage();
    void drawStatistics();
    QString description() const;
    // Runs work on the archive; an archive error is shown and gives false.
    bool withArchive(const std::function<void(ArchiveDatabase&)>& work);

    std::vector<std::pair<LanguageAware*, const ScreenText*>> extraPages_;
    Opener open_;
    TableShower showInTable_;
    int language_ = 0;
    // The page first counts by month.
    bool dimensionDefault_ = true;
    std::vector<StatsRow> rows_;
    QTabWidget* pages_;
    QCheckBox* fromBox_;
    QDateEdit* fromDate_;
    QCheckBox* toBox_;
    QDateEdit* toDate_;
    QComboBox* welder_;
    QComboBox* operator_;
    QComboBox* location_;
    QComboBox* reference_;
    QComboBox* fitting_;
    QComboBox* result_;
    QComboBox* layout_;
    QLabel* found_;
    QPushButton* search_;
    QPushButton* openInTable_;
    std::vector<QLabel*> queryLabels_;
    QLabel* byLabel_;
    QComboBox* dimension_;
    QChartView* chartView_;
    QTableWidget* table_;
    QLabel* chartNote_;
    QPushButton* csv_;
    QPushButton* png_;
};

} // namespace fdx
