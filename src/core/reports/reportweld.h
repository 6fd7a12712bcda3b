#pragma once
#include "core/welds/gridmanager.h"

#include <optional>
#include <string_view>

namespace fdx {

// What a text report reads of the weld shown on one data row of the table: its fields by role
// in the manager's layout, as Windows-1250 bytes. A record shorter than its layout (a short line
// of a weld table file) reads as empty fields.
class ReportWeld {
  public:
    ReportWeld(const TGridManager& manager, int dataRow);

    std::string_view field(ColumnRole role) const;
    // The weld number as the Editor reports print it: characters 2 to 4 of the DAT field (the
    // welder writes four digits, "0123" prints as "123") unless the first is a digit other than 0
    // ("1234" prints whole), the whole field of an XLS record.
    std::string_view weldNumber() const;
    // 92 to 98, or 0 for a type outside the table.
    int fittingType() const;
    // The error code: the DAT field's number, or the code of the XLS record's error text; empty
    // when the field cannot be read.
    std::optional<int> errorCode() const;

  private:
    const TGridManager& manager_;
    const TGridManager::Record& record_;
};

// Short name of a fitting type in an interface language; empty for a type outside the table.
std::string_view fittingShortName(int type, int language);
// Saddles, reducers, tapping tees and tees join two pipes: their second diameter is printed.
bool hasSecondDiameter(int type);

} // namespace fdx
