/*
 * Builds fixed-width weld rows by writing each field into a blank-filled string, at the offset and
 * width that kWeldRowCuts gives for its DAT position. The default constructor fills in a typical
 * good weld, and blank() starts from blanks only. set and number overwrite one field in place and
 * return the builder, so calls chain.
 */
#include "support/weldrow.h"

#include "core/welds/columns.h"

#include <algorithm>
#include <stdexcept>

namespace fdx::test {

// Position 22 is never set here, so its characters stay blanks.
WeldRowBuilder::WeldRowBuilder() : row_(kWeldRowLength, ' ') {
    set(1, "  17").set(2, "07-03-2016").set(3, "09:30").set(4, "  JAN KOWALSKI");
    set(5, " WARSZAWA").set(6, "  REF-0042").set(7, "A").set(8, "FRIA");
    set(9, "95").set(10, "110").set(11, "  0").set(12, "39.5");
    set(13, "39.4").set(14, "26.5").set(15, "30.1").set(16, " 120");
    set(17, " 120").set(18, "15").set(19, "15").set(20, "1.42");
    set(21, " 21").set(23, "00").set(24, "    0").set(25, kGoodWeldBarcode);
    set(26, "TRACE ONE").set(27, "TRACE TWO").set(28, "019512345e52123456n7125000").set(29, "070316093015");
    set(30, "49.90").set(31, "50.10").set(32, "50.00").set(33, "228");
    set(34, "235").set(35, "231").set(36, " 45").set(37, "00012");
}

WeldRowBuilder WeldRowBuilder::blank() {
    return WeldRowBuilder(std::string(kWeldRowLength, ' '));
}

// A field is cut or padded to exactly its width. For a width of 4, "ABCDEF" becomes "ABCD" and "5"
// becomes "5   ". An unknown position throws before the row is touched.
WeldRowBuilder& WeldRowBuilder::set(int position, std::string_view text) {
    const auto cut = std::find_if(kWeldRowCuts.begin(), kWeldRowCuts.end(),
                                  [position](const RowCut& c) { return c.position == position; });
    if (cut == kWeldRowCuts.end())
        throw std::invalid_argument("A weld row has no field at position " + std::to_string(position));
    std::string field(text.substr(0, static_cast<std::size_t>(cut->length)));
    field.resize(static_cast<std::size_t>(cut->length), ' ');
    // The cut's first character is 1-based, hence the minus one. Replacing with a string of the
    // same size keeps the row at kWeldRowLength.
    row_.replace(static_cast<std::size_t>(cut->first - 1), field.size(), field);
    return *this;
}

WeldRowBuilder& WeldRowBuilder::set(const std::map<int, std::string>& fields) {
    for (const auto& [position, text] : fields)
        set(position, text);
    return *this;
}

// Pads on the left: 7 becomes "   7". A number longer than four digits is left as it is, and set
// then cuts it to the field's width.
WeldRowBuilder& WeldRowBuilder::number(int weld) {
    std::string digits = std::to_string(weld);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
    return set(1, digits);
}

} // namespace fdx::test
