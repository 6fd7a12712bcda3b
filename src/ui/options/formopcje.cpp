/*
 * Runs the options dialog: four pages, chosen from a tree, for contractor data, protocol layout,
 * service login and updates. Each showing builds a working copy of the settings in FormShow, and
 * the controls write into that copy as they change. Only Save copies it back to the live settings,
 * stores the password in the vault and writes the configuration. Cancel and Save-and-close drop
 * the copy; while no copy exists, most control handlers write nothing. Preview first moves the two
 * text editors into the copy and then runs the injected command on it.
 */
#include "ui/options/formopcje.h"

#include "core/app/eventlog.h"
#include "core/app/optionstexts.h"
#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/online/onlinetexts.h"
#include "core/online/weldnetaddress.h"
#include "ui/common/filedialogs.h"
#include "ui/common/messageboxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace fdx {
namespace {
const QString kCompanyData = QStringLiteral("CompanyData");
const QString kCompanyFont = QStringLiteral("CompanyNameFontSize");
const QString kLogo = QStringLiteral("LogoFilename");
const QString kStretchLogo = QStringLiteral("StretchLogo");
const QString kLandscape = QStringLiteral("ReportPageLandscape");
const QString kSubtitle = QStringLiteral("ReportSubtitle");
const QString kSubtitleFont = QStringLiteral("ReportSubtitleFontSize");
const QString kShowSubtitle = QStringLiteral("ShowSubtitle");
const QString kShowNumbering = QStringLiteral("ShowLineNumbering");
const QString kShowSummary = QStringLiteral("ShowReportSummary");
const QString kWeldsFont = QStringLiteral("WeldsEditorFontSize");
const QString kLogin = QStringLiteral("WeldnetLogin");
const QString kAutoupdate = QStringLiteral("Autoupdate");
// Length limit for the login and password fields.
constexpr int kTextLimit = 100;

// Offers 8 to 14. The box is editable, so other text can be typed; each handler checks that it
// parses.
QComboBox* fontSizeCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    for (int size = 8; size <= 14; ++size)
        combo->addItem(QString::number(size));
    return combo;
}

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The update switch: a slide switch drawn green with its knob right when on, grey when off.
QPixmap switchPicture(bool on) {
    // On a 56 by 28 picture the knob sits at x 33 when on and at x 5 when off, inside a rounded
    // bar.
    QPixmap picture(56, 28);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(46, 160, 67) : QColor(160, 160, 160));
    painter.drawRoundedRect(QRectF(1, 3, 54, 22), 11, 11);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(on ? 33 : 5, 6, 16, 16));
    return picture;
}

// A page outline, upright or lying, for the orientation buttons.
QIcon pageIcon(bool landscape) {
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::white);
    // Landscape draws the rectangle wider than tall, and portrait draws it taller than wide.
    painter.drawRect(landscape ? QRect(3, 10, 34, 22) : QRect(10, 3, 22, 34));
    return QIcon(picture);
}
} // namespace

TFormOpcje::TFormOpcje(TSettings& settings, PasswordVault& vault, QWidget* parent)
    : QDialog(parent), settings_(settings), vault_(vault) {
    setObjectName(QStringLiteral("FormOpcje"));
    setModal(true);
    resize(760, 520);
    Tree = named(new QTreeWidget(this), "Tree");
    Tree->setHeaderHidden(true);
    Tree->setFixedWidth(190);
    // One empty item per page, in the order the pages are added below, so a tree index equals a
    // stack index. applyLanguage gives them their text.
    for (int k = 0; k < 4; ++k)
        Tree->addTopLevelItem(new QTreeWidgetItem);
    PageControl = named(new QStackedWidget(this), "PageControl");
    PageControl->addWidget(buildContractorPage());
    PageControl->addWidget(buildProtocolPage());
    PageControl->addWidget(buildWeldnetPage());
    PageControl->addWidget(buildUpdatesPage());
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The item is null when the tree loses its current item, and then the page stays.
        if (item) PageControl->setCurrentIndex(Tree->indexOfTopLevelItem(item));
    });

    SBSaveClose = named(new QPushButton(this), "SBSaveClose");
    SBSave = named(new QPushButton(this), "SBSave");
    SBCancel = named(new QPushButton(this), "SBCancel");
    connect(SBSaveClose, &QPushButton::clicked, this, &TFormOpcje::SBSaveCloseClick);
    connect(SBSave, &QPushButton::clicked, this, &TFormOpcje::SBSaveClick);
    connect(SBCancel, &QPushButton::clicked, this, &TFormOpcje::SBCancelClick);

    auto* pages = new QHBoxLayout;
    pages->addWidget(Tree);
    pages->addWidget(PageControl, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SBSaveClose);
    buttons->addWidget(SBSave);
    buttons->addWidget(SBCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages, 1);
    layout->addLayout(buttons);
    // The preview buttons stay disabled until a command is set.
    setPreviewCommand({});
    // Language 0 until the owner applies the current language.
    applyLanguage(0);
}

