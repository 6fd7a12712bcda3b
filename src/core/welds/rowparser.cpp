/*
 * Cuts a fixed-width weld row into the fields of a grid manager record and shows the displayed
 * fields in a grid row. ParsujWierszDanych first builds the whole record from kWeldRowCuts, adding
 * empty fields for GPS and the weld evaluation. It then feeds the filter lists and finally writes
 * the grid. cutField does the cutting for both ParsujWierszDanych and weldNumberOfRow.
 */
#include "core/welds/rowparser.h"

#include "core/common/textutil.h"
#include "core/welds/columns.h"

#include <array>

namespace fdx {
namespace {
// Fields the grid shows as pictures or texts drawn from the record, not as cut.
constexpr bool writtenAtOnce(int position) {
    // Positions 22, 23 and 24 are compared as plain numbers, while setting mode and fitting type
    // are looked up through datPosition.
    return position != datPosition(COL_NASTAWA) && position != datPosition(COL_TYP) && position != 22 &&
           position != 23 && position != 24;
}
} // namespace

std::string_view cutField(std::string_view row, int first, int length) {
    // first is 1-based. A first of 0 wraps to the largest size_t and gives an empty field.
    const auto start = static_cast<std::size_t>(first - 1);
    // substr clips a length that runs past the end, so only a start beyond the row is treated as
    // empty.
    if (start >= row.size()) return {};
    return row.substr(start, static_cast<std::size_t>(length));
}

std::optional<int> weldNumberOfRow(std::string_view row) {
    const RowCut& cut = kWeldRowCuts.front();
    // A row that ends before the first cut ends is rejected before conversion, so a partial number
    // is never read.
    if (row.size() < static_cast<std::size_t>(cut.first + cut.length - 1)) return std::nullopt;
    const auto number = toInteger(cutField(row, cut.first, cut.length));
    if (!number) return std::nullopt;
    return static_cast<int>(*number);
}

void ParsujWierszDanych(TGridManager& manager, int gridRow, std::string_view row, FilterLists* filters) {
    manager.AddField(std::string());
    for (const RowCut& cut : kWeldRowCuts) {
        // The empty evaluation field goes in just before the cut for position 23, which keeps
        // every later field at its DAT position.
        if (cut.position == 23) manager.AddField(std::string()); // weld evaluation, position 22
        manager.AddField(std::string(cutField(row, cut.first, cut.length)));
    }
    // The fields just added belong to the newest record, whose index is one below the count.
    const int record = manager.RecordCount() - 1;
    if (filters)
        filters->addWeld(manager.getRecordVal(datPosition(COL_OPERATOR), record),
                         manager.getRecordVal(datPosition(COL_LOKALIZACJA), record),
                         manager.getRecordVal(datPosition(COL_NR_REF), record));
    // The GPS column is cleared here because the loop below starts at position 1.
    manager.setGridValbyColName(COL_GPS, gridRow, std::string());
    for (int position = 1; position < kDatFieldCount; ++position)
        if (writtenAtOnce(position))
            manager.setCurrentGridVal(position, gridRow, manager.getRecordVal(position, record));
}

} // namespace fdx
