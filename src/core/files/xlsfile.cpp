/*
 * Reads and writes the welder's tab-separated weld table: an identification line, a header line,
 * then one line of fields per weld. kXlsFileColumns gives each file position its column role and
 * form. xlsFieldFromFile undoes the per-form changes on reading and xlsFieldToFile redoes them on
 * writing. Reading first resets the manager to an empty, unfiltered XLS table. Writing builds the
 * whole text in memory and passes it to saveWholeFile only at the end.
 */
#include "core/files/xlsfile.h"

#include "core/app/eventlog.h"
#include "core/files/filestexts.h"
#include "core/files/savefile.h"
#include "core/welds/gridmanager.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace fdx {
namespace {
constexpr char kTab = '\t';
constexpr char kApostrophe = '\'';
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kBarcodeLength = 24;

constexpr XlsFileColumn asStored(ColumnRole role) {
    return {role, XlsFieldForm::AsStored, 0};
}
constexpr XlsFileColumn rightAligned(ColumnRole role, int width) {
    return {role, XlsFieldForm::RightAligned, width};
}
constexpr XlsFileColumn traceability(ColumnRole role) {
    return {role, XlsFieldForm::Traceability, 0};
}

// Removes every apostrophe, not only a leading one, so a text that is already marked is not marked
// twice on writing.
std::string withoutApostrophes(std::string_view text) {
    std::string out(text);
    std::erase(out, kApostrophe);
    return out;
}

// Each tab starts a new part, so n tabs give n + 1 parts. An empty line gives one empty part, and
// a line ending in a tab gives an empty last part.
std::vector<std::string_view> splitAtTabs(std::string_view line) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find(kTab, start);
        parts.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return parts;
        start = tab + 1;
    }
}

// Reading replaces the table, whether or not the file can be read.
void startXlsTable(TGridManager& manager) {
    manager.SetLayout(Layout::Xls);
    manager.ClearRecords();
    manager.ClearFilter();
    manager.SetFiltered(false);
}

void readRecord(std::string_view line, TGridManager& manager) {
    const std::vector<std::string_view> parts = splitAtTabs(line);
    manager.AddRow();
    // An empty field goes in front of the file's fields, so the record's positions start one after
    // the file's; writeXlsFile takes ColumnCount() - 1 columns for the same reason.
    manager.AddField(std::string());
    // Extra parts are dropped and a short line makes a short row. A line as writeXlsFile writes it
    // ends in a tab, so the part that holds only the line end's CR is the one dropped.
    const std::size_t count = std::min(parts.size(), kXlsFileColumns.size());
    for (std::size_t k = 0; k < count; ++k)
        manager.AddField(xlsFieldFromFile(kXlsFileColumns[k], parts[k]));
}
} // namespace

// The order here is the order of fields in a data line. width is the padded width of a
// RightAligned field, for example 4 for COL_PRODUCENT.
const std::array<XlsFileColumn, kXlsFileColumnCount> kXlsFileColumns = {{
    asStored(COL_NR_ZGRZEWU),
    asStored(COL_DATA),
    asStored(COL_CZAS),
    asStored(COL_OPERATOR),
    asStored(COL_LOKALIZACJA),
    asStored(COL_NR_REF),
    asStored(COL_NASTAWA),
    rightAligned(COL_PRODUCENT, 4),
    asStored(COL_TYP),
    rightAligned(COL_SREDNICA1, 3),
    rightAligned(COL_SREDNICA2, 3),
    rightAligned(COL_NAP_ZADANE, 4),
    rightAligned(COL_NAP_SREDNIE, 4),
    asStored(COL_PRAD_MIN),
    asStored(COL_PRAD_MAX),
    rightAligned(COL_CZAS_ZGRZ_ZADANY, 4),
    rightAligned(COL_CZAS_ZGRZ_WYKONANY, 4),
    rightAligned(COL_CZAS_STUDZ_ZADANY, 2),
    rightAligned(COL_CZAS_STUDZ_WYKONANY, 2),
    rightAligned(COL_REZYSTANCJA, 4),
    rightAligned(COL_TEMP_OTOCZENIA, 4),
    asStored(COL_BLAD),
    asStored(COL_STATUS),
    {COL_KOD_KRESKOWY, XlsFieldForm::Barcode, 0},
    traceability(COL_TRACE1),
    traceability(COL_TRACE2),
    traceability(COL_TRACE3),
    traceability(COL_TRACE4),
    asStored(COL_CZEST_ZASIL_MIN),
    asStored(COL_CZEST_ZASIL_MAX),
    asStored(COL_CZEST_ZASIL_AVR),
    asStored(COL_NAP_ZASIL_MIN),
    asStored(COL_NAP_ZASIL_MAX),
    asStored(COL_NAP_ZASIL_AVR),
    asStored(COL_TEMP_TRAFA),
    asStored(COL_REJESTR_ZDARZEN),
}};

