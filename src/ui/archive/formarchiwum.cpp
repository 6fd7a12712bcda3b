/*
 * Builds a tabbed archive dialog with a query page and a statistics page. The query page turns its
 * filter controls into an ArchiveFilter. The statistics page groups the filtered welds by a chosen
 * dimension into a table and a bar chart. Every archive access goes through withArchive, which
 * opens a fresh database through the opener and turns an ArchiveError into a message box and a
 * false result. Showing the dialog refills the choice boxes. Entering the statistics tab or
 * picking a dimension recomputes rows_, which drawStatistics, exportCsv and applyLanguage all
 * read.
 */
#include "ui/archive/formarchiwum.h"

#include "core/archive/archiveerror.h"
#include "core/archive/archivetexts.h"
#include "core/files/filestexts.h"
#include "core/files/filewriteerror.h"
#include "core/files/savefile.h"
#include "ui/common/filedialogs.h"
#include "ui/common/messageboxes.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace fdx {
namespace {
// The chart stays readable up to this many bars; the table beside it has every value.
constexpr int kChartKeys = 24;

// Indexed by the dimension box's current index, so this order must match the order of
// txt::ArchiveDimensions. Index 2 is Month, the first default set in applyLanguage.
constexpr StatsDimension kDimensions[] = {
    StatsDimension::Day,    StatsDimension::Week,  StatsDimension::Month,   StatsDimension::Operator,
    StatsDimension::Welder, StatsDimension::Error, StatsDimension::Fitting, StatsDimension::Temperature};

// Editable, so a value can be typed as well as picked. NoInsert keeps typed text out of the item
// list, so item 0 stays the "any" entry and findText matches only listed values.
QComboBox* choiceBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(260);
    box->setMaximumWidth(420);
    return box;
}

// Rebuilds the list with "any" at index 0 and empty data, then puts the previous text back. An
// empty previous text selects "any". A value no longer listed stays in the box as typed text.
void setChoices(QComboBox* box, const QStringList& values, const QString& any) {
    const QString kept = box->currentText();
    box->clear();
    box->addItem(any, QString());
    for (const QString& value : values)
        box->addItem(value, value);
    box->setCurrentText(kept.isEmpty() ? any : kept);
}

// The box's text, or nothing for the "(any)" entry.
QString chosen(const QComboBox* box) {
    const QString text = box->currentText().trimmed();
    // findText returns 0 only when the text is the "any" label, which means no filter. A listed
    // value, or a typed one (findText -1), is returned trimmed.
    return box->findText(text) == 0 ? QString() : text;
}

QString percent(const StatsRow& row) {
    // Zero welds gives "0.0" instead of a division by zero. For example, 3 faulty of 40 welds
    // gives 100·3/40 = "7.5".
    return row.welds == 0
               ? QStringLiteral("0.0")
               : QString::number(100.0 * static_cast<double>(row.faulty) / static_cast<double>(row.welds),
                                 'f', 1);
}
} // namespace

TFormArchiwum::TFormArchiwum(Opener open, TableShower showInTable, QWidget* parent)
    : QDialog(parent), open_(std::move(open)), showInTable_(std::move(showInTable)) {
    setObjectName(QStringLiteral("FormArchiwum"));
    resize(1180, 700);
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    // Tabs 0 and 1 are fixed here, and addPage and applyLanguage count extra pages from tab 2.
    pages_->addTab(buildQueryPage(), QString());
    pages_->addTab(buildStatisticsPage(), QString());
    layout->addWidget(pages_);
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // Statistics are recomputed only on entering the tab, so filter changes made on the query
        // page apply when the user switches over.
        if (page == 1) refreshStatistics();
    });
    // Besides the texts, this call creates the "any" entries and fills the result, layout and
    // dimension boxes, which are empty until then.
    applyLanguage(0);
}

