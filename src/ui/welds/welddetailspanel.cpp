/*
 * Builds and fills the weld details panel: a fixed-height tab widget whose first page lays five
 * groups of captions, value labels and view-mode edits side by side, followed by the measurements,
 * GPS and filter pages. showWeld remembers the grid manager and row, clears the first page, then
 * fills each area from the row's columns, converting text from CP1250. Most steps run inside
 * guarded, so an exception in one area is logged and the rest still fill. applyLanguage
 * re-translates captions and pages and redraws a shown weld. Edit boxes that are not read-only
 * keep their text through both clearing and filling.
 */
#include "ui/welds/welddetailspanel.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/welds/barcode.h"
#include "core/welds/codetexts.h"
#include "core/welds/columns.h"
#include "core/welds/gridmanager.h"
#include "core/welds/paneltexts.h"
#include "core/welds/weldstexts.h"
#include "ui/common/weldpictures.h"
#include "ui/welds/panelwidgets.h"
#include "ui/welds/weldfilterpage.h"
#include "ui/welds/weldgpspage.h"
#include "ui/welds/weldmeasurementspage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace fdx {

namespace {

// Side of the square fitting picture box. showFitting scales the fitting pixmap to this side times
// the device pixel ratio.
constexpr int kFittingPictureSide = 56;
constexpr int kSettingIconSide = 22;
constexpr int kPanelHeight = 226;

// Backgrounds of the triac label for output 1 and output 2. clearWeldFields removes them with an
// invalid colour.
const QColor kTriac1Background(0, 255, 0);
const QColor kTriac2Background(255, 255, 0);

// Raw column text converted from CP1250 with its padding kept. trimmedField runs trimmed on the
// raw text before the conversion.
QString field(const TGridManager& manager, ColumnRole role, int dataRow) {
    return fromCp1250(manager.getValByColName(role, dataRow));
}

QString trimmedField(const TGridManager& manager, ColumnRole role, int dataRow) {
    return fromCp1250(trimmed(manager.getValByColName(role, dataRow)));
}

// A short numeric value, right-aligned in a column of like values.
ValueLabel* numberLabel(const char* name) {
    ValueLabel* label = valueLabel(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every number column reserves the width of "000.00", so like columns line up and keep their
    // width from weld to weld.
    label->reserve(QStringLiteral("000.00"));
    return label;
}

} // namespace

// The initializer list creates every child widget. The value helpers name theirs, and the others
// are named in the body.
TWeldDetailsPanel::TWeldDetailsPanel(QWidget* parent)
    : QWidget(parent), PageControlZgrzew(new QTabWidget(this)), TabDaneZgrzewu(new QWidget),
      TabPomiary(new TWeldMeasurementsPage), TabGPS(new TWeldGpsPage), TabFiltr(new TWeldFilterPage),
      LNrZgrzewu(valueLabel("LNrZgrzewu")), LData(valueLabel("LData")), LCzas(valueLabel("LCzas")),
      E1(viewEdit("E1", 18)), E2(viewEdit("E2", 18)), E3(viewEdit("E3", 18)),
      LProducent(valueLabel("LProducent")), LTypKsztaltki(valueLabel("LTypKsztaltki")),
      ImageKsztaltka(new QLabel), LSrednica1(valueLabel("LSrednica1")), LSrednica2(valueLabel("LSrednica2")),
      EKKresk(viewEdit("EKKresk", 24)), SBNastawa(new QToolButton),
      LCaptionPrad(captions_.label(txt::kCaptionAllowedCurrent)),
      LDopuszczalnyPradZgrzewania(valueLabel("LDopuszczalnyPradZgrzewania")),
      LRezystancja(valueLabel("LRezystancja")), LNapZadane(numberLabel("LNapZadane")), US(numberLabel("US")),
      LCzasZgrzZadany(numberLabel("LCzasZgrzZadany")), LCzasZgrzWykonany(numberLabel("LCzasZgrzWykonany")),
      LCzasStudzZadany(numberLabel("LCzasStudzZadany")),
      LCzasStudzWykonany(numberLabel("LCzasStudzWykonany")), Imin(numberLabel("Imin")),
      Imax(numberLabel("Imax")), LRezystancjaZgrzewu(numberLabel("LRezystancjaZgrzewu")),
      LTempOtoczenia(numberLabel("LTempOtoczenia")), LKodBledu(valueLabel("LKodBledu")),
      LStatus(captions_.label(txt::kCaptionStatus)), ComboStatus(new QComboBox),
      LTriak(valueLabel("LTriak")), U{numberLabel("U1"), numberLabel("U2"), numberLabel("U3")},
      F{numberLabel("F1"), numberLabel("F2"), numberLabel("F3")}, Tr1(viewEdit("Tr1", 22)),
      Tr2(viewEdit("Tr2", 22)), Tr3(viewEdit("Tr3", 22)), Tr4(viewEdit("Tr4", 22)),
      Memo1(new QPlainTextEdit) {
    setObjectName(QStringLiteral("PanelZgrzewu"));
    setFont(panelFont());
    PageControlZgrzew->setObjectName(QStringLiteral("PageControlZgrzew"));
    TabDaneZgrzewu->setObjectName(QStringLiteral("TabDaneZgrzewu"));
    LStatus->setObjectName(QStringLiteral("LStatus"));
    ComboStatus->setObjectName(QStringLiteral("ComboStatus"));
    ImageKsztaltka->setObjectName(QStringLiteral("ImageKsztaltka"));
    SBNastawa->setObjectName(QStringLiteral("SBNastawa"));
    Memo1->setObjectName(QStringLiteral("Memo1"));

    auto* weldData = new QHBoxLayout(TabDaneZgrzewu);
    weldData->setContentsMargins(2, 2, 2, 2);
    weldData->setSpacing(3);
    weldData->addWidget(buildWeldGroup());
    weldData->addWidget(buildFittingGroup());
    weldData->addWidget(buildWeldingGroup());
    weldData->addWidget(buildResultGroup());
    weldData->addWidget(buildTraceabilityGroup(), 1);

    // Tabs are added untitled. applyLanguage titles each one by its index from txt::kPanelPages,
    // so it must run after all four are added.
    PageControlZgrzew->addTab(TabDaneZgrzewu, QString());
    PageControlZgrzew->addTab(TabPomiary, QString());
    PageControlZgrzew->addTab(TabGPS, QString());
    PageControlZgrzew->addTab(TabFiltr, QString());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControlZgrzew);
    setFixedHeight(kPanelHeight);

