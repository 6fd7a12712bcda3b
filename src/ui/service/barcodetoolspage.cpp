/*
 * Lays out three groups: a change to one stored weld's field, a scanner code send, and an editor
 * for cells of the weld table, which it reaches through the read and write functions given by
 * setWeldTable. Each welder command goes through the page's run using the identity or memory
 * exchange. The cell editor's row and column fields drive showLength, which asks the table for
 * that cell and shows its length. saveCell uses that length to pad the value before writing it.
 * Until setWeldTable supplies functions, the length shows "-" and any save reports that there is
 * no such cell.
 */
#include "ui/service/barcodetoolspage.h"

#include "core/service/memorytexts.h"
#include "core/service/servicecontroltexts.h"
#include "ui/common/messageboxes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {
namespace {
// Fitting barcodes of 24 digits for the scanner test.
constexpr const char* kSampleCodes[] = {"123456789012345678901236", "955152800999999999999994"};
} // namespace

TBarcodeToolsPage::TBarcodeToolsPage(ServiceCommandRunner& runner, QWidget* parent)
    : TServicePage(runner, parent), identity_(runner), memory_(runner) {
    setObjectName(QStringLiteral("BarcodeToolsPage"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildModify(), 0, 0);
    layout->addWidget(buildScanner(), 1, 0);
    // The cell editor spans both rows, beside the other two groups.
    layout->addWidget(buildCellEditor(), 0, 1, 2, 1);
    layout->setColumnStretch(2, 1);
    // applyLanguage also calls showLength, so the cell editor's fields and label must already be
    // built at this point.
    applyLanguage(0);
}

void TBarcodeToolsPage::applyLanguage(int language) {
    TServicePage::applyLanguage(language);
    // The placeholder shows in the field list while no field is chosen.
    ModyfIndex->setPlaceholderText(txt::ChooseRegister[language]);
    showLength();
}

// A new table changes which cells exist, so the length is shown again for the current row and
// column.
void TBarcodeToolsPage::setWeldTable(WeldTableCells cells) {
    cells_ = std::move(cells);
    showLength();
}

QWidget* TBarcodeToolsPage::buildModify() {
    QGroupBox* box = group(txt::ModifyGroup);
    auto* grid = new QGridLayout(box);
    ModyfZgrzew = edit("ModyfZgrzew", "1");
    ModyfIndex = new QComboBox(box);
    ModyfIndex->setObjectName(QStringLiteral("ModyfIndex"));
    // A field's position in this list is the index modifyParameter sends, so list position k sends
    // field index k.
    for (const std::string_view name : kWeldParameterNames)
        ModyfIndex->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
    // No field is preselected, so every change needs an explicit choice.
    ModyfIndex->setCurrentIndex(-1);
    ModyfVal = edit("ModyfVal", "0");
    grid->addWidget(label(txt::ModifyWeld), 0, 0);
    grid->addWidget(ModyfZgrzew, 0, 1);
    grid->addWidget(label(txt::ModifyField), 1, 0);
    grid->addWidget(ModyfIndex, 1, 1);
    grid->addWidget(label(txt::ModifyValue), 2, 0);
    grid->addWidget(ModyfVal, 2, 1);
    grid->addWidget(button("BModyfikuj", txt::Modify, [this] { modifyParameter(); }), 3, 0, 1, 2);
    return box;
}

QWidget* TBarcodeToolsPage::buildScanner() {
    QGroupBox* box = group(txt::ScannerGroup);
    auto* row = new QHBoxLayout(box);
    ComboBox3 = new QComboBox(box);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox3->setEditable(true);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    ComboBox3->setFont(mono);
    ComboBox3->setMinimumContentsLength(26);
    for (const char* code : kSampleCodes)
        ComboBox3->addItem(QString::fromLatin1(code));
    row->addWidget(ComboBox3);
    row->addWidget(button("BScannerSend", txt::ScannerSend, [this] { sendScannerCode(); }));
    return box;
}

QWidget* TBarcodeToolsPage::buildCellEditor() {
    QGroupBox* box = group(txt::CellEditorGroup);
    auto* grid = new QGridLayout(box);
    EditWiersz = edit("EditWiersz", "1");
    EditCol = edit("EditCol", "1");
    EditCellVal = edit("EditCellVal", "", 300);
    StaticTextValLength = new QLabel(box);
    StaticTextValLength->setObjectName(QStringLiteral("StaticTextValLength"));
    int row = 0;
    // Both fields get the same four widgets; the name builds the button object names, for example
    // BMinusWiersz and BPlusCol.
    for (const auto& [caption, field, name] :
         {std::tuple{&txt::CellRow, EditWiersz, "Wiersz"}, std::tuple{&txt::CellColumn, EditCol, "Col"}}) {
        grid->addWidget(label(*caption), row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(
            button((QByteArray("BMinus") + name).constData(), txt::Minus, [this, f = field] { step(f, -1); }),
            row, 2);
        grid->addWidget(
            button((QByteArray("BPlus") + name).constData(), txt::Plus, [this, f = field] { step(f, 1); }),
            row, 3);
        // Any change to the row or column, whether typed or made by the step buttons, shows the
        // new cell's length at once.
        connect(field, &QLineEdit::textChanged, this, [this] { showLength(); });
        ++row;
    }
    grid->addWidget(label(txt::CellValue), row, 0);
    grid->addWidget(EditCellVal, row++, 1, 1, 3);
    grid->addWidget(label(txt::CellLength), row, 0);
    grid->addWidget(StaticTextValLength, row++, 1);
    grid->addWidget(button("BCellSave", txt::CellSave, [this] { saveCell(false); }), row, 0, 1, 2);
    grid->addWidget(button("BCellSaveNext", txt::CellSaveNext, [this] { saveCell(true); }), row++, 2, 1, 2);
    grid->setRowStretch(row, 1);
    return box;
}

void TBarcodeToolsPage::modifyParameter() {
    // The weld number must be 0 to 65535; when number rejects the entry it returns nothing and the
    // change stops here.
    const auto weld = number(ModyfZgrzew, txt::FieldWeldNumber, 0, 0xFFFF);
    if (!weld) return;
    const int index = ModyfIndex->currentIndex();
    if (index < 0) {
        msg::information(this, txt::ChooseRegister[language()]);
        ModyfIndex->setFocus();
        return;
    }
    const auto value = number(ModyfVal, txt::FieldValue, 0, 0xFFFF);
    if (!value) return;
    // The weld, the chosen field index and the value go out together in one memory command.
    run([&] { return memory_.changeWeldParameter(*weld, index, *value); });
}

void TBarcodeToolsPage::sendScannerCode() {
    const QString code = ComboBox3->currentText().trimmed();
    // Only an empty text is refused; any other text, of any length, is sent as typed.
    if (code.isEmpty()) {
        msg::information(this, txt::ScannerEmpty[language()]);
        ComboBox3->setFocus();
        return;
    }
    run([&] { return identity_.sendBarcode(code); });
}

void TBarcodeToolsPage::step(QLineEdit* field, int by) {
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    // A text that is not a number counts as 1, and the result never drops below 1: "-" on 1 stays
    // 1, and "+" on "x" gives 2.
    field->setText(QString::number(std::max(1, (ok ? value : 1) + by)));
}

std::optional<int> TBarcodeToolsPage::showLength() {
    bool rowOk = false;
    bool columnOk = false;
    const int row = EditWiersz->text().trimmed().toInt(&rowOk);
    const int column = EditCol->text().trimmed().toInt(&columnOk);
    std::optional<QString> cell;
    // The table is asked column first, then row, as WeldTableCells takes them; a field that is not
    // a number, or a missing read function, shows "-".
    if (rowOk && columnOk && cells_.read) cell = cells_.read(column, row);
    StaticTextValLength->setText(cell ? QString::number(cell->size()) : QStringLiteral("-"));
    return cell ? std::optional<int>(static_cast<int>(cell->size())) : std::nullopt;
}

void TBarcodeToolsPage::saveCell(bool nextRow) {
    const auto row = number(EditWiersz, txt::FieldRow, 1, INT_MAX);
    if (!row) return;
    const auto column = number(EditCol, txt::FieldColumn, 1, INT_MAX);
    if (!column) return;
    const auto length = showLength();
    // The value is padded on the left with spaces to the cell's current length: "12" in a cell of
    // length 6 becomes four spaces followed by "12". A longer value is left whole, because
    // rightJustified does not cut it by default.
    const QString text = EditCellVal->text().rightJustified(length.value_or(0), QLatin1Char(' '));
    // No cell at that place, no write function and a refused write all give the same message,
    // naming the row and column.
    if (!length || !cells_.write || !cells_.write(*column, *row, text)) {
        msg::information(this,
                         txt::NoSuchCell[language()] + QStringLiteral("%1 / %2").arg(*row).arg(*column));
        return;
    }
    // Moving to the next row changes the row field, and the textChanged link then shows that row's
    // length.
    if (nextRow) EditWiersz->setText(QString::number(*row + 1));
    // The value stays selected and focused so the next value can be typed straight over it.
    EditCellVal->selectAll();
    EditCellVal->setFocus();
}

} // namespace fdx
