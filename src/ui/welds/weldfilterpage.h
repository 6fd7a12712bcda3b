#pragma once
#include "ui/welds/panelcaptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace fdx {

// The filter page of the weld details panel: the six filter check boxes, the four filter
// lists, the date labels LOd and LDo ("dd-mm-yyyy", today at first), the date range button
// and the clear-filters button. The main window wires them to the table's filter.
class TWeldFilterPage final : public QWidget {
    Q_OBJECT
  public:
    explicit TWeldFilterPage(QWidget* parent = nullptr);
    void applyLanguage(int language);

    // Unchecks the six boxes and empties the four lists and their texts, without emitting
    // their change signals, so the caller filters once afterwards.
    void clearFilterControls();

    QCheckBox* operatorBox() const { return CheckBoxFiltrOperator; }
    QCheckBox* locationBox() const { return CheckBoxFiltrLokalizacja; }
    QCheckBox* referenceBox() const { return CheckBoxNrReferencyjny; }
    QCheckBox* errorTextBox() const { return CheckBoxFiltrKodBledu; }
    QCheckBox* fromBox() const { return CheckBoxFiltrOd; }
    QCheckBox* toBox() const { return CheckBoxFiltrDo; }
    QComboBox* operatorList() const { return ComboOperator; }
    QComboBox* locationList() const { return ComboLokalizacja; }
    QComboBox* referenceList() const { return ComboNrRef; }
    QComboBox* errorTextList() const { return ComboKodBledu; }
    QLabel* fromLabel() const { return LOd; }
    QLabel* toLabel() const { return LDo; }
    QToolButton* timePeriodButton() const { return SBTimePeriod; }
    QPushButton* clearButton() const { return FiltrujDaneButton; }

  private:
    PanelCaptions captions_;
    QCheckBox* CheckBoxFiltrOperator;
    QCheckBox* CheckBoxFiltrLokalizacja;
    QCheckBox* CheckBoxNrReferencyjny;
    QCheckBox* CheckBoxFiltrKodBledu;
    QCheckBox* CheckBoxFiltrOd;
    QCheckBox* CheckBoxFiltrDo;
    QComboBox* ComboOperator;
    QComboBox* ComboLokalizacja;
    QComboBox* ComboNrRef;
    QComboBox* ComboKodBledu;
    QLabel* LOd;
    QLabel* LDo;
    QToolButton* SBTimePeriod;
    QPushButton* FiltrujDaneButton;
};

} // namespace fdx
