/*
 * Shows a non-modal dialog that composes a welder nameplate from combo boxes and a serial keypad.
 * NameplateModel holds all of the plate's state. Every user action is passed to the model, and
 * refresh() then writes the whole model back into the combos, plate labels, keypad and Print
 * button. Showing the dialog resets the model. Print and Preview emit a report built from the
 * model, with settings_ supplying the maker.
 */
#include "ui/service/tabliczka.h"

#include "core/app/settings.h"
#include "core/service/servicepagetexts.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fdx {
namespace {
using Box = NameplateModel::Box;
} // namespace

TFTabliczka::TFTabliczka(const TSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("FTabliczka"));
    setModal(false);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    // The plate as it will print: a white framed plate with the six labels over it.
    auto* plate = new QFrame(this);
    plate->setObjectName(QStringLiteral("PlatePicture"));
    plate->setFrameShape(QFrame::Box);
    plate->setLineWidth(2);
    plate->setStyleSheet(QStringLiteral("QFrame#PlatePicture { background: white; }"));
    auto* plateGrid = new QGridLayout(plate);
    const char* captions[] = {
        "Typ:", "Nr seryjny:", "Rok produkcji:", "Prąd wejściowy:", "Moc:", "Prąd wyjściowy:"};
    const char* names[] = {"LType",         "LSerial", "LYearOfProduction",
                           "LInputCurrent", "LPower",  "LOutputCurrent"};
    // The captions are fixed Polish text and are not recaptioned by applyLanguage(). labels_ keeps
    // this order, which refresh() matches with its texts[] array.
    for (int k = 0; k < 6; ++k) {
        auto* caption = new QLabel(QString::fromUtf8(captions[k]), plate);
        auto* label = new QLabel(plate);
        label->setObjectName(QString::fromLatin1(names[k]));
        label->setProperty("tag", 10);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setMinimumWidth(180);
        plateGrid->addWidget(caption, k, 0);
        plateGrid->addWidget(label, k, 1);
        labels_.push_back(label);
    }
    // This panel shows only while the model reports beforeCeMark().
    PanelCE = new QFrame(plate);
    PanelCE->setObjectName(QStringLiteral("PanelCE"));
    PanelCE->setStyleSheet(QStringLiteral("QFrame#PanelCE { background: #C0C0C0; }"));
    LNoCe = new QLabel(PanelCE);
    (new QHBoxLayout(PanelCE))->addWidget(LNoCe);
    plateGrid->addWidget(PanelCE, 6, 0, 1, 2);

    // Each combo is stored in boxes_ under its Box, so chosen() and refresh() can find it. Only
    // activated, which fires on a user pick, passes the choice to the model.
    const auto combo = [&](Box which, const char* name, int tag, QWidget* owner) {
        auto* c = new QComboBox(owner);
        c->setObjectName(QString::fromLatin1(name));
        c->setProperty("tag", tag);
        c->addItems(NameplateModel::items(which));
        // The placeholder is what a combo shows at index -1, which refresh() sets when the model's
        // text is not one of the items.
        c->setPlaceholderText(QString::fromLatin1(NameplateModel::kUnset));
        connect(c, &QComboBox::activated, this, [this, which](int index) { chosen(which, index); });
        boxes_[which] = c;
        return c;
    };
    GroupStandard = new QGroupBox(QStringLiteral("QV STD / MAX"), this);
    (new QHBoxLayout(GroupStandard))->addWidget(combo(Box::StandardModel, "CBstdMAX", 100, GroupStandard));
    auto* qv401 = new QGroupBox(QStringLiteral("QV 401"), this);
    auto* qv401Row = new QHBoxLayout(qv401);
    qv401Row->addWidget(combo(Box::Qv401Prefix, "CBPrefix", 101, qv401));
    qv401Row->addWidget(combo(Box::Qv401Power, "CBMoc", 101, qv401));
    auto* orvelta = new QGroupBox(QStringLiteral("ORVELTA"), this);
    auto* orveltaRow = new QHBoxLayout(orvelta);
    orveltaRow->addWidget(combo(Box::OrveltaPower, "CBVeruvozoMoc", 102, orvelta));
    orveltaRow->addWidget(combo(Box::OrveltaSuffix, "CBVevirizoSuffix", 102, orvelta));
    LYear = new QLabel(this);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(LYear);
    yearRow->addWidget(combo(Box::Year, "CBYear", 103, this));
    yearRow->addStretch();

    GBSerial = new QGroupBox(this);
    GBSerial->setObjectName(QStringLiteral("GBSerial"));
    auto* serialGrid = new QGridLayout(GBSerial);
    ESerialStdMAx = new QLineEdit(GBSerial);
    ESerialStdMAx->setObjectName(QStringLiteral("ESerialStdMAx"));
    ESerialStdMAx->setReadOnly(true);
    serialGrid->addWidget(ESerialStdMAx, 0, 0, 1, 4);
    int at = 0;
    // The keys fill four columns from row 1 down, with the read-only serial edit above them.
    for (const QString& caption : NameplateModel::keys()) {
        auto* b = new QPushButton(caption, GBSerial);
        b->setObjectName(QStringLiteral("Key_") + caption);
        connect(b, &QPushButton::clicked, this, [this, caption] {
            model_.pressKey(caption);
            refresh();
        });
        serialGrid->addWidget(b, 1 + at / 4, at % 4);
        keys_[caption] = b;
        ++at;
    }
    ClearSerial = new QPushButton(GBSerial);
    ClearSerial->setObjectName(QStringLiteral("ClearSerial"));
    connect(ClearSerial, &QPushButton::clicked, this, [this] {
        model_.clearSerial();
        refresh();
    });
    // The Clear button sits one row below the last key row. For example, with 10 keys the keys
    // fill rows 1–3 (key 9 is at 1+9/4 = 3) and Clear goes in row 1+10/4+1 = 4.
    serialGrid->addWidget(ClearSerial, 1 + at / 4 + 1, 0, 1, 4);

    BPrint = new QPushButton(this);
    BPrint->setObjectName(QStringLiteral("BPrint"));
    BPreview = new QPushButton(this);
    BPreview->setObjectName(QStringLiteral("BPreview"));
    BQuit = new QPushButton(this);
    BQuit->setObjectName(QStringLiteral("BQuit"));
    connect(BPrint, &QPushButton::clicked, this,
            [this] { Q_EMIT printRequested(plateReport(), txt::PlateTitle[language_]); });
    connect(BPreview, &QPushButton::clicked, this,
            [this] { Q_EMIT previewRequested(plateReport(), txt::PlateTitle[language_]); });
    connect(BQuit, &QPushButton::clicked, this, &TFTabliczka::quitRequested);

    auto* choices = new QVBoxLayout;
    choices->addWidget(GroupStandard);
    choices->addWidget(qv401);
    choices->addWidget(orvelta);
    choices->addLayout(yearRow);
    choices->addWidget(GBSerial);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BPrint);
    buttons->addWidget(BPreview);
    buttons->addStretch();
    buttons->addWidget(BQuit);
    auto* top = new QHBoxLayout;
    top->addWidget(plate, 0, Qt::AlignTop);
    top->addLayout(choices);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // All captions are set before refresh() so that the first view is complete.
    applyLanguage(0);
    refresh();
}

