// Weld record work of a 3999-weld table: parsing the weld rows into records and grid cells with
// their sample series (held against the CPU share the download may take: 5 % of the wire time
// of one weld at 115200 baud), and a filter-like pass over every record's operator, location,
// reference, error text and date (held against the 10 ms a filter may take).
#include "core/common/textutil.h"
#include "core/welds/codetexts.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kWelds = 3999;

std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string weldRow(int n) {
    const char* operators[] = {"JAN KOWALSKI", "ANNA NOWAK", "PIOTR WISNIEWSKI", "EWA WOJCIK"};
    std::string row =
        padded(std::to_string(n), 4) + "07-03-2016" + "09:30" + padded(operators[n % 4], 20) +
        padded("LOKALIZACJA " + std::to_string(n % 37), 20) + padded("REF-" + std::to_string(n % 101), 20) +
        "A" + "FRIA" + "95" + "110" + "  0" + "39.5" + "39.4" + " 5.1" + " 6.3" + " 120" + " 118" + "15" +
        "14" + "1.25" + " 21" + (n % 13 == 0 ? "04" : "00") + "    0" + "123456789012345678901236" +
        padded("TRACE 1", 26) + padded("TRACE 2", 26) + "019512345e52123456n7125000" +
        padded("070316093015", 26) + "49.90" + "50.10" + "50.00" + "228" + "235" + "231" + " 45" + "00012";
    return row;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

int main() {
    std::vector<std::string> rows;
    for (int n = 1; n <= kWelds; ++n)
        rows.push_back(weldRow(n));
    std::vector<std::uint8_t> block(fdx::kSampleBlockSize);
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<std::uint8_t>(k * 37);

    fdx::MemoryCellGrid grid(fdx::kDatFieldCountWithSamples, kWelds + 1);
    fdx::TGridManager manager(&grid);
    fdx::FilterLists filters;
    auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < kWelds; ++n) {
        manager.AddRow();
        fdx::ParsujWierszDanych(manager, n + 1, rows[static_cast<std::size_t>(n)], &filters);
    }
    manager.ExpandWeldsRows(fdx::kSampleSeriesCount);
    for (int n = 0; n < kWelds; ++n) {
        auto series = fdx::decodeSampleSeries(block);
        for (int j = 0; j < fdx::kSampleSeriesCount; ++j)
            manager.setValByColIndex(fdx::COL_SERIA_NAP_ZGRZ + j, n,
                                     std::move(series[static_cast<std::size_t>(j)]));
    }
    const double parseMs = millisecondsSince(start);
    // Weld row and its CR LF, the TZ3 frame, the sample block and its TZV1 frame, 10 bits a byte.
    const double wireMsPerWeld = (296.0 + 30.0 + 260.0 + 30.0) * 10.0 / 115200.0 * 1000.0;
    std::printf("parse %d welds with samples: %.2f ms, %.4f ms per weld; held against 5%% of the wire time "
                "per weld at 115200 baud: %.4f ms\n",
                kWelds, parseMs, parseMs / kWelds, wireMsPerWeld * 0.05);

    start = std::chrono::steady_clock::now();
    int passed = 0;
    const std::string wantedOperator = "ANNA NOWAK";
    const std::string& wantedError = fdx::ErrorCodeToTxt("00", fdx::kPolish);
    for (int r = 0; r < manager.RecordCount(); ++r) {
        const bool op = fdx::trimmed(manager.getRecordVal(fdx::COL_OPERATOR, r)) == wantedOperator;
        const bool loc = !fdx::trimmed(manager.getRecordVal(fdx::COL_LOKALIZACJA, r)).empty();
        const bool ref = !fdx::trimmed(manager.getRecordVal(fdx::COL_NR_REF, r)).empty();
        const bool err =
            fdx::ErrorCodeToTxt(manager.getRecordVal(fdx::COL_BLAD, r), fdx::kPolish) == wantedError;
        const std::string& date = manager.getRecordVal(fdx::COL_DATA, r);
        const auto day = fdx::toInteger(std::string_view(date).substr(0, 2));
        const auto month = fdx::toInteger(std::string_view(date).substr(3, 2));
        const auto year = fdx::toInteger(std::string_view(date).substr(6, 4));
        const bool inRange = day && month && year && *day + 30 * *month + 360 * *year >= 1 + 60 + 360 * 2015;
        if (op && loc && ref && err && inRange) ++passed;
    }
    const double filterMs = millisecondsSince(start);
    std::printf("filter pass over %d records (%d pass): %.3f ms; held against 10 ms\n", manager.RecordCount(),
                passed, filterMs);
    return 0;
}
