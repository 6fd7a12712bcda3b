/*
 * Connects the weld grid, the details panel and its filter page to the TGridManager that holds the
 * records. SetDataToGrid rebuilds the grid from the manager's visible rows, fills the filter lists
 * and then restores the weld picked before. GridDrawCell paints the colours and pictures of each
 * cell on demand. GridSelectCell records the picked weld as a record index plus an identity string
 * and shows it in the panel. Corrections are typed into the panel's edit boxes: startEdit fixes
 * the target welds, and DisableEditWindow writes them when the box loses focus. Grid row r,
 * counted from 1, is data row r-1; row 0 is the header. held_ blocks the user commands.
 */
#include "ui/welds/weldtableview.h"

#include "core/app/apptexts.h"
#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/gps/gpsmanager.h"
#include "core/welds/codetexts.h"
#include "core/welds/columns.h"
#include "core/welds/selectioncount.h"
#include "core/welds/tabletexts.h"
#include "core/welds/weldfilter.h"
#include "ui/common/messageboxes.h"
#include "ui/common/stringgrid.h"
#include "ui/common/textwidths.h"
#include "ui/common/weldpictures.h"
#include "ui/welds/formcalendar.h"
#include "ui/welds/welddetailspanel.h"
#include "ui/welds/weldfilterpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace fdx {
namespace {
// The cream fill marks the three user-editable columns. Lavender marks the set and actual welding
// time and the set voltage. kErrorRed and kGoodGreen are the text colours of a weld with a
// non-zero or a zero error code.
const QColor kCream(255, 251, 240);
const QColor kLavender(255, 240, 245);
const QColor kSelected(204, 228, 247);
const QColor kErrorRed(200, 0, 0);
const QColor kGoodGreen(0, 128, 0);

// Stands for a position no role names.
constexpr ColumnRole kNoRole{-1};

// Position → role of the current layout.
std::vector<ColumnRole> rolesByPosition(const TGridManager& manager, int columns) {
    // Every position starts as kNoRole. A role whose getColumnIndex throws, or which falls outside
    // 0..columns-1, leaves it that way. If two roles report the same position, the higher role
    // number wins.
    std::vector<ColumnRole> roles(static_cast<std::size_t>(std::max(columns, 0)), kNoRole);
    for (int number = 0; number < kRoleCount; ++number) {
        const ColumnRole role{number};
        try {
            const int position = manager.getColumnIndex(role);
            if (position >= 0 && position < columns) roles[static_cast<std::size_t>(position)] = role;
        } catch (const std::exception&) {
            // a role without a column in this layout
        }
    }
    return roles;
}

// Picture of the error code column for a non-zero code.
int errorPicture(int code) {
    // Maps an error code to an index in the Ikony picture list. For example, code 7 gives picture
    // 4 and code 4 gives picture 5. Any code not listed, such as 9, gives picture 2. The caller
    // draws picture 0 for code 0 itself.
    switch (code) {
    case 1:
        return 1;
    case 3:
        return 3;
    case 7:
        return 4;
    case 4:
        return 5;
    case 5:
        return 6;
    case 20:
        return 7;
    default:
        return 2;
    }
}

std::string padded(std::string value, std::size_t width) {
    // Pads with spaces but never shortens: "ab" at width 5 becomes "ab   ", and a longer value is
    // returned unchanged.
    if (value.size() < width) value.append(width - value.size(), ' ');
    return value;
}
} // namespace

TWeldTableView::TWeldTableView(TableViews views, StringGrid& grid, TGridManager& manager, FilterLists& lists,
                               TWeldDetailsPanel& panel, TFormCalendar& calendar, QObject* parent)
    : QObject(parent), views_(views), grid_(grid), manager_(manager), lists_(lists), panel_(panel),
      calendar_(calendar), popup_(new QMenu(&grid)) {
    // Menu entries are built from the Polish texts, where "-" marks a separator. Entry k therefore
    // always matches text k of GridPopupMenu, and applyPopupLanguage fills in the real texts.
    for (std::size_t k = 0; k < txt::GridPopupMenu.size(); ++k) {
        if (QString(txt::GridPopupMenu.pl[k]) == QLatin1String("-"))
            popupItems_.push_back(popup_->addSeparator());
        else
            popupItems_.push_back(popup_->addAction(QString()));
    }
    applyPopupLanguage();
    // wire runs only once the actions exist, because popupEntry looks them up.
    wire();
}

int TWeldTableView::language() const {
    return views_.texts.language();
}