QWidget* TFormArchiwum::buildQueryPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout;
    // Each date starts at today and disabled, and its checkbox enables it. filter reads a date
    // only while its box is ticked.
    const auto dateRow = [&](QCheckBox*& box, QDateEdit*& date, const char* name) {
        auto* row = new QHBoxLayout;
        box = new QCheckBox(page);
        date = new QDateEdit(QDate::currentDate(), page);
        date->setObjectName(QLatin1String(name));
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        date->setCalendarPopup(true);
        date->setEnabled(false);
        connect(box, &QCheckBox::toggled, date, &QWidget::setEnabled);
        row->addWidget(box);
        row->addWidget(date);
        row->addStretch();
        return row;
    };
    // Labels are stored in creation order, and applyLanguage pairs them by index with its nine
    // texts. Rows must therefore keep this order: from, to, the five choice boxes, result, layout.
    const auto label = [&] {
        auto* l = new QLabel(page);
        queryLabels_.push_back(l);
        return l;
    };
    form->addRow(label(), dateRow(fromBox_, fromDate_, "DateOd"));
    form->addRow(label(), dateRow(toBox_, toDate_, "DateDo"));
    welder_ = choiceBox(page, "ComboZgrzewarka");
    operator_ = choiceBox(page, "ComboOperator");
    location_ = choiceBox(page, "ComboLokalizacja");
    reference_ = choiceBox(page, "ComboNrRef");
    fitting_ = choiceBox(page, "ComboProducent");
    for (QComboBox* box : {welder_, operator_, location_, reference_, fitting_})
        form->addRow(label(), box);
    result_ = new QComboBox(page);
    result_->setObjectName(QStringLiteral("ComboWynik"));
    result_->setMaximumWidth(420);
    form->addRow(label(), result_);
    layout_ = new QComboBox(page);
    layout_->setObjectName(QStringLiteral("ComboPostac"));
    layout_->setMaximumWidth(420);
    form->addRow(label(), layout_);

    auto* buttons = new QHBoxLayout;
    search_ = new QPushButton(page);
    search_->setObjectName(QStringLiteral("ButtonSzukaj"));
    openInTable_ = new QPushButton(page);
    openInTable_->setObjectName(QStringLiteral("ButtonOtworz"));
    found_ = new QLabel(page);
    found_->setObjectName(QStringLiteral("LZnalezione"));
    buttons->addWidget(search_);
    buttons->addWidget(openInTable_);
    buttons->addWidget(found_, 1);
    connect(search_, &QPushButton::clicked, this, &TFormArchiwum::ButtonSzukajClick);
    connect(openInTable_, &QPushButton::clicked, this, &TFormArchiwum::ButtonOtworzClick);

    auto* column = new QVBoxLayout;
    column->addLayout(form);
    column->addSpacing(8);
    column->addLayout(buttons);
    column->addStretch();
    auto* row = new QHBoxLayout(page);
    row->addLayout(column);
    row->addStretch();
    return page;
}

QWidget* TFormArchiwum::buildStatisticsPage() {
    auto* page = new QWidget(this);
    auto* top = new QHBoxLayout;
    byLabel_ = new QLabel(page);
    dimension_ = new QComboBox(page);
    dimension_->setObjectName(QStringLiteral("ComboWedlug"));
    csv_ = new QPushButton(page);
    csv_->setObjectName(QStringLiteral("ButtonCsv"));
    png_ = new QPushButton(page);
    png_->setObjectName(QStringLiteral("ButtonPng"));
    top->addWidget(byLabel_);
    top->addWidget(dimension_);
    top->addStretch();
    top->addWidget(csv_);
    top->addWidget(png_);
    // activated is emitted only for a user's choice, not for the index changes made in
    // applyLanguage, so refilling the list does not read the archive.
    connect(dimension_, &QComboBox::activated, this, [this] { refreshStatistics(); });
    connect(csv_, &QPushButton::clicked, this, [this] {
        const QString name =
            QFileDialog::getSaveFileName(this, csv_->text(), QString(), QStringLiteral("CSV (*.csv)"));
        if (!name.isEmpty()) exportCsv(name);
    });
    connect(png_, &QPushButton::clicked, this, [this] {
        const QString name =
            QFileDialog::getSaveFileName(this, png_->text(), QString(), QStringLiteral("PNG (*.png)"));
        if (!name.isEmpty()) exportPng(name);
    });

    auto* split = new QSplitter(page);
    // This empty chart is replaced, and deleted, by the first drawStatistics.
    chartView_ = new QChartView(new QChart, split);
    chartView_->setObjectName(QStringLiteral("WykresStatystyki"));
    chartView_->setRenderHint(QPainter::Antialiasing);
    chartView_->setMinimumWidth(560);
    // The four columns are key, welds, faulty and faulty share, matching the cells written in
    // drawStatistics and the columns of exportCsv.
    table_ = new QTableWidget(0, 4, split);
    table_->setObjectName(QStringLiteral("TabelaStatystyki"));
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setMinimumWidth(330);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({800, 340});
    chartNote_ = new QLabel(page);

    auto* column = new QVBoxLayout(page);
    column->addLayout(top);
    column->addWidget(split, 1);
    column->addWidget(chartNote_);
    return page;
}

// The title is kept by pointer, so the ScreenText must outlive the dialog. The page's tab index is
// its position in extraPages_ plus 2.
void TFormArchiwum::addPage(QWidget* page, LanguageAware* texts, const ScreenText& title) {
    pages_->addTab(page, title[language_]);
    extraPages_.emplace_back(texts, &title);
}

