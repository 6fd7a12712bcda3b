#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>

namespace fdx::sim {

// The fields of a weld row, in the order and at the widths the welder sends them.
enum class RowField : std::size_t {
    Number,
    Date,
    Time,
    Operator,
    Location,
    Reference,
    Mode,
    Maker,
    FittingType,
    Diameter1,
    Diameter2,
    SetVoltage,
    MeanVoltage,
    CurrentMin, // characters 101-104: the lowest current, late in the weld
    CurrentMax, // characters 105-108: the highest current, early in the weld (cold wire)
    SetWeldTime,
    DoneWeldTime,
    SetCoolTime,
    DoneCoolTime,
    Resistance,
    AmbientTemp,
    ErrorCode,
    Status,
    Barcode,
    Trace1,
    Trace2,
    Trace3,
    Trace4,
    FreqMin,
    FreqMax,
    FreqAvr,
    SupplyMin,
    SupplyMax,
    SupplyAvr,
    ToroidTemp,
    EventRegister,
    Count
};

inline constexpr std::size_t kRowFieldCount = static_cast<std::size_t>(RowField::Count);
inline constexpr std::array<std::size_t, kRowFieldCount> kRowFieldWidths = {
    4, 10, 5, 20, 20, 20, 1,  4,  2,  3,  3, 4, 4, 4, 4, 4, 4, 2,
    2, 4,  3, 2,  5,  24, 26, 26, 26, 26, 5, 5, 5, 3, 3, 3, 3, 5};
inline constexpr std::size_t kWeldRowLength = 294;
static_assert(std::accumulate(kRowFieldWidths.begin(), kRowFieldWidths.end(), std::size_t{0}) ==
              kWeldRowLength);

constexpr std::size_t widthOf(RowField field) {
    return kRowFieldWidths[static_cast<std::size_t>(field)];
}

// One weld as the welder stores it: every field exactly its width, Windows-1250 bytes, so
// that all rows of the welder have the same length.
class WeldRow {
  public:
    WeldRow();

    // Text fields stand at the left and are cut to the width.
    void setText(RowField field, std::string_view text);
    // Numbers stand at the right; a number wider than its field is a generator fault.
    void setNumber(RowField field, std::string_view digits);
    const std::string& get(RowField field) const { return fields_[static_cast<std::size_t>(field)]; }

    // The 294 characters of the row, without the line end.
    std::string text() const;

  private:
    std::array<std::string, kRowFieldCount> fields_;
};

inline constexpr std::size_t kSampleBlockSize = 258;
inline constexpr std::size_t kSamplesPerSeries = 32;
// Four series of 32 little-endian 16-bit samples, then two bytes the program does not read.
using SampleBlock = std::array<std::uint8_t, kSampleBlockSize>;

struct StoredWeld {
    WeldRow row;
    SampleBlock samples{};
};

} // namespace fdx::sim