TFormOpcje::~TFormOpcje() = default;

QWidget* TFormOpcje::buildContractorPage() {
    auto* page = named(new QWidget, "DaneFirmy");
    LContractor = new QLabel(page);
    EdytorDaneFirmy = named(new QTextEdit(page), "EdytorDaneFirmy");
    EdytorDaneFirmy->setAcceptRichText(false);
    LCompanyFont = new QLabel(page);
    CompanyFontSize = fontSizeCombo(page, "CompanyFontSize");
    Logo = named(new QLabel(page), "Logo");
    Logo->setFixedSize(220, 110);
    Logo->setFrameShape(QFrame::StyledPanel);
    Logo->setAlignment(Qt::AlignCenter);
    SBChooseLogoPicture = named(new QPushButton(page), "SBChooseLogoPicture");
    StretchLogo = named(new QCheckBox(page), "StretchLogo");
    SBPreview = named(new QPushButton(page), "SBPreview");
    connect(CompanyFontSize, &QComboBox::currentTextChanged, this,
            [this] { fontSizeChanged(CompanyFontSize, EdytorDaneFirmy, kCompanyFont); });
    connect(SBChooseLogoPicture, &QPushButton::clicked, this, &TFormOpcje::WybierzLogoClick);
    // clicked fires only on a user's click, not on setChecked, so filling the box in FormShow does
    // not write the setting again.
    connect(StretchLogo, &QCheckBox::clicked, this, [this](bool on) { writeBool(kStretchLogo, on); });

    auto* grid = new QGridLayout(page);
    grid->addWidget(LContractor, 0, 0, 1, 2);
    grid->addWidget(EdytorDaneFirmy, 1, 0, 1, 2);
    auto* font = new QHBoxLayout;
    font->addWidget(LCompanyFont);
    font->addWidget(CompanyFontSize);
    font->addStretch();
    grid->addLayout(font, 2, 0, 1, 2);
    grid->addWidget(Logo, 3, 0, 3, 1);
    grid->addWidget(SBChooseLogoPicture, 3, 1);
    grid->addWidget(StretchLogo, 4, 1);
    grid->addWidget(SBPreview, 6, 0, 1, 2, Qt::AlignRight);
    grid->setRowStretch(1, 1);
    return page;
}

