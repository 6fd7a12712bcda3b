#include "core/welds/samples.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace fdx;

namespace {
void putSample(std::vector<std::uint8_t>& block, int series, int index, std::uint16_t value) {
    const auto at = static_cast<std::size_t>(64 * series + 2 * index);
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
} // namespace

TEST(SampleSeries, FormatsEachSampleInItsCell) {
    struct Case {
        std::uint32_t value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {10000, 0, "10000  "}, {123, 1, "12.3   "},    {5, 1, "0.5    "},       {65535, 1, "6553.5 "},
        {0, 0, "0      "},     {999999, 0, "999999 "}, {1234567, 0, "???    "}, {1234567, 1, "???    "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatSample(c.value, c.decimals), c.text) << c.value;
}

TEST(SampleSeries, BlockDecodesLittleEndianIntoFourFields) {
    std::vector<std::uint8_t> block(kSampleBlockSize, 0);
    putSample(block, 0, 0, 395);
    putSample(block, 1, 31, 0x1234);
    putSample(block, 2, 1, 231);
    putSample(block, 3, 0, 10000);
    block[256] = 0xFF;
    block[257] = 0xFF;
    const auto series = decodeSampleSeries(block);
    for (const auto& field : series)
        EXPECT_EQ(field.size(), 224u);
    EXPECT_EQ(series[0].substr(0, 14), "39.5   0.0    ");
    EXPECT_EQ(series[1].substr(217), "466.0  ");
    EXPECT_EQ(series[2].substr(0, 14), "0      231    ");
    EXPECT_EQ(series[3].substr(0, 7), "10000  ");
}

TEST(SampleSeries, ShortBlockIsRefused) {
    const std::vector<std::uint8_t> block(255, 0);
    EXPECT_THROW(decodeSampleSeries(block), std::invalid_argument);
    const std::vector<std::uint8_t> justSamples(256, 0);
    EXPECT_EQ(decodeSampleSeries(justSamples)[3].size(), 224u);
}
