#pragma once
#include <QString>

namespace fdx {

// Status bar text for n selected rows: empty unless more than one row is selected.
QString selectionCountText(int selectedRows, int language);

} // namespace fdx
