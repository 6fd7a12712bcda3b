#pragma once
#include "core/welds/gridmanager.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace fdx {

// Where the exported welds come from, for the spreadsheet's welder sheet.
struct SpreadsheetOrigin {
    // "model serial" as the status bar's welder panel holds it (Windows-1250).
    std::string welder;
    // The file the table was read from, or the download's name; empty when unknown.
    QString source;
    QDateTime exportedAt;
    // A damaged file's note of what the welds lack; the welder sheet says it in its last row.
    std::optional<QString> incomplete;
};

// The welds of the records as an .xlsx workbook for spreadsheet users: a sheet of welds whose
// header row, in the interface language, stays in view and carries an auto-filter; the weld's
// date and time as one date-time cell; measured values as numbers; weld numbers, barcodes and
// traceability codes as text; the error code as a number with its fault text beside it in the
// interface language. A second sheet names the welder, the source and the export time. Throws
// std::runtime_error when the workbook cannot be made.
QByteArray weldSpreadsheet(const TGridManager& manager, const std::vector<int>& records, int language,
                           const SpreadsheetOrigin& origin);

} // namespace fdx
