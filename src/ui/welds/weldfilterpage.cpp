/*
 * Builds the filter page of the weld details panel: six check boxes, four editable lists, two date
 * labels, a date range button and a clear button. The widgets sit in a field group, a date group
 * and a button column, side by side. Each caption is registered with captions_ when it is built,
 * so applyLanguage only re-applies the texts. No signal is connected here. clearFilterControls
 * resets the controls with their signals blocked, so whoever listens to them can filter once
 * afterwards.
 */
#include "ui/welds/weldfilterpage.h"

#include "core/welds/paneltexts.h"
#include "ui/welds/panelwidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

namespace fdx {

namespace {

// The object name lets the box be found by name, in the same way as the lists and labels below.
QCheckBox* filterBox(const char* name) {
    auto* box = new QCheckBox;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The list is editable so the user can type a filter text. NoInsert keeps typed text out of the
// items, so the items are only what the caller adds. The width is reserved for 20 characters,
// whatever the items hold.
QComboBox* filterList(const char* name) {
    auto* list = new QComboBox;
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMinimumContentsLength(20);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

// A date label starts with today's date as dd-MM-yyyy. The reserved sample text is one character
// longer than a formatted date, so the label is sized for any date it may later show.
QLabel* dateLabel(const char* name) {
    ValueLabel* label = valueLabel(name);
    label->setText(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignCenter);
    label->reserve(QStringLiteral("00-00-00000"));
    return label;
}

} // namespace

TWeldFilterPage::TWeldFilterPage(QWidget* parent)
    : QWidget(parent), CheckBoxFiltrOperator(filterBox("CheckBoxFiltrOperator")),
      CheckBoxFiltrLokalizacja(filterBox("CheckBoxFiltrLokalizacja")),
      CheckBoxNrReferencyjny(filterBox("CheckBoxNrReferencyjny")),
      CheckBoxFiltrKodBledu(filterBox("CheckBoxFiltrKodBledu")),
      CheckBoxFiltrOd(filterBox("CheckBoxFiltrOd")), CheckBoxFiltrDo(filterBox("CheckBoxFiltrDo")),
      ComboOperator(filterList("ComboOperator")), ComboLokalizacja(filterList("ComboLokalizacja")),
      ComboNrRef(filterList("ComboNrRef")), ComboKodBledu(filterList("ComboKodBledu")), LOd(dateLabel("LOd")),
      LDo(dateLabel("LDo")), SBTimePeriod(new QToolButton), FiltrujDaneButton(new QPushButton) {
    setObjectName(QStringLiteral("TabFiltr"));
    SBTimePeriod->setObjectName(QStringLiteral("SBTimePeriod"));
    SBTimePeriod->setToolButtonStyle(Qt::ToolButtonTextOnly);
    FiltrujDaneButton->setObjectName(QStringLiteral("FiltrujDaneButton"));
    // The clear button shows the style's reset icon next to its caption.
    FiltrujDaneButton->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    captions_.add(CheckBoxFiltrOperator, txt::kFilterOperator);
    captions_.add(CheckBoxFiltrLokalizacja, txt::kFilterLocation);
    captions_.add(CheckBoxNrReferencyjny, txt::kFilterReference);
    captions_.add(CheckBoxFiltrKodBledu, txt::kFilterErrorText);
    captions_.add(CheckBoxFiltrOd, txt::kFilterFrom);
    captions_.add(CheckBoxFiltrDo, txt::kFilterTo);
    captions_.add(SBTimePeriod, txt::kFilterTimePeriod);
    captions_.add(FiltrujDaneButton, txt::kClearFilters);

    // panelGroup gives back the new group box and points grid at that group's layout. Each call
    // repoints grid, so a group's widgets must be added before the next group is made.
    QGridLayout* grid = nullptr;
    QGroupBox* fields = panelGroup(grid);
    captions_.add(fields, txt::kGroupFilterFields);
    grid->setVerticalSpacing(4);
    // The fields form two pairs of columns: operator and location in columns 0 and 1, reference
    // and error text in columns 2 and 3.
    grid->addWidget(CheckBoxFiltrOperator, 0, 0);
    grid->addWidget(ComboOperator, 0, 1);
    grid->addWidget(CheckBoxFiltrLokalizacja, 1, 0);
    grid->addWidget(ComboLokalizacja, 1, 1);
    grid->addWidget(CheckBoxNrReferencyjny, 0, 2);
    grid->addWidget(ComboNrRef, 0, 3);
    grid->addWidget(CheckBoxFiltrKodBledu, 1, 2);
    grid->addWidget(ComboKodBledu, 1, 3);
    grid->setColumnMinimumWidth(2, 0);

    QGroupBox* dates = panelGroup(grid);
    captions_.add(dates, txt::kGroupFilterDates);
    grid->setVerticalSpacing(4);
    grid->addWidget(CheckBoxFiltrOd, 0, 0);
    grid->addWidget(LOd, 0, 1);
    grid->addWidget(CheckBoxFiltrDo, 1, 0);
    grid->addWidget(LDo, 1, 1);
    // The period button spans both date rows and is centred between them.
    grid->addWidget(SBTimePeriod, 0, 2, 2, 1, Qt::AlignVCenter);

    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(8);
    buttons->addWidget(FiltrujDaneButton);
    buttons->addStretch(1);

    // Both groups keep their natural height at the top. The trailing stretch takes the spare
    // width, so the groups do not grow sideways.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(6);
    layout->addWidget(fields, 0, Qt::AlignTop);
    layout->addWidget(dates, 0, Qt::AlignTop);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void TWeldFilterPage::applyLanguage(int language) {
    captions_.apply(language);
}

// Each QSignalBlocker lasts for one pass of its loop, so every control is reset silently and its
// signals work again afterwards.
void TWeldFilterPage::clearFilterControls() {
    for (QCheckBox* box : {CheckBoxFiltrOperator, CheckBoxFiltrLokalizacja, CheckBoxNrReferencyjny,
                           CheckBoxFiltrKodBledu, CheckBoxFiltrOd, CheckBoxFiltrDo}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    for (QComboBox* list : {ComboOperator, ComboLokalizacja, ComboNrRef, ComboKodBledu}) {
        const QSignalBlocker quiet(list);
        // Both the items and the typed text are emptied, so no old filter text is left in an
        // editable list.
        list->clear();
        list->clearEditText();
    }
}

} // namespace fdx
