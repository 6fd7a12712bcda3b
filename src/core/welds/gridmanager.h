#pragma once
#include "core/welds/cellgrid.h"
#include "core/welds/columns.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace fdx {

// Owner of the weld records of the open table: builds them while a download or a file reader
// runs, hands out fields by column role or position (through the filter map while a filter is
// in force), writes grid cells with bounds checks, deletes records, and keeps the filter map,
// the selection pool of welds marked for the map and the welding protocol's record list.
class TGridManager {
  public:
    using Record = std::vector<std::string>;
    using LogSink = std::function<void(const std::string&)>;

    explicit TGridManager(ICellGrid* grid = nullptr);

    void SetGrid(ICellGrid* grid) { Grid = grid; }
    ICellGrid* GetGrid() const { return Grid; }
    // Where the selection pool's log lines go (the service panel's communication log); while
    // unset they are dropped.
    void SetPoolLogSink(LogSink sink) { poolLog_ = std::move(sink); }

    Layout GetLayout() const { return layout_; }
    void SetLayout(Layout layout) { layout_ = layout; }

    // Record building: ClearRecords, then per weld AddRow and one AddField per field. Clearing
    // also empties the selection pool.
    void ClearRecords();
    void AddRow();
    void AddField(std::string text);
    // Appends n empty fields to every record (the sample series after a download).
    void ExpandWeldsRows(int n);

    // Position of a column role in the current layout.
    int getColumnIndex(ColumnRole role) const;

    // Field of the record shown on a grid data row (grid row - 1), by role or by position.
    // Reading by role from an empty manager gives "ZgrzewyMap is empty!". A row or position
    // outside the records throws std::out_of_range.
    const std::string& getValByColName(ColumnRole role, int dataRow) const;
    const std::string& getValByColIndex(int position, int dataRow) const;
    // Field of a record by its index, ignoring the filter.
    const std::string& getRecordVal(int position, int recordIndex) const;
    const Record& GetRecord(int recordIndex) const;
    // Field writes by data row (through the filter map) or by record index. They log nothing: a
    // command that writes under a filter dumps the records once when it is done, not per field.
    void setValByColIndex(int position, int dataRow, std::string text);
    void setRecordVal(int position, int recordIndex, std::string text);
    // Record index shown on a data row.
    int RecordIndexOfRow(int dataRow) const;

    int RecordCount() const { return static_cast<int>(ZgrzewyMap.size()); }
    int VisibleCount() const {
        return filtered_ ? static_cast<int>(FilterIndexGridMap.size()) : RecordCount();
    }
    int ColumnCount() const { return columnCount_; }
    bool HasSampleSeries() const;

    // Grid writes; out of the grid they throw with the grid unchanged.
    void setCurrentGridVal(int position, int row, const std::string& text);
    void setGridValbyColName(ColumnRole role, int row, const std::string& text);

    // Deletes the record of one data row, or of the rows first..last (last first, so the
    // earlier row numbers stay valid). Pool, protocol and filter indexes follow the records.
    void DeleteRecord(int dataRow);
    void DeleteRecords(int firstDataRow, int lastDataRow);

    bool IsFiltered() const { return filtered_; }
    void SetFiltered(bool filtered) { filtered_ = filtered; }
    void ClearFilter() { FilterIndexGridMap.clear(); }
    void AddToFilter(int recordIndex) { FilterIndexGridMap.push_back(recordIndex); }
    const std::vector<int>& FilterMap() const { return FilterIndexGridMap; }

    // Selection pool: marking a weld again moves it to the end.
    void PoolAdd(int recordIndex);
    bool PoolContains(int recordIndex) const;
    int PoolSize() const { return static_cast<int>(selectionPool_.size()); }
    void PoolClear() { selectionPool_.clear(); }
    const std::vector<int>& Pool() const { return selectionPool_; }
    bool removeWeldFormMapPool(int recordIndex);

    void ProtocolAppend(int recordIndex) { protocolList_.push_back(recordIndex); }
    void ProtocolClear() { protocolList_.clear(); }
    const std::vector<int>& ProtocolList() const { return protocolList_; }

    // Roles of the fields the map marker export writes.
    const std::vector<ColumnRole>& ExportRoles() const { return exportRoles_; }

    bool GetRebuild() const { return rebuild_; }
    void SetRebuild(bool rebuild) { rebuild_ = rebuild; }

    // Diagnostics to the event log.
    void dumpZgrzewyMap() const;
    // The same for the given records only (an edit command dumps the welds it changed).
    void dumpZgrzewyMap(std::span<const int> records) const;
    // Logs the filter state and the records; true when the filter hides at least one weld.
    bool CheckFilter() const;

  private:
    void eraseRecord(int recordIndex);
    void logPool(const std::string& line) const;
    void checkGridCell(const char* operation, const char* separator, int position, int row) const;

    ICellGrid* Grid;
    bool filtered_ = false;
    std::vector<int> FilterIndexGridMap;
    std::vector<ColumnRole> exportRoles_;
    int fieldCounter_ = 0;
    int firstRecord_ = 0;
    int newestRecord_ = 0;
    int columnCount_ = 0;
    Layout layout_ = Layout::Dat;
    std::vector<Record> ZgrzewyMap;
    std::vector<int> protocolList_;
    std::vector<int> selectionPool_;
    bool rebuild_ = false;
    LogSink poolLog_;
};

} // namespace fdx
