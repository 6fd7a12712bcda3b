#pragma once
#include "core/reports/textreport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace fdx {

// One line on a printed page, drawn at row × line height from the top of the page: a page
// number with its left edge at half the page width, any other line at the left margin.
struct PrintedLine {
    int row = 0;
    QString text;
    bool pageNumber = false;
};
using PrintedPage = std::vector<PrintedLine>;

// The rows of a page (N): its height in lines, less one; text lines take rows 1 to N - 1.
int printPageRows(int pageHeight, int lineHeight);

// The text view: "Strona n" / "Page n" on row 0 of every page, the lines from row 1 on. A page
// is begun only for a line that needs it, so a text of N - 1 lines is one page.
std::vector<PrintedPage> layoutTextPrint(const QStringList& lines, int pageRows, int language);

// The weld table printed as the last text export of this run made it: one line per weld
// (basic, landscape) or a block of four per weld (full, portrait).
enum class TablePrintLayout { Basic, Full };

// The table: the bare page number 1 on row 1, the welder line on row 3 and "Data wydruku:" with
// the date on row 4, then the report's header and weld lines; later pages carry their bare number
// on row 0 and go on from row 1 (the header is not repeated). The basic layout ends with the
// legend of the error codes below 23 that occurred, by their error texts.
std::vector<PrintedPage> layoutTablePrint(TablePrintLayout layout, const TextReportSource& source,
                                          const QDate& printDate, int pageRows);

// The widest line of the pages, in characters (the printer font is sized so that it fits).
int widestPrintedLine(const std::vector<PrintedPage>& pages);

} // namespace fdx
