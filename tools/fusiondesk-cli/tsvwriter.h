#pragma once
#include "core/welds/gridmanager.h"

#include <optional>
#include <string>

namespace fdx::cli {

// The records as tab-separated text in UTF-8: a header line of the column titles of the layout in
// the language, then one line per weld, its fields by position. A TAB or line break inside a field
// (a welder never writes one) is written as a space, so that lines and columns stay whole. The
// records of a damaged file (--partial) end in a line "# " + the incomplete note (UTF-8), so the
// text says itself that welds are missing.
std::string weldTableTsv(const TGridManager& manager, int language,
                         const std::optional<std::string>& incompleteNote = std::nullopt);

} // namespace fdx::cli
