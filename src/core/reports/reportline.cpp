#include "core/reports/reportline.h"

#include "core/common/textutil.h"

#include <algorithm>

namespace fdx {
namespace {
bool isPrintable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return false;
    // Unassigned in Windows-1250: they stand for C1 control characters.
    return byte != 0x81 && byte != 0x83 && byte != 0x88 && byte != 0x90 && byte != 0x98;
}
} // namespace

void ReportLine::put(std::size_t column, std::string_view text, std::size_t width) {
    if (bytes_.size() < column + width) bytes_.resize(column + width, ' ');
    const std::size_t written = std::min(text.size(), width);
    bytes_.replace(column, written, text.substr(0, written));
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(column + written), width - written, ' ');
}

void ReportLine::putEndingAt(std::size_t last, std::string_view text, std::size_t most) {
    text = trimmed(text).substr(0, most);
    // A value wider than the room before the column starts at the line's beginning.
    const std::size_t column = last + 1 >= text.size() ? last + 1 - text.size() : 0;
    putWhole(column, text);
}

void ReportLine::blankUnprintable() {
    std::replace_if(
        bytes_.begin(), bytes_.end(), [](char c) { return !isPrintable(c); }, ' ');
}

void ReportLine::cut(std::size_t width) {
    if (bytes_.size() > width) bytes_.resize(width);
}

} // namespace fdx
