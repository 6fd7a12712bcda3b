/*
 * Maps column roles to positions of the DAT and XLS layouts and back, and supplies the grid's
 * header titles, writing them into row 0 of a grid in Windows-1250.
 */
#include "core/welds/columns.h"

#include "core/app/screentext.h"
#include "core/common/cp1250.h"
#include "core/welds/weldstexts.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace fdx {

int columnPosition(Layout layout, ColumnRole columnRole) {
    const int role = roleNumber(columnRole);
    const std::array<int, kRoleCount>* table = nullptr;
    if (layout == Layout::Dat)
        table = &kDatRolePositions;
    else if (layout == Layout::Xls)
        table = &kXlsRolePositions;
    else
        throw std::runtime_error("TGridManager::getColumnIndex neither DAT nor XLS!");
    // A role without a column throws instead of returning kNoPosition, as COL_OCENA does in the
    // XLS layout. For comparison, COL_STATUS gives 24 in DAT and 23 in XLS.
    if (role < 0 || role >= kRoleCount || (*table)[static_cast<std::size_t>(role)] == kNoPosition)
        throw std::out_of_range("TGridManager::getColumnIndex: column role " + std::to_string(role) +
                                " has no column in the " + (layout == Layout::Dat ? "DAT" : "XLS") +
                                " layout");
    return (*table)[static_cast<std::size_t>(role)];
}

std::optional<ColumnRole> roleAtPosition(Layout layout, int position) {
    if (layout != Layout::Dat && layout != Layout::Xls) return std::nullopt;
    const auto& table = layout == Layout::Dat ? kDatRolePositions : kXlsRolePositions;
    // Reverse lookup: the index of the first entry equal to the position is the role. XLS position
    // 22 gives role 23, COL_BLAD.
    const auto found = std::find(table.begin(), table.end(), position);
    // Without this test, position -1 would find the XLS entry of COL_OCENA.
    if (position == kNoPosition || found == table.end()) return std::nullopt;
    return ColumnRole{static_cast<int>(found - table.begin())};
}

int titleCount(Layout layout) {
    if (layout == Layout::Dat) return kDatTitleCount;
    if (layout == Layout::Xls) return kXlsTitleCount;
    return 0;
}

QString columnTitle(Layout layout, int position, int language) {
    // Also covers the None and Text layouts, whose title count is 0.
    if (position < 0 || position >= titleCount(layout)) return {};
    const auto k = static_cast<std::size_t>(position);
    return layout == Layout::Dat ? txt::kDatColumnTitles.item(language, k)
                                 : txt::kXlsColumnTitles.item(language, k);
}

void writeHeaderRow(ICellGrid& grid, Layout layout, int language) {
    // A grid without a row 0 is left untouched, and titles past the grid's last column are
    // skipped.
    if (grid.RowCount() < 1) return;
    const int count = std::min(titleCount(layout), grid.ColCount());
    for (int position = 0; position < count; ++position)
        grid.SetCell(position, 0, toCp1250(columnTitle(layout, position, language)));
}

} // namespace fdx
