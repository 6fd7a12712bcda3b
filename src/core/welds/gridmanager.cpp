/*
 * Holds the weld records as rows of string fields and, while filtering is on, maps grid data rows
 * to record indexes through the filter map. Records are built by ClearRecords, then AddRow and
 * AddField per weld. The column count follows the first record's fields plus ExpandWeldsRows.
 * Field reads and writes check bounds and throw std::out_of_range, and grid writes check the
 * grid's size first. Deleting a record renumbers the selection pool, the protocol list and the
 * filter map so their indexes keep naming the same welds.
 */
#include "core/welds/gridmanager.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace fdx {
namespace {
// Returned by reference from getValByColName, so it must outlive every caller.
const std::string kEmptyManager = "ZgrzewyMap is empty!";

// Index lists that name records follow a deletion: the deleted index goes, later ones move down.
void dropRecordIndex(std::vector<int>& indexes, int deleted) {
    std::erase(indexes, deleted);
    for (int& index : indexes)
        if (index > deleted) --index;
}
} // namespace

// The grid may be null; grid writes then throw from checkGridCell. The export roles are fixed in
// this order.
TGridManager::TGridManager(ICellGrid* grid)
    : Grid(grid), exportRoles_{COL_NR_ZGRZEWU,  COL_DATA,      COL_CZAS,      COL_OPERATOR,
                               COL_LOKALIZACJA, COL_NR_REF,    COL_NASTAWA,   COL_PRODUCENT,
                               COL_TYP,         COL_SREDNICA1, COL_SREDNICA2, COL_BLAD} {}

void TGridManager::ClearRecords() {
    // The marks name records of the table that goes: they must not pass to the next one's welds.
    selectionPool_.clear();
    // When already empty there is nothing else to reset. Either way the filter map, the protocol
    // list and the layout are left as they are.
    if (ZgrzewyMap.empty() && columnCount_ == 0) return;
    ZgrzewyMap.clear();
    columnCount_ = 0;
    newestRecord_ = 0;
    firstRecord_ = 0;
    fieldCounter_ = 0;
}

void TGridManager::AddRow() {
    // Until a field has been added, AddRow keeps reusing record 0 rather than leaving an empty
    // record before the first weld.
    if (columnCount_ != 0) ++newestRecord_;
    ZgrzewyMap.resize(static_cast<std::size_t>(newestRecord_) + 1);
    // A reused record 0 is emptied here, because resize alone keeps an existing row's fields.
    ZgrzewyMap[static_cast<std::size_t>(newestRecord_)].clear();
    fieldCounter_ = 1;
}

void TGridManager::AddField(std::string text) {
    if (ZgrzewyMap.empty()) AddRow();
    ZgrzewyMap[static_cast<std::size_t>(newestRecord_)].push_back(std::move(text));
    ++fieldCounter_;
    // Only fields of the first record count towards columnCount_, and firstRecord_ is only ever 0
    // here. Later records are not checked against that count.
    if (newestRecord_ == firstRecord_) ++columnCount_;
}

void TGridManager::ExpandWeldsRows(int n) {
    if (n <= 0) return;
    std::size_t at = 0;
    try {
        // If a resize throws, rows before at keep their new fields while columnCount_ stays as it
        // was; the error is logged, not rethrown.
        for (; at < ZgrzewyMap.size(); ++at)
            ZgrzewyMap[at].resize(ZgrzewyMap[at].size() + static_cast<std::size_t>(n));
        columnCount_ += n;
    } catch (const std::exception& e) {
        EventLog::line("ExpandWeldsRows fail at row: " + std::to_string(at) +
                       " ZgrzewyMap size:" + std::to_string(ZgrzewyMap.size()) + " Mgs:" + e.what());
    }
}

int TGridManager::getColumnIndex(ColumnRole role) const {
    return columnPosition(layout_, role);
}

