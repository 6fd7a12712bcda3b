#include "ui/print/formreportwizard.h"

#include "core/app/settings.h"
#include "core/print/protocoltexts.h"
#include "ui/print/greypicture.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

// The pictures are compiled into the static UI library; registering them from here makes sure the
// linker keeps them in every program that shows the wizard.
static void registerWizardPictures() {
    Q_INIT_RESOURCE(wizardpictures);
}

namespace fdx {
namespace {
constexpr int kPictureSize = 48;
const QColor kOffLabel(128, 128, 128);

QImage renderPicture(const char* file) {
    QSvgRenderer renderer(QStringLiteral(":/print/pictures/") + QString::fromLatin1(file));
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TFormReportWizard::TFormReportWizard(QWidget* parent)
    : QDialog(parent), LTitle(new QLabel(this)), LNoGps(new QLabel(this)), BGeneruj(new QPushButton(this)),
      BAnuluj(new QPushButton(this)) {
    registerWizardPictures();
    setObjectName(QStringLiteral("FormReportWizard"));
    setModal(true);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont bold = LTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LTitle->setFont(bold);
    LNoGps->setObjectName(QStringLiteral("LNoGps"));
    LNoGps->setWordWrap(true);
    LNoGps->setStyleSheet(QStringLiteral("color: #B71C1C;"));
    BGeneruj->setObjectName(QStringLiteral("BGeneruj"));
    BGeneruj->setDefault(true);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));

    const char* names[] = {"SBPrintAll", "SBPrintSelected", "SBPrintMap"};
    const char* labelNames[] = {"LPrintAll", "LPrintSelected", "LPrintMap"};
    const char* files[] = {"wizard-all-welds.svg", "wizard-selected-welds.svg", "wizard-map.svg"};
    auto* grid = new QGridLayout;
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        pictures_[k] = renderPicture(files[k]);
        buttons_[k] = new QToolButton(this);
        buttons_[k]->setObjectName(QString::fromLatin1(names[k]));
        buttons_[k]->setIconSize(QSize(kPictureSize, kPictureSize));
        buttons_[k]->setFixedSize(kPictureSize + 12, kPictureSize + 12);
        buttons_[k]->setAutoRaise(true);
        labels_[k] = new QLabel(this);
        labels_[k]->setObjectName(QString::fromLatin1(labelNames[k]));
        labels_[k]->installEventFilter(this);
        QFont larger = labels_[k]->font();
        larger.setPointSizeF(larger.pointSizeF() * 1.1);
        labels_[k]->setFont(larger);
        grid->addWidget(buttons_[k], static_cast<int>(k), 0);
        grid->addWidget(labels_[k], static_cast<int>(k), 1);
    }
    grid->setColumnStretch(1, 1);
    connect(buttons_[0], &QToolButton::clicked, this, &TFormReportWizard::SBPrintAllClick);
    connect(buttons_[1], &QToolButton::clicked, this, &TFormReportWizard::SBPrintSelectedClick);
    connect(buttons_[2], &QToolButton::clicked, this, &TFormReportWizard::SBPrintMapClick);
    // The map page's step (and its map picture) come with the map view; until then "Generuj"
    // generates.
    connect(BGeneruj, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BGeneruj);
    buttons->addWidget(BAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LTitle);
    layout->addSpacing(8);
    layout->addLayout(grid);
    layout->addWidget(LNoGps);
    layout->addStretch();
    layout->addLayout(buttons);

    switches_.setMapAvailable(false);
    applyLanguage(language_);
    evaluate();
    // The size and position the window is made with come back before every run.
    resize(520, sizeHint().height() + 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    savedGeometry_ = geometry();
}

void TFormReportWizard::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::WizardCaption[language]);
    LTitle->setText(txt::WizardStep1Title[language]);
    labels_[index(Switch::All)]->setText(txt::WizardAllWelds[language]);
    labels_[index(Switch::Selected)]->setText(txt::WizardSelectedWelds[language]);
    labels_[index(Switch::Map)]->setText(txt::WizardMapPage[language]);
    LNoGps->setText(txt::WizardNoGps[language]);
    BAnuluj->setText(txt::WizardCancel[language]);
    evaluate();
}

bool TFormReportWizard::run(TSettings& settings) {
    setGeometry(savedGeometry_);
    FormShow(settings);
    return exec() == QDialog::Accepted;
}

void TFormReportWizard::FormShow(TSettings& settings) {
    if (!settings.KeyExists(QStringLiteral("MapOrientation")))
        settings.SetValue(QStringLiteral("MapOrientation"), QStringLiteral("0"));
    // No map view yet: nothing can be shown on a map page.
    switches_.setMapAvailable(false);
    evaluate();
}

void TFormReportWizard::SBPrintAllClick() {
    switches_.toggleAll();
    evaluate();
}

void TFormReportWizard::SBPrintSelectedClick() {
    switches_.toggleSelected();
    evaluate();
}

void TFormReportWizard::SBPrintMapClick() {
    switches_.toggleMap();
    evaluate();
}

bool TFormReportWizard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == labels_[0]) SBPrintAllClick();
        if (watched == labels_[1]) SBPrintSelectedClick();
        if (watched == labels_[2]) SBPrintMapClick();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormReportWizard::showSwitch(Switch which, SwitchState state) {
    QToolButton* button = buttons_[index(which)];
    QLabel* label = labels_[index(which)];
    const bool available = state != SwitchState::Unavailable;
    button->setEnabled(available);
    label->setEnabled(available);
    const QImage& colour = pictures_[index(which)];
    button->setIcon(!available
                        ? QIcon()
                        : QIcon(QPixmap::fromImage(state == SwitchState::On ? colour : greyPicture(colour))));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, state == SwitchState::On ? QColor(Qt::black) : kOffLabel);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, kOffLabel);
    label->setPalette(palette);
}

void TFormReportWizard::evaluate() {
    showSwitch(Switch::All, switches_.printAll());
    showSwitch(Switch::Selected, switches_.printSelected());
    showSwitch(Switch::Map, switches_.printMap());
    LNoGps->setVisible(switches_.printMap() == SwitchState::Unavailable);
    BGeneruj->setText(switches_.mapStepNext() ? txt::WizardStep2[language_] : txt::WizardGenerate[language_]);
}

} // namespace fdx
