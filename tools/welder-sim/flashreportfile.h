#pragma once
#include "weldrow.h"

#include <span>
#include <string>
#include <string_view>

namespace fdx::sim {

// The encrypted report file (.dat) a welder writes to its flash drive: the plain signature, the
// welder line's length (high byte first), the line and CR LF; then per weld the length of its row,
// the row enciphered on its own with the link key, and a plain CR LF. A row holds the weld's
// fields each followed by ";", with the empty weld evaluation field before the error code.
std::string flashReportFile(std::span<const StoredWeld> welds, std::string_view signature,
                            std::string_view welderLine, std::string_view linkKey);

} // namespace fdx::sim
