/*
 * Stores a grid of CP1250 byte strings and shows them in a table whose column 0 stays in place
 * while the other columns scroll. StringGridModel keeps the cells in one vector. Grid row 0 holds
 * the column titles and is served as header data, so grid row r is model row r - 1. StringGrid's
 * methods and signals use grid coordinates. A second view, frozen_, shares the model and selection
 * model and lies over the left edge showing only column 0. Its scroll position and column 0's
 * width follow the main view.
 */
#include "ui/common/stringgrid.h"

#include "core/common/cp1250.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <stdexcept>

namespace fdx {

void StringGridModel::resize(int cols, int rows) {
    // Negative sizes count as 0.
    cols = std::max(cols, 0);
    rows = std::max(rows, 0);
    if (cols == cols_ && rows == rows_) return;
    // Rows change incrementally only when the column count stays the same and both the old and new
    // counts have rows. A column change, or a change from or to zero rows, resets the model.
    if (cols == cols_ && rows_ > 0 && rows > 0) {
        // Rows come and go at the end (a download adds one per weld): the view keeps its place.
        if (rows > rows_) {
            // Grid rows rows_..rows-1 are model rows rows_-1..rows-2, so going from 3 to 5 grid
            // rows inserts model rows 2 and 3. With the column count unchanged, resizing the
            // vector adds or drops whole rows at its end, and existing cells stay where they are.
            beginInsertRows({}, rows_ - 1, rows - 2);
            cells_.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
            rows_ = rows;
            endInsertRows();
        } else {
            // Shrinking from 5 to 3 grid rows removes model rows 2 and 3.
            beginRemoveRows({}, rows - 1, rows_ - 2);
            cells_.resize(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
            rows_ = rows;
            endRemoveRows();
        }
        return;
    }
    beginResetModel();
    // A new vector laid out row by row (r × cols + c) receives, by move, the cells that fit both
    // sizes. Cells outside are dropped and new cells start empty. The reset also re-hides the
    // frozen view's columns through the modelReset handler.
    std::vector<std::string> cells(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) +
                  static_cast<std::size_t>(c)] = std::move(cells_[offset(c, r)]);
    cells_ = std::move(cells);
    cols_ = cols;
    rows_ = rows;
    endResetModel();
}

const std::string& StringGridModel::cell(int col, int row) const {
    // Row 0, the title row, is a valid cell; anything outside cols × rows throws
    // std::out_of_range.
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_)
        throw std::out_of_range("Grid cell " + std::to_string(col) + "," + std::to_string(row) +
                                " is outside the grid");
    return cells_[offset(col, row)];
}

void StringGridModel::setCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_)
        throw std::out_of_range("Grid cell " + std::to_string(col) + "," + std::to_string(row) +
                                " is outside the grid");
    cells_[offset(col, row)] = text;
    // Inside a batch no signal is sent per cell, and endBatch later sends one for the whole grid.
    // Otherwise a title cell refreshes the header, and a data cell refreshes model row row - 1.
    if (batch_ > 0) {
        dirtyInBatch_ = true;
    } else if (row == 0) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
    } else {
        const QModelIndex at = createIndex(row - 1, col);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
}

void StringGridModel::endBatch() {
    // Batches nest. Only the outermost endBatch signals, and only if some cell changed during the
    // batch; a call with no batch open does nothing.
    if (batch_ == 0 || --batch_ > 0 || !dirtyInBatch_) return;
    dirtyInBatch_ = false;
    if (cols_ > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    // Model rows run 0..rows_-2; with only the title row there are no data rows to signal.
    if (rows_ > 1 && cols_ > 0) Q_EMIT dataChanged(createIndex(0, 0), createIndex(rows_ - 2, cols_ - 1));
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    // The title row is not a model row, so 1 grid row gives 0 model rows, and so do 0 grid rows.
    return parent.isValid() ? 0 : std::max(rows_ - 1, 0);
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : cols_;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    // Model row r reads grid row r + 1, converted from CP1250.
    return fromCp1250(cells_[offset(index.column(), index.row() + 1)]);
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The tool tip shows a title that a narrow column cuts.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= cols_ || rows_ == 0) return {};
        return fromCp1250(cells_[offset(section, 0)]);
    }
    return section + 1;
}