    // applyLanguage must come first: it sets language_, which clearDetails passes on to the GPS
    // page.
    applyLanguage(kPolish);
    clearDetails();
}

// Six caption rows: number, date with time, three view edits, and the setting button with the
// triac label. The stretch in row 6 keeps the rows at the top.
QWidget* TWeldDetailsPanel::buildWeldGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = panelGroup(grid);
    captions_.add(box, txt::kGroupWeld);
    LNrZgrzewu->setFont(panelFont(true));
    LNrZgrzewu->reserve(QStringLiteral("00000"));
    LData->reserve(QStringLiteral("00.00.0000"));
    LCzas->reserve(QStringLiteral("00:00"));
    auto* when = new QHBoxLayout;
    when->setSpacing(10);
    when->addWidget(LData);
    when->addWidget(LCzas);
    when->addStretch(1);
    SBNastawa->setAutoRaise(true);
    SBNastawa->setFocusPolicy(Qt::NoFocus);
    SBNastawa->setIconSize(QSize(kSettingIconSide, kSettingIconSide));
    LTriak->setAlignment(Qt::AlignCenter);
    LTriak->setContentsMargins(6, 1, 6, 1);
    // The triac label reserves the Polish output 1 text and has a fixed size policy, so its
    // coloured background keeps one size.
    LTriak->reserve(txt::kOutputTriac1[kPolish]);
    LTriak->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* setting = new QHBoxLayout;
    setting->setSpacing(6);
    setting->addWidget(SBNastawa);
    setting->addWidget(LTriak, 0, Qt::AlignVCenter);
    setting->addStretch(1);
    grid->addWidget(captions_.label(txt::kCaptionWeldNumber), 0, 0);
    grid->addWidget(LNrZgrzewu, 0, 1);
    grid->addWidget(captions_.label(txt::kCaptionDate), 1, 0);
    grid->addLayout(when, 1, 1);
    grid->addWidget(captions_.label(txt::kCaptionOperator), 2, 0);
    grid->addWidget(E1, 2, 1);
    grid->addWidget(captions_.label(txt::kCaptionLocation), 3, 0);
    grid->addWidget(E2, 3, 1);
    grid->addWidget(captions_.label(txt::kCaptionReference), 4, 0);
    grid->addWidget(E3, 4, 1);
    grid->addWidget(captions_.label(txt::kCaptionSetting), 5, 0);
    grid->addLayout(setting, 5, 1);
    grid->setRowStretch(6, 1);
    return box;
}