void TFormArchiwum::applyLanguage(int language) {
    language_ = language;
    // Extra pages are taken to be tabs 2 onward, in the order addPage added them.
    for (std::size_t k = 0; k < extraPages_.size(); ++k) {
        extraPages_[k].first->applyLanguage(language);
        pages_->setTabText(2 + static_cast<int>(k), (*extraPages_[k].second)[language]);
    }
    setWindowTitle(txt::ArchiveWindowTitle[language]);
    pages_->setTabText(0, txt::ArchiveQueryTab[language]);
    pages_->setTabText(1, txt::ArchiveStatsTab[language]);
    const ScreenText* labels[] = {&txt::ArchiveFrom,     &txt::ArchiveTo,       &txt::ArchiveWelder,
                                  &txt::ArchiveOperator, &txt::ArchiveLocation, &txt::ArchiveReference,
                                  &txt::ArchiveFitting,  &txt::ArchiveResult,   &txt::ArchiveLayout};
    for (std::size_t k = 0; k < queryLabels_.size(); ++k)
        queryLabels_[k]->setText((*labels[k])[language]);
    // The "any" entry stays selected across a language change. It is selected again when it was
    // current, or when the edit text still equals its old label.
    for (QComboBox* box : {welder_, operator_, location_, reference_, fitting_}) {
        // Before the first refreshChoices the boxes are empty, so an item 0 is made here to hold
        // the "any" label.
        if (box->count() == 0) box->addItem(QString(), QString());
        const bool anyShown = box->currentIndex() == 0 || box->currentText() == box->itemText(0);
        box->setItemText(0, txt::ArchiveAny[language]);
        if (anyShown) box->setCurrentIndex(0);
    }
    // Refills a fixed list in the new language and keeps the selected position, so the same
    // result, layout or dimension stays chosen. An empty box (index -1) falls back to 0.
    const auto fill = [language](QComboBox* box, const auto& list) {
        const int kept = std::max(0, box->currentIndex());
        box->clear();
        for (std::size_t k = 0; k < list.size(); ++k)
            box->addItem(list.item(language, k));
        box->setCurrentIndex(kept);
    };
    fill(result_, txt::ArchiveResults);
    fill(layout_, txt::ArchiveLayouts);
    fill(dimension_, txt::ArchiveDimensions);
    // Only on the first call, right after the list is first filled, does Month become the choice.
    // Later calls keep the user's dimension.
    if (dimensionDefault_) {
        dimension_->setCurrentIndex(2); // by month
        dimensionDefault_ = false;
    }
    search_->setText(txt::ArchiveSearch[language]);
    openInTable_->setText(txt::ArchiveOpenInTable[language]);
    byLabel_->setText(txt::ArchiveBy[language]);
    csv_->setText(txt::ArchiveExportCsv[language]);
    png_->setText(txt::ArchiveExportPng[language]);
    table_->setHorizontalHeaderLabels({txt::ArchiveKey[language], txt::ArchiveWelds[language],
                                       txt::ArchiveFaulty[language], txt::ArchiveFaultyShare[language]});
    // Redraws so the chart title, bar names and note follow the new language. Before any
    // statistics exist there is nothing to draw.
    if (!rows_.empty()) drawStatistics();
}

void TFormArchiwum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refreshChoices();
}

bool TFormArchiwum::withArchive(const std::function<void(ArchiveDatabase&)>& work) {
    // A null archive gives false with no message from here. Only ArchiveError is caught, and other
    // exceptions leave this method. The database is released when the unique_ptr goes out of
    // scope.
    const auto archive = open_();
    if (!archive) return false;
    try {
        work(*archive);
        return true;
    } catch (const ArchiveError& e) {
        msg::error(this, txt::ArchiveUnavailable[language_] + u'\n' + QString::fromUtf8(e.what()));
        return false;
    }
}

void TFormArchiwum::refreshChoices() {
    // The result is not checked. If the archive cannot be read, the boxes keep their old items.
    withArchive([this](ArchiveDatabase& archive) {
        const ArchiveChoices choices = archiveChoices(archive);
        const QString any = txt::ArchiveAny[language_];
        // The welder box shows "type serial" but stores the serial as item data, which filter
        // reads. The old text is applied again, so a welder still listed stays selected.
        const QString kept = welder_->currentText();
        welder_->clear();
        welder_->addItem(any, QString());
        for (const auto& [type, serial] : choices.welders)
            welder_->addItem(type + u' ' + serial, serial);
        welder_->setCurrentText(kept.isEmpty() ? any : kept);
        setChoices(operator_, choices.operators, any);
        setChoices(location_, choices.locations, any);
        setChoices(reference_, choices.references, any);
        setChoices(fitting_, choices.fittingMakers, any);
        // An unticked date offers the archive's own first and last day.
        if (!fromBox_->isChecked() && choices.firstDay.isValid()) fromDate_->setDate(choices.firstDay);
        if (!toBox_->isChecked() && choices.lastDay.isValid()) toDate_->setDate(choices.lastDay);
    });
}

