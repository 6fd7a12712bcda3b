/*
 * Runs a modal two-step wizard that chooses what the welding protocol prints and, when a map page
 * is wanted, captures the map picture for it. Step 1 shows three switches (all welds, selected
 * welds, map page), each a picture button plus a clickable label; every click toggles switches_
 * and evaluate() repaints all three and the main button from its states. When the switches ask for
 * the map step, the main button first opens step 2, where the map view is sized to the
 * orientation's picture shape and shows the welds. A second press encodes the view to JPEG into
 * mapPicture_ and accepts. run() must supply the settings and the weld source before exec(), and
 * clears the settings pointer afterwards.
 */
#include "ui/print/formreportwizard.h"

#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/print/protocoltexts.h"
#include "ui/common/messageboxes.h"
#include "ui/common/wizardmapview.h"
#include "ui/print/greypicture.h"

#include <QBuffer>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

// The pictures are compiled into the static UI library; registering them from here makes sure the
// linker keeps them in every program that shows the wizard.
static void registerWizardPictures() {
    // Q_INIT_RESOURCE has to be called from the global namespace, which is why this helper sits
    // outside fdx.
    Q_INIT_RESOURCE(wizardpictures);
}

namespace fdx {
namespace {
constexpr int kPictureSize = 48;
const QColor kOffLabel(128, 128, 128);
// Step 2 stands 10 pixels under the top of the screen and is 95 % of its height; the map is 50
// pixels lower than the area it stands in.
constexpr int kMapStepTop = 10;
constexpr double kMapStepHeight = 0.95;
constexpr int kMapMargin = 50;
const QString kMapImage = QStringLiteral("MapImage.jpg");

// Paints the SVG into a transparent 48×48 image and returns it as straight ARGB32; a file that
// cannot be loaded leaves the image transparent.
QImage renderPicture(const char* file) {
    QSvgRenderer renderer(QStringLiteral(":/print/pictures/") + QString::fromLatin1(file));
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter must end before the conversion so the copy holds the finished painting.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TFormReportWizard::TFormReportWizard(QWidget* parent)
    : QDialog(parent), steps_(new QStackedWidget(this)), LTitle(new QLabel(this)), LNoGps(new QLabel(this)),
      LMapTitle(new QLabel(this)), mapArea_(new QWidget(this)), BPionowa(new QPushButton(this)),
      BPozioma(new QPushButton(this)), BZawartosc(new QPushButton(this)), BGeneruj(new QPushButton(this)),
      BAnuluj(new QPushButton(this)) {
    registerWizardPictures();
    setObjectName(QStringLiteral("FormReportWizard"));
    setModal(true);
    LTitle->setObjectName(QStringLiteral("LTitle"));
    QFont bold = LTitle->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    LTitle->setFont(bold);
    LMapTitle->setObjectName(QStringLiteral("LMapTitle"));
    LMapTitle->setFont(bold);
    LNoGps->setObjectName(QStringLiteral("LNoGps"));
    LNoGps->setWordWrap(true);
    LNoGps->setStyleSheet(QStringLiteral("color: #B71C1C;"));
    BGeneruj->setObjectName(QStringLiteral("BGeneruj"));
    BGeneruj->setDefault(true);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BPionowa->setObjectName(QStringLiteral("BPionowa"));
    BPozioma->setObjectName(QStringLiteral("BPozioma"));
    BZawartosc->setObjectName(QStringLiteral("BZawartosc"));
    mapArea_->setObjectName(QStringLiteral("PanelMapPreview"));

    // The three arrays are matched by index with buttons_, labels_ and pictures_, and
    // index(Switch) selects from them later.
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
        // The filter lets a click on the text toggle its switch just like the button.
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
    connect(BGeneruj, &QPushButton::clicked, this, &TFormReportWizard::BGenerujClick);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(BPionowa, &QPushButton::clicked, this, [this] { orientationClick(MapOrientation::Vertical); });
    connect(BPozioma, &QPushButton::clicked, this, [this] { orientationClick(MapOrientation::Horizontal); });
    connect(BZawartosc, &QPushButton::clicked, this, &TFormReportWizard::contentsClick);

    auto* contents = new QWidget(steps_);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    contentsLayout->addWidget(LTitle);
    contentsLayout->addSpacing(8);
    contentsLayout->addLayout(grid);
    contentsLayout->addWidget(LNoGps);
    contentsLayout->addStretch();
    steps_->addWidget(contents);

    auto* map = new QWidget(steps_);
    auto* mapLayout = new QVBoxLayout(map);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(LMapTitle, 1);
    orientation->addWidget(BPionowa);
    orientation->addWidget(BPozioma);
    mapLayout->addLayout(orientation);
    mapLayout->addWidget(mapArea_, 1);
    steps_->addWidget(map);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BZawartosc);
    buttons->addStretch();
    buttons->addWidget(BGeneruj);
    buttons->addWidget(BAnuluj);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(steps_, 1);
    layout->addLayout(buttons);

    // No map view or weld source exists yet, so the map switch starts unavailable until
    // checkMapAvailable() runs.
    switches_.setMapAvailable(false);
    applyLanguage(language_);
    evaluate();
    // The size and position the window is made with come back before every run and on the way
    // back to step 1.
    steps_->setCurrentIndex(0);
    BZawartosc->hide();
    // The size is taken before the map page is ever shown, so savedGeometry_ holds the compact
    // step-1 window centred on the primary screen.
    resize(520, sizeHint().height() + 40);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    savedGeometry_ = geometry();
}

// The view is reparented into mapArea_ and positioned by showMapStep(); without a view the map
// switch can never become available.
void TFormReportWizard::setMapView(WizardMapView* view) {
    mapView_ = view;
    view->setParent(mapArea_);
    view->setObjectName(QStringLiteral("WBReportMapPreview"));
}

bool TFormReportWizard::onMapStep() const {
    // Index 1 is the map page because it was added to steps_ second.
    return steps_->currentIndex() == 1;
}

void TFormReportWizard::applyLanguage(int language) {
    language_ = language;
    setWindowTitle(txt::WizardCaption[language]);
    LTitle->setText(txt::WizardStep1Title[language]);
    labels_[index(Switch::All)]->setText(txt::WizardAllWelds[language]);
    labels_[index(Switch::Selected)]->setText(txt::WizardSelectedWelds[language]);
    labels_[index(Switch::Map)]->setText(txt::WizardMapPage[language]);
    LNoGps->setText(txt::WizardNoGps[language]);
    LMapTitle->setText(txt::WizardStep2Title[language]);
    BPionowa->setText(txt::WizardVertical[language]);
    BPozioma->setText(txt::WizardHorizontal[language]);
    BZawartosc->setText(txt::WizardContents[language]);
    BAnuluj->setText(txt::WizardCancel[language]);
    // The main button's text depends on both the language and the switch states, so it is
    // refreshed here.
    evaluate();
}

// settings_ is valid only during exec(); the orientation buttons and showMapStep() dereference it.
// mapPicture_ is reset so a cancelled or map-less run never returns the previous run's picture.
bool TFormReportWizard::run(TSettings& settings, ProtocolMapWelds mapWelds) {
    settings_ = &settings;
    mapWelds_ = std::move(mapWelds);
    mapPicture_.reset();
    setGeometry(savedGeometry_);
    FormShow(settings);
    const bool generate = exec() == QDialog::Accepted;
    settings_ = nullptr;
    return generate;
}

void TFormReportWizard::FormShow(TSettings& settings) {
    // Ensures the key exists so mapOrientation() reads a stored value on step 2.
    if (!settings.KeyExists(QStringLiteral("MapOrientation")))
        settings.SetValue(QStringLiteral("MapOrientation"), QStringLiteral("0"));
    steps_->setCurrentIndex(0);
    BZawartosc->hide();
    checkMapAvailable();
    evaluate();
}

void TFormReportWizard::checkMapAvailable() {
    // The weld source is asked for only the selected welds when that switch is On, otherwise for
    // all; an empty list makes the map unavailable.
    const bool selectedOnly = switches_.printSelected() == SwitchState::On;
    switches_.setMapAvailable(mapView_ && mapWelds_ && !mapWelds_(selectedOnly).empty());
}

void TFormReportWizard::SBPrintAllClick() {
    switches_.toggleAll();
    // Toggling All or Selected changes which welds the map would show, so availability is
    // rechecked; toggling the map itself does not change it.
    checkMapAvailable();
    evaluate();
}

void TFormReportWizard::SBPrintSelectedClick() {
    switches_.toggleSelected();
    checkMapAvailable();
    evaluate();
}

void TFormReportWizard::SBPrintMapClick() {
    switches_.toggleMap();
    evaluate();
}

bool TFormReportWizard::eventFilter(QObject* watched, QEvent* event) {
    // The event is still passed on to QDialog after the toggle, so the label keeps its normal
    // handling.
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
    // Unavailable: disabled, no icon. On: colour picture and black label. Off: grey picture and
    // grey label. The disabled palette is grey as well.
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
    BGeneruj->setText(switches_.mapStepNext() && !onMapStep() ? txt::WizardStep2[language_]
                                                              : txt::WizardGenerate[language_]);
}

// Three cases: map step due and on step 1 → open step 2; map step due and on step 2 → capture the
// picture, staying open on failure; otherwise accept at once.
void TFormReportWizard::BGenerujClick() {
    if (switches_.mapStepNext() && !onMapStep()) {
        showMapStep();
        return;
    }
    if (switches_.mapStepNext() && !MakePreview()) return;
    accept();
}

void TFormReportWizard::showMapStep() {
    const MapOrientation orientation = mapOrientation(*settings_);
    const double ratio = mapPictureRatio(orientation);
    steps_->setCurrentIndex(1);
    BZawartosc->show();
    BPionowa->setEnabled(orientation != MapOrientation::Vertical);
    BPozioma->setEnabled(orientation != MapOrientation::Horizontal);
    evaluate();
    // The window is 95 % of the screen height and height / ratio wide, capped at the screen width;
    // e.g. 1000 pixels available and a ratio of 1.5 give 950 high and 633 wide, 10 pixels below
    // the top and centred.
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const int height = static_cast<int>(available.height() * kMapStepHeight);
        const int width = std::min(static_cast<int>(height / ratio), available.width());
        setGeometry(available.left() + (available.width() - width) / 2, available.top() + kMapStepTop, width,
                    height);
    }
    // Forces the layout to apply the new geometry now, so mapArea_ reports its new size for the
    // computation below.
    layout()->activate();
    // The map keeps the picture's shape, as high as its area allows less the margin, centred.
    int mapHeight = std::max(mapArea_->height() - kMapMargin, 1);
    int mapWidth = static_cast<int>(mapHeight / ratio);
    // Too wide for the area: the width is clamped and the height rederived. E.g. a 600×800 area
    // with ratio 1.5 gives 750 high, 500 wide, at offset (50, 25).
    if (mapWidth > mapArea_->width()) {
        mapWidth = mapArea_->width();
        mapHeight = static_cast<int>(mapWidth * ratio);
    }
    mapView_->setGeometry((mapArea_->width() - mapWidth) / 2, (mapArea_->height() - mapHeight) / 2, mapWidth,
                          mapHeight);
    mapView_->show();
    mapView_->showWelds(mapWelds_(switches_.printSelected() == SwitchState::On));
}

void TFormReportWizard::orientationClick(MapOrientation orientation) {
    setMapOrientation(*settings_, orientation);
    // Rerunning the step resizes the window and map to the new ratio and disables the button of
    // the orientation now chosen.
    showMapStep();
}

void TFormReportWizard::contentsClick() {
    steps_->setCurrentIndex(0);
    BZawartosc->hide();
    // Back on step 1 the compact window returns and availability is rechecked, since the switches
    // may have changed meanwhile.
    setGeometry(savedGeometry_);
    checkMapAvailable();
    evaluate();
}

bool TFormReportWizard::MakePreview() {
    const QImage picture = mapView_->picture();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    // A null picture or a failed JPEG encoding shows an error and returns false, so
    // BGenerujClick() leaves the wizard open on step 2.
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "JPG")) {
        msg::error(this, txt::WizardMapPictureFailed[language_]);
        return false;
    }
    // The picture also stays in the working folder; the protocol does not depend on that copy.
    const QString folder = TSettings::GetWorkingDirectory();
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and replaces the target only on commit(); a failure is
    // only logged and generation still goes on.
    QSaveFile file(folder + kMapImage);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        EventLog::line(QStringLiteral("MakePreview: ") + folder + kMapImage + QStringLiteral(": ") +
                       file.errorString());
    // The stored orientation travels with the bytes so the protocol lays the picture out in the
    // shape it was captured in.
    mapPicture_ = ProtocolMapPicture{mapOrientation(*settings_), jpeg};
    return true;
}

} // namespace fdx