// The picture spans rows 0 to 2 in column 2, beside maker, type and diameters. The barcode and
// allowed-current rows span columns 1 and 2. Rows 4 and 5 stay hidden until showBarcode has a
// result for them.
QWidget* TWeldDetailsPanel::buildFittingGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = panelGroup(grid);
    captions_.add(box, txt::kGroupFitting);
    ImageKsztaltka->setFixedSize(kFittingPictureSide, kFittingPictureSide);
    ImageKsztaltka->setAlignment(Qt::AlignCenter);
    LSrednica1->reserve(QStringLiteral("000"));
    LSrednica2->reserve(QStringLiteral("000"));
    LDopuszczalnyPradZgrzewania->reserve(QStringLiteral("000.00 < 000.00 < 000.00"));
    LRezystancja->reserve(QStringLiteral(" Rmin=0.00 Rnom=0.00 Rmax=0.00 R[%]=00"));
    auto* diameters = new QHBoxLayout;
    diameters->setSpacing(4);
    diameters->addWidget(LSrednica1);
    diameters->addWidget(new QLabel(QStringLiteral("/")));
    diameters->addWidget(LSrednica2);
    diameters->addStretch(1);
    grid->addWidget(captions_.label(txt::kCaptionMaker), 0, 0);
    grid->addWidget(LProducent, 0, 1);
    grid->addWidget(captions_.label(txt::kCaptionFittingType), 1, 0);
    grid->addWidget(LTypKsztaltki, 1, 1);
    grid->addWidget(captions_.label(txt::kCaptionDiameters), 2, 0);
    grid->addLayout(diameters, 2, 1);
    grid->addWidget(ImageKsztaltka, 0, 2, 3, 1, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(captions_.label(txt::kCaptionBarcode), 3, 0);
    grid->addWidget(EKKresk, 3, 1, 1, 2);
    grid->addWidget(LCaptionPrad, 4, 0);
    grid->addWidget(LDopuszczalnyPradZgrzewania, 4, 1, 1, 2);
    // The resistance window names its own values (" Rmin=... Rnom=..."), so it takes the whole row.
    grid->addWidget(LRezystancja, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    return box;
}

QWidget* TWeldDetailsPanel::buildWeldingGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = panelGroup(grid);
    captions_.add(box, txt::kGroupWelding);
    // Headings come from the two items of txt::kWeldingColumns, over value columns 1 and 2.
    for (int k = 0; k < 2; ++k) {
        QLabel* heading = captions_.label(txt::kWeldingColumns, static_cast<std::size_t>(k));
        heading->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid->addWidget(heading, 0, k + 1);
    }
    // A null entry leaves that cell empty, so resistance and ambient temperature have a value only
    // in the second column.
    const std::array<std::pair<const ScreenText*, std::array<QLabel*, 2>>, 5> rows{{
        {&txt::kCaptionVoltage, {LNapZadane, US}},
        {&txt::kCaptionWeldingTime, {LCzasZgrzZadany, LCzasZgrzWykonany}},
        {&txt::kCaptionCoolingTime, {LCzasStudzZadany, LCzasStudzWykonany}},
        {&txt::kCaptionResistance, {nullptr, LRezystancjaZgrzewu}},
        {&txt::kCaptionAmbient, {nullptr, LTempOtoczenia}},
    }};
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
        const auto& [caption, values] = rows[static_cast<std::size_t>(row - 1)];
        grid->addWidget(captions_.label(*caption), row, 0);
        for (int k = 0; k < 2; ++k)
            if (values[static_cast<std::size_t>(k)])
                grid->addWidget(values[static_cast<std::size_t>(k)], row, k + 1);
    }
    grid->setRowStretch(static_cast<int>(rows.size()) + 1, 1);
    return box;
}