std::string xlsFieldFromFile(const XlsFileColumn& column, std::string_view part) {
    // An empty part stays empty in every form, so a RightAligned column gets no filler spaces for
    // a missing value.
    if (part.empty()) return {};
    switch (column.form) {
    case XlsFieldForm::RightAligned: {
        const std::size_t width = static_cast<std::size_t>(column.width);
        // The field is only ever padded: with width 4, "12" becomes "  12", while "12345" is kept
        // whole.
        return part.size() < width ? std::string(width - part.size(), ' ') + std::string(part)
                                   : std::string(part);
    }
    case XlsFieldForm::Barcode:
        // When the part holds an apostrophe, its first character is dropped as the marker. At most
        // 24 characters are then kept, so "'" followed by 30 digits gives the first 24 digits.
        return std::string(
            part.substr(part.find(kApostrophe) == std::string_view::npos ? 0 : 1, kBarcodeLength));
    case XlsFieldForm::Traceability:
        return withoutApostrophes(part);
    case XlsFieldForm::AsStored:
        break;
    }
    return std::string(part);
}

std::string xlsFieldToFile(const XlsFileColumn& column, std::string_view field) {
    // Apostrophes already in the field are removed before the single marker goes in front, so a
    // field that still has its marker ends up with exactly one.
    if (column.form == XlsFieldForm::Barcode || column.form == XlsFieldForm::Traceability)
        return kApostrophe + withoutApostrophes(field);
    return std::string(field);
}

void writeXlsFile(const QString& fileName, const TGridManager& manager, std::string_view identification) {
    // This check comes before any output is built, and it throws std::runtime_error rather than
    // FileWriteError.
    if (manager.GetLayout() != Layout::Xls)
        throw std::runtime_error("Only a table opened from a weld table file (.xls) can be saved as one; "
                                 "save downloaded welds as a report file (.dat).");
    // Built before the target is touched: a weld that cannot be written leaves the old file.
    std::string out(identification);
    out += kLineEnd;
    // Header fields are joined with tabs and have no trailing tab, unlike data lines.
    for (std::size_t k = 0; k < kXlsFileHeader.size(); ++k) {
        if (k > 0) out += kTab;
        out += kXlsFileHeader[k];
    }
    out += kLineEnd;

    // One is subtracted for readRecord's leading empty field. max keeps a table with no columns at
    // zero fields, and min caps the count at the file's columns: 37 columns give 36 fields per
    // line.
    const std::size_t columns =
        std::min(kXlsFileColumns.size(), static_cast<std::size_t>(std::max(manager.ColumnCount() - 1, 0)));
    // These are declared outside the try so that the catch can log the row and column index where
    // writing stopped.
    int dataRow = 0;
    int position = 0;
    try {
        for (; dataRow < manager.VisibleCount(); ++dataRow) {
            for (std::size_t k = 0; k < columns; ++k) {
                position = manager.getColumnIndex(kXlsFileColumns[k].role);
                out += xlsFieldToFile(kXlsFileColumns[k], manager.getValByColIndex(position, dataRow));
                // Every field, the last one included, is followed by a tab.
                out += kTab;
            }
            out += kLineEnd;
        }
    } catch (const std::exception& e) {
        EventLog::line("Zapiszjako1Click exc: fail at Row: " + std::to_string(dataRow) +
                       "Col:" + std::to_string(position) + " Mgs:" + e.what());
        // The error is thrown before saveWholeFile runs, so the target file is not touched.
        throw FileWriteError(txt::FileWriteFailed, e.what());
    }

    saveWholeFile(fileName, out, txt::FileOpenForWriteFailed, txt::FileWriteFailed);
}

XlsReadResult readXlsTable(QIODevice& device, TGridManager& manager) {
    startXlsTable(manager);
    XlsReadResult result;
    try {
        for (int lineNumber = 1;; ++lineNumber) {
            const QByteArray read = device.readLine();
            // readLine returns an empty array both at the end and on an error; atEnd tells the two
            // apart.
            if (read.isEmpty()) {
                if (device.atEnd()) break;
                throw std::runtime_error("Reading line " + std::to_string(lineNumber) +
                                         " of the weld table failed: " + device.errorString().toStdString());
            }
            std::string_view line(read.constData(), static_cast<std::size_t>(read.size()));
            // read is not empty here, so back() has a character. Only the LF is removed, so a data
            // line keeps its CR.
            if (line.back() == '\n') line.remove_suffix(1);
            // A blank line ends the table even if more lines follow it.
            if (line.empty()) break;
            if (lineNumber == 1) {
                // The CR of the line end is not the serial number's.
                if (line.back() == '\r') line.remove_suffix(1);
                result.welder = ParseWelderIdentification(line);
                // An identification that names no welder is logged, but reading continues.
                if (!result.welder) EventLog::line("ParseWelderIdentification: fail!");
            } else if (lineNumber > 2) {
                readRecord(line, manager);
            }
        }
    } catch (const std::exception& e) {
        result.failure = e.what();
        EventLog::line(result.failure);
    }
    return result;
}

XlsReadResult readXlsFile(const QString& fileName, TGridManager& manager) {
    QFile file(fileName);
    // If the file cannot be opened, the table is still reset, so the caller gets an empty XLS
    // table and the reason in failure.
    if (file.open(QIODevice::ReadOnly)) return readXlsTable(file, manager);
    startXlsTable(manager);
    XlsReadResult result;
    result.failure =
        "Cannot open the weld table " + fileName.toStdString() + ": " + file.errorString().toStdString();
    EventLog::line(result.failure);
    return result;
}

QString xlsReadFailureText(const XlsReadResult& result, int language) {
    // language indexes the ScreenText, and the failure text is read as UTF-8.
    return txt::XlsReadFailed[language] + QLatin1Char('\n') + QString::fromStdString(result.failure);
}

} // namespace fdx
