/*
 * Builds the GPS page as three group boxes (fix, position and settings) and fills them from a
 * GPSPanelTexts whose values are already formatted. showGps first resets every field through
 * showNoGps and then overwrites only what the texts carry. Because of that, optional values left
 * out keep the no-value text, and no HDOP colour or source icon is carried over from the weld
 * shown before. Captions follow applyLanguage through captions_. The values only change when
 * showGps or showNoGps is called again with a language.
 */
#include "ui/welds/weldgpspage.h"

#include "core/gps/gpsmanager.h"
#include "core/gps/gpstexts.h"
#include "core/welds/paneltexts.h"
#include "ui/common/weldpictures.h"
#include "ui/welds/panelwidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace fdx {

TWeldGpsPage::TWeldGpsPage(QWidget* parent)
    : QWidget(parent), LGPSStatus(valueLabel("LGPSStatus")), LLiczbaSatelitow(valueLabel("LLiczbaSatelitow")),
      LHDOP(valueLabel("LHDOP")), LCzasOczekiwania(valueLabel("LCzasOczekiwania")),
      LZrodloGPS(valueLabel("LZrodloGPS")), ImageGPS(new QLabel), EditLat(viewEdit("EditLat", 13)),
      EditLon(viewEdit("EditLon", 13)), EditUTC(viewEdit("EditUTC", 19)),
      LMinSatelitow(valueLabel("LMinSatelitow")), LMinPrecyzja(valueLabel("LMinPrecyzja")),
      LUsrednianie(valueLabel("LUsrednianie")), LOstrzezenie(valueLabel("LOstrzezenie")) {
    setObjectName(QStringLiteral("TabGPS"));
    ImageGPS->setObjectName(QStringLiteral("ImageGPS"));
    // The icon label has the fixed size of a GPS picture, so the source row keeps its size with or
    // without an icon.
    ImageGPS->setFixedSize(WeldPictures::size(PictureList::Gps));

    QGridLayout* grid = nullptr;
    QGroupBox* fix = panelGroup(grid);
    captions_.add(fix, txt::kGroupGpsFix);
    grid->addWidget(captions_.label(txt::kCaptionGpsStatus), 0, 0);
    // Values span columns 1 and 2. Only the source row splits them, with the icon in column 1 and
    // the source text in the stretching column 2.
    grid->addWidget(LGPSStatus, 0, 1, 1, 2);
    grid->addWidget(captions_.label(txt::kCaptionSatellites), 1, 0);
    grid->addWidget(LLiczbaSatelitow, 1, 1, 1, 2);
    grid->addWidget(captions_.label(txt::kCaptionHdop), 2, 0);
    grid->addWidget(LHDOP, 2, 1, 1, 2);
    grid->addWidget(captions_.label(txt::kCaptionWaitingTime), 3, 0);
    grid->addWidget(LCzasOczekiwania, 3, 1, 1, 2);
    grid->addWidget(captions_.label(txt::kCaptionSource), 4, 0);
    grid->addWidget(ImageGPS, 4, 1);
    grid->addWidget(LZrodloGPS, 4, 2);
    grid->setColumnStretch(2, 1);

    QGroupBox* position = panelGroup(grid);
    captions_.add(position, txt::kGroupGpsPosition);
    grid->addWidget(captions_.label(txt::kCaptionLatitude), 0, 0);
    grid->addWidget(EditLat, 0, 1);
    grid->addWidget(captions_.label(txt::kCaptionLongitude), 1, 0);
    grid->addWidget(EditLon, 1, 1);
    grid->addWidget(captions_.label(txt::kCaptionUtc), 2, 0);
    grid->addWidget(EditUTC, 2, 1);

    QGroupBox* settings = panelGroup(grid);
    captions_.add(settings, txt::kGroupGpsSettings);
    grid->addWidget(captions_.label(txt::kCaptionMinSatellites), 0, 0);
    grid->addWidget(LMinSatelitow, 0, 1);
    grid->addWidget(captions_.label(txt::kCaptionMinPrecision), 1, 0);
    grid->addWidget(LMinPrecyzja, 1, 1);
    grid->addWidget(captions_.label(txt::kCaptionAveraging), 2, 0);
    grid->addWidget(LUsrednianie, 2, 1);
    grid->addWidget(captions_.label(txt::kCaptionNoSignalWarning), 3, 0);
    grid->addWidget(LOstrzezenie, 3, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(6);
    // The three groups share the width in equal parts (3 each). The trailing stretch of 2 takes
    // the rest, so the groups stay aligned to the top left.
    layout->addWidget(fix, 3, Qt::AlignTop);
    layout->addWidget(position, 3, Qt::AlignTop);
    layout->addWidget(settings, 3, Qt::AlignTop);
    layout->addStretch(2);
}

void TWeldGpsPage::applyLanguage(int language) {
    captions_.apply(language);
}

// The reset comes first, so every optional value that is absent shows the no-value text of this
// language.
void TWeldGpsPage::showGps(const GPSPanelTexts& texts, int language) {
    showNoGps(language);
    LGPSStatus->setText(texts.status);
    if (texts.satellites) LLiczbaSatelitow->setText(*texts.satellites);
    if (texts.hdop) LHDOP->setText(*texts.hdop);
    // The HDOP colour is built from the red, green and blue parts of the texts. Without it the
    // label stays black from the reset.
    if (texts.hdopColour)
        setTextColour(LHDOP, QColor(texts.hdopColour->red, texts.hdopColour->green, texts.hdopColour->blue));
    if (texts.waitingTime) LCzasOczekiwania->setText(*texts.waitingTime);
    if (texts.source) LZrodloGPS->setText(*texts.source);
    // The source icon is picked by its index in the GPS picture list. Without it the label stays
    // cleared.
    if (texts.sourceIcon) ImageGPS->setPixmap(WeldPictures::pixmap(PictureList::Gps, *texts.sourceIcon));
    // Coordinates, settings and the fix time are always present in the texts and always overwrite
    // the reset values.
    EditLat->setText(texts.latitude);
    EditLon->setText(texts.longitude);
    LMinSatelitow->setText(texts.minSatellites);
    LMinPrecyzja->setText(texts.minPrecision);
    LUsrednianie->setText(texts.averaging);
    LOstrzezenie->setText(texts.noSignalWarning);
    EditUTC->setText(texts.utcTime);
}

// language indexes the text tables directly, so it must be a valid language number.
void TWeldGpsPage::showNoGps(int language) {
    const QString none = txt::kGpsNoValue[language];
    for (QLabel* label : {LGPSStatus, LLiczbaSatelitow, LHDOP, LCzasOczekiwania, LZrodloGPS, LMinSatelitow,
                          LMinPrecyzja, LUsrednianie, LOstrzezenie})
        label->setText(none);
    // The colour goes back to black because showGps may have coloured the HDOP label for an
    // earlier weld.
    setTextColour(LHDOP, kTextBlack);
    ImageGPS->clear();
    // The coordinate boxes get their own placeholder, not the no-value text of the labels.
    EditLat->setText(txt::kGpsNoCoordinate[language]);
    EditLon->setText(txt::kGpsNoCoordinate[language]);
    EditUTC->setText(none);
}

} // namespace fdx