int TGridManager::RecordIndexOfRow(int dataRow) const {
    // Unfiltered rows pass through unchecked; the record access that follows does the bounds
    // check.
    if (!filtered_) return dataRow;
    if (dataRow < 0 || dataRow >= static_cast<int>(FilterIndexGridMap.size()))
        throw std::out_of_range("TGridManager: row " + std::to_string(dataRow) + " is not among the " +
                                std::to_string(FilterIndexGridMap.size()) + " filtered welds");
    return FilterIndexGridMap[static_cast<std::size_t>(dataRow)];
}

const TGridManager::Record& TGridManager::GetRecord(int recordIndex) const {
    if (recordIndex < 0 || recordIndex >= RecordCount())
        throw std::out_of_range("TGridManager: weld record " + std::to_string(recordIndex) +
                                " does not exist (" + std::to_string(RecordCount()) + " records)");
    return ZgrzewyMap[static_cast<std::size_t>(recordIndex)];
}

const std::string& TGridManager::getRecordVal(int position, int recordIndex) const {
    const Record& record = GetRecord(recordIndex);
    if (position < 0 || position >= static_cast<int>(record.size()))
        throw std::out_of_range("TGridManager: weld record " + std::to_string(recordIndex) +
                                " has no field " + std::to_string(position) + " (" +
                                std::to_string(record.size()) + " fields)");
    return record[static_cast<std::size_t>(position)];
}

const std::string& TGridManager::getValByColIndex(int position, int dataRow) const {
    return getRecordVal(position, RecordIndexOfRow(dataRow));
}

const std::string& TGridManager::getValByColName(ColumnRole role, int dataRow) const {
    // An empty manager returns the sentinel text before the role is looked up, so it neither
    // throws nor depends on the layout.
    if (ZgrzewyMap.empty()) return kEmptyManager;
    return getValByColIndex(getColumnIndex(role), dataRow);
}

void TGridManager::setValByColIndex(int position, int dataRow, std::string text) {
    const int recordIndex = RecordIndexOfRow(dataRow);
    // Called only for its throw, so the write happens only once both indexes are known to be
    // valid.
    getRecordVal(position, recordIndex); // bounds check
    ZgrzewyMap[static_cast<std::size_t>(recordIndex)][static_cast<std::size_t>(position)] = std::move(text);
}

void TGridManager::setRecordVal(int position, int recordIndex, std::string text) {
    getRecordVal(position, recordIndex); // bounds check
    ZgrzewyMap[static_cast<std::size_t>(recordIndex)][static_cast<std::size_t>(position)] = std::move(text);
}

bool TGridManager::HasSampleSeries() const {
    // The DAT position of COL_REJESTR_ZDARZEN is 37, so at least 39 columns are needed. 38 fields
    // give false, and 42 after ExpandWeldsRows(4) give true.
    return columnCount_ > datPosition(COL_REJESTR_ZDARZEN) + 1;
}

void TGridManager::checkGridCell(const char* operation, const char* separator, int position, int row) const {
    // A null grid counts as 0 by 0, so every write throws before Grid is dereferenced.
    const int rows = Grid ? Grid->RowCount() : 0;
    const int cols = Grid ? Grid->ColCount() : 0;
    if (position < 0 || row < 0 || position >= cols || row >= rows)
        throw std::out_of_range(std::string(operation) + ": col:" + std::to_string(position) + " row: " +
                                std::to_string(row) + " Out of grid bounds:" + separator + "Grid->RowCount" +
                                std::to_string(rows) + "Grid->ColCount" + std::to_string(cols));
}

void TGridManager::setCurrentGridVal(int position, int row, const std::string& text) {
    checkGridCell("setCurrentGridVal", "", position, row);
    Grid->SetCell(position, row, text);
}

void TGridManager::setGridValbyColName(ColumnRole role, int row, const std::string& text) {
    const int position = getColumnIndex(role);
    checkGridCell("setGridValbyColName", " ", position, row);
    Grid->SetCell(position, row, text);
}