ArchiveFilter TFormArchiwum::filter() const {
    ArchiveFilter filter;
    if (fromBox_->isChecked()) filter.from = fromDate_->date();
    if (toBox_->isChecked()) filter.to = toDate_->date();
    // A welder chosen from the list is its serial; a text typed in is taken as a serial.
    const int welder = welder_->findText(welder_->currentText());
    // welder > 0 skips the "any" entry. A typed text gives -1 and goes through chosen, so typing
    // A1 filters on serial A1.
    filter.welderSerial = welder > 0 ? welder_->itemData(welder).toString() : chosen(welder_);
    filter.operatorName = chosen(operator_);
    filter.location = chosen(location_);
    filter.reference = chosen(reference_);
    filter.fittingMaker = chosen(fitting_);
    // The result index maps directly onto the Result enum, so the order of txt::ArchiveResults
    // must match that enum. -1 becomes 0.
    filter.result = static_cast<ArchiveFilter::Result>(std::max(0, result_->currentIndex()));
    return filter;
}

QString TFormArchiwum::description() const {
    const ArchiveFilter f = filter();
    QStringList parts;
    // The date range is written with an en dash and an open side left empty. For example, only a
    // from date gives "dd.MM.yyyy–" with nothing after the dash.
    if (f.from || f.to)
        parts << (f.from ? f.from->toString(QStringLiteral("dd.MM.yyyy")) : QString()) + QStringLiteral("–") +
                     (f.to ? f.to->toString(QStringLiteral("dd.MM.yyyy")) : QString());
    // For a listed welder the shown "type serial" text is used instead of the bare serial that the
    // filter holds.
    for (const QString& text :
         {welder_->findText(welder_->currentText()) > 0 ? welder_->currentText() : f.welderSerial,
          f.operatorName, f.location, f.reference, f.fittingMaker})
        if (!text.isEmpty()) parts << text;
    if (f.result != ArchiveFilter::Result::Any) parts << result_->currentText();
    return parts.join(QStringLiteral(", "));
}

bool TFormArchiwum::ButtonSzukajClick() {
    return withArchive([this](ArchiveDatabase& archive) {
        const LayoutCounts counts = countWelds(archive, filter());
        // Layout index 0 is DAT and anything else is XLS. The chosen layout's count is shown. The
        // other layout's count is appended only when it is nonzero: DAT chosen with dat 12 and xls
        // 3 shows 12 plus a note of 3.
        const bool dat = layout_->currentIndex() == 0;
        QString text = txt::ArchiveFound[language_].arg(dat ? counts.dat : counts.xls);
        if ((dat ? counts.xls : counts.dat) > 0)
            text += txt::ArchiveFoundOther[language_].arg(dat ? counts.xls : counts.dat);
        found_->setText(text);
    });
}

bool TFormArchiwum::ButtonOtworzClick() {
    ArchiveFilter f = filter();
    const Layout layout = layout_->currentIndex() == 0 ? Layout::Dat : Layout::Xls;
    f.layout = layout;
    std::vector<ArchivedWeld> welds;
    // The welds are fetched inside the archive call but passed on after it returns, so the
    // database is already closed when showInTable_ runs.
    if (!withArchive([&](ArchiveDatabase& archive) { welds = queryWelds(archive, f); })) return false;
    found_->setText(txt::ArchiveFound[language_].arg(welds.size()));
    const QString text = description();
    // The description comes first, then the count in parentheses. With no filter set, 5 welds give
    // just "(5)".
    return showInTable_(
        welds, layout, (text.isEmpty() ? QString() : text + u' ') + QStringLiteral("(%1)").arg(welds.size()));
}

bool TFormArchiwum::refreshStatistics() {
    // The dimension index picks from kDimensions, and -1 becomes Day.
    const StatsDimension by = kDimensions[std::max(0, dimension_->currentIndex())];
    std::vector<StatsRow> rows;
    if (!withArchive([&](ArchiveDatabase& archive) { rows = weldStatistics(archive, by, filter()); }))
        return false;
    // rows_ is replaced only on success, so a failed read keeps the previous table and chart on
    // screen.
    rows_ = std::move(rows);
    drawStatistics();
    return true;
}

