#pragma once
#include "core/welds/columns.h"

#include <QDateTime>
#include <optional>
#include <string_view>

namespace fdx {

// A measured field as a number: blanks trimmed, "." or "," as the decimal mark. Nothing for an
// empty field or one that is not a plain decimal number (a welder writes "??" or dashes for a
// value it did not measure).
std::optional<double> fieldNumber(std::string_view field);

// The weld's date "dd-mm-yyyy" and time "hh:mm" or "hh:mm:ss" as one local date-time (the
// welder's clock has no zone). Nothing when either does not read as a real date or time.
std::optional<QDateTime> weldDateTime(std::string_view date, std::string_view time);

// Fields that hold a measured or set value (diameters, voltages, currents, times, resistance,
// temperatures, frequencies): numbers for a spreadsheet or a GIS program. Weld numbers, codes
// and barcodes are not, though they are written with digits.
bool isMeasuredValue(ColumnRole role);

} // namespace fdx
