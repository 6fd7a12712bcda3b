#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace fdx {

// The grid the weld code writes cells into: columns and rows counted from 0, row 0 being the
// header row. Cells hold single-byte Windows-1250 text. The StringGrid widget implements it
// for the window; MemoryCellGrid serves the command-line tool and the tests.
class ICellGrid {
  public:
    virtual ~ICellGrid() = default;
    virtual int RowCount() const = 0;
    virtual int ColCount() const = 0;
    virtual void SetRowCount(int rows) = 0;
    virtual void SetColCount(int cols) = 0;
    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
};

class MemoryCellGrid final : public ICellGrid {
  public:
    MemoryCellGrid(int cols = 0, int rows = 0) { resize(cols, rows); }
    int RowCount() const override { return rows_; }
    int ColCount() const override { return cols_; }
    void SetRowCount(int rows) override { resize(cols_, rows); }
    void SetColCount(int cols) override { resize(cols, rows_); }
    std::string Cell(int col, int row) const override { return cells_.at(index(col, row)); }
    void SetCell(int col, int row, const std::string& text) override { cells_.at(index(col, row)) = text; }

  private:
    std::size_t index(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }
    void resize(int cols, int rows) {
        // Rows added or dropped at the end (a download adds one per weld): no copy of the rest.
        if (cols == cols_) {
            cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
            rows_ = rows;
            return;
        }
        std::vector<std::string> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
        for (int r = 0; r < std::min(rows, rows_); ++r)
            for (int c = 0; c < std::min(cols, cols_); ++c)
                cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                      static_cast<std::size_t>(c)] = std::move(cells_[index(c, r)]);
        cells_ = std::move(cells);
        cols_ = cols;
        rows_ = rows;
    }

    int cols_ = 0;
    int rows_ = 0;
    std::vector<std::string> cells_;
};

} // namespace fdx