void TWeldTableView::wire() {
    grid_.setDrawCellHandler([this](QPainter& painter, const QRect& rect, int col, int row, bool selected) {
        return GridDrawCell(painter, rect, col, row, selected);
    });
    connect(&grid_, &StringGrid::cellSelected, this, &TWeldTableView::GridSelectCell);
    connect(&grid_, &StringGrid::cellDoubleClicked, this, [this](int col, int row) {
        const int weld = weldOfRow(row);
        if (weld < 0) return;
        // A double click on the operator, location or reference column starts editing the matching
        // panel box. Other data columns only get a message.
        if (col == manager_.getColumnIndex(COL_OPERATOR))
            startEdit(panel_.editOperator());
        else if (col == manager_.getColumnIndex(COL_LOKALIZACJA))
            startEdit(panel_.editLocation());
        else if (col == manager_.getColumnIndex(COL_NR_REF))
            startEdit(panel_.editReference());
        else if (col == 0) {
            // Only a weld already in the map pool is added again, which moves it to the end of the
            // pool. A weld not in the pool is not added from here.
            if (manager_.PoolContains(weld)) manager_.PoolAdd(weld);
            grid_.viewport()->update();
        } else
            msg::information(&grid_, txt::EditOnlyThreeFields[language()]);
    });
    connect(&grid_, &StringGrid::fixedCellClicked, this, [this](int col, int row) {
        const int weld = weldOfRow(row);
        if (col != 0 || weld < 0) return;
        if (manager_.PoolContains(weld)) manager_.PoolAdd(weld); // moves it to the end of the pool
        grid_.viewport()->update();
    });
    grid_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(grid_.viewport()->mapToGlobal(at)); });
    // The status panel's selection count follows every change of selection.
    connect(grid_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TWeldTableView::updateSelectionCount);
    // The grid's key presses reach eventFilter, which deletes on Delete and marks the document
    // dirty on typed characters.
    grid_.installEventFilter(this);

    connect(popupEntry(PopupEntry::AddToMap), &QAction::triggered, this, &TWeldTableView::addToMap);
    connect(popupEntry(PopupEntry::RemoveFromMap), &QAction::triggered, this, &TWeldTableView::removeFromMap);
    connect(popupEntry(PopupEntry::ClearMap), &QAction::triggered, this, &TWeldTableView::clearMap);
    connect(popupEntry(PopupEntry::ChangeOperator), &QAction::triggered, this,
            [this] { startEdit(panel_.editOperator()); });
    connect(popupEntry(PopupEntry::ChangeLocation), &QAction::triggered, this,
            [this] { startEdit(panel_.editLocation()); });
    connect(popupEntry(PopupEntry::ChangeReference), &QAction::triggered, this,
            [this] { startEdit(panel_.editReference()); });
    connect(popupEntry(PopupEntry::DeleteWelds), &QAction::triggered, this,
            &TWeldTableView::deleteSelectedWelds);

    TWeldFilterPage& filters = *panel_.filterPage();
    for (QCheckBox* box : {filters.operatorBox(), filters.locationBox(), filters.referenceBox(),
                           filters.errorTextBox(), filters.fromBox(), filters.toBox()})
        connect(box, &QCheckBox::clicked, this, [this, box] { ComboOperatorChange(box); });
    for (QComboBox* combo :
         {filters.operatorList(), filters.locationList(), filters.referenceList(), filters.errorTextList()}) {
        connect(combo, &QComboBox::textActivated, this, [this, combo] { ComboOperatorChange(combo); });
        // Both picking an item and typing refilter. While the list's box is ticked, typing
        // refilters on every keystroke.
        connect(combo, &QComboBox::editTextChanged, this, [this, combo] { ComboOperatorChange(combo); });
    }
    connect(filters.clearButton(), &QPushButton::clicked, this, &TWeldTableView::FiltrujDaneButtonClick);
    connect(filters.timePeriodButton(), &QToolButton::clicked, this, &TWeldTableView::SBTimePeriodClick);

    // The edit boxes go through eventFilter, which handles double click, Enter, Escape and
    // focus-out.
    for (QLineEdit* box : {panel_.editOperator(), panel_.editLocation(), panel_.editReference(),
                           panel_.editTrace3(), panel_.editTrace4()})
        box->installEventFilter(this);
}

void TWeldTableView::applyPopupLanguage() {
    // Separators keep their empty text. Index k is the same in popupItems_ and GridPopupMenu.
    for (std::size_t k = 0; k < popupItems_.size(); ++k)
        if (!popupItems_[k]->isSeparator()) popupItems_[k]->setText(txt::GridPopupMenu.item(language(), k));
}

void TWeldTableView::SetDataToGrid() {
    // The cursor is restored after the try block, so a std::exception that is caught and logged
    // does not leave the wait cursor showing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The picked weld is found by its identity before the redraw. keepCol is at least 1, so the
    // GPS column 0 never becomes the current column.
    const int keep = pickedWeld();
    const int keepCol = std::max(grid_.currentCol(), 1);
    // A row number may name another weld once the table is drawn again: no row stays current
    // unless it is set again below to the weld it showed.
    grid_.selectionModel()->clear();
    const Layout layout = manager_.GetLayout();
    // A table without welds still shows its header.
    const int columns = manager_.ColumnCount() > 0 ? manager_.ColumnCount() : titleCount(layout);
    // For example, an empty DAT table with ColumnCount 0 still gets titleCount(layout) columns for
    // its header.
    grid_.beginUpdate();
    // The grid shrinks to the header plus one blank row. Row 1 is blanked, so when no weld is
    // drawn no text of an old weld stays.
    grid_.SetRowCount(2);
    grid_.SetColCount(columns);
    for (int col = 0; col < columns; ++col) {
        grid_.SetCell(col, 1, {});
    }
    // The details stay until restorePick below shows the picked weld again or clears them:
    // clearing them here too cost as much as showing the weld.
    manager_.SetRebuild(true);
    const int visible = manager_.VisibleCount();
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    const TextWidths measure(grid_.font());
    int position = 0;
    int drawn = 0;
    try {
        if (layout == Layout::Dat || layout == Layout::Xls) writeHeaderRow(grid_, layout, language());
        // Roles are looked up once per redraw, not once per cell.
        const std::vector<ColumnRole> roles = rolesByPosition(manager_, columns);
        grid_.SetRowCount(std::max(visible + 1, 2));
        for (int m = 0; m < visible; ++m) {
            const int row = m + 1;
            // The record index differs from m under a filter. It is needed to write the GPS marker
            // into the record itself.
            const int record = manager_.RecordIndexOfRow(m);
            for (position = 0; position < columns; ++position) {
                try {
                    const std::string& value = manager_.getValByColIndex(position, m);
                    switch (roles[static_cast<std::size_t>(position)]) {
                    case COL_TRACE1:
                    case COL_TRACE2:
                    case COL_TRACE4:
                        grid_.SetCell(position, row, std::string(trimmed(value)));
                        break;
                    case COL_TRACE3:
                        try {
                            // Trace 3 holds the GPS data. A non-empty marker class goes into field
                            // 0 of the record and into grid column 0, and GridDrawCell picks the
                            // GPS icon from that field. If the marker fails, the failure is logged
                            // and the trace text is still shown.
                            const std::string marker = TGPSManager::MarkerClass(value);
                            if (!marker.empty()) {
                                manager_.setRecordVal(0, record, marker);
                                grid_.SetCell(0, row, marker);
                            }
                        } catch (const std::exception& e) {
                            EventLog::line("SetDataToGrid exc2: wiersz:" + std::to_string(row) +
                                           " kolumna:" + std::to_string(position) + " Mgs:" + e.what());
                        }
                        grid_.SetCell(position, row, std::string(trimmed(value)));
                        break;
                    // Picture columns are left blank. GridDrawCell draws their pictures from the
                    // record values.
                    case COL_NASTAWA:
                    case COL_TYP:
                        grid_.SetCell(position, row, {});
                        break;
                    case COL_STATUS:
                        // In a DAT table the status is drawn as a picture, so its cell stays
                        // empty. An XLS table shows the text.
                        grid_.SetCell(position, row, layout == Layout::Dat ? std::string() : value);
                        break;
                    case COL_BLAD:
                        grid_.SetCell(position, row, {});
                        // A DAT table stores an error code, which goes into the filter list as its
                        // text in the current language. An XLS table already stores the text.
                        lists_.addIfAbsent(FilterLists::kErrorText,
                                           layout == Layout::Dat ? ErrorCodeToTxt(value, language()) : value);
                        break;
                    default:
                        grid_.SetCell(position, row, value);
                    }
                } catch (const std::exception& e) {
                    // A failing cell is logged, and the rest of that row is skipped. The row is
                    // still measured and its operator, location and reference still go into the
                    // lists.
                    EventLog::line("SetDataToGrid exc1: wiersz:" + std::to_string(row) +
                                   " kolumna:" + std::to_string(position) + " Mgs:" + e.what());
                    break;
                }
            }
            for (int col = 0; col < columns; ++col) {
                int& width = widths[static_cast<std::size_t>(col)];
                // Each column's width is the widest text of all rows drawn.
                width = std::max(width, measure.width(grid_.cellText(col, row)));
            }
            lists_.addWeld(manager_.getValByColName(COL_OPERATOR, m),
                           manager_.getValByColName(COL_LOKALIZACJA, m),
                           manager_.getValByColName(COL_NR_REF, m));
            ++drawn;
        }
        grid_.endUpdate();
        // Measured widths are only set when welds were drawn, each with 7 pixels of margin. Column
        // 0 then gets 45, and the picture columns get their picture width plus 5.
        if (visible > 0) {
            for (int col = 0; col < columns; ++col)
                grid_.setColWidth(col, widths[static_cast<std::size_t>(col)] + 7);
        }
        grid_.setColWidth(0, 45);
        if (layout == Layout::Dat || layout == Layout::Xls) {
            const int picture = WeldPictures::size(PictureList::Ikony).width() + 5;
            grid_.setColWidth(manager_.getColumnIndex(COL_BLAD), picture);
            grid_.setColWidth(manager_.getColumnIndex(COL_TYP),
                              WeldPictures::size(PictureList::MiniFittings).width() + 5);
            // The row height is the height of a small fitting picture.
            grid_.setDefaultRowHeight(WeldPictures::size(PictureList::MiniFittings).height());
            grid_.setColWidth(manager_.getColumnIndex(COL_NASTAWA),
                              WeldPictures::size(PictureList::NastawaMini).width() + 5);
            grid_.setColWidth(manager_.getColumnIndex(COL_STATUS), picture);
        }
        grid_.scrollToTop();
    } catch (const std::exception& e) {
        // endUpdate also runs on this path, so the grid never stays in update mode. The log names
        // how many welds were drawn and the column reached.
        grid_.endUpdate();
        EventLog::line("SetDataToGrid exc: weldNr:" + std::to_string(drawn) +
                       " kolumna:" + std::to_string(position) + " Mgs:" + e.what());
    }
    // The lists are shown after the rows have filled them. restorePick comes last, so the panel
    // shows the kept weld on its new row.
    showFilterLists();
    QGuiApplication::restoreOverrideCursor();
    manager_.SetRebuild(false);
    restorePick(keep, keepCol);
}