void TFormArchiwum::drawStatistics() {
    // The table takes every row, while the chart below shows at most the last kChartKeys of them.
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const StatsRow& row = rows_[static_cast<std::size_t>(r)];
        const QString cells[] = {row.key, QString::number(row.welds), QString::number(row.faulty),
                                 percent(row)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
    }
    // The chart shows the last keys (the latest days) when there are many.
    const int first = std::max(0, static_cast<int>(rows_.size()) - kChartKeys);
    auto* welds = new QBarSet(txt::ArchiveWelds[language_]);
    auto* faulty = new QBarSet(txt::ArchiveFaulty[language_]);
    welds->setColor(QColor(0x3a, 0x7c, 0xc4));
    faulty->setColor(QColor(0xd2, 0x3c, 0x3c));
    QStringList keys;
    qint64 highest = 0;
    for (int r = first; r < static_cast<int>(rows_.size()); ++r) {
        const StatsRow& row = rows_[static_cast<std::size_t>(r)];
        *welds << static_cast<qreal>(row.welds);
        *faulty << static_cast<qreal>(row.faulty);
        keys << row.key;
        highest = std::max(highest, row.welds);
    }
    auto* series = new QBarSeries;
    series->append(welds);
    series->append(faulty);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(txt::ArchiveStatsTab[language_] + QStringLiteral(" — ") + txt::ArchiveBy[language_] +
                    u' ' + dimension_->currentText());
    series->setBarWidth(0.85);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(keys);
    qsizetype longest = 0;
    for (const QString& key : keys)
        longest = std::max(longest, key.size());
    // Many bars, or long names: the labels stand upright so that they are not cut short.
    if (keys.size() > 8 || longest > 10) {
        axisX->setLabelsAngle(-90);
        QFont small = axisX->labelsFont();
        small.setPointSize(7);
        axisX->setLabelsFont(small);
    }
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    auto* axisY = new QValueAxis;
    // The maximum is taken from weld counts only. At least 1 gives an empty or all-zero chart a
    // usable range, and applyNiceNumbers then rounds the scale to round steps.
    axisY->setRange(0, static_cast<qreal>(std::max<qint64>(highest, 1)));
    axisY->setLabelFormat(QStringLiteral("%d"));
    axisY->applyNiceNumbers();
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart gives the new chart to the view and lets go of the previous one, so the old chart
    // is deleted here after the swap.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    delete old;
    // The note appears only when rows were left out of the chart, giving the shown and total
    // counts.
    chartNote_->setText(first > 0 ? txt::ArchiveChartShows[language_].arg(kChartKeys).arg(rows_.size())
                                  : QString());
}

bool TFormArchiwum::exportCsv(const QString& fileName) {
    // Fields are separated by semicolons and lines end in CRLF. Only the key is quoted, with inner
    // quotes doubled, so ab"c becomes "ab""c". The share keeps percent's one decimal with a dot.
    QString text = txt::ArchiveKey[language_] + u';' + txt::ArchiveWelds[language_] + u';' +
                   txt::ArchiveFaulty[language_] + u';' + txt::ArchiveFaultyShare[language_] +
                   QStringLiteral("\r\n");
    for (const StatsRow& row : rows_) {
        QString key = row.key;
        key.replace(u'"', QStringLiteral("\"\""));
        text += u'"' + key + QStringLiteral("\";") + QString::number(row.welds) + u';' +
                QString::number(row.faulty) + u';' + percent(row) + QStringLiteral("\r\n");
    }
    // saveWholeFile reports failure as FileWriteError, whose message is shown in the current
    // language.
    try {
        // With a byte order mark, so a spreadsheet reads the Polish letters.
        saveWholeFile(fileName, "\xEF\xBB\xBF" + text.toUtf8().toStdString(), txt::FileOpenForWriteFailed,
                      txt::FileWriteFailed);
        return true;
    } catch (const FileWriteError& e) {
        msg::error(this, e.message(language_));
        return false;
    }
}

bool TFormArchiwum::exportPng(const QString& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // grab captures the chart view at its current on-screen size. The PNG is built in memory first
    // and then written through the same whole-file path as the CSV.
    chartView_->grab().save(&buffer, "PNG");
    try {
        saveWholeFile(fileName, bytes.toStdString(), txt::FileOpenForWriteFailed, txt::FileWriteFailed);
        return true;
    } catch (const FileWriteError& e) {
        msg::error(this, e.message(language_));
        return false;
    }
}

} // namespace fdx