void TFTabliczka::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::PlateCaption[language]);
    GBSerial->setTitle(txt::PlateSerialGroup[language]);
    ClearSerial->setText(txt::PlateClear[language]);
    LYear->setText(txt::PlateYear[language]);
    LNoCe->setText(txt::PlateNoCe[language]);
    BPrint->setText(txt::PlatePrint[language]);
    BPreview->setText(txt::PlatePreview[language]);
    BQuit->setText(txt::PlateQuit[language]);
}

void TFTabliczka::showEvent(QShowEvent* event) {
    // Each showing starts a new plate.
    model_.reset();
    refresh();
    QDialog::showEvent(event);
}

void TFTabliczka::chosen(Box which, int index) {
    // Index -1 means no item was picked, and it is ignored.
    if (index < 0) return;
    model_.choose(which, boxes_.at(which)->itemText(index));
    refresh();
}

void TFTabliczka::refresh() {
    for (const auto& [which, combo] : boxes_) {
        const QSignalBlocker quiet(combo);
        // The blocker keeps this sync from looking like a user choice. An unknown text gives -1,
        // which shows the placeholder.
        combo->setCurrentIndex(combo->findText(model_.boxText(which)));
    }
    const QString texts[] = {model_.type(),         model_.serialLabel(), model_.year(),
                             model_.inputCurrent(), model_.power(),       model_.outputCurrent()};
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        labels_[k]->setText(texts[k]);
        // Unset values are shown in red and set values in green, so missing parts stand out before
        // printing.
        labels_[k]->setStyleSheet(NameplateModel::labelUnset(texts[k]) ? QStringLiteral("color: red")
                                                                       : QStringLiteral("color: green"));
    }
    GBSerial->setEnabled(model_.serialEnabled());
    ESerialStdMAx->setMaxLength(model_.serialLimit());
    ESerialStdMAx->setText(model_.serial());
    for (const auto& [caption, button] : keys_)
        button->setEnabled(model_.keyEnabled(caption));
    PanelCE->setVisible(model_.beforeCeMark());
    // Print is enabled only for a complete plate, while Preview always stays enabled.
    BPrint->setEnabled(model_.complete());
}

ReportTemplate TFTabliczka::plateReport() const {
    const PlateFields fields{.type = model_.type(),
                             .serial = model_.serialLabel(),
                             .power = model_.power(),
                             .inputCurrent = model_.inputCurrent(),
                             .outputCurrent = model_.outputCurrent(),
                             .year = model_.year(),
                             .ceMark = model_.ceMark()};
    // The fields are read fresh from the model on each click, so the report matches what the
    // labels show.
    return makePlateTemplate(fields, plateMaker(settings_));
}

} // namespace fdx
