#pragma once
// A 3999-weld table for the benchmarks: varied weld rows and a sample block, as a welder sends them.
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"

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

inline std::string weldRow(int n) {
    const char* operators[] = {"JAN KOWALSKI", "ANNA NOWAK", "PIOTR WISNIEWSKI", "EWA WOJCIK"};
    return padded(std::to_string(n), 4) + "07-03-2016" + "09:30" + padded(operators[n % 4], 20) +
           padded("LOKALIZACJA " + std::to_string(n % 37), 20) +
           padded("REF-" + std::to_string(n % 101), 20) + "A" + "FRIA" + "95" + "110" + "  0" + "39.5" +
           "39.4" + " 5.1" + " 6.3" + " 120" + " 118" + "15" + "14" + "1.25" + " 21" +
           (n % 13 == 0 ? "04" : "00") + "    0" + "123456789012345678901236" + padded("TRACE 1", 26) +
           padded("TRACE 2", 26) + "019512345e52123456n7125000" + padded("070316093015", 26) + "49.90" +
           "50.10" + "50.00" + "228" + "235" + "231" + " 45" + "00012";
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
    manager.SetLayout(kLayoutDat);
    const auto block = sampleBlock();
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        manager.AddRow();
        ParsujWierszDanych(manager, n + 1, rows[static_cast<std::size_t>(n)], &filters);
    }
    manager.ExpandWeldsRows(kSampleSeriesCount);
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        auto series = decodeSampleSeries(block);
        for (int j = 0; j < kSampleSeriesCount; ++j)
            manager.setValByColIndex(COL_SERIA_NAP_ZGRZ + j, n,
                                     std::move(series[static_cast<std::size_t>(j)]));
    }
}

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace fdx::bench
