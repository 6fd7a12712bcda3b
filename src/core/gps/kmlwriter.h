#pragma once
#include "core/gps/gisweld.h"

#include <QByteArray>
#include <optional>

namespace fdx {

// A KML 2.2 document with one Placemark per weld, named by the weld number, with the weld's time
// as its TimeStamp, its properties as SchemaData of the typed schema "weld" and its Point at
// longitude,latitude; UTF-8. The welds of a file read only up to a
// damage make a Document whose description is the text incomplete and whose ExtendedData has
// complete = false and reason = incomplete.
QByteArray kml(const std::vector<GisWeld>& welds, const QString& documentName,
               const std::optional<QString>& incomplete = std::nullopt);

} // namespace fdx
