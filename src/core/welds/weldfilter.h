#pragma once
#include "core/welds/gridmanager.h"

#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// The table filter: which tests are on (mask bits) and what the records are compared with.
// Texts are Windows-1250 bytes as in the records; dates are "dd-mm-yyyy" labels.
struct WeldFilter {
    enum Bit {
        kOperator = 0x01,
        kLocation = 0x02,
        kReference = 0x04,
        kErrorText = 0x10,
        kDateFrom = 0x20,
        kDateTo = 0x40
    };
    int mask = 0;
    std::string operatorText;
    std::string locationText;
    std::string referenceText;
    std::string errorText;
    std::string dateFrom;
    std::string dateTo;
};

// day + 30 × month + 360 × year, read from characters 1–2, 4–5 and 7–10 of a date text;
// empty when those are not numbers.
std::optional<long long> dateOrdinal(std::string_view date);

// The error text of the same code in the given language when text is an error text of either
// language (blanks at the ends aside), as the error-text filter must follow a language switch;
// any other text unchanged.
std::string errorTextIn(std::string_view text, int language);

// Rebuilds the manager's filter map in record order. Mask 0 switches the filter off. A record
// passes when its own mask holds every bit of the filter mask; a conversion failure in a
// record skips its remaining tests. Error texts are those of the interface language.
void applyWeldFilter(TGridManager& manager, const WeldFilter& filter, int language);

} // namespace fdx