// Returns -1 for the header, for rows past the visible count or the grid's rows, and for layouts
// other than DAT and XLS. For example, under a filter, grid row 3 gives RecordIndexOfRow(2).
int TWeldTableView::weldOfRow(int row) const {
    const Layout layout = manager_.GetLayout();
    if (layout != Layout::Dat && layout != Layout::Xls) return -1;
    if (row < 1 || row > manager_.VisibleCount() || row >= grid_.RowCount()) return -1;
    return manager_.RecordIndexOfRow(row - 1);
}

std::vector<int> TWeldTableView::exportedRecords() const {
    std::vector<int> records;
    // When more than one row is selected, only that block is exported; otherwise all visible rows
    // are. Rows without a weld are skipped.
    const bool block = grid_.selectedRowCount() > 1;
    const int first = block ? grid_.selectionTop() : 1;
    const int last = block ? grid_.selectionBottom() : manager_.VisibleCount();
    for (int row = first; row <= last; ++row)
        if (const int weld = weldOfRow(row); weld >= 0) records.push_back(weld);
    return records;
}

int TWeldTableView::rowOfWeld(int record) const {
    // This is the inverse of weldOfRow. Without a filter, record r is on row r+1. With a filter,
    // FilterMap is searched by bisection, so it must be ascending. For example, with a map of
    // {2,5,9}, record 5 is on row 2 and record 6 gives 0, meaning not shown.
    if (!manager_.IsFiltered()) return record >= 0 && record < manager_.RecordCount() ? record + 1 : 0;
    const std::vector<int>& shown = manager_.FilterMap(); // in record order
    const auto at = std::lower_bound(shown.begin(), shown.end(), record);
    return at != shown.end() && *at == record ? static_cast<int>(at - shown.begin()) + 1 : 0;
}

int TWeldTableView::currentWeld() const {
    const int weld = weldOfRow(grid_.currentRow());
    // A row counts only while it shows the picked weld. After a redraw puts another weld on that
    // row, the result is -1 and no edit can start.
    return weld == pickedRecord_ ? weld : -1;
}

std::string TWeldTableView::identityOf(int record) const {
    std::string identity;
    for (const ColumnRole role : {COL_NR_ZGRZEWU, COL_DATA, COL_CZAS})
        identity.append(manager_.getRecordVal(manager_.getColumnIndex(role), record)).push_back('\t');
    return identity;
}

int TWeldTableView::pickedWeld() const {
    // With no pick, or no identity recorded, nothing is found. Otherwise the old index is tried
    // first and then every record in order, and the first match wins.
    if (pickedRecord_ < 0 || pickedIdentity_.empty()) return -1;
    const auto isPicked = [this](int record) {
        try {
            return identityOf(record) == pickedIdentity_;
        } catch (const std::exception&) {
            return false; // a record without those fields
        }
    };
    if (pickedRecord_ < manager_.RecordCount() && isPicked(pickedRecord_)) return pickedRecord_;
    // A new download of the same welder may have put it on another row.
    for (int record = 0; record < manager_.RecordCount(); ++record)
        if (isPicked(record)) return record;
    return -1;
}

void TWeldTableView::forgetPick() {
    pickedRecord_ = -1;
    pickedIdentity_.clear();
}

void TWeldTableView::restorePick(int record, int col) {
    // A record of -1, or one the filter hides, gives row 0 and clears the pick and the panel.
    const int row = record >= 0 ? rowOfWeld(record) : 0;
    if (row > 0 && row < grid_.RowCount()) {
        // setCurrentCell runs GridSelectCell, which records the pick again. If the weld on the row
        // is not the record asked for, the code falls through and clears everything.
        grid_.setCurrentCell(std::min(col, grid_.ColCount() - 1), row); // GridSelectCell shows it again
        if (currentWeld() == record) return;
    }
    forgetPick();
    cancelEdit();
    panel_.clearDetails();
}