void TGridManager::eraseRecord(int recordIndex) {
    // Throws for an invalid index before any list is changed.
    GetRecord(recordIndex); // bounds check
    ZgrzewyMap.erase(ZgrzewyMap.begin() + recordIndex);
    dropRecordIndex(selectionPool_, recordIndex);
    dropRecordIndex(protocolList_, recordIndex);
    dropRecordIndex(FilterIndexGridMap, recordIndex);
    // newestRecord_ moves to the last remaining record so the next AddRow appends after it. An
    // emptied table resets columnCount_, so AddRow starts again at record 0.
    newestRecord_ = std::max(RecordCount() - 1, 0);
    if (ZgrzewyMap.empty()) columnCount_ = 0;
}

void TGridManager::DeleteRecord(int dataRow) {
    eraseRecord(RecordIndexOfRow(dataRow));
}

void TGridManager::DeleteRecords(int firstDataRow, int lastDataRow) {
    for (int row = lastDataRow; row >= firstDataRow; --row)
        DeleteRecord(row);
}

void TGridManager::PoolAdd(int recordIndex) {
    // Removing first keeps each index in the pool once and moves a re-marked weld to the end. The
    // removal also writes pool log lines when a sink is set.
    if (PoolContains(recordIndex)) removeWeldFormMapPool(recordIndex);
    selectionPool_.push_back(recordIndex);
}

bool TGridManager::PoolContains(int recordIndex) const {
    return std::find(selectionPool_.begin(), selectionPool_.end(), recordIndex) != selectionPool_.end();
}

bool TGridManager::removeWeldFormMapPool(int recordIndex) {
    const auto it = std::find(selectionPool_.begin(), selectionPool_.end(), recordIndex);
    const bool found = it != selectionPool_.end();
    if (found) selectionPool_.erase(it);
    // Without a sink nothing is logged. With one, the pool is listed as it stands after the
    // removal.
    if (!poolLog_) return found;
    logPool(found ? "removeWeldFormMapPool: found in pool" : "removeWeldFormMapPool: not found in pool");
    logPool("SelectedGridRows:----------- begin ----------");
    for (std::size_t k = 0; k < selectionPool_.size(); ++k)
        logPool("index: " + std::to_string(k) + " Numer zgrzewu: " + std::to_string(selectionPool_[k]));
    logPool("SelectedGridRows:-----------  end  ----------");
    return found;
}

void TGridManager::logPool(const std::string& line) const {
    if (poolLog_) poolLog_(line);
}

void TGridManager::dumpZgrzewyMap() const {
    std::vector<int> all(ZgrzewyMap.size());
    // Fills the indexes 0 to n-1 so the whole table is dumped through the span overload.
    std::iota(all.begin(), all.end(), 0);
    dumpZgrzewyMap(all);
}

void TGridManager::dumpZgrzewyMap(std::span<const int> records) const {
    EventLog::line("dumpZgrzewyMap:");
    for (const int index : records) {
        // Invalid indexes are skipped. Lines number records from 1 and fields from 0, and each
        // field is converted to UTF-8 for the log.
        if (index < 0 || static_cast<std::size_t>(index) >= ZgrzewyMap.size()) continue;
        std::string line = std::to_string(index + 1) + " : ";
        const Record& record = ZgrzewyMap[static_cast<std::size_t>(index)];
        for (std::size_t j = 0; j < record.size(); ++j)
            line += "(" + std::to_string(j) + ")={" + cp1250ToUtf8(record[j]) + "} ";
        EventLog::line(line);
    }
}

bool TGridManager::CheckFilter() const {
    EventLog::line("FilterIndexGridMap.empty(): " + std::string(FilterIndexGridMap.empty() ? "1" : "0") +
                   " FilterIndexGridMap.size(): " + std::to_string(FilterIndexGridMap.size()) +
                   " ZgrzewyMap.size(): " + std::to_string(ZgrzewyMap.size()));
    dumpZgrzewyMap();
    // True when the filter map is empty or holds fewer indexes than there are records. The log
    // line and the dump are written first in every case.
    return FilterIndexGridMap.empty() || FilterIndexGridMap.size() < ZgrzewyMap.size();
}

} // namespace fdx
