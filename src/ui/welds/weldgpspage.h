#pragma once
#include "ui/welds/panelcaptions.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace fdx {

struct GPSPanelTexts;

// The GPS page of the weld details panel: receiver status, satellites, HDOP with its class,
// waiting time, source and icon, the coordinates (EditLat, EditLon), the welder's GPS settings
// of the weld and the fix time (EditUTC).
class TWeldGpsPage final : public QWidget {
    Q_OBJECT
  public:
    explicit TWeldGpsPage(QWidget* parent = nullptr);
    void applyLanguage(int language);

    // Everything the decoded GPS data of a weld gives; fields it leaves out show "-".
    void showGps(const GPSPanelTexts& texts, int language);
    // A weld without GPS data: "-" in the labels, "-- -- --.--  " in the coordinate boxes.
    void showNoGps(int language);

    QLineEdit* latitude() const { return EditLat; }
    QLineEdit* longitude() const { return EditLon; }
    QLineEdit* utcTime() const { return EditUTC; }

  private:
    PanelCaptions captions_;
    QLabel* LGPSStatus;
    QLabel* LLiczbaSatelitow;
    QLabel* LHDOP;
    QLabel* LCzasOczekiwania;
    QLabel* LZrodloGPS;
    QLabel* ImageGPS;
    QLineEdit* EditLat;
    QLineEdit* EditLon;
    QLineEdit* EditUTC;
    QLabel* LMinSatelitow;
    QLabel* LMinPrecyzja;
    QLabel* LUsrednianie;
    QLabel* LOstrzezenie;
};

} // namespace fdx
