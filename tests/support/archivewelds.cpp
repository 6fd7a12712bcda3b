/*
 * Builds the archive tests' made-up welds from the weld index alone, turns each into the row text
 * a welder sends, and loads a list of them into a grid manager through the real row parser, as a
 * table download does; fillDatTable calls archiveTestRow for every weld.
 */
#include "support/archivewelds.h"

#include "core/welds/cellgrid.h"
#include "core/welds/rowparser.h"
#include "core/welds/samples.h"
#include "support/weldrow.h"

#include <cstdio>

namespace fdx::test {

std::vector<ArchiveTestWeld> archiveTestWelds(int count, QDate firstDay) {
    static const char* const kOperators[] = {"JAN KOWALSKI", "ANNA NOWAK", "PIOTR WISNIEWSKI", "EWA WOJCIK"};
    static const char* const kMakers[] = {"PLAS", "FRIA", "GFWA"};
    std::vector<ArchiveTestWeld> welds;
    welds.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        ArchiveTestWeld weld;
        // Numbers run from 1 to 9999 and then wrap: k = 9998 gives 9999, and k = 9999 gives 1
        // again.
        weld.number = k % 9999 + 1;
        weld.day = firstDay.addDays(k / 3);
        char time[6];
        // There are three welds a day, at hours 08, 11 and 14, with minutes from k * 7 mod 60: k =
        // 1 gives "11:07" and k = 2 gives "14:14".
        std::snprintf(time, sizeof time, "%02d:%02d", 8 + (k % 3) * 3, (k * 7) % 60);
        weld.time = time;
        weld.operatorName = kOperators[(k / 2) % 4];
        weld.location = "BUDOWA " + std::to_string(k % 5 + 1);
        weld.reference = "REF-" + std::to_string(k % 7);
        weld.maker = kMakers[k % 3];
        // k = 4 gives "04" and k = 9 gives "22"; every index whose k % 5 is not 4 gives "00".
        weld.error = k % 5 == 4 ? (k % 10 == 4 ? "04" : "22") : "00";
        weld.ambient = (k * 13) % 40 - 12;
        welds.push_back(std::move(weld));
    }
    return welds;
}

std::string archiveTestRow(const ArchiveTestWeld& weld) {
    char ambient[8];
    // The width is three, so -5 becomes " -5" and 7 becomes "  7".
    std::snprintf(ambient, sizeof ambient, "%3d", weld.ambient);
    return WeldRowBuilder()
        .number(weld.number)
        .set(2, weld.day.toString(QStringLiteral("dd-MM-yyyy")).toStdString())
        .set(3, weld.time)
        .set(4, weld.operatorName)
        .set(5, weld.location)
        .set(6, weld.reference)
        .set(8, weld.maker)
        .set(21, ambient)
        .set(23, weld.error)
        .text();
}

void fillDatTable(TGridManager& manager, const std::vector<ArchiveTestWeld>& welds, bool samples) {
    manager.ClearRecords();
    manager.SetLayout(Layout::Dat);
    // The row parser shows each weld in a grid row as it goes; one scratch row serves.
    MemoryCellGrid scratch(kDatFieldCountWithSamples, 1);
    // The manager's own grid is set aside while the rows are parsed and handed back afterwards.
    ICellGrid* shown = manager.GetGrid();
    manager.SetGrid(&scratch);
    for (const ArchiveTestWeld& weld : welds) {
        manager.AddRow();
        // Every weld is parsed into row 0 of the one-row scratch grid, right after the manager's
        // AddRow.
        ParsujWierszDanych(manager, 0, archiveTestRow(weld), nullptr);
    }
    manager.SetGrid(shown);
    if (!samples) return;
    manager.ExpandWeldsRows(kSampleSeriesCount);
    std::vector<std::uint8_t> block(kSampleBlockSize);
    for (int r = 0; r < manager.RecordCount(); ++r) {
        for (std::size_t k = 0; k < block.size(); ++k)
            block[k] = static_cast<std::uint8_t>(k * 37 + static_cast<std::size_t>(r));
        auto series = decodeSampleSeries(block);
        for (int j = 0; j < kSampleSeriesCount; ++j)
            manager.setRecordVal(datPosition(COL_SERIA_NAP_ZGRZ) + j, r,
                                 std::move(series[static_cast<std::size_t>(j)]));
    }
}

} // namespace fdx::test
