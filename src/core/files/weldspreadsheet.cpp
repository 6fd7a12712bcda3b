/*
 * Builds an .xlsx workbook from chosen weld records with libxlsxwriter and returns its bytes.
 * weldSpreadsheet creates the workbook in a temporary folder, lets SheetWriter add the welds sheet
 * and then the welder sheet, closes the workbook and reads the file back. columnsOf maps the
 * layout's fields to spreadsheet columns. For each cell, cell writes a date, number or text and
 * reports how many characters it shows, and welds uses that to size the columns and the header
 * row. Record fields are Windows-1250 and are converted to UTF-8 before the library sees them.
 */
#include "core/files/weldspreadsheet.h"

#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/files/filestexts.h"
#include "core/files/welderidentification.h"
#include "core/welds/codetexts.h"
#include "core/welds/weldvalues.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <xlsxwriter.h>

namespace fdx {
namespace {

// What one spreadsheet column shows of a record.
enum class Kind { Text, Measured, DateTime, ErrorCode, Fault };

// position and second are field indexes into a record; -1 means none and reads as an empty field.
struct Column {
    Kind kind;
    int position; // the record's field; for DateTime the date's, with the time's in second
    int second = -1;
    QString title;
};

// The table's columns in their order, the date and time taken together and the fault text put
// after the error code. Sample series are left out: they belong to the plots, not to a row.
std::vector<Column> columnsOf(Layout layout, int language) {
    const int fields = layout == Layout::Xls ? kXlsFieldCount : kDatFieldCount;
    std::vector<Column> columns;
    for (int position = 0; position < fields; ++position) {
        const auto role = roleAtPosition(layout, position);
        const QString title = columnTitle(layout, position, language);
        // The time is not a column of its own: it joins the date's column, so that column stands
        // where the date's field does.
        if (role == COL_CZAS) continue;
        if (role == COL_DATA) {
            columns.push_back(
                {Kind::DateTime, position, columnPosition(layout, COL_CZAS), txt::ColumnDateTime[language]});
        } else if (role == COL_BLAD) {
            // One error field gives two columns, the code and right after it its description.
            columns.push_back({Kind::ErrorCode, position, -1, title});
            columns.push_back({Kind::Fault, position, -1, txt::ColumnFault[language]});
        } else {
            // A position with no role is written as text.
            columns.push_back(
                {role && isMeasuredValue(*role) ? Kind::Measured : Kind::Text, position, -1, title});
        }
    }
    return columns;
}

// Lines a title takes when wrapped between words at the width (in characters).
int wrappedLineCount(const QString& title, qsizetype width) {
    int lines = 1;
    qsizetype used = 0;
    for (const QString& word : title.split(u' ', Qt::SkipEmptyParts)) {
        if (used > 0 && used + 1 + word.size() > width) {
            ++lines;
            used = 0;
        }
        used += (used > 0 ? 1 : 0) + word.size();
    }
    return lines;
}

// Whole seconds only; milliseconds are dropped.
lxw_datetime spreadsheetTime(const QDateTime& when) {
    const QDate day = when.date();
    const QTime clock = when.time();
    return {day.year(), day.month(), day.day(), clock.hour(), clock.minute(), double(clock.second())};
}

std::string utf8(std::string_view cp1250) {
    return fromCp1250(cp1250).toStdString();
}

struct WorkbookDeleter {
    void operator()(lxw_workbook* workbook) const {
        // Closing is what writes the file. This deleter closes the workbook when an exception ends
        // weldSpreadsheet early; the normal path releases it first so it is not closed twice.
        if (workbook) workbook_close(workbook);
    }
};

void check(lxw_error result) {
    if (result != LXW_NO_ERROR)
        throw std::runtime_error(std::string("the spreadsheet cannot be written: ") + lxw_strerror(result));
}

class SheetWriter {
  public:
    // The formats belong to the workbook and live as long as it does; both sheet methods share
    // them.
    SheetWriter(lxw_workbook* book, int language) : book_(book), language_(language) {
        header_ = workbook_add_format(book);
        format_set_bold(header_);
        format_set_text_wrap(header_);
        format_set_align(header_, LXW_ALIGN_VERTICAL_TOP);
        minutes_ = workbook_add_format(book);
        format_set_num_format(minutes_, "dd-mm-yyyy hh:mm");
        seconds_ = workbook_add_format(book);
        format_set_num_format(seconds_, "dd-mm-yyyy hh:mm:ss");
    }

