#pragma once
#include "core/welds/gridmanager.h"

#include <string>

namespace fdx::cli {

// The records as tab-separated text in UTF-8: a header line of the column titles of the layout in
// the language, then one line per weld, its fields by position. A TAB or line break inside a field
// (a welder never writes one) is written as a space, so that lines and columns stay whole.
std::string weldTableTsv(const TGridManager& manager, int language);

} // namespace fdx::cli
