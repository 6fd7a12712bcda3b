#pragma once
// Weld rows as the welder sends them, for the tests and the benchmarks.
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace fdx::test {

// The barcode of the good weld: a voltage-controlled coupler. Digits 13-14 "99" are 39.5 V,
// digits 15-17 "142" with mode digit 8 are 1.42 ohm, digit 18 "4" is 12 %. So Rmin = 1.2496,
// Rmax = 1.5904, Inom = 39.5 / 1.42 = 27.82, Imin = 39.5 / 1.5904 = 24.84, Imax = 39.5 / 1.2496 = 31.61.
inline constexpr std::string_view kGoodWeldBarcode = "463604310408991424120119";

// A weld row of kWeldRowLength characters, its fields at their DAT positions. It starts as a
// typical good weld: weld 17 of 07-03-2016 09:30, automatic, the coupler of kGoodWeldBarcode,
// error code "00", status "    0", a GPS fix in traceability 3. The operator, location and
// reference start with blanks, as the welder pads them.
class WeldRowBuilder {
  public:
    WeldRowBuilder();
    // A row of blanks only.
    static WeldRowBuilder blank();

    // The field of a DAT position, cut or padded with blanks to its width. Throws
    // std::invalid_argument for a position the row does not carry (0, 22, beyond 37).
    WeldRowBuilder& set(int position, std::string_view text);
    // Every field of the map, by DAT position.
    WeldRowBuilder& set(const std::map<int, std::string>& fields);
    // The weld number, right-aligned in its four characters.
    WeldRowBuilder& number(int weld);
    std::string text() const { return row_; }

  private:
    explicit WeldRowBuilder(std::string row) : row_(std::move(row)) {}
    std::string row_;
};

} // namespace fdx::test