bool TWeldTableView::GridDrawCell(QPainter& painter, const QRect& rect, int col, int row, bool selected) {
    const Layout layout = manager_.GetLayout();
    // Returns false for the header, an empty manager, other layouts, rows past the visible count,
    // rows with a blank weld number, a DAT error code that is not a number, and any exception.
    if (row < 1 || manager_.RecordCount() == 0 || (layout != Layout::Dat && layout != Layout::Xls))
        return false;
    const int dataRow = row - 1;
    if (dataRow >= manager_.VisibleCount()) return false;
    try {
        if (trimmed(manager_.getValByColName(COL_NR_ZGRZEWU, dataRow)).empty()) return false;
        const std::string& errorField = manager_.getValByColName(COL_BLAD, dataRow);
        int code = 0;
        if (layout == Layout::Dat) {
            // In a DAT table, an empty field or "0" means code 0. Any other text that is not an
            // integer is logged, and this handler leaves the cell unpainted.
            if (!errorField.empty() && errorField != "0") {
                const auto number = toInteger(errorField);
                if (!number) {
                    EventLog::line("GridDrawCell exc: StrToInt(COL_BLAD)=" +
                                   std::to_string(manager_.getColumnIndex(COL_BLAD)) + " fail at Row: " +
                                   std::to_string(row) + ", Mgs:'" + cp1250ToUtf8(errorField) +
                                   "' is not a valid integer value asErr=" + cp1250ToUtf8(errorField));
                    return false;
                }
                code = static_cast<int>(*number);
            }
        } else {
            // An XLS table stores the error description, and the code is looked up from it. A
            // description with no code is logged and drawn as code 0.
            const auto number = getErrCodeByErrDesc(errorField);
            if (!number)
                EventLog::line(
                    "GridDrawCell: XLS: getErrCodeByErrDesc at Row: " + std::to_string(row) +
                    ", Mgs:no error code in '" + cp1250ToUtf8(errorField) +
                    "'Column index COL_BLAD: " + std::to_string(manager_.getColumnIndex(COL_BLAD)));
            code = number.value_or(0);
        }
        const int errorCol = manager_.getColumnIndex(COL_BLAD);
        const int typeCol = manager_.getColumnIndex(COL_TYP);
        const int settingCol = manager_.getColumnIndex(COL_NASTAWA);
        const int statusCol = manager_.getColumnIndex(COL_STATUS);
        const bool creamColumn = col == manager_.getColumnIndex(COL_OPERATOR) ||
                                 col == manager_.getColumnIndex(COL_LOKALIZACJA) ||
                                 col == manager_.getColumnIndex(COL_NR_REF);
        const bool lavenderColumn = col == manager_.getColumnIndex(COL_CZAS_ZGRZ_ZADANY) ||
                                    col == manager_.getColumnIndex(COL_CZAS_ZGRZ_WYKONANY) ||
                                    col == manager_.getColumnIndex(COL_NAP_ZADANE);
        // The selection colour overrides the column tints. Column 0 is filled further down with
        // the button colour.
        QColor fill = selected ? kSelected : grid_.palette().base().color();
        if (!selected && creamColumn) fill = kCream;
        if (!selected && lavenderColumn) fill = kLavender;
        if (col != 0) painter.fillRect(rect, fill);

        // Pictures stand in for the text of the GPS, fitting, setting, error and (DAT) status columns.
        const bool pictureColumn = col == 0 || col == typeCol || col == settingCol || col == errorCol ||
                                   (layout == Layout::Dat && col == statusCol);
        if (!pictureColumn) {
            // Any row with an error code gets red text, and the others get green. A status cell
            // without an error uses the palette's text colour.
            QColor pen = code != 0 ? kErrorRed : kGoodGreen;
            if (code == 0 && col == statusCol) pen = grid_.palette().text().color();
            painter.setPen(pen);
            painter.drawText(rect.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             fromCp1250(grid_.cellText(col, row)));
        }
        // Gives the top-left corner that centres a picture. A picture larger than the cell has its
        // offset clamped to 0, so it starts at the cell's corner.
        const auto centred = [&rect](QSize size) {
            return QPoint(rect.left() + std::max(0, (rect.width() - size.width()) / 2),
                          rect.top() + std::max(0, (rect.height() - size.height()) / 2));
        };
        if (col == errorCol) {
            // Code 0 draws picture 0 of the Ikony list.
            const int picture = code != 0 ? errorPicture(code) : 0;
            WeldPictures::draw(painter, PictureList::Ikony, picture,
                               centred(WeldPictures::size(PictureList::Ikony)));
        }
        if (col == typeCol) {
            const int picture =
                fittingPicture(fittingCodeOfField(manager_.getValByColIndex(col, dataRow), layout));
            WeldPictures::draw(painter, PictureList::MiniFittings, picture,
                               centred(WeldPictures::size(PictureList::MiniFittings)));
        }
        if (col == settingCol) {
            const std::string& mode = manager_.getValByColIndex(col, dataRow);
            // The first letter decides, in either case: 'A' draws picture 0, 'M' draws picture 1,
            // and anything else draws nothing.
            const char first =
                mode.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(mode[0])));
            if (first == 'A' || first == 'M')
                WeldPictures::draw(painter, PictureList::NastawaMini, first == 'A' ? 0 : 1,
                                   centred(WeldPictures::size(PictureList::NastawaMini)));
        }
        if (col == 0) {
            painter.fillRect(rect, selected ? kSelected : grid_.palette().button().color());
            const std::string& display = manager_.getValByColIndex(0, dataRow);
            // The GPS icon is chosen from the marker that SetDataToGrid stored in record field 0,
            // and an empty marker gives icon 0. A weld in the map pool also gets the map picture
            // 22 pixels to the right.
            const int icon = display.empty() ? 0 : TGPSManager::IconIndex(display);
            const QSize size = WeldPictures::size(PictureList::Gps);
            const int top = rect.center().y() - size.height() / 2;
            WeldPictures::draw(painter, PictureList::Gps, icon, QPoint(rect.left() + 2, top));
            if (manager_.PoolContains(manager_.RecordIndexOfRow(dataRow)))
                WeldPictures::draw(painter, PictureList::ShowOnMap, 0, QPoint(rect.left() + 2 + 22, top));
        }
        if (layout == Layout::Dat && col == statusCol) {
            const std::string& status = manager_.getValByColName(COL_STATUS, dataRow);
            // A blank status counts as 0. A non-integer status is logged. Any non-zero mask, such
            // as "4", draws picture 2, and "0" draws nothing.
            const auto mask = trimmed(status).empty() ? std::optional<long long>(0) : toInteger(status);
            if (!mask)
                EventLog::line("GridDrawCell exc: StrToInt(COL_STATUS) fail at Row: " + std::to_string(row) +
                               ", Mgs:'" + cp1250ToUtf8(status) + "' is not a valid integer value");
            else if (*mask != 0)
                WeldPictures::draw(painter, PictureList::Ikony, 2,
                                   centred(WeldPictures::size(PictureList::Ikony)));
        }
        return true;
    } catch (const std::exception& e) {
        EventLog::line("GridDrawCell exc: ARow:" + std::to_string(row) + " ACol:" + std::to_string(col) +
                       " Mgs:" + e.what());
        return false;
    }
}

