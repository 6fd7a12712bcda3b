#pragma once
#include "weldreports.h"
#include "weldrow.h"

#include <span>
#include <string>
#include <string_view>

namespace fdx::sim {

// The weld table file (.xls) a welder writes to its flash drive, for a spreadsheet: the welder
// line, the 36 column titles separated by TAB, then one line per weld with every field followed
// by TAB, all lines ended by CR LF. The coded fields are written as the welder's texts in its
// language (fitting name, error text, status fault texts joined by "+"); the barcode and the
// traceability texts get an apostrophe in front so that a spreadsheet keeps their digits as text.
std::string flashWeldTable(std::span<const StoredWeld> welds, std::string_view welderLine,
                           ReportLanguage language);

} // namespace fdx::sim
