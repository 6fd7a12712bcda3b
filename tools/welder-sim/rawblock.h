#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace fdx::sim {

// The unframed test commands a program writes to the display and timer test board: "$", four
// capital letters, the command's argument bytes, CR LF. The size of the block at the front of
// bytes; nothing when the front is no such block, or when it may still be one (waiting set).
std::optional<std::size_t> rawBlockSize(std::string_view bytes, bool& waiting);

} // namespace fdx::sim