QWidget* TWeldDetailsPanel::buildResultGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = panelGroup(grid);
    captions_.add(box, txt::kGroupResult);
    // Editable with a read-only line edit, so showStatus can show an OK, error or unreadable text
    // that is not one of the items, while the user still cannot type.
    ComboStatus->setEditable(true);
    ComboStatus->lineEdit()->setReadOnly(true);
    ComboStatus->setMinimumContentsLength(12);
    ComboStatus->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LKodBledu->setFont(panelFont(true));
    const QFontMetrics boldMetrics(panelFont(true));
    QString widestError;
    // The error label reserves the widest error text of both languages, measured in pixels of the
    // bold font it is drawn in, so the label does not resize with language or weld.
    for (const ScreenText& error : txt::kErrorTexts)
        for (const int language : {kPolish, kEnglish})
            if (boldMetrics.horizontalAdvance(error[language]) > boldMetrics.horizontalAdvance(widestError))
                widestError = error[language];
    LKodBledu->reserve(widestError);
    // The result line speaks for itself in red or green, so it takes the whole row.
    grid->addWidget(LKodBledu, 0, 0, 1, 4);
    grid->addWidget(LStatus, 1, 0);
    grid->addWidget(ComboStatus, 1, 1, 1, 3);
    // Rows 3 to 5 sit under the three supply column headings of row 2. Current has only two
    // values, so its third cell stays empty.
    const std::array<std::pair<const ScreenText*, std::array<QLabel*, 3>>, 3> rows{{
        {&txt::kCaptionCurrent, {Imin, Imax, nullptr}},
        {&txt::kCaptionSupplyVoltage, {U[0], U[1], U[2]}},
        {&txt::kCaptionSupplyFrequency, {F[0], F[1], F[2]}},
    }};
    for (int k = 0; k < 3; ++k) {
        QLabel* heading = captions_.label(txt::kSupplyColumns, static_cast<std::size_t>(k));
        heading->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        grid->addWidget(heading, 2, k + 1);
    }
    for (int row = 3; row < 3 + static_cast<int>(rows.size()); ++row) {
        const auto& [caption, values] = rows[static_cast<std::size_t>(row - 3)];
        grid->addWidget(captions_.label(*caption), row, 0);
        for (int k = 0; k < 3; ++k)
            if (values[static_cast<std::size_t>(k)])
                grid->addWidget(values[static_cast<std::size_t>(k)], row, k + 1);
    }
    grid->setRowStretch(3 + static_cast<int>(rows.size()), 1);
    return box;
}

QWidget* TWeldDetailsPanel::buildTraceabilityGroup() {
    QGridLayout* grid = nullptr;
    QGroupBox* box = panelGroup(grid);
    captions_.add(box, txt::kGroupTraceability);
    // Four captioned trace edits fill rows 0 to 3. The barcode log in row 4 spans both columns and
    // takes all spare height.
    const std::array<QLineEdit*, 4> boxes{Tr1, Tr2, Tr3, Tr4};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        grid->addWidget(captions_.label(txt::kCaptionTraceability, k), static_cast<int>(k), 0);
        grid->addWidget(boxes[k], static_cast<int>(k), 1);
    }
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont small = panelFont();
    small.setPointSizeF(small.pointSizeF() - 0.5);
    Memo1->setFont(small);
    grid->addWidget(Memo1, 4, 0, 1, 2);
    grid->setRowStretch(4, 1);
    return box;
}

