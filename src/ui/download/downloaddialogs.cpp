/*
 * Builds the two yellow download dialogs in code. The start dialog asks whether to load
 * measurements and reports the answer through a tag that its buttons set. The modeless progress
 * window's cancel button only sets a flag. When the welder does not answer, the progress window
 * turns red for the alarm time and then closes itself. Texts come from the language-indexed text
 * tables.
 */
#include "ui/download/downloaddialogs.h"

#include "core/download/downloadtexts.h"
#include "core/link/linktexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace fdx {
namespace {
// The colour shows only because autofill paints the Window role behind the widget's children.
void paintYellow(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 0));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
} // namespace

TFormStartPobierania::TFormStartPobierania(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      CBPobierzPomiary(new QCheckBox(this)), Button1(new QPushButton(this)), BitBtn1(new QPushButton(this)) {
    setObjectName(QStringLiteral("FormStartPobierania"));
    paintYellow(this);
    CBPobierzPomiary->setObjectName(QStringLiteral("CBPobierzPomiary"));
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Button1->setDefault(true);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CBPobierzPomiary);
    layout->addStretch();
    layout->addLayout(buttons);
    // tag_ 1 stands for Start and is set before accept, so ask reads it once exec returns.
    connect(Button1, &QPushButton::clicked, this, [this] {
        tag_ = 1;
        accept();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { tag_ = 2; }); // Esc answers Anuluj too
    // Language 0 gives the first texts until applyLanguage is called again.
    applyLanguage(0);
}

void TFormStartPobierania::applyLanguage(int language) {
    setWindowTitle(txt::StartDialogCaption[language]);
    CBPobierzPomiary->setText(txt::StartDialogMeasurements[language]);
    Button1->setText(txt::StartButton[language]);
    BitBtn1->setText(txt::CancelButton[language]);
}

// tag_ is cleared first so a previous run's answer cannot count. The box starts from the caller's
// value and writes the new one back only on Start; every other close returns false.
bool TFormStartPobierania::ask(bool& loadMeasurements) {
    tag_ = 0;
    CBPobierzPomiary->setChecked(loadMeasurements);
    // The height is fixed and the width never drops below the current width or the layout's hint.
    resize(std::max(width(), sizeHint().width()), 165);
    exec();
    if (tag_ == 1) loadMeasurements = CBPobierzPomiary->isChecked();
    return tag_ == 1;
}

TFPobieranieDanych::TFPobieranieDanych(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Panel1(new QLabel(this)),
      Button(new QPushButton(this)) {
    setObjectName(QStringLiteral("FPobieranieDanych"));
    setWindowTitle(QStringLiteral("Fusiondesk"));
    paintYellow(this);
    // Modeless, so the download keeps running and pumping events while the window is up.
    setModal(false);
    auto* picture = new QLabel(this);
    picture->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(48, 48));
    picture->setAlignment(Qt::AlignCenter);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setMinimumWidth(320);
    QFont bold = Panel1->font();
    bold.setBold(true);
    Panel1->setFont(bold);
    Button->setObjectName(QStringLiteral("Button"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(Panel1);
    layout->addWidget(Button, 0, Qt::AlignCenter);
    // The button neither closes nor rejects the dialog; it only sets the flag.
    connect(Button, &QPushButton::clicked, this, [this] { cancelTag_ = 1; });
    // The red window stays up while the program goes on, not with the program held still.
    alarmTimer_.setSingleShot(true);
    alarmTimer_.setInterval(kAlarmTime);
    connect(&alarmTimer_, &QTimer::timeout, this, [this] {
        setAlarm(false);
        close();
    });
}

void TFPobieranieDanych::start() {
    // Stopping a pending alarm close keeps the previous run's timer from closing this one.
    alarmTimer_.stop();
    Button->setText(txt::CancelButton[language_]);
    Panel1->setText(txt::ProgressLoadingData[language_]);
    cancelTag_ = 0;
    setAlarm(false);
    show();
    raise();
}

void TFPobieranieDanych::flashNotResponding() {
    // A hidden window is shown through start first, which also resets the cancel flag and the
    // colour.
    if (!isVisible()) start();
    setText(txt::WelderNotResponding[language_]);
    setAlarm(true);
    // The single-shot timer clears the red and closes the window after kAlarmTime, unless a start
    // stops it before then.
    alarmTimer_.start();
}

void TFPobieranieDanych::setText(const QString& text) {
    Panel1->setText(text);
}
QString TFPobieranieDanych::text() const {
    return Panel1->text();
}

void TFPobieranieDanych::setAlarm(bool alarm) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, alarm ? QColor(255, 0, 0) : QColor(255, 255, 0));
    setPalette(palette);
}

void TFPobieranieDanych::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed so it cannot reject or close the progress window; other keys are handled
    // as usual.
    if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

void TFPobieranieDanych::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // onClose_ runs on every hide, whether from close, the alarm timer or anything else.
    if (onClose_) onClose_();
}

} // namespace fdx