// Hands data cells to the grid's owner-draw handler; draws fixed column 0 like a header.
class StringGridDelegate final : public QStyledItemDelegate {
  public:
    StringGridDelegate(StringGrid* grid, bool fixedColumn)
        : QStyledItemDelegate(grid), grid_(grid), fixed_(fixedColumn) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The owner's drawCell_ handler gets the grid row (model row + 1) and whether the row is
        // selected. The painter is saved and restored around the call so its state does not leak,
        // and a false return falls back to the drawing below.
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        if (grid_->drawCell_) {
            painter->save();
            const bool handled =
                grid_->drawCell_(*painter, option.rect, index.column(), index.row() + 1, selected);
            painter->restore();
            if (handled) return;
        }
        // The frozen view's cells are drawn like header cells: button colours, text inset by 2 px,
        // left aligned.
        if (fixed_) {
            painter->fillRect(option.rect, option.palette.button());
            painter->setPen(option.palette.buttonText().color());
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

  private:
    StringGrid* grid_;
    bool fixed_;
};

// The header row: a title wider than its column is cut at its end (with "…"), never clipped at
// both ends as a centred text would be; the model's tool tip shows it whole.
class ElidingHeader final : public QHeaderView {
  public:
    explicit ElidingHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        if (!rect.isValid()) return;
        QStyleOptionHeader option;
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        const QString elided = option.fontMetrics.elidedText(option.text, Qt::ElideRight, label.width());
        // Only a cut title is moved to the left, so that its start shows; a title that fits keeps
        // the section's own alignment.
        if (elided != option.text) {
            option.text = elided;
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
    }
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), frozen_(new QTableView(this)) {
    setHorizontalHeader(new ElidingHeader(this));
    setModel(&model_);
    setItemDelegate(new StringGridDelegate(this, false));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 4. The frozen view uses the same height so the rows of
    // the two views line up.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);

    // frozen_ shows the same model through its own delegate and shares the main view's selection
    // model, so a click in either view selects the same rows.
    frozen_->setModel(&model_);
    frozen_->setItemDelegate(new StringGridDelegate(this, true));
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setSelectionModel(selectionModel());
    frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    frozen_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    frozen_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Puts the frozen view above the main viewport, where it covers column 0.
    viewport()->stackUnder(frozen_);

    // A column change always resets the model, so this handler is where the frozen view hides
    // every column except 0.
    connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 1; c < model_.gridCols(); ++c)
            frozen_->setColumnHidden(c, true);
        updateFrozenColumnGeometry();
    });
    // Dragging column 0's edge in the main header resizes the overlay to match.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (col == 0) {
            frozen_->setColumnWidth(0, size);
            updateFrozenColumnGeometry();
        }
    });
    // Both directions are connected. setValue with the value already set emits nothing, so the
    // pair does not loop.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (current.isValid()) Q_EMIT cellSelected(current.column(), current.row() + 1);
    });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { Q_EMIT cellDoubleClicked(at.column(), at.row() + 1); });
    connect(frozen_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { Q_EMIT fixedCellClicked(0, at.row() + 1); });
    connect(frozen_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& at) { Q_EMIT cellDoubleClicked(0, at.row() + 1); });
    // A header click is reported as a click on the title row, grid row 0.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { Q_EMIT fixedCellClicked(col, 0); });
    frozen_->show();
}

StringGrid::~StringGrid() = default;

void StringGrid::SetRowCount(int rows) {
    model_.resize(model_.gridCols(), rows);
}
void StringGrid::SetColCount(int cols) {
    model_.resize(cols, model_.gridRows());
}
std::string StringGrid::Cell(int col, int row) const {
    return model_.cell(col, row);
}
void StringGrid::SetCell(int col, int row, const std::string& text) {
    model_.setCell(col, row, text);
}

int StringGrid::colWidth(int col) const {
    return columnWidth(col);
}

void StringGrid::setColWidth(int col, int width) {
    setColumnWidth(col, width);
    if (col == 0) frozen_->setColumnWidth(0, width);
}

void StringGrid::setDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    frozen_->verticalHeader()->setDefaultSectionSize(height);
}

int StringGrid::textWidth(const std::string& text) const {
    // Width, in the grid's font, of the text after CP1250 conversion.
    return fontMetrics().horizontalAdvance(fromCp1250(text));
}

int StringGrid::selectionTop() const {
    const auto rows = selectionModel()->selectedRows();
    // 0 means no row is selected, since data rows start at grid row 1. selectedRows counts only
    // rows selected in every column.
    int top = 0;
    for (const auto& index : rows)
        top = top == 0 ? index.row() + 1 : std::min(top, index.row() + 1);
    return top;
}

int StringGrid::selectionBottom() const {
    const auto rows = selectionModel()->selectedRows();
    int bottom = 0;
    for (const auto& index : rows)
        bottom = std::max(bottom, index.row() + 1);
    return bottom;
}

int StringGrid::selectedRowCount() const {
    const int top = selectionTop();
    // Assumes the selection is one block, which ContiguousSelection ensures; for example, top 3
    // and bottom 5 give 3.
    return top == 0 ? 0 : selectionBottom() - top + 1;
}

void StringGrid::selectRows(int top, int bottom) {
    // Takes grid rows: with 10 grid rows, rows 1..9 can be selected. A range outside that, or an
    // empty grid, is ignored.
    if (model_.gridCols() == 0 || top < 1 || bottom < top || bottom >= model_.gridRows()) return;
    const QItemSelection range(model_.index(top - 1, 0), model_.index(bottom - 1, model_.gridCols() - 1));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int StringGrid::currentCol() const {
    return currentIndex().isValid() ? currentIndex().column() : 0;
}
int StringGrid::currentRow() const {
    // 0 when there is no current cell, a value no current cell can have, since titles are not
    // model rows.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void StringGrid::setCurrentCell(int col, int row) {
    // Row 0 maps to model row -1, an invalid index, so the call does nothing.
    const QModelIndex at = model_.index(row - 1, col);
    if (!at.isValid()) return;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // A new viewport height changes the overlay's height.
    updateFrozenColumnGeometry();
}

QModelIndex StringGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Moving left onto a column that is partly under the overlay scrolls it clear. For example, a
    // column starting at x 30 beside an 80 px column 0 moves the scroll bar back by 50.
    if (cursorAction == MoveLeft && current.column() > 0 &&
        visualRect(current).topLeft().x() < frozen_->columnWidth(0)) {
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozen_->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void StringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // An index in column 0 causes no scrolling, neither across nor down, because the overlay
    // always shows column 0.
    if (index.column() > 0) QTableView::scrollTo(index, hint);
}

void StringGrid::updateFrozenColumnGeometry() {
    frozen_->setColumnWidth(0, columnWidth(0));
    // The overlay sits at the left inside the frame and is as tall as the viewport plus the
    // header, so its own header covers column 0's title.
    frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                         viewport()->height() + horizontalHeader()->height());
    frozen_->setVisible(model_.gridCols() > 0);
}

} // namespace fdx