// Stores language_, which every show step reads for its texts, then retitles captions, tabs and
// pages. A shown weld whose row is still below VisibleCount is redrawn in full. With no weld
// shown, only the GPS page gets its no-GPS text. A remembered row at or past VisibleCount leaves
// the fields as they are.
void TWeldDetailsPanel::applyLanguage(int language) {
    language_ = language;
    captions_.apply(language);
    for (int page = 0; page < PageControlZgrzew->count(); ++page)
        PageControlZgrzew->setTabText(page, txt::kPanelPages.item(language, static_cast<std::size_t>(page)));
    Memo1->setToolTip(txt::kHintBarcodeLog[language]);
    TabPomiary->applyLanguage(language);
    TabGPS->applyLanguage(language);
    TabFiltr->applyLanguage(language);
    if (shownManager_ && shownRow_ >= 0 && shownRow_ < shownManager_->VisibleCount())
        showWeld(*shownManager_, shownRow_);
    else if (!shownManager_)
        TabGPS->showNoGps(language);
}

// Forgets the shown weld, so applyLanguage no longer redraws it. It also empties the measurements
// page, which clearWeldFields leaves alone.
void TWeldDetailsPanel::clearDetails() {
    shownManager_ = nullptr;
    shownRow_ = -1;
    clearWeldFields();
    TabPomiary->clear();
}

// Resets the first page to show no weld. Value labels are emptied and red or green texts go back
// to black. The triac background is removed, and the picture, icon, status combo and log are
// emptied. The barcode rows are hidden, and the GPS page goes back to its no-GPS text.
void TWeldDetailsPanel::clearWeldFields() {
    for (QLabel* label : {LNrZgrzewu,
                          LData,
                          LCzas,
                          LProducent,
                          LTypKsztaltki,
                          LSrednica1,
                          LSrednica2,
                          LNapZadane,
                          US,
                          LCzasZgrzZadany,
                          LCzasZgrzWykonany,
                          LCzasStudzZadany,
                          LCzasStudzWykonany,
                          Imin,
                          Imax,
                          LRezystancjaZgrzewu,
                          LTempOtoczenia,
                          LKodBledu,
                          LTriak,
                          LDopuszczalnyPradZgrzewania,
                          LRezystancja})
        label->clear();
    for (QLabel* label : U)
        label->clear();
    for (QLabel* label : F)
        label->clear();
    // An edit in progress keeps what the user typed.
    for (QLineEdit* edit : {E1, E2, E3, EKKresk, Tr1, Tr2, Tr3, Tr4})
        if (edit->isReadOnly()) edit->clear();
    for (QLabel* label :
         std::initializer_list<QLabel*>{LCzasZgrzWykonany, LCzasStudzWykonany, Imin, LKodBledu, LStatus})
        setTextColour(label, kTextBlack);
    setBackground(LTriak, QColor());
    ImageKsztaltka->clear();
    SBNastawa->setIcon(QIcon());
    // Both the items and the shown edit text are reset, since showStatus can set the edit text
    // without any item.
    ComboStatus->clear();
    ComboStatus->clearEditText();
    setBarcodeRowsVisible(false);
    Memo1->clear();
    TabGPS->showNoGps(language_);
}

void TWeldDetailsPanel::setBarcodeRowsVisible(bool visible) {
    for (QLabel* label :
         std::initializer_list<QLabel*>{LCaptionPrad, LDopuszczalnyPradZgrzewania, LRezystancja})
        label->setVisible(visible);
}

// Runs one fill step and logs a std::exception with the 1-based row, then returns, so one
// unreadable column does not stop the other steps. Other exception types pass through.
void TWeldDetailsPanel::guarded(int dataRow, const std::function<void()>& fill) const {
    try {
        fill();
    } catch (const std::exception& e) {
        EventLog::line("GridSelectCell exc: wiersz:" + std::to_string(dataRow + 1) + " Mgs:" + e.what());
    }
}