QWidget* TFormOpcje::buildProtocolPage() {
    auto* page = named(new QWidget, "ProtokolZgrzewania");
    LOrientation = new QLabel(page);
    RadioButtonPionowa = named(new QRadioButton(page), "RadioButtonPionowa");
    RadioButtonPozioma = named(new QRadioButton(page), "RadioButtonPozioma");
    RadioButtonPionowa->setChecked(true);
    auto* upright = named(new QPushButton(pageIcon(false), QString(), page), "OpientacjaPionowa");
    auto* lying = named(new QPushButton(pageIcon(true), QString(), page), "OrientacjaPozioma");
    for (QPushButton* button : {upright, lying}) {
        button->setIconSize(QSize(40, 40));
        button->setFlat(true);
    }
    // The stored value is whether the landscape radio is checked, written as "True" or "False".
    const auto orientationChosen = [this] { writeBool(kLandscape, RadioButtonPozioma->isChecked()); };
    connect(RadioButtonPionowa, &QRadioButton::clicked, this, orientationChosen);
    connect(RadioButtonPozioma, &QRadioButton::clicked, this, orientationChosen);
    // The picture buttons check their radio themselves and then store, because setChecked does not
    // emit clicked.
    connect(upright, &QPushButton::clicked, this, [this, orientationChosen] {
        RadioButtonPionowa->setChecked(true);
        orientationChosen();
    });
    connect(lying, &QPushButton::clicked, this, [this, orientationChosen] {
        RadioButtonPozioma->setChecked(true);
        orientationChosen();
    });

    LSubtitle = new QLabel(page);
    EditorSubtitle = named(new QTextEdit(page), "EditorSubtitle");
    EditorSubtitle->setAcceptRichText(false);
    LSubtitleFont = new QLabel(page);
    SubtitleFontSize = fontSizeCombo(page, "SubtitleFontSize");
    CheckBoxShowSubtitle = named(new QCheckBox(page), "CheckBoxShowSubtitle");
    CheckBoxShowLineNumbering = named(new QCheckBox(page), "CheckBoxShowLineNumbering");
    CheckBoxReportSummary = named(new QCheckBox(page), "CheckBoxReportSummary");
    LWeldsFont = new QLabel(page);
    WeldsTableFontSize = fontSizeCombo(page, "WeldsTableFontSize");
    SBPreview2 = named(new QPushButton(page), "SBPreview2");
    connect(SubtitleFontSize, &QComboBox::currentTextChanged, this,
            [this] { fontSizeChanged(SubtitleFontSize, EditorSubtitle, kSubtitleFont); });
    // With no working copy nothing happens. A number is stored. Text that is not empty and not a
    // number is reset to "9", which comes back here as a number and stores 9. Empty text, as while
    // typing, is left alone.
    connect(WeldsTableFontSize, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!working_) return;
        if (ok)
            working_->SetValue(kWeldsFont, QString::number(size));
        else if (!text.isEmpty())
            WeldsTableFontSize->setCurrentText(QStringLiteral("9"));
    });
    connect(CheckBoxShowSubtitle, &QCheckBox::clicked, this,
            [this](bool on) { writeBool(kShowSubtitle, on); });
    connect(CheckBoxShowLineNumbering, &QCheckBox::clicked, this,
            [this](bool on) { writeBool(kShowNumbering, on); });
    connect(CheckBoxReportSummary, &QCheckBox::clicked, this,
            [this](bool on) { writeBool(kShowSummary, on); });

    auto* grid = new QGridLayout(page);
    grid->addWidget(LOrientation, 0, 0, 1, 4);
    grid->addWidget(upright, 1, 0);
    grid->addWidget(RadioButtonPionowa, 1, 1);
    grid->addWidget(lying, 1, 2);
    grid->addWidget(RadioButtonPozioma, 1, 3);
    grid->addWidget(LSubtitle, 2, 0, 1, 4);
    grid->addWidget(EditorSubtitle, 3, 0, 1, 4);
    auto* subtitleFont = new QHBoxLayout;
    subtitleFont->addWidget(LSubtitleFont);
    subtitleFont->addWidget(SubtitleFontSize);
    subtitleFont->addStretch();
    grid->addLayout(subtitleFont, 4, 0, 1, 4);
    grid->addWidget(CheckBoxShowSubtitle, 5, 0, 1, 4);
    grid->addWidget(CheckBoxShowLineNumbering, 6, 0, 1, 4);
    grid->addWidget(CheckBoxReportSummary, 7, 0, 1, 4);
    auto* weldsFont = new QHBoxLayout;
    weldsFont->addWidget(LWeldsFont);
    weldsFont->addWidget(WeldsTableFontSize);
    weldsFont->addStretch();
    grid->addLayout(weldsFont, 8, 0, 1, 4);
    grid->addWidget(SBPreview2, 9, 0, 1, 4, Qt::AlignRight);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget* TFormOpcje::buildWeldnetPage() {
    auto* page = named(new QWidget, "TabSheet1");
    LLogin = new QLabel(page);
    EditLogin = named(new QLineEdit(page), "EditLogin");
    EditLogin->setMaxLength(kTextLimit);
    LPassword = new QLabel(page);
    EditPassword = named(new QLineEdit(page), "EditPassword");
    EditPassword->setMaxLength(kTextLimit);
    EditPassword->setEchoMode(QLineEdit::Password);
    BEnterPassord = named(new QPushButton(page), "BEnterPassord");
    CheckShowChars = named(new QCheckBox(page), "CheckShowChars");
    LPasswordKept = named(new QLabel(page), "LPasswordKept");
    LPasswordKept->setWordWrap(true);
    OpenRegistrationPage = named(new QPushButton(page), "OpenRegistrationPage");
    LRegistrationInfo = new QLabel(page);
    LRegistrationInfo->setWordWrap(true);
    ButtonResetPassword = named(new QPushButton(page), "ButtonResetPassword");
    LPasswordResetInfo = new QLabel(page);
    LPasswordResetInfo->setWordWrap(true);
    // Shown while a password is stored: it logs in with it.
    ImageWeldhub = named(new QToolButton(page), "ImageWeldhub");
    ImageWeldhub->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    ImageWeldhub->setIconSize(QSize(48, 48));
    ImageWeldhub->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ImageWeldhub->setText(QStringLiteral("Weldnet"));
    ImageWeldhub->setAutoRaise(true);
    ImageWeldhub->hide();
    connect(ImageWeldhub, &QToolButton::clicked, this, &TFormOpcje::ImageWeldhubClick);
    connect(BEnterPassord, &QPushButton::clicked, this, &TFormOpcje::BEnterPassordClick);
    connect(CheckShowChars, &QCheckBox::clicked, this,
            [this](bool on) { EditPassword->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    connect(OpenRegistrationPage, &QPushButton::clicked, this, [this] {
        // The working copy's address settings are used while the dialog is open, and the live
        // settings otherwise.
        QDesktopServices::openUrl(
            weldnetAddress(working_ ? *working_ : settings_, WeldnetPage::Registration));
    });
    connect(ButtonResetPassword, &QPushButton::clicked, this, [this] {
        QDesktopServices::openUrl(
            weldnetAddress(working_ ? *working_ : settings_, WeldnetPage::PasswordReset));
    });

    auto* form = new QFormLayout;
    form->addRow(LLogin, EditLogin);
    form->addRow(LPassword, EditPassword);
    auto* passwordButtons = new QHBoxLayout;
    passwordButtons->addWidget(BEnterPassord);
    passwordButtons->addWidget(CheckShowChars);
    passwordButtons->addStretch();
    form->addRow(QString(), passwordButtons);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(LPasswordKept);
    layout->addSpacing(16);
    layout->addWidget(LRegistrationInfo);
    layout->addWidget(OpenRegistrationPage, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(LPasswordResetInfo);
    layout->addWidget(ButtonResetPassword, 0, Qt::AlignLeft);
    layout->addSpacing(16);
    layout->addWidget(ImageWeldhub, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

QWidget* TFormOpcje::buildUpdatesPage() {
    auto* page = named(new QWidget, "TabSheetAktualizacje");
    ImageAktualizacja = named(new QLabel(page), "ImageAktualizacja");
    ImageAktualizacja->setCursor(Qt::PointingHandCursor);
    // The filter turns a mouse release on this label into a click of the switch.
    ImageAktualizacja->installEventFilter(this);
    LabelAktualizacja = named(new QLabel(page), "LabelAktualizacja");
    LUpdateInfo = new QLabel(page);
    LUpdateInfo->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(ImageAktualizacja);
    row->addWidget(LabelAktualizacja);
    row->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(LUpdateInfo);
    layout->addStretch();
    return page;
}

void TFormOpcje::setPreviewCommand(std::function<void(const TSettings&)> preview) {
    preview_ = std::move(preview);
    for (QPushButton* button : {SBPreview, SBPreview2}) {
        button->setEnabled(static_cast<bool>(preview_));
        // Every earlier clicked handler of this dialog on the button is removed first, so repeated
        // calls do not stack previews. An empty function leaves the buttons disabled.
        disconnect(button, &QPushButton::clicked, this, nullptr);
        connect(button, &QPushButton::clicked, this, [this] {
            if (!preview_ || !working_) return;
            // The editors are copied in first, because their text reaches the working copy only
            // here and in Save.
            writeEditors();
            preview_(*working_);
        });
    }
}

void TFormOpcje::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::OptionsCaption[language]);
    for (int k = 0; k < Tree->topLevelItemCount(); ++k)
        Tree->topLevelItem(k)->setText(0, txt::OptionsPages.item(language, static_cast<std::size_t>(k)));
    SBSaveClose->setText(txt::OptionsSaveClose[language]);
    SBSave->setText(txt::OptionsSave[language]);
    SBCancel->setText(txt::OptionsCancel[language]);
    LContractor->setText(txt::OptionsContractorData[language]);
    LCompanyFont->setText(txt::OptionsFontSize[language]);
    SBChooseLogoPicture->setText(txt::OptionsChooseLogo[language]);
    StretchLogo->setText(txt::OptionsStretchLogo[language]);
    SBPreview->setText(txt::OptionsPreview[language]);
    LOrientation->setText(txt::OptionsOrientation[language]);
    RadioButtonPionowa->setText(txt::OptionsVertical[language]);
    RadioButtonPozioma->setText(txt::OptionsHorizontal[language]);
    LSubtitle->setText(txt::OptionsSubtitle[language]);
    LSubtitleFont->setText(txt::OptionsFontSize[language]);
    CheckBoxShowSubtitle->setText(txt::OptionsShowSubtitle[language]);
    CheckBoxShowLineNumbering->setText(txt::OptionsShowPageNumbering[language]);
    CheckBoxReportSummary->setText(txt::OptionsShowSummary[language]);
    LWeldsFont->setText(txt::OptionsWeldsTableFont[language]);
    SBPreview2->setText(txt::OptionsPreview[language]);
    LLogin->setText(txt::OptionsLogin[language]);
    LPassword->setText(txt::OptionsPassword[language]);
    BEnterPassord->setText(txt::OptionsEnterPassword[language]);
    CheckShowChars->setText(txt::OptionsShowChars[language]);
    ImageWeldhub->setToolTip(txt::HintLogin[language]);
    // The text depends on whether the vault keeps the password in the keyring or in the settings.
    LPasswordKept->setText(vault_.inKeyring() ? txt::OptionsPasswordInKeyring[language]
                                              : txt::OptionsPasswordInSettings[language]);
    OpenRegistrationPage->setText(txt::OptionsOpenRegistration[language]);
    LRegistrationInfo->setText(txt::OptionsRegistrationInfo[language]);
    ButtonResetPassword->setText(txt::OptionsOpenPasswordReset[language]);
    LPasswordResetInfo->setText(txt::OptionsPasswordResetInfo[language]);
    // This is the "off" text. applySwitch replaces it with the current state when a working copy
    // exists.
    LabelAktualizacja->setText(txt::OptionsUpdateOff[language]);
    LUpdateInfo->setText(txt::OptionsUpdateInfo[language]);
    if (working_) applySwitch();
}

void TFormOpcje::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TFormOpcje::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImageAktualizacja && event->type() == QEvent::MouseButtonRelease) {
        ImageAktualizacjaClick();
        // Returning true consumes the release, so the label does nothing else with it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormOpcje::writeBool(const QString& key, bool value) {
    // Written as "True" or "False". storedBool accepts these in any case, as well as 1 and 0.
    if (working_) working_->SetValue(key, value ? QStringLiteral("True") : QStringLiteral("False"));
}

// Reads the live settings, falls back when the value does not parse, and writes the result into
// the working copy; a stored "x" with fallback 9 writes "9". working_ is used without a check, so
// this may run only after FormShow has made it.
int TFormOpcje::storedInt(const QString& key, int fallback) {
    bool ok = false;
    const int stored = settings_.valueOr(key, QString()).toInt(&ok);
    const int value = ok ? stored : fallback;
    working_->SetValue(key, QString::number(value));
    return value;
}

bool TFormOpcje::storedBool(const QString& key, bool fallback) const {
    // Trimmed and lower-cased: " TRUE " reads as true, while "yes" gives the fallback.
    const QString stored = settings_.valueOr(key, QString()).trimmed().toLower();
    if (stored == QLatin1String("true") || stored == QLatin1String("1")) return true;
    if (stored == QLatin1String("false") || stored == QLatin1String("0")) return false;
    return fallback;
}

void TFormOpcje::fontSizeChanged(QComboBox* combo, QTextEdit* editor, const QString& key) {
    bool ok = false;
    const int size = combo->currentText().toInt(&ok);
    QFont font = editor->font();
    // The editor shows 11 points for text that does not parse or for a size of 0 or less. The key
    // is written whenever the text parses, so "0" is stored while 11 is shown.
    font.setPointSize(ok && size > 0 ? size : 11);
    editor->setFont(font);
    if (ok && working_) working_->SetValue(key, QString::number(size));
}

void TFormOpcje::FormShow() {
    // A fresh copy on every showing, made with the same ini path and then filled from the live
    // settings. It has to exist before the controls are filled, because their handlers write into
    // it.
    working_ = std::make_unique<TSettings>(settings_.iniPath());
    settings_.CopyTo(*working_);
    Tree->setCurrentItem(Tree->topLevelItem(0));

    // storedInt runs first; setCurrentText then fires the font handler, which writes the same
    // number again.
    WeldsTableFontSize->setCurrentText(QString::number(storedInt(kWeldsFont, 9)));
    const QString logo = settings_.valueOr(kLogo, QString());
    // A logo file that has gone missing shows no picture. The path stays in the copy, taken over
    // from the live settings.
    showLogo(!logo.isEmpty() && QFileInfo::exists(logo) ? logo : QString());
    // The setting keeps the lines in one value; splitLines turns it back into editor lines.
    EdytorDaneFirmy->setPlainText(
        TSettings::splitLines(settings_.valueOr(kCompanyData, QString())).join(u'\n'));
    CompanyFontSize->setCurrentText(QString::number(storedInt(kCompanyFont, 11)));
    CheckBoxShowSubtitle->setChecked(storedBool(kShowSubtitle, true));
    CheckBoxShowLineNumbering->setChecked(storedBool(kShowNumbering, true));
    CheckBoxReportSummary->setChecked(storedBool(kShowSummary, true));
    EditorSubtitle->setPlainText(TSettings::splitLines(settings_.valueOr(kSubtitle, QString())).join(u'\n'));
    SubtitleFontSize->setCurrentText(QString::number(storedInt(kSubtitleFont, 11)));
    StretchLogo->setChecked(storedBool(kStretchLogo, true));
    (storedBool(kLandscape, false) ? RadioButtonPozioma : RadioButtonPionowa)->setChecked(true);
    EditLogin->setText(settings_.valueOr(kLogin, QString()));
    try {
        // A vault read failure is logged and leaves the field empty.
        EditPassword->setText(vault_.readPassword());
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        EditPassword->clear();
    }
    EditPassword->setEchoMode(QLineEdit::Password);
    updateTag_ = storedBool(kAutoupdate, false) ? 1 : 0;
    // The password field stays locked until the enter-password button. Show-characters is enabled
    // only with no password, so a stored password is never shown in plain text.
    EditPassword->setEnabled(false);
    const bool noPassword = EditPassword->text().isEmpty();
    CheckShowChars->setEnabled(noPassword);
    if (!noPassword) CheckShowChars->setChecked(false);
    // The login button appears only while a password is stored.
    ImageWeldhub->setVisible(!noPassword);
    // Now that working_ exists, applyLanguage also runs applySwitch, which draws the switch and
    // writes Autoupdate into the copy.
    applyLanguage(language_);
}

void TFormOpcje::applySwitch() {
    QString label = txt::OptionsUpdateOff[language_];
    // Replaces one word in the off text: language 0 uses the Polish pair, every other index uses "
    // disabled" and " enabled". A text without that word stays unchanged.
    if (updateTag_ == 1)
        label.replace(language_ == 0 ? QStringLiteral(" wyłączona") : QStringLiteral(" disabled"),
                      language_ == 0 ? QStringLiteral(" włączona") : QStringLiteral(" enabled"));
    LabelAktualizacja->setText(label);
    // Written in lower case here, which storedBool also accepts.
    if (working_)
        working_->SetValue(kAutoupdate, updateTag_ == 1 ? QStringLiteral("true") : QStringLiteral("false"));
    ImageAktualizacja->setPixmap(switchPicture(updateTag_ == 1));
}

void TFormOpcje::ImageAktualizacjaClick() {
    updateTag_ = updateTag_ == 1 ? 0 : 1;
    applySwitch();
}

void TFormOpcje::BEnterPassordClick() {
    // Entering a new password clears the old one first, so it is not edited in place.
    EditPassword->clear();
    EditPassword->setEnabled(true);
    CheckShowChars->setEnabled(true);
    EditPassword->setFocus();
}

void TFormOpcje::showLogo(const QString& fileName) {
    const QPixmap picture(fileName);
    // Scaled 4 pixels smaller than the label to clear its frame. A file that cannot be read clears
    // the picture.
    Logo->setPixmap(picture.isNull() ? QPixmap()
                                     : picture.scaled(Logo->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                      Qt::SmoothTransformation));
}

void TFormOpcje::WybierzLogoClick() {
    const QString picked = chooseFileToOpen(this, txt::OptionsPictureFilter[language_]);
    if (picked.isEmpty()) return;
    if (!QFileInfo::exists(picked)) {
        msg::error(this, txt::OptionsCannotOpenFile[language_]);
        return;
    }
    // The picture is copied into the working directory under its own file name, and the setting
    // points at that copy.
    QDir().mkpath(TSettings::GetWorkingDirectory());
    const QString copy = TSettings::GetWorkingDirectory() + QFileInfo(picked).fileName();
    // When the chosen file already is that copy, nothing is copied, since removing the target
    // first would delete the source.
    if (QFileInfo(picked).absoluteFilePath() != QFileInfo(copy).absoluteFilePath()) {
        // QFile::copy does not overwrite, so an older file of that name is removed first.
        QFile::remove(copy);
        QFile source(picked);
        if (!source.copy(copy)) {
            msg::error(this, source.errorString());
            return;
        }
    }
    showLogo(copy);
    // working_ is used without a check, so this works only while the dialog is shown.
    working_->SetValue(kLogo, copy);
}

void TFormOpcje::writeEditors() {
    // The editor text is split at newlines and joined back into the settings' one-value form.
    working_->SetValue(kCompanyData, TSettings::joinLines(EdytorDaneFirmy->toPlainText().split(u'\n')));
    working_->SetValue(kSubtitle, TSettings::joinLines(EditorSubtitle->toPlainText().split(u'\n')));
}

void TFormOpcje::SBSaveClick() {
    if (!working_) return;
    writeEditors();
    working_->SetValue(kLogin, EditLogin->text());
    try {
        // Order: settings, then password, then the configuration file. A failure at any step logs
        // and shows a message, and the steps before it stay applied.
        working_->CopyTo(settings_);
        vault_.writePassword(EditPassword->text());
        settings_.ZapiszKonfiguracje();
        // The login button reflects the saved password only after every step succeeded.
        ImageWeldhub->setVisible(!EditPassword->text().isEmpty());
    } catch (const std::exception& e) {
        EventLog::line(std::string(e.what()));
        msg::error(this, txt::OptionsSaveFailed[language_]);
    }
}

void TFormOpcje::SBSaveCloseClick() {
    // The dialog closes even when saving failed, right after the error message.
    SBSaveClick();
    working_.reset();
    accept();
}

void TFormOpcje::ImageWeldhubClick() {
    // The login is requested first; then the dialog closes as by Cancel, dropping unsaved changes.
    Q_EMIT weldnetLoginRequested();
    SBCancelClick();
}

void TFormOpcje::SBCancelClick() {
    // Dropping the copy discards every unsaved change, and handlers that check for the copy write
    // nothing until the next showing.
    working_.reset();
    reject();
}

} // namespace fdx
