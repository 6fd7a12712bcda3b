#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace fdx {

// The welder's measurement block: four series of 32 samples, each a 16-bit value low byte
// first, series j in bytes 64*j to 64*j+63; two trailing bytes are not interpreted.
inline constexpr int kSampleBlockSize = 258;
inline constexpr int kSamplesPerSeries = 32;
inline constexpr int kSampleCellWidth = 7;
inline constexpr int kSeriesFieldLength = kSamplesPerSeries * kSampleCellWidth; // 224

// One sample in its 7-character cell: fixed-point with the given decimals (the value read as
// tenths when decimals is 1), "???" when the number needs more than 6 characters.
std::string formatSample(std::uint32_t value, int decimals);

// Decodes the series fields 38 to 41: welding voltage and current with one decimal, supply
// voltage and frequency without. Throws std::invalid_argument when fewer than 256 bytes are given.
std::array<std::string, 4> decodeSampleSeries(std::span<const std::uint8_t> block);

} // namespace fdx
