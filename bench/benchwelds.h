#pragma once
// A 3999-weld table for the benchmarks: varied weld rows and a sample block, as a welder sends them.
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"
#include "support/weldrow.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace fdx::bench {

inline constexpr int kWelds = 3999;

inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Weld n of the table: four operators, 37 locations, 101 references, every 13th weld with the
// welding voltage too low.
inline std::string weldRow(int n) {
    const char* operators[] = {"JAN KOWALSKI", "ANNA NOWAK", "PIOTR WISNIEWSKI", "EWA WOJCIK"};
    return test::WeldRowBuilder()
        .number(n)
        .set(4, operators[n % 4])
        .set(5, "LOKALIZACJA " + std::to_string(n % 37))
        .set(6, "REF-" + std::to_string(n % 101))
        .set(23, n % 13 == 0 ? "04" : "00")
        .text();
}

inline std::vector<std::uint8_t> sampleBlock() {
    std::vector<std::uint8_t> block(kSampleBlockSize);
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<std::uint8_t>(k * 37);
    return block;
}

// Fills the manager (and its grid) as the table download does, samples included.
inline void fillTable(TGridManager& manager, FilterLists& filters, const std::vector<std::string>& rows) {
    manager.ClearRecords();
    manager.SetLayout(Layout::Dat);
    const auto block = sampleBlock();
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        manager.AddRow();
        ParsujWierszDanych(manager, n + 1, rows[static_cast<std::size_t>(n)], &filters);
    }
    manager.ExpandWeldsRows(kSampleSeriesCount);
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        auto series = decodeSampleSeries(block);
        for (int j = 0; j < kSampleSeriesCount; ++j)
            manager.setValByColIndex(datPosition(COL_SERIA_NAP_ZGRZ) + j, n,
                                     std::move(series[static_cast<std::size_t>(j)]));
    }
}

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace fdx::bench
