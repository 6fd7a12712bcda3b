/*
 * Turns the welder's raw measurement block into four text fields of fixed 7-character cells, one
 * field per sample series.
 */
#include "core/welds/samples.h"

#include <stdexcept>

namespace fdx {

std::string formatSample(std::uint32_t value, int decimals) {
    // With one decimal, 1234 becomes "123.4" and 5 becomes "0.5"; with none, the digits are
    // written unchanged.
    std::string text =
        decimals == 1 ? std::to_string(value / 10) + '.' + std::to_string(value % 10) : std::to_string(value);
    if (text.size() > 6) text = "???";
    // Padding every cell to the same width makes each series field 32 × 7 = 224 characters.
    text.resize(kSampleCellWidth, ' ');
    return text;
}

std::array<std::string, 4> decodeSampleSeries(std::span<const std::uint8_t> block) {
    constexpr std::size_t kSeriesBytes = 2 * kSamplesPerSeries;
    if (block.size() < 4 * kSeriesBytes)
        throw std::invalid_argument("sample block of " + std::to_string(block.size()) +
                                    " bytes is too short: 256 bytes of samples are needed");
    std::array<std::string, 4> series;
    for (std::size_t j = 0; j < 4; ++j) {
        const int decimals = j < 2 ? 1 : 0;
        series[j].reserve(kSeriesFieldLength);
        for (std::size_t k = 0; k < kSamplesPerSeries; ++k) {
            const std::size_t at = j * kSeriesBytes + 2 * k;
            // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
            const std::uint32_t sample = block[at] | (static_cast<std::uint32_t>(block[at + 1]) << 8);
            series[j] += formatSample(sample, decimals);
        }
    }
    return series;
}

} // namespace fdx