void TWeldTableView::showCellStatus(int col, int row, int language) {
    // The text is the column caption and number, two spaces, then the row caption and number.
    views_.status.setStatusText(StatusPanel::Cell, txt::StatusColumn[language] + QString::number(col) +
                                                       QStringLiteral("  ") + txt::StatusRow[language] +
                                                       QString::number(row));
}

void TWeldTableView::GridSelectCell(int col, int row) {
    showCellStatus(col, row, language());
    const int weld = weldOfRow(row);
    // A row without a weld drops the pick and empties the panel. currentWeldChanged is emitted in
    // both branches.
    if (weld < 0) {
        forgetPick();
        panel_.clearDetails();
        Q_EMIT currentWeldChanged();
        return;
    }
    pickedRecord_ = weld;
    try {
        pickedIdentity_ = identityOf(weld);
    } catch (const std::exception& e) {
        // With no identity, pickedWeld returns -1, so this pick does not survive the next redraw.
        pickedIdentity_.clear();
        EventLog::line("GridSelectCell exc: wiersz:" + std::to_string(row) + " Mgs:" + e.what());
    }
    // The panel takes the data row, which is the grid row minus 1.
    panel_.showWeld(manager_, row - 1);
    Q_EMIT currentWeldChanged();
}

void TWeldTableView::showFilterLists() {
    TWeldFilterPage& filters = *panel_.filterPage();
    const std::pair<QComboBox*, FilterLists::List> combos[] = {
        {filters.operatorList(), FilterLists::kOperator},
        {filters.locationList(), FilterLists::kLocation},
        {filters.referenceList(), FilterLists::kReference},
        {filters.errorTextList(), FilterLists::kErrorText}};
    for (const auto& [combo, list] : combos) {
        const QSignalBlocker quiet(combo);
        const QString typed = combo->currentText();
        const auto& items = lists_.items(list);
        // Only items missing from the list are appended, which assumes lists_ only grows at its
        // end between two calls. For example, a list holding 3 items with 5 collected gets items 3
        // and 4 added. Equal counts skip the list.
        if (combo->count() == static_cast<int>(items.size())) continue;
        // One insertion for all new items, not one change of the list per item.
        QStringList added;
        added.reserve(static_cast<qsizetype>(items.size()) - combo->count());
        for (std::size_t k = static_cast<std::size_t>(combo->count()); k < items.size(); ++k)
            added << fromCp1250(items[k]);
        combo->addItems(added);
        // Adding items to an empty list would replace the typed text with the first item, so the
        // typed text is put back. The blocked signals keep this from refiltering.
        combo->setCurrentText(typed);
    }
}

void TWeldTableView::RefreshFiltersCombos() {
    int row = 0;
    int position = 0;
    try {
        const Layout layout = manager_.GetLayout();
        // Collects the operator, location, reference and error text of every visible row. position
        // tracks the column last read, for the log.
        for (row = 0; row < manager_.VisibleCount(); ++row) {
            position = manager_.getColumnIndex(COL_OPERATOR);
            const std::string& operatorName = manager_.getValByColIndex(position, row);
            position = manager_.getColumnIndex(COL_LOKALIZACJA);
            const std::string& location = manager_.getValByColIndex(position, row);
            position = manager_.getColumnIndex(COL_NR_REF);
            lists_.addWeld(operatorName, location, manager_.getValByColIndex(position, row));
            position = manager_.getColumnIndex(COL_BLAD);
            const std::string& error = manager_.getValByColIndex(position, row);
            lists_.addIfAbsent(FilterLists::kErrorText,
                               layout == Layout::Dat ? ErrorCodeToTxt(error, language()) : error);
        }
    } catch (const std::out_of_range&) {
        // A std::out_of_range is shown to the user as a data error. Other exceptions are logged
        // with a weld number counted from 1. The lists are shown either way.
        msg::error(&grid_, txt::SomeDataError[language()]);
    } catch (const std::exception& e) {
        EventLog::line("RefreshFiltersCombos exc: weldNr:" + std::to_string(row + 1) +
                       " kolumna:" + std::to_string(position) + " Mgs:" + e.what());
    }
    showFilterLists();
}

void TWeldTableView::ComboOperatorChange(QObject* sender) {
    // Nothing is filtered while held_ is set, while the grid is hidden, or when the changed list's
    // box is unticked. Otherwise the filter is applied and the table is drawn again.
    if (held_) return;
    if (!grid_.isVisible()) return;
    TWeldFilterPage& f = *panel_.filterPage();
    // A list whose box is not ticked changes nothing.
    const std::pair<QComboBox*, QCheckBox*> pairs[] = {{f.operatorList(), f.operatorBox()},
                                                       {f.locationList(), f.locationBox()},
                                                       {f.referenceList(), f.referenceBox()},
                                                       {f.errorTextList(), f.errorTextBox()}};
    for (const auto& [combo, box] : pairs)
        if (sender == combo && !box->isChecked()) return;
    if (applyFilterControls()) SetDataToGrid();
}

bool TWeldTableView::applyFilterControls() {
    const Layout layout = manager_.GetLayout();
    // Layouts other than DAT and XLS are not filtered, and the false result stops the caller's
    // redraw.
    if (layout != Layout::Dat && layout != Layout::Xls) return false;
    TWeldFilterPage& f = *panel_.filterPage();
    WeldFilter filter;
    // Each ticked box sets one bit of the mask. The texts of all four lists are taken whether
    // ticked or not, converted to CP1250, along with both date labels.
    if (f.operatorBox()->isChecked()) filter.mask |= WeldFilter::kOperator;
    if (f.locationBox()->isChecked()) filter.mask |= WeldFilter::kLocation;
    if (f.referenceBox()->isChecked()) filter.mask |= WeldFilter::kReference;
    if (f.errorTextBox()->isChecked()) filter.mask |= WeldFilter::kErrorText;
    if (f.fromBox()->isChecked()) filter.mask |= WeldFilter::kDateFrom;
    if (f.toBox()->isChecked()) filter.mask |= WeldFilter::kDateTo;
    filter.operatorText = toCp1250(f.operatorList()->currentText());
    filter.locationText = toCp1250(f.locationList()->currentText());
    filter.referenceText = toCp1250(f.referenceList()->currentText());
    filter.errorText = toCp1250(f.errorTextList()->currentText());
    filter.dateFrom = f.fromLabel()->text().toStdString();
    filter.dateTo = f.toLabel()->text().toStdString();
    applyWeldFilter(manager_, filter, language());
    return true;
}

