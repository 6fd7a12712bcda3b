#include "core/print/textprint.h"

#include "core/print/printtexts.h"
#include "core/reports/reportstexts.h"
#include "core/reports/reportweld.h"
#include "core/welds/weldstexts.h"

#include <algorithm>
#include <array>
#include <functional>

namespace fdx {
namespace {
// Error codes below this one (23) are noted for the legend.
constexpr std::size_t kNotedCodes = txt::kErrorTexts.size();
constexpr int kBasicWidth = 179;

// Puts lines on pages: rows 1 to pageRows - 1 of each page, a new page only when a line needs
// it, with the page's number line from `numberLine`.
class PageFiller {
  public:
    PageFiller(int pageRows, std::function<PrintedLine(int page)> numberLine)
        : pageRows_(std::max(pageRows, 2)), numberLine_(std::move(numberLine)) {}

    void startFirstPage(int row) {
        pages_.emplace_back();
        pages_.back().push_back(numberLine_(1));
        row_ = row;
    }
    void add(const QString& text) {
        if (row_ >= pageRows_) {
            pages_.emplace_back();
            pages_.back().push_back(numberLine_(static_cast<int>(pages_.size())));
            row_ = 1;
        }
        pages_.back().push_back({row_++, text, false});
    }
    std::vector<PrintedPage> take() { return std::move(pages_); }

  private:
    int pageRows_;
    std::function<PrintedLine(int page)> numberLine_;
    std::vector<PrintedPage> pages_;
    int row_ = 1;
};

// The basic layout's legend: the codes below 23 of the printed welds, each by its error text.
QStringList basicLegend(const TextReportSource& source) {
    std::array<bool, kNotedCodes> noted{};
    int first = 0;
    int last = source.manager.VisibleCount() - 1;
    if (source.selectedRows) {
        first = std::max(first, source.selectedRows->first - 1);
        last = std::min(last, source.selectedRows->second - 1);
    }
    for (int row = first; row <= last; ++row) {
        const auto code = ReportWeld(source.manager, row).errorCode();
        if (code && *code >= 0 && static_cast<std::size_t>(*code) < kNotedCodes)
            noted[static_cast<std::size_t>(*code)] = true;
    }
    QStringList lines;
    for (std::size_t code = 0; code < noted.size(); ++code) {
        // A code without an error text has nothing to explain it.
        const QString text = txt::kErrorTexts[code][source.language];
        if (noted[code] && !text.isEmpty()) lines << text;
    }
    return lines;
}
} // namespace

int printPageRows(int pageHeight, int lineHeight) {
    return lineHeight > 0 ? pageHeight / lineHeight - 1 : 0;
}

std::vector<PrintedPage> layoutTextPrint(const QStringList& lines, int pageRows, int language) {
    PageFiller pages(pageRows, [language](int page) {
        return PrintedLine{0, txt::PrintPageHeader[language] + QString::number(page), true};
    });
    pages.startFirstPage(1);
    for (const QString& line : lines)
        pages.add(line);
    return pages.take();
}

std::vector<PrintedPage> layoutTablePrint(TablePrintLayout layout, const TextReportSource& source,
                                          const QDate& printDate, int pageRows) {
    const bool basic = layout == TablePrintLayout::Basic;
    QStringList report = buildTextReport(basic ? TextReportKind::Simplified : TextReportKind::Full, source);
    if (basic) {
        // The report's own legend gives way to the error texts of every code below 23.
        const qsizetype title = report.lastIndexOf(txt::SimplifiedLegendTitle[source.language]);
        report = report.mid(0, title + 1);
        const QStringList legend = basicLegend(source);
        report << legend;
        if (!legend.isEmpty()) report << QString(kBasicWidth, u'_');
    }
    PageFiller pages(pageRows, [](int page) {
        // The first page's number stands on row 1, the others' on row 0.
        return PrintedLine{page == 1 ? 1 : 0, QString::number(page), true};
    });
    pages.startFirstPage(3);
    pages.add(report.value(0));
    pages.add(txt::PrintDateLabel[source.language] + printDate.toString(QStringLiteral("dd/MM/yyyy")));
    for (qsizetype k = 1; k < report.size(); ++k)
        pages.add(report[k]);
    return pages.take();
}

int widestPrintedLine(const std::vector<PrintedPage>& pages) {
    qsizetype widest = 0;
    for (const PrintedPage& page : pages)
        for (const PrintedLine& line : page)
            if (!line.pageNumber) widest = std::max(widest, line.text.size());
    return static_cast<int>(widest);
}

} // namespace fdx