// The manager and row are remembered before anything else, so applyLanguage can redraw this weld
// later. showPlainFields guards each field itself and showStatus catches its own exceptions, so
// neither is wrapped here.
void TWeldDetailsPanel::showWeld(const TGridManager& manager, int dataRow) {
    shownManager_ = &manager;
    shownRow_ = dataRow;
    clearWeldFields();
    showPlainFields(manager, dataRow);
    guarded(dataRow, [&] { showFitting(manager, dataRow); });
    guarded(dataRow, [&] { showError(manager, dataRow); });
    showStatus(manager, dataRow);
    // The plots are redrawn once per weld, not emptied first.
    bool series = false;
    guarded(dataRow, [&] { series = showSeries(manager, dataRow); });
    // When there is no plot data, whether the layout has none or reading it threw, the
    // measurements page is emptied.
    if (!series) TabPomiary->clear();
    guarded(dataRow, [&] { showSetting(manager, dataRow); });
    guarded(dataRow, [&] { showBarcode(manager, dataRow); });
    guarded(dataRow, [&] { showGps(manager, dataRow); });
}

void TWeldDetailsPanel::showInEdit(QLineEdit* edit, const QString& text) {
    // An edit in progress keeps what the user typed.
    if (!edit->isReadOnly()) return;
    edit->setText(text);
    // The cursor goes to 0 so that a text longer than the box shows from its start.
    edit->setCursorPosition(0);
}

void TWeldDetailsPanel::showPlainFields(const TGridManager& manager, int dataRow) {
    const std::array<std::pair<QLabel*, ColumnRole>, 22> labels{{
        {LNrZgrzewu, COL_NR_ZGRZEWU},
        {LData, COL_DATA},
        {LCzas, COL_CZAS},
        {LProducent, COL_PRODUCENT},
        {LSrednica1, COL_SREDNICA1},
        {LSrednica2, COL_SREDNICA2},
        {LNapZadane, COL_NAP_ZADANE},
        {US, COL_NAP_SREDNIE},
        {LCzasZgrzZadany, COL_CZAS_ZGRZ_ZADANY},
        {LCzasZgrzWykonany, COL_CZAS_ZGRZ_WYKONANY},
        {LCzasStudzZadany, COL_CZAS_STUDZ_ZADANY},
        {LCzasStudzWykonany, COL_CZAS_STUDZ_WYKONANY},
        {LTempOtoczenia, COL_TEMP_OTOCZENIA},
        {LRezystancjaZgrzewu, COL_REZYSTANCJA},
        {U[0], COL_NAP_ZASIL_MIN},
        {U[1], COL_NAP_ZASIL_MAX},
        {U[2], COL_NAP_ZASIL_AVR},
        {F[0], COL_CZEST_ZASIL_MIN},
        {F[1], COL_CZEST_ZASIL_MAX},
        {F[2], COL_CZEST_ZASIL_AVR},
        {Imin, COL_PRAD_MIN},
        {Imax, COL_PRAD_MAX},
    }};
    // Each label is filled in its own guarded step, so a column that throws leaves only that label
    // empty and logs its row.
    for (const auto& [label, role] : labels)
        guarded(dataRow, [&] { label->setText(trimmedField(manager, role, dataRow)); });

    // Operator and reference are trimmed on the left only, while location, barcode and trace
    // fields keep their padding.
    const std::array<std::pair<QLineEdit*, std::function<QString()>>, 7> edits{{
        {E1, [&] { return fromCp1250(trimmedLeft(manager.getValByColName(COL_OPERATOR, dataRow))); }},
        {E2, [&] { return field(manager, COL_LOKALIZACJA, dataRow); }},
        {E3, [&] { return fromCp1250(trimmedLeft(manager.getValByColName(COL_NR_REF, dataRow))); }},
        {EKKresk, [&] { return field(manager, COL_KOD_KRESKOWY, dataRow); }},
        {Tr1, [&] { return field(manager, COL_TRACE1, dataRow); }},
        {Tr2, [&] { return field(manager, COL_TRACE2, dataRow); }},
        {Tr3, [&] { return field(manager, COL_TRACE3, dataRow); }},
    }};
    for (const auto& [edit, text] : edits)
        guarded(dataRow, [&] { showInEdit(edit, text()); });
    guarded(dataRow, [&] { showInEdit(Tr4, field(manager, COL_TRACE4, dataRow)); });

    // A done time that differs from the set time shows in red.
    const std::array<std::tuple<QLabel*, ColumnRole, ColumnRole>, 2> doneTimes{{
        {LCzasZgrzWykonany, COL_CZAS_ZGRZ_ZADANY, COL_CZAS_ZGRZ_WYKONANY},
        {LCzasStudzWykonany, COL_CZAS_STUDZ_ZADANY, COL_CZAS_STUDZ_WYKONANY},
    }};
    for (const auto& [label, setRole, doneRole] : doneTimes)
        guarded(dataRow, [&] {
            // Compares the raw field texts, not numbers, so any difference in the stored text,
            // spacing included, shows in red.
            const bool differs =
                manager.getValByColName(setRole, dataRow) != manager.getValByColName(doneRole, dataRow);
            setTextColour(label, differs ? kTextRed : kTextBlack);
        });
}