    void welds(const TGridManager& manager, const std::vector<int>& records) {
        lxw_worksheet* sheet = workbook_add_worksheet(book_, txt::SheetWelds[language_].toUtf8().constData());
        // A null sheet is reported as a name clash, which check turns into an exception.
        if (!sheet) check(LXW_ERROR_SHEETNAME_ALREADY_USED);
        const Layout layout = manager.GetLayout();
        const std::vector<Column> columns = columnsOf(layout, language_);
        // Each column as wide as its longest value or header word, within reason.
        std::vector<qsizetype> widths(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                         columns[c].title.toUtf8().constData(), header_));
            // A title wraps between words, so its longest word sets the header's width.
            for (const QString& word : columns[c].title.split(u' '))
                widths[c] = std::max(widths[c], word.size());
            // At least 17 characters, more than the 16 that cell counts for a written date.
            if (columns[c].kind == Kind::DateTime) widths[c] = std::max<qsizetype>(widths[c], 17);
        }
        lxw_row_t row = 1;
        for (const int record : records) {
            const TGridManager::Record& fields = manager.GetRecord(record);
            // Positions outside the record read as empty, including the -1 of a column with no
            // second field.
            const auto field = [&fields](int position) {
                return position >= 0 && static_cast<std::size_t>(position) < fields.size()
                           ? std::string_view(fields[static_cast<std::size_t>(position)])
                           : std::string_view();
            };
            for (std::size_t c = 0; c < columns.size(); ++c)
                widths[c] = std::max(widths[c],
                                     cell(sheet, row, static_cast<lxw_col_t>(c), columns[c], field, layout));
            ++row;
        }
        int headerLines = 1;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Clamped to 4..40 and given 2 characters of margin: a widest value of 55 gives 42, an
            // empty column 6.
            const qsizetype width = std::clamp<qsizetype>(widths[c], 4, 40) + 2;
            check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                       double(width), nullptr));
            // Wrapping is counted at the final width, so a title longer than the clamp adds header
            // lines.
            headerLines = std::max(headerLines, wrappedLineCount(columns[c].title, width));
        }
        // The header row is as high as its most wrapped title: spreadsheet programs do not
        // measure a written row again.
        check(worksheet_set_row(sheet, 0, 15.0 * headerLines, header_));
        // Printed on landscape pages, each with the header row.
        worksheet_set_landscape(sheet);
        check(worksheet_repeat_rows(sheet, 0, 0));
        // Freezing below row 0 keeps the header in view while scrolling.
        worksheet_freeze_panes(sheet, 1, 0);
        // The filter spans the header and every written row; with no records row is 1, and the max
        // keeps the last filter row at 1 rather than 0.
        if (!columns.empty())
            check(worksheet_autofilter(sheet, 0, 0, std::max<lxw_row_t>(row - 1, 1),
                                       static_cast<lxw_col_t>(columns.size() - 1)));
    }

    void welder(const SpreadsheetOrigin& origin) {
        lxw_worksheet* sheet =
            workbook_add_worksheet(book_, txt::SheetWelder[language_].toUtf8().constData());
        if (!sheet) check(LXW_ERROR_SHEETNAME_ALREADY_USED);
        // When the welder text has no word, both the type and the serial cell stay empty.
        const auto identity = ParseWelderIdentification(origin.welder);
        // Model and serial are Windows-1250 and are converted; the source name is a QString and
        // goes to UTF-8 by toStdString.
        const std::pair<const ScreenText&, std::string> rows[] = {
            {txt::WelderType, identity ? utf8(identity->model) : std::string()},
            {txt::WelderSerial, identity ? utf8(identity->serial) : std::string()},
            {txt::WelderSource, origin.source.toStdString()},
        };
        lxw_row_t row = 0;
        for (const auto& [label, value] : rows) {
            check(worksheet_write_string(sheet, row, 0, label[language_].toUtf8().constData(), header_));
            check(worksheet_write_string(sheet, row, 1, value.c_str(), nullptr));
            ++row;
        }
        check(worksheet_write_string(sheet, row, 0, txt::WelderExported[language_].toUtf8().constData(),
                                     header_));
        lxw_datetime exported = spreadsheetTime(origin.exportedAt);
        check(worksheet_write_datetime(sheet, row, 1, &exported, seconds_));
        // The incomplete row is added only when the origin holds a text, which is shown as given.
        if (origin.incomplete) {
            ++row;
            check(worksheet_write_string(sheet, row, 0, txt::WelderIncomplete[language_].toUtf8().constData(),
                                         header_));
            check(worksheet_write_string(sheet, row, 1, origin.incomplete->toUtf8().constData(), nullptr));
        }
        check(worksheet_set_column(sheet, 0, 0, 18, nullptr));
        check(worksheet_set_column(sheet, 1, 1, 40, nullptr));
    }

  private:
    // Writes the cell; the number of characters it shows.
    template <typename Field>
    qsizetype cell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const Column& column,
                   const Field& field, Layout layout) {
        // The date and the time are trimmed before parsing.
        const std::string_view value = trimmed(field(column.position));
        switch (column.kind) {
        case Kind::DateTime: {
            const std::string_view time = trimmed(field(column.second));
            if (const auto when = weldDateTime(value, time)) {
                lxw_datetime at = spreadsheetTime(*when);
                // A time longer than five characters counts as having seconds: "12:30" gets the
                // minutes format, "12:30:15" the seconds one.
                check(worksheet_write_datetime(sheet, row, col, &at, time.size() > 5 ? seconds_ : minutes_));
                return 16;
            }
            // A date or time that does not read stays as the welder wrote it.
            return text(sheet, row, col, std::string(value) + (time.empty() ? "" : " ") + std::string(time));
        }
        case Kind::ErrorCode:
            // A field that yields no code falls through to text, so the raw value still shows.
            if (const auto code = errorCodeOfField(value, layout)) {
                check(worksheet_write_number(sheet, row, col, *code, nullptr));
                return 3;
            }
            break;
        case Kind::Fault: {
            // The same field is read again; when it yields no code, the raw field is shown as the
            // fault.
            const auto code = errorCodeOfField(value, layout);
            return text(
                sheet, row, col,
                std::string(trimmed(code ? ErrorCodeToTxt(std::to_string(*code), language_) : value)));
        }
        case Kind::Measured:
            if (const auto number = fieldNumber(value)) {
                check(worksheet_write_number(sheet, row, col, *number, nullptr));
                // The width counted is the field's own text, not the number as the spreadsheet
                // formats it.
                return static_cast<qsizetype>(value.size());
            }
            break;
        case Kind::Text:
            break;
        }
        return text(sheet, row, col, std::string(value));
    }

    qsizetype text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& cp1250) {
        // An empty value leaves the cell blank and adds nothing to the width.
        if (cp1250.empty()) return 0;
        const QString shown = fromCp1250(cp1250);
        check(worksheet_write_string(sheet, row, col, shown.toUtf8().constData(), nullptr));
        // The width counts the converted text's UTF-16 units, not its UTF-8 bytes.
        return shown.size();
    }

    lxw_workbook* book_;
    int language_;
    lxw_format* header_;
    lxw_format* minutes_;
    lxw_format* seconds_;
};

} // namespace

