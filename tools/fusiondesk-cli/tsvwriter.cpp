/*
 * Turns the records held by a TGridManager into tab-separated UTF-8 text. Every field, the title
 * row and the optional note go through tsvField, so no value can add a column or a line.
 */
#include "tsvwriter.h"

#include "core/common/cp1250.h"
#include "core/welds/columns.h"

#include <algorithm>

namespace fdx::cli {

namespace {
// Tab, carriage return and line feed each become one space. Every other byte is kept, so
// multi-byte UTF-8 characters pass through unchanged.
std::string tsvField(std::string_view utf8) {
    std::string field(utf8);
    std::replace_if(
        field.begin(), field.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}
} // namespace

std::string weldTableTsv(const TGridManager& manager, int language,
                         const std::optional<std::string>& incompleteNote) {
    const Layout layout = manager.GetLayout();
    // An empty table still names the columns its records would have.
    const int columns = manager.ColumnCount() > 0 ? manager.ColumnCount()
                        : layout == Layout::Xls   ? kXlsFieldCount
                                                  : kDatFieldCount;
    std::string out;
    for (int position = 0; position < columns; ++position) {
        if (position > 0) out += '\t';
        out += tsvField(columnTitle(layout, position, language).toStdString());
    }
    out += '\n';
    for (int r = 0; r < manager.RecordCount(); ++r) {
        const TGridManager::Record& record = manager.GetRecord(r);
        // A record row has as many fields as the record itself holds, not the header's column
        // count, so a short record gives a short row.
        for (std::size_t f = 0; f < record.size(); ++f) {
            if (f > 0) out += '\t';
            // Records hold CP1250 text, and it is converted here so that the whole output is
            // UTF-8.
            out += tsvField(cp1250ToUtf8(record[f]));
        }
        out += '\n';
    }
    if (incompleteNote) out += "# " + tsvField(*incompleteNote) + '\n';
    return out;
}

} // namespace fdx::cli