void TWeldDetailsPanel::showFitting(const TGridManager& manager, int dataRow) {
    // The type column gives the type name and the index of a large picture. A negative index
    // leaves the picture box empty.
    const FittingDetail fitting = fittingDetail(manager.getValByColName(COL_TYP, dataRow), language_);
    LTypKsztaltki->setText(fitting.name);
    if (fitting.largePicture >= 0)
        ImageKsztaltka->setPixmap(
            WeldPictures::pixmap(PictureList::Fittings, fitting.largePicture)
                .scaled(QSize(kFittingPictureSide, kFittingPictureSide) * devicePixelRatioF(),
                        Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TWeldDetailsPanel::showError(const TGridManager& manager, int dataRow) {
    // detailErrorLabel reads the error column according to the file layout. A good result shows in
    // green, anything else in red.
    const ErrorLabel error =
        detailErrorLabel(manager.getValByColName(COL_BLAD, dataRow), manager.GetLayout(), language_);
    LKodBledu->setText(error.text);
    setTextColour(LKodBledu, error.good ? kTextGreen : kTextRed);
}

void TWeldDetailsPanel::showStatus(const TGridManager& manager, int dataRow) {
    try {
        const std::string& status = manager.getValByColName(COL_STATUS, dataRow);
        std::optional<QStringList> items;
        // Xls files always get status items. Other layouts get them only when the weld has a
        // barcode; otherwise the combo stays empty.
        if (manager.GetLayout() == Layout::Xls)
            items = welderStatusItemsXls(status);
        else if (!manager.getValByColName(COL_KOD_KRESKOWY, dataRow).empty())
            items = welderStatusItems(status, manager.getValByColName(COL_CZAS_ZGRZ_WYKONANY, dataRow),
                                      language_);
        else
            return;
        // No item list means the status could not be read.
        if (!items) {
            ComboStatus->setEditText(txt::kStatusUnreadable[language_]);
            return;
        }
        // An empty list is a good weld: OK text in black and no current item. Items turn LStatus
        // red and select the first one. setEditText comes after setCurrentIndex, which would
        // otherwise leave the item's text in the edit.
        ComboStatus->addItems(*items);
        setTextColour(LStatus, items->isEmpty() ? kTextBlack : kTextRed);
        ComboStatus->setCurrentIndex(items->isEmpty() ? -1 : 0);
        ComboStatus->setEditText(items->isEmpty() ? txt::kStatusOk[language_] : txt::kStatusError[language_]);
        int widest = 0;
        for (const QString& item : *items)
            widest = std::max(widest, ComboStatus->fontMetrics().horizontalAdvance(item));
        // The drop-down list is widened to the widest item plus 24 pixels, since the combo itself
        // is only 12 characters wide.
        ComboStatus->view()->setMinimumWidth(widest + 24);
    } catch (const std::exception& e) {
        ComboStatus->setEditText(txt::kStatusUnreadable[language_]);
        EventLog::line("GridSelectCell exc: wiersz:" + std::to_string(dataRow + 1) + " Mgs:" + e.what());
    }
}

bool TWeldDetailsPanel::showSeries(const TGridManager& manager, int dataRow) {
    // Sample series exist only for Dat files whose manager reports them. The four raw fields go to
    // the measurements page unconverted.
    if (manager.GetLayout() != Layout::Dat || !manager.HasSampleSeries()) return false;
    TabPomiary->showSeries({manager.getValByColName(COL_SERIA_NAP_ZGRZ, dataRow),
                            manager.getValByColName(COL_SERIA_PRAD, dataRow),
                            manager.getValByColName(COL_SERIA_NAP_ZASIL, dataRow),
                            manager.getValByColName(COL_SERIA_CZEST, dataRow)});
    return true;
}

void TWeldDetailsPanel::showSetting(const TGridManager& manager, int dataRow) {
    const std::string& setting = manager.getValByColName(COL_NASTAWA, dataRow);
    // Output 0 leaves the triac label empty on the page background. Output 1 shows its text in
    // green, and any other value shows the output 2 text in yellow.
    const int triac = outputTriac(setting);
    if (triac != 0) {
        LTriak->setText(triac == 1 ? txt::kOutputTriac1[language_] : txt::kOutputTriac2[language_]);
        setBackground(LTriak, triac == 1 ? kTriac1Background : kTriac2Background);
    }
    // On every weld, the setting button shows picture 1 for an automatic setting and picture 0
    // otherwise.
    SBNastawa->setIcon(
        QIcon(WeldPictures::pixmap(PictureList::Nastawa, isAutomaticSetting(setting, language_) ? 1 : 0)));
}

void TWeldDetailsPanel::showBarcode(const TGridManager& manager, int dataRow) {
    const std::string& barcode = manager.getValByColName(COL_KOD_KRESKOWY, dataRow);
    // Only an automatic setting with a 24-character barcode field is decoded. A failed decode
    // still shows the failure texts in the two barcode rows, but leaves the log and the current
    // colour alone.
    if (!isAutomaticSetting(manager.getValByColName(COL_NASTAWA, dataRow), language_) || barcode.size() != 24)
        return;

    const std::optional<DecodedBarcode> decoded = decodeBarcodeField(barcode, 20);
    const BarcodeLabels labels =
        decoded ? barcodeLabels(*decoded, language_) : barcodeFailureLabels(language_);
    LDopuszczalnyPradZgrzewania->setText(labels.allowedCurrent);
    LRezystancja->setText(labels.resistance);
    setBarcodeRowsVisible(true);
    if (!decoded) return;
    for (const std::string& line : decoded->lines)
        Memo1->appendPlainText(QString::fromStdString(line));
    // Moves to the start so the log shows its first lines rather than its end.
    Memo1->moveCursor(QTextCursor::Start);
    // Imin turns red when currentBelowMinimum reports it for the minimum current column and the
    // decoded barcode.
    const bool below = currentBelowMinimum(manager.getValByColName(COL_PRAD_MIN, dataRow), *decoded);
    setTextColour(Imin, below ? kTextRed : kTextBlack);
}

void TWeldDetailsPanel::showGps(const TGridManager& manager, int dataRow) {
    const std::string_view trace3 = trimmed(manager.getValByColName(COL_TRACE3, dataRow));
    const std::string_view trace4 = trimmed(manager.getValByColName(COL_TRACE4, dataRow));
    // The GPS texts come from trace fields 3 and 4, trimmed. No result shows the no-GPS text, and
    // a log line, when the parser gives one, goes to the event log.
    const std::optional<GPSPanelTexts> texts = gps_.ParseWeldGPSData(trace3, trace4, language_);
    if (!texts) {
        TabGPS->showNoGps(language_);
        return;
    }
    if (texts->logLine) EventLog::line(*texts->logLine);
    TabGPS->showGps(*texts, language_);
}

} // namespace fdx