QByteArray weldSpreadsheet(const TGridManager& manager, const std::vector<int>& records, int language,
                           const SpreadsheetOrigin& origin) {
    // The library writes to a file: the workbook is made in a private folder and read back, so
    // the caller saves it whole like every other output.
    QTemporaryDir folder;
    if (!folder.isValid()) throw std::runtime_error("no temporary folder for the spreadsheet");
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("welds.xlsx")));
    lxw_workbook_options options{};
    // The welds sheet sets row 0's height and format after the data rows are written. The
    // library's constant-memory mode writes row by row and does not allow this.
    options.constant_memory = LXW_FALSE;
    options.tmpdir = nullptr;
    std::unique_ptr<lxw_workbook, WorkbookDeleter> book(workbook_new_opt(path.constData(), &options));
    if (!book) throw std::runtime_error("the spreadsheet cannot be made");
    SheetWriter writer(book.get(), language);
    writer.welds(manager, records);
    writer.welder(origin);
    // release() hands the workbook to this close so its error is checked and the deleter does not
    // close it again; the file exists on disk only after this call.
    check(workbook_close(book.release()));
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the spreadsheet cannot be read back: " + file.errorString().toStdString());
    // The temporary folder and its file are removed when folder goes out of scope, after the bytes
    // have been read.
    return file.readAll();
}

} // namespace fdx
