#pragma once
#include "core/service/identityexchange.h"
#include "core/service/memoryexchange.h"
#include "ui/service/servicepage.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace fdx {

// The cells of the open weld table by grid column and row (rows from 1): read gives nothing for a
// cell the table does not have; write returns whether the cell was there.
struct WeldTableCells {
    std::function<std::optional<QString>(int column, int row)> read;
    std::function<bool(int column, int row, const QString& text)> write;
};

// The tools of "Barcodes" beside its service codes: the change of one field of a stored weld
// ("Modyfikuj"), the scanner test that sends a code as if the welder's scanner read it, and the
// weld table's cell editor.
class TBarcodeToolsPage final : public TServicePage {
    Q_OBJECT
  public:
    explicit TBarcodeToolsPage(ServiceCommandRunner& runner, QWidget* parent = nullptr);
    void applyLanguage(int language) override;
    void setWeldTable(WeldTableCells cells);

    void modifyParameter();
    void sendScannerCode();
    // "Zapisz" (and with nextRow "Zapisz i zwiększ wiersz"): the value padded on the left with
    // spaces to the cell's length, written into the table at the row and column.
    void saveCell(bool nextRow);

  private:
    QWidget* buildModify();
    QWidget* buildScanner();
    QWidget* buildCellEditor();
    // "+" and "-" beside a field: never below 1.
    void step(QLineEdit* field, int by);
    // The length of the cell the row and column name, shown; nothing when there is no such cell.
    std::optional<int> showLength();

    IdentityExchange identity_;
    MemoryExchange memory_;
    WeldTableCells cells_;
    QLineEdit* ModyfZgrzew = nullptr;
    QComboBox* ModyfIndex = nullptr;
    QLineEdit* ModyfVal = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* EditWiersz = nullptr;
    QLineEdit* EditCol = nullptr;
    QLineEdit* EditCellVal = nullptr;
    QLabel* StaticTextValLength = nullptr;
};

} // namespace fdx
