/*
 * Keeps one weld as fixed-width fields that concatenate to the 294-character row. Text is
 * left-aligned and numbers right-aligned, both padded with spaces.
 */
#include "weldrow.h"

#include <stdexcept>

namespace fdx::sim {

WeldRow::WeldRow() {
    // Starts every field as spaces at its width, so text() gives a full-length row even when no
    // field is set.
    for (std::size_t k = 0; k < kRowFieldCount; ++k)
        fields_[k].assign(kRowFieldWidths[k], ' ');
}

void WeldRow::setText(RowField field, std::string_view text) {
    std::string& slot = fields_[static_cast<std::size_t>(field)];
    const std::size_t width = widthOf(field);
    // Longer text is cut and shorter text padded on the right: "Tee" in a 20-wide field becomes
    // "Tee" plus 17 spaces.
    slot.assign(text.substr(0, width));
    slot.resize(width, ' ');
}

void WeldRow::setNumber(RowField field, std::string_view digits) {
    const std::size_t width = widthOf(field);
    if (digits.size() > width)
        throw std::logic_error("value '" + std::string(digits) + "' does not fit a field of " +
                               std::to_string(width) + " characters");
    std::string& slot = fields_[static_cast<std::size_t>(field)];
    // Pads on the left, so "95" in a 4-wide field becomes "  95".
    slot.assign(width - digits.size(), ' ');
    slot.append(digits);
}

std::string WeldRow::text() const {
    std::string row;
    row.reserve(kWeldRowLength);
    // Fields join in enum order, which is the order the welder sends them.
    for (const auto& field : fields_)
        row += field;
    return row;
}

} // namespace fdx::sim
