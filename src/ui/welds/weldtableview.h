#pragma once
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"
#include "ui/common/languageaware.h"
#include "ui/common/mainwindowviews.h"

#include <QObject>
#include <array>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QRect;

namespace fdx {

class StringGrid;
class TextWidths;
class TFormCalendar;
class TWeldDetailsPanel;

// The parts of the main window the table shows on.
struct TableViews {
    StatusLine& status;
    InterfaceTexts& texts;
    TableDocument& document;
};

// The weld table page: draws the grid from the grid manager's records, paints the cells,
// shows the selected weld in the details panel, filters, edits three fields of one or many
// welds, deletes welds and marks welds for the map.
//
// The current row is always a weld whose details the panel shows, or there is none: a redraw
// makes the weld the user picked current again when it is still shown (known by its number,
// date and time, so a table downloaded anew finds it on its new row and never passes another
// weld off as it); otherwise no row is current and the panel is empty. Edits, deletion and the map commands
// act only on weld rows, never on the blank row of an empty filter result.
class TWeldTableView final : public QObject, public WeldTablePage, public LanguageAware {
    Q_OBJECT
  public:
    TWeldTableView(TableViews views, StringGrid& grid, TGridManager& manager, FilterLists& lists,
                   TWeldDetailsPanel& panel, TFormCalendar& calendar, QObject* parent);
    ~TWeldTableView() override;

    // The grid's pop-up menu entries, by their place in its screen text list.
    enum class PopupEntry {
        AddToMap = 0,
        RemoveFromMap = 1,
        ClearMap = 2,
        ChangeOperator = 4,
        ChangeLocation = 5,
        ChangeReference = 6,
        DeleteWelds = 8
    };
    QAction* popupEntry(PopupEntry entry) const { return popupItems_.at(static_cast<std::size_t>(entry)); }

    void hideTable(bool resetRows) override;
    bool tableVisible() const override;
    void prepareDownload(int count) override;
    void weldRowArrived(int gridRow) override;
    void downloadFinished(bool downloadWidths) override;
    void showOpenedTable() override;
    void holdCommands(bool held) override { held_ = held; }
    // The header row follows the interface language.
    void applyLanguage(int language) override;

    // Rebuilds every grid row from the records (after opening, filtering, deleting, downloading).
    void SetDataToGrid();
    // Owner drawing of one data cell; false leaves the default drawing.
    bool GridDrawCell(QPainter& painter, const QRect& rect, int col, int row, bool selected);
    void GridSelectCell(int col, int row);
    // "Kolumna: 1  Wiersz: 9" in the status bar.
    void showCellStatus(int col, int row, int language);
    // Rebuilds the filter map from the filter controls and redraws.
    void ComboOperatorChange(QObject* sender = nullptr);
    void FiltrujDaneButtonClick();
    // Unticks and empties the filter controls and lists and switches the filter off, no redraw.
    void clearFilters() override;
    void RefreshFiltersCombos();
    // Shows the filter lists in the combo boxes, keeping what is typed in them.
    void showFilterLists();
    void SBTimePeriodClick();

    // Editing: the box's field position is the current column while it is yellow and editable.
    void startEdit(QLineEdit* box);
    void DisableEditWindow(QLineEdit* box);
    void deleteSelectedWelds();
    std::vector<int> exportedRecords() const override;
    void selectAll();
    void addToMap();
    void removeFromMap();
    void clearMap();
    void updateSelectionCount();
    // Language switch: the filters in force stay (an error text in the new language), the filter
    // lists are rebuilt in the new language and the table redrawn with the same weld selected.
    void languageChanged();

    QMenu* popupMenu() const { return popup_; }

  Q_SIGNALS:
    // A map command changed the pool; openPanel when one weld was marked and it is the only one.
    void mapPoolChanged(bool openPanel);
    // Another weld (or none) became the current one, the one the details panel shows.
    void currentWeldChanged();
    // The table went out of sight: a text view or nothing took its place.
    void tableHidden();
    // The user corrected the operator, location or reference (by role) of these records.
    void weldsCorrected(int role, const std::vector<int>& records);

  private:
    void wire();
    bool isEditBox(QObject* object) const;
    int positionOfBox(QLineEdit* box) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setEditMode(QLineEdit* box, bool editing);
    // Leaves edit mode with the text the box had before, writing nothing.
    void cancelEdit();
    void writeField(int record, int position, const std::string& value);
    // Builds the filter map from the filter controls; false when the table has no columns.
    bool applyFilterControls();

    // The record shown on a grid row; -1 for the header, the blank row and rows past the welds.
    int weldOfRow(int row) const;
    // The grid row showing a record; 0 when the filter hides it.
    int rowOfWeld(int record) const;
    // The record of the current row when it is the picked weld the panel shows; else -1.
    int currentWeld() const;
    // Weld number, date and time: what tells the picked weld from another at the same index.
    std::string identityOf(int record) const;
    // The record holding the picked weld; -1 when the records no longer hold it.
    int pickedWeld() const;
    void forgetPick();
    // After a redraw: the picked weld current again in the given column, or no current row.
    void restorePick(int record, int col);
    void markDirty();
    void applyPopupLanguage();
    int language() const;

    void applyColumnWidths(bool downloadWidths);

    TableViews views_;
    StringGrid& grid_;
    TGridManager& manager_;
    FilterLists& lists_;
    TWeldDetailsPanel& panel_;
    TFormCalendar& calendar_;
    QMenu* popup_;
    std::vector<QAction*> popupItems_;
    // Widest text of each of the first 18 columns seen during a download, in the grid's font.
    std::array<int, 18> downloadWidths_{};
    std::unique_ptr<TextWidths> measure_;
    QString textBeforeEdit_;
    bool held_ = false;
    int editPosition_ = -1;
    QLineEdit* editBox_ = nullptr;
    std::vector<int> editWelds_; // records an edit in progress writes to
    int pickedRecord_ = -1;
    std::string pickedIdentity_;
};

} // namespace fdx
