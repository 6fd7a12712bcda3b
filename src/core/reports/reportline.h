#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace fdx {

// One fixed-width report line in Windows-1250 bytes, written field by field over a template.
// Every character is one column; a text that runs past the end makes the line longer.
class ReportLine {
  public:
    explicit ReportLine(std::string_view pattern) : bytes_(pattern) {}

    // The text from a column, cut to the width and followed by spaces up to it.
    void put(std::size_t column, std::string_view text, std::size_t width);
    // The whole text from a column.
    void putWhole(std::size_t column, std::string_view text) { put(column, text, text.size()); }
    // The text without its surrounding blanks, cut to at most `most` characters, so that its
    // last character stands in column `last`.
    void putEndingAt(std::size_t last, std::string_view text, std::size_t most);
    // Control characters (and the bytes Windows-1250 leaves unassigned) become spaces.
    void blankUnprintable();
    // The first `width` characters.
    void cut(std::size_t width);

    const std::string& bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

} // namespace fdx
