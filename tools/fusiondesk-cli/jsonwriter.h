#pragma once
#include "core/welds/gridmanager.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace fdx::cli {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view utf8);

// {"welder": ..., "layout": "DAT", "records": [[field, ...], ...]}: every field exactly as
// stored, filler kept, turned from Windows-1250 into UTF-8. One record per line.
std::string weldTableJson(const std::string& welderText, const TGridManager& manager);

} // namespace fdx::cli
