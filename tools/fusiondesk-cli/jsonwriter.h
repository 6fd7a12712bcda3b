#pragma once
#include "core/welds/gridmanager.h"

#include <optional>
#include <string>
#include <string_view>

namespace fdx::cli {

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
std::string jsonString(std::string_view utf8);

// {"welder": ..., "layout": "DAT", "complete": true, "records": [[field, ...], ...]}: every field
// exactly as stored, filler kept, turned from Windows-1250 into UTF-8. One record per line. The
// layout is "DAT" or "XLS" (records read from a weld table file). A download or a file read that
// failed part-way has "complete": false and "reason": the failure text (UTF-8).
std::string weldTableJson(const std::string& welderText, const TGridManager& manager,
                          const std::optional<std::string>& failure);

} // namespace fdx::cli