void TWeldTableView::FiltrujDaneButtonClick() {
    if (held_) return;
    clearFilters();
    if (grid_.isVisible()) SetDataToGrid();
}

void TWeldTableView::clearFilters() {
    // The controls are emptied silently, the collected list items are dropped and an empty filter
    // is applied. Redrawing is left to the caller.
    panel_.filterPage()->clearFilterControls();
    lists_.clear();
    applyWeldFilter(manager_, {}, language());
}

void TWeldTableView::SBTimePeriodClick() {
    if (held_) return;
    calendar_.exec();
    // The dates are taken only when the calendar's tag is 1 after it closes. They reach the table
    // through ComboOperatorChange, which still checks held_ and the grid's visibility.
    if (calendar_.tag() != 1) return;
    TWeldFilterPage& f = *panel_.filterPage();
    f.fromLabel()->setText(calendar_.startText());
    f.toLabel()->setText(calendar_.endText());
    ComboOperatorChange();
}

bool TWeldTableView::isEditBox(QObject* object) const {
    return object == panel_.editOperator() || object == panel_.editLocation() ||
           object == panel_.editReference() || object == panel_.editTrace3() || object == panel_.editTrace4();
}

int TWeldTableView::positionOfBox(QLineEdit* box) const {
    // Any box other than the first four maps to the trace 4 column.
    if (box == panel_.editOperator()) return manager_.getColumnIndex(COL_OPERATOR);
    if (box == panel_.editLocation()) return manager_.getColumnIndex(COL_LOKALIZACJA);
    if (box == panel_.editReference()) return manager_.getColumnIndex(COL_NR_REF);
    if (box == panel_.editTrace3()) return manager_.getColumnIndex(COL_TRACE3);
    return manager_.getColumnIndex(COL_TRACE4);
}

void TWeldTableView::setEditMode(QLineEdit* box, bool editing) {
    QPalette palette = box->palette();
    // An edit box is yellow and writable while editing, and white and read-only otherwise.
    palette.setColor(QPalette::Base, editing ? QColor(255, 255, 0) : QColor(255, 255, 255));
    box->setPalette(palette);
    box->setReadOnly(!editing);
}

void TWeldTableView::startEdit(QLineEdit* box) {
    if (held_) return;
    const int weld = currentWeld();
    if (weld < 0 || box == editBox_) return; // no weld picked, or the box is being edited already
    // A box already under edit is closed first through DisableEditWindow, which writes its change.
    if (editBox_) DisableEditWindow(editBox_);
    const bool trace = box == panel_.editTrace3() || box == panel_.editTrace4();
    // The welds are fixed now: what the edit writes is what the user saw when it began.
    editWelds_.assign(1, weld);
    const int first = grid_.selectionTop();
    const int last = grid_.selectionBottom();
    // Only the operator, location and reference edits apply to a block, and only when both ends of
    // a block of several rows have welds. For example, rows 4 to 6 give the records of those three
    // rows. Trace edits always target one weld.
    if (!trace && weldOfRow(first) >= 0 && weldOfRow(last) >= 0 && last > first) {
        editWelds_.clear();
        for (int row = first; row <= last; ++row)
            editWelds_.push_back(weldOfRow(row));
    }
    editBox_ = box;
    // The weld data page is brought to the front, so the box being edited is visible.
    panel_.pages()->setCurrentWidget(panel_.weldDataPage());
    editPosition_ = positionOfBox(box);
    box->setMaxLength(trace ? 26 : 20); // the record keeps the welder's fixed field widths
    // The trimmed text is the baseline that DisableEditWindow compares against to detect a change.
    box->setText(box->text().trimmed());
    textBeforeEdit_ = box->text();
    setEditMode(box, true);
    box->setFocus();
    box->selectAll();
}

bool TWeldTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Delete removes the selected welds and is consumed.
        if (key->key() == Qt::Key_Delete) {
            deleteSelectedWelds();
            return true;
        }
        // A printable key without Ctrl marks the document dirty, and the key still goes on to the
        // grid.
        if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier)) markDirty();
        return false;
    }
    if (!isEditBox(watched)) return false;
    auto* box = static_cast<QLineEdit*>(watched);
    // A double click starts editing even on a read-only box.
    if (event->type() == QEvent::MouseButtonDblClick) {
        startEdit(box);
        return true;
    }
    // A box that is not being edited gets no further handling.
    if (box->isReadOnly()) return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Moving the focus away raises FocusOut, and that is what writes the change.
            grid_.setFocus(); // leaving the box ends the edit
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // The text is restored and the box made read-only first, so the FocusOut that follows
            // finds it read-only and writes nothing.
            cancelEdit();
            grid_.setFocus();
            return true;
        }
    }
    // FocusOut commits the edit. The event is still passed on to the box.
    if (event->type() == QEvent::FocusOut) DisableEditWindow(box);
    return false;
}

void TWeldTableView::writeField(int record, int position, const std::string& value) {
    manager_.setRecordVal(position, record, value);
    // The record is always written. The grid cell is only written when the weld is on a row shown
    // now.
    if (const int row = rowOfWeld(record); row > 0 && row < grid_.RowCount())
        grid_.SetCell(position, row, value);
}

void TWeldTableView::cancelEdit() {
    if (!editBox_) return;
    // editBox_ is cleared before the old text is put back.
    QLineEdit* box = std::exchange(editBox_, nullptr);
    editWelds_.clear();
    box->setText(textBeforeEdit_);
    setEditMode(box, false);
}

void TWeldTableView::markDirty() {
    views_.document.setUnsavedChanges(true);
}

