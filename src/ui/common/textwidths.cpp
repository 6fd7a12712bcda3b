/*
 * Fills the advance table by measuring each of the 256 byte values alone, converted from
 * Windows-1250 to Unicode.
 */
#include "ui/common/textwidths.h"

#include "core/common/cp1250.h"

#include <QFontMetrics>

namespace fdx {

TextWidths::TextWidths(const QFont& font) {
    const QFontMetrics metrics(font);
    for (int b = 0; b < 256; ++b)
        advance_[static_cast<std::size_t>(b)] =
            metrics.horizontalAdvance(fromCp1250(std::string(1, static_cast<char>(b))));
}

} // namespace fdx
