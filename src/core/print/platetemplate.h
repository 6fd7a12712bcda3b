#pragma once
#include "core/app/settings.h"
#include "core/print/reporttemplate.h"

#include <QByteArray>
#include <QStringList>

namespace fdx {

// What the rating plate shows of one welder.
struct PlateFields {
    QString type, serial, power, inputCurrent, outputCurrent, year;
    bool ceMark = false;
};

// The maker's part of the plate: its address lines and logo picture (file bytes; none draws no
// logo). They come from the settings NameplateMaker (lines joined with "<br/>") and
// NameplateLogo (a picture file); without them the plate carries a placeholder line.
struct PlateMaker {
    QStringList address;
    QByteArray logo;
};
PlateMaker plateMaker(const TSettings& settings);

// The rating plate ("Tabliczka"): an A4 page with 10 mm margins and, at its top left, a framed
// plate of 71 by 38 mm with the title and type ("MType"), the rating lines with "MOutCurrent",
// "MPower", "MInCurrent" and "MYear", the serial number "MSerial", the maker "Producent:" with
// the logo "Logo" and the address "Address", and the CE mark "PCE" when fields.ceMark.
ReportTemplate makePlateTemplate(const PlateFields& fields, const PlateMaker& maker);

} // namespace fdx