void TWeldTableView::DisableEditWindow(QLineEdit* box) {
    // A read-only box means no edit is open. editBox_ and editWelds_ are emptied before any check,
    // so no edit state is left behind. An unchanged text, a missing column or no welds writes
    // nothing.
    if (box->isReadOnly()) return;
    setEditMode(box, false);
    editBox_ = nullptr;
    const std::vector<int> welds = std::exchange(editWelds_, {});
    if (box->text() == textBeforeEdit_ || editPosition_ < 0 || welds.empty()) return;
    const bool trace = box == panel_.editTrace3() || box == panel_.editTrace4();
    // The value is left-trimmed, converted to CP1250 and padded to 26 characters for a trace or 20
    // otherwise. For example, "  abc" becomes "abc" plus 17 spaces.
    const std::string value = padded(std::string(trimmedLeft(toCp1250(box->text()))), trace ? 26 : 20);
    // Several welds need confirmation. In the question template, @ becomes the field name, # the
    // first weld number and $ the last, followed by the quoted value. Cancel restores the old text
    // and writes nothing.
    if (welds.size() > 1) {
        QString field = txt::FieldOperatorName[language()];
        if (box == panel_.editLocation()) field = txt::FieldLocation[language()];
        if (box == panel_.editReference()) field = txt::FieldReference[language()];
        const auto number = [this](int weld) {
            return fromCp1250(trimmed(manager_.getRecordVal(manager_.getColumnIndex(COL_NR_ZGRZEWU), weld)));
        };
        QString question = txt::ChangeManyQuestion[language()];
        question.replace(QLatin1Char('@'), field);
        question.replace(QLatin1Char('#'), number(welds.front()));
        question.replace(QLatin1Char('$'), number(welds.back()));
        question += QStringLiteral("\"") + fromCp1250(trimmed(value)) + QStringLiteral("\" ?");
        if (msg::ask(&grid_, question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) !=
            QMessageBox::Ok) {
            box->setText(textBeforeEdit_);
            return;
        }
    }
    // Welds are written in order. The first failure is logged and stops the loop, and the earlier
    // writes stay.
    for (const int weld : welds) {
        try {
            writeField(weld, editPosition_, value);
        } catch (const std::exception&) {
            EventLog::line("DisableEditWindow eror at i=" + std::to_string(rowOfWeld(weld)));
            break;
        }
    }
    // Trace 3 holds the GPS data, so the panel shows the weld again while it is still the current
    // one.
    if (box == panel_.editTrace3())
        if (const int row = rowOfWeld(welds.front()); row > 0 && currentWeld() == welds.front())
            panel_.showWeld(manager_, row - 1);
    // weldsCorrected is emitted only for operator, location and reference edits, with the role
    // number and the welds written.
    for (const ColumnRole role : {COL_OPERATOR, COL_LOKALIZACJA, COL_NR_REF})
        if (manager_.getColumnIndex(role) == editPosition_) Q_EMIT weldsCorrected(roleNumber(role), welds);
    // One dump per command written under a filter, of the welds it changed: a dump per field
    // written, or of the whole table, froze the window and filled the log with megabytes.
    if (manager_.IsFiltered()) manager_.dumpZgrzewyMap(welds);
    // The lists are refreshed so they include the new text, then the document is marked as
    // changed.
    RefreshFiltersCombos();
    markDirty();
}

void TWeldTableView::deleteSelectedWelds() {
    if (held_) return;
    if (!grid_.isVisible() || manager_.RecordCount() == 0) return;
    const int first = grid_.selectionTop();
    const int last = grid_.selectionBottom();
    if (weldOfRow(first) < 0 || weldOfRow(last) < 0) return; // nothing, or the blank row of an empty result
    // Every shown row selected, while no filter hides any weld: that would leave no table.
    if (last - first >= grid_.RowCount() - 2 && (!manager_.IsFiltered() || !manager_.CheckFilter())) {
        // For example, with RowCount 6, meaning 5 welds, rows 1 to 5 give 4 >= 4, and the deletion
        // is refused unless IsFiltered and CheckFilter are both true.
        msg::error(&grid_, txt::CannotDeleteAll[language()]);
        return;
    }
    if (msg::ask(&grid_, txt::DeleteWeldsQuestion[language()], QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::No) != QMessageBox::Yes)
        return;
    // Record indexes shift: the weld selected afterwards is the one on the first selected row.
    cancelEdit();
    // The edit is cancelled and the pick forgotten before deleting, because the record indexes
    // change.
    forgetPick();
    // Grid rows are passed as data rows, first-1 to last-1.
    if (first == last)
        manager_.DeleteRecord(first - 1);
    else
        manager_.DeleteRecords(first - 1, last - 1);
    // A filtered table gets its filter applied again. Otherwise the controls are emptied silently,
    // while the collected list items stay.
    if (manager_.IsFiltered())
        applyFilterControls();
    else
        panel_.filterPage()->clearFilterControls();
    SetDataToGrid();
    // The row of the first deleted weld is selected, or the last row when fewer remain, in column
    // 1.
    const int select = std::min(first, grid_.RowCount() - 1);
    if (weldOfRow(select) >= 0) grid_.setCurrentCell(1, select);
    markDirty();
}

void TWeldTableView::selectAll() {
    if (!grid_.isVisible() || grid_.RowCount() < 2) return;
    // Rows 1 to the last are selected, header excluded. The status count is updated here directly.
    grid_.selectRows(1, grid_.RowCount() - 1);
    updateSelectionCount();
}

void TWeldTableView::updateSelectionCount() {
    views_.status.setStatusText(StatusPanel::Selection,
                                selectionCountText(grid_.selectedRowCount(), language()));
}

void TWeldTableView::addToMap() {
    if (held_) return;
    const int first = grid_.selectionTop();
    const int last = grid_.selectionBottom();
    if (weldOfRow(first) < 0 || weldOfRow(last) < 0) return;
    // The trace 3 field of each data row decides. Rows with GPS data join the pool, and rows
    // without are skipped. A single selected row without GPS data shows an error and returns
    // without emitting. The signal is true only when one row made the pool hold exactly one weld.
    for (int row = first; row <= last; ++row) {
        const bool gps = TGPSManager::IsGPSData(manager_.getValByColName(COL_TRACE3, row - 1));
        if (gps) {
            manager_.PoolAdd(weldOfRow(row));
        } else if (first == last) {
            msg::error(&grid_, txt::NoGpsData[language()]);
            return;
        }
    }
    grid_.viewport()->update();
    Q_EMIT mapPoolChanged(first == last && manager_.PoolSize() == 1);
}

