#pragma once
#include "core/gps/gisweld.h"

#include <QByteArray>

namespace fdx {

// A KML 2.2 document with one Placemark per weld, named by the weld number, its texts in
// ExtendedData and its Point at longitude,latitude; UTF-8.
QByteArray kml(const std::vector<GisWeld>& welds, const QString& documentName);

} // namespace fdx
