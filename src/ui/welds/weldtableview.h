#pragma once
#include "core/welds/filterlists.h"
#include "core/welds/gridmanager.h"

#include <QObject>
#include <array>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPainter;
class QRect;

namespace fdx {

class StringGrid;
class TFormCalendar;
class TMForm;
class TWeldDetailsPanel;

// The weld table page: draws the grid from the grid manager's records, paints the cells,
// shows the selected weld in the details panel, filters, edits three fields of one or many
// welds, deletes welds and marks welds for the map.
class TWeldTableView final : public QObject {
    Q_OBJECT
  public:
    TWeldTableView(TMForm& form, TGridManager& manager, FilterLists& lists, TWeldDetailsPanel& panel,
                   TFormCalendar& calendar);

    // Rebuilds every grid row from the records (after opening, filtering, deleting).
    void SetDataToGrid();
    // Owner drawing of one data cell; false leaves the default drawing.
    bool GridDrawCell(QPainter& painter, const QRect& rect, int col, int row, bool selected);
    void GridSelectCell(int col, int row);
    // Rebuilds the filter map from the filter controls and redraws.
    void ComboOperatorChange(QObject* sender = nullptr);
    void FiltrujDaneButtonClick();
    // Unticks and empties the filter controls and lists and switches the filter off, no redraw.
    void clearFilters();
    void RefreshFiltersCombos();
    // Shows the filter lists in the combo boxes, keeping what is typed in them.
    void showFilterLists();
    void SBTimePeriodClick();

    // Editing: the box's field position is the current column while it is yellow and editable.
    void startEdit(QLineEdit* box);
    void DisableEditWindow(QLineEdit* box);
    void deleteSelectedWelds();
    void selectAll();
    void addToMap();
    void removeFromMap();
    void clearMap();
    void updateSelectionCount();
    // Language switch: the filter lists are rebuilt in the new language and the table redrawn.
    void languageChanged();

    QMenu* popupMenu() const { return popup_; }

  private:
    void wire();
    bool isEditBox(QObject* object) const;
    int positionOfBox(QLineEdit* box) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setEditMode(QLineEdit* box, bool editing);
    void writeField(int dataRow, int position, const std::string& value);
    void markDirty();
    void applyPopupLanguage();
    int language() const;

    TMForm& form_;
    StringGrid& grid_;
    TGridManager& manager_;
    FilterLists& lists_;
    TWeldDetailsPanel& panel_;
    TFormCalendar& calendar_;
    QMenu* popup_;
    std::vector<QAction*> popupItems_;
    QString textBeforeEdit_;
    int editPosition_ = -1;
};

} // namespace fdx