void TWeldTableView::removeFromMap() {
    if (held_) return;
    const int first = grid_.selectionTop();
    const int last = grid_.selectionBottom();
    if (weldOfRow(first) < 0 || weldOfRow(last) < 0) return;
    // Only rows with GPS data are taken out of the pool.
    for (int row = first; row <= last; ++row)
        if (TGPSManager::IsGPSData(manager_.getValByColName(COL_TRACE3, row - 1)))
            manager_.removeWeldFormMapPool(weldOfRow(row));
    grid_.viewport()->update();
    Q_EMIT mapPoolChanged(false);
}

void TWeldTableView::clearMap() {
    if (held_) return;
    manager_.PoolClear();
    grid_.viewport()->update();
    Q_EMIT mapPoolChanged(false);
}

TWeldTableView::~TWeldTableView() = default;

void TWeldTableView::hideTable(bool resetRows) {
    grid_.hide();
    panel_.hide();
    // The panel no longer shows a weld: the records may become a text report's, which have none.
    panel_.clearDetails();
    // With resetRows set, only the header and one blank row remain.
    if (resetRows) grid_.SetRowCount(2);
    Q_EMIT tableHidden();
}

bool TWeldTableView::tableVisible() const {
    return grid_.isVisible();
}

void TWeldTableView::prepareDownload(int) {
    // Widths restart at zero with a new measure for the grid font. The filters are cleared, and
    // the panel stays hidden until downloadFinished.
    downloadWidths_.fill(0);
    measure_ = std::make_unique<TextWidths>(grid_.font());
    clearFilters();
    grid_.show();
    panel_.hide();
    panel_.clearDetails();
}

void TWeldTableView::weldRowArrived(int gridRow) {
    if (!measure_) measure_ = std::make_unique<TextWidths>(grid_.font());
    // Each column's download width grows to the widest text seen so far. Columns are limited by
    // both the array size and the grid's columns.
    const int columns = std::min(static_cast<int>(downloadWidths_.size()), grid_.ColCount());
    for (int col = 0; col < columns; ++col) {
        int& width = downloadWidths_[static_cast<std::size_t>(col)];
        width = std::max(width, measure_->width(grid_.cellText(col, gridRow)));
    }
}

void TWeldTableView::downloadFinished(bool downloadWidths) {
    // Drawn from the records so the GPS column and the error-text filter list are filled too.
    SetDataToGrid();
    // SetDataToGrid sets its own widths, which applyColumnWidths then replaces.
    applyColumnWidths(downloadWidths);
    panel_.show();
    Q_EMIT mapPoolChanged(false);
}

void TWeldTableView::showOpenedTable() {
    clearFilters();
    downloadWidths_.fill(0);
    measure_ = std::make_unique<TextWidths>(grid_.font());
    grid_.show();
    SetDataToGrid();
    // Every drawn row is measured as if it had just been downloaded, and the picture minimums are
    // then applied.
    for (int row = 1; row < grid_.RowCount(); ++row)
        weldRowArrived(row);
    applyColumnWidths(true);
    panel_.show();
    // The first weld becomes current in column 1, clamped to the last column.
    if (grid_.RowCount() > 1) grid_.setCurrentCell(std::min(1, grid_.ColCount() - 1), 1);
    grid_.scrollToTop();
    Q_EMIT mapPoolChanged(false);
}

void TWeldTableView::applyColumnWidths(bool downloadWidths) {
    const int columns = std::min(static_cast<int>(downloadWidths_.size()), grid_.ColCount());
    for (int col = 0; col < columns; ++col)
        grid_.setColWidth(col, downloadWidths_[static_cast<std::size_t>(col)] + 5);
    grid_.setColWidth(0, 45);
    // Picture minimums apply only for download widths and a grid with at least kDatTitleCount
    // columns.
    if (!downloadWidths || grid_.ColCount() < kDatTitleCount) return;
    // Picture columns are never narrower than their pictures.
    const auto atLeast = [](int width, PictureList list) {
        // For example, a 20-pixel picture gives max(30, 25) = 30.
        return std::max(width, WeldPictures::size(list).width() + 5);
    };
    grid_.setColWidth(manager_.getColumnIndex(COL_TYP), atLeast(30, PictureList::MiniFittings));
    grid_.setColWidth(manager_.getColumnIndex(COL_NASTAWA), atLeast(30, PictureList::NastawaMini));
    grid_.setColWidth(manager_.getColumnIndex(COL_BLAD), atLeast(35, PictureList::Ikony));
    // The COL_OCENA column is set to a width of 5.
    grid_.setColWidth(manager_.getColumnIndex(COL_OCENA), 5);
    grid_.setColWidth(manager_.getColumnIndex(COL_STATUS), atLeast(35, PictureList::Ikony));
}

void TWeldTableView::applyLanguage(int language) {
    // The cell panel follows the language unless it holds something else (a welder's serial).
    const QString cell = views_.status.statusText(StatusPanel::Cell);
    // The cell text is redone only if it begins with the column caption in either language.
    if (cell.startsWith(txt::StatusColumn[kPolish]) || cell.startsWith(txt::StatusColumn[kEnglish]))
        showCellStatus(grid_.currentCol(), grid_.currentRow(), language);
    const Layout layout = manager_.GetLayout();
    // The header row is written again in the new language.
    if ((layout == Layout::Dat || layout == Layout::Xls) && grid_.ColCount() > 0 && grid_.RowCount() > 0)
        writeHeaderRow(grid_, layout, language);
}

void TWeldTableView::languageChanged() {
    applyPopupLanguage();
    const Layout layout = manager_.GetLayout();
    // The filters in force stay, with their texts; the lists are built again in the new language.
    // A DAT table's error-text filter compares the texts of the interface language, so its text
    // becomes the same code's text in the new language.
    TWeldFilterPage& f = *panel_.filterPage();
    // Typed texts are kept, with a DAT error text translated to the same code's text. The items go
    // and are collected again.
    for (QComboBox* combo : {f.operatorList(), f.locationList(), f.referenceList(), f.errorTextList()}) {
        const QSignalBlocker quiet(combo);
        QString text = combo->currentText();
        if (combo == f.errorTextList() && layout == Layout::Dat)
            text = fromCp1250(errorTextIn(toCp1250(text), language()));
        combo->clear();
        combo->setEditText(text);
    }
    lists_.clear();
    if (layout == Layout::Dat || layout == Layout::Xls) {
        // A visible table with records is filtered again and redrawn, which rebuilds the lists.
        // Otherwise only the header is rewritten.
        if (grid_.isVisible() && manager_.RecordCount() > 0) {
            applyFilterControls();
            SetDataToGrid();
        } else
            writeHeaderRow(grid_, layout, language());
    }
}

} // namespace fdx
