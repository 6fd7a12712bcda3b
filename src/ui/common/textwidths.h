#pragma once
#include <QFont>
#include <array>
#include <string_view>

namespace fdx {

// Pixel widths of Windows-1250 texts in one font, from a table of byte advances: measuring
// thousands of grid cells glyph by glyph through the text engine is too slow for a redraw.
class TextWidths {
  public:
    explicit TextWidths(const QFont& font);
    int width(std::string_view text) const {
        int sum = 0;
        for (char c : text)
            sum += advance_[static_cast<unsigned char>(c)];
        return sum;
    }

  private:
    std::array<int, 256> advance_{};
};

} // namespace fdx
