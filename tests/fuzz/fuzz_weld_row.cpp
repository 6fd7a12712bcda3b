// Weld rows as a welder (or a damaged link) may send them, and the record fields read from them.
#include "core/gps/gpsmanager.h"
#include "core/welds/codetexts.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view row(reinterpret_cast<const char*>(data), size);
    fdx::MemoryCellGrid grid(fdx::kDatFieldCountWithSamples, 2);
    fdx::TGridManager manager(&grid);
    fdx::FilterLists filters;
    manager.AddRow();
    // filters collects values while the row is parsed and gets the error texts added below, so
    // both paths write into one FilterLists.
    fdx::ParsujWierszDanych(manager, 1, row, &filters);
    // Only inputs of 256 bytes or more also fill the sample columns: series j is stored at
    // COL_SERIA_NAP_ZGRZ's position plus j in record 0, all decoded from the same bytes as the
    // row.
    if (size >= 256) {
        manager.ExpandWeldsRows(fdx::kSampleSeriesCount);
        const auto series = fdx::decodeSampleSeries(std::span(data, size));
        for (int j = 0; j < fdx::kSampleSeriesCount; ++j)
            manager.setRecordVal(fdx::datPosition(fdx::COL_SERIA_NAP_ZGRZ) + j, 0,
                                 series[static_cast<std::size_t>(j)]);
    }

    // The returned reference points into the manager's storage, so each one is used at once inside
    // a call and never kept.
    const auto field = [&](fdx::ColumnRole role) -> const std::string& {
        return manager.getValByColName(role, 0);
    };
    // Every text lookup runs in both languages, because each language is its own path through the
    // lookup tables.
    for (int language : {fdx::kPolish, fdx::kEnglish}) {
        filters.addIfAbsent(fdx::FilterLists::kErrorText,
                            fdx::ErrorCodeToTxt(field(fdx::COL_BLAD), language));
        fdx::detailErrorLabel(field(fdx::COL_BLAD), fdx::Layout::Dat, language);
        fdx::fittingDetail(field(fdx::COL_TYP), language);
        fdx::welderStatusItems(field(fdx::COL_STATUS), field(fdx::COL_CZAS_ZGRZ_WYKONANY), language);
        fdx::isAutomaticSetting(field(fdx::COL_NASTAWA), language);
    }
    // The picture, triac and marker lookups take no language, so they run once outside the loop.
    fdx::fittingPicture(fdx::fittingCodeOfField(field(fdx::COL_TYP), fdx::Layout::Dat));
    fdx::outputTriac(field(fdx::COL_NASTAWA));
    fdx::TGPSManager::IconIndex(fdx::TGPSManager::MarkerClass(field(fdx::COL_TRACE3)));

    // The same bytes as the texts an XLS record holds in these columns.
    fdx::getErrCodeByErrDesc(row);
    // The whole raw row is passed here, not a parsed field, so these lookups see arbitrary unsplit
    // text.
    fdx::welderStatusItemsXls(row);
    fdx::fittingCodeByName(row);
    return 0;
}
