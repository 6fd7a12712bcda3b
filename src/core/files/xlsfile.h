#pragma once
#include "core/app/screentext.h"
#include "core/files/filewriteerror.h"
#include "core/files/welderidentification.h"
#include "core/welds/columns.h"

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class QIODevice;

namespace fdx {

class TGridManager;

namespace txt {
// Reading a weld table file stopped on an error; the error's text follows on the next line.
inline constexpr ScreenText XlsReadFailed{"Jakiś błąd!", "Jakiś błąd!"};
} // namespace txt

// How a field of the weld table file differs from the field in the record. A spreadsheet drops
// the filler spaces of numbers, so the reader puts them back; the welder marks the barcode and
// the traceability texts with a leading apostrophe so that a spreadsheet keeps their long digit
// strings as text.
enum class XlsFieldForm {
    AsStored,
    RightAligned, // filler spaces in front up to the width
    Barcode,      // apostrophe in front; the record keeps 24 characters
    Traceability, // apostrophe in front
};

struct XlsFileColumn {
    ColumnRole role;
    XlsFieldForm form;
    int width; // of RightAligned columns
};

inline constexpr int kXlsFileColumnCount = kXlsFieldCount - 1;

// The file's columns in file order: XLS positions 1 to 36 (the GPS column is not stored).
extern const std::array<XlsFileColumn, kXlsFileColumnCount> kXlsFileColumns;

// A part of a data line as the record holds it, and a record's field as the file holds it.
std::string xlsFieldFromFile(const XlsFileColumn& column, std::string_view part);
std::string xlsFieldToFile(const XlsFileColumn& column, std::string_view field);

// Writes the shown records (through the filter map while a filter is in force) as a weld table
// file: the identification line (status bar panel 1: model, a space, serial), the header line,
// then one line per weld. The file is written beside the target and put in its place only when
// complete, so a save that fails leaves the old file as it was. Only XLS records can be written
// (a spreadsheet table holds texts where DAT records hold codes). Throws FileWriteError with the
// message the user is shown; a record too short for the table fails the whole save (after an
// event log line naming it), as a file missing welds must not pass for the table.
void writeXlsFile(const QString& fileName, const TGridManager& manager, std::string_view identification);

struct XlsReadResult {
    // The welder the identification line names; empty when the line has no word.
    std::optional<WelderIdentification> welder;
    // Why reading stopped early (already in the event log); empty when the whole file was read.
    std::string failure;
};

// Reads a weld table file into the manager as XLS records, replacing its records and clearing
// its filter. Nothing is checked: any text yields records from whatever lines it has, up to its
// first empty line. An error while reading keeps the records read so far and is reported in
// the result, never thrown.
XlsReadResult readXlsFile(const QString& fileName, TGridManager& manager);
XlsReadResult readXlsTable(QIODevice& device, TGridManager& manager);

// The message box of a read that stopped early: XlsReadFailed, a line break, the failure.
QString xlsReadFailureText(const XlsReadResult& result, int language);

} // namespace fdx
