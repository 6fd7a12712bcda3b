#pragma once
#include "core/welds/cellgrid.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

namespace fdx {

// Plain rows × columns of single-byte text; row 0 is shown as the header.
class StringGridModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    int gridRows() const { return rows_; }
    int gridCols() const { return cols_; }
    void resize(int cols, int rows);
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, const std::string& text);
    // While a batch is open, cell writes do not signal the view; closing it refreshes once.
    void beginBatch() { ++batch_; }
    void endBatch();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::size_t offset(int col, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
               static_cast<std::size_t>(col);
    }
    int cols_ = 0;
    int rows_ = 0;
    int batch_ = 0;
    bool dirtyInBatch_ = false;
    std::vector<std::string> cells_;
};

// The weld grid: a table of text cells with a fixed header row and a fixed first column, whole
// row selection (one row or a range), resizable columns and owner drawing of data cells.
// The weld code writes cells through ICellGrid with the header as row 0.
class StringGrid final : public QTableView, public ICellGrid {
    Q_OBJECT
  public:
    // Returns true when it painted the cell; false leaves the default drawing.
    using DrawCellHandler =
        std::function<bool(QPainter& painter, const QRect& rect, int col, int row, bool selected)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int RowCount() const override { return model_.gridRows(); }
    int ColCount() const override { return model_.gridCols(); }
    void SetRowCount(int rows) override;
    void SetColCount(int cols) override;
    std::string Cell(int col, int row) const override;
    // The cell without a copy; valid until the grid changes.
    const std::string& cellText(int col, int row) const { return model_.cell(col, row); }
    void SetCell(int col, int row, const std::string& text) override;

    void beginUpdate() { model_.beginBatch(); }
    void endUpdate() { model_.endBatch(); }

    void setDrawCellHandler(DrawCellHandler handler) { drawCell_ = std::move(handler); }
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    void setDefaultRowHeight(int height);
    // Width in pixels of a text in the grid's font, for column sizing.
    int textWidth(const std::string& text) const;

    // Grid rows (1-based data rows) of the selection; both 0 when nothing is selected.
    int selectionTop() const;
    int selectionBottom() const;
    int selectedRowCount() const;
    void selectRows(int top, int bottom);
    int currentCol() const;
    int currentRow() const;
    void setCurrentCell(int col, int row);

  Q_SIGNALS:
    void cellSelected(int col, int row);
    void cellDoubleClicked(int col, int row);
    void fixedCellClicked(int col, int row);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

  private:
    friend class StringGridDelegate;
    void updateFrozenColumnGeometry();

    StringGridModel model_;
    QTableView* frozen_ = nullptr; // shows column 0 over the main view so it stays put
    DrawCellHandler drawCell_;
};

} // namespace fdx
