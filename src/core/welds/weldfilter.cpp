/*
 * Filters the weld table's records by field texts and a date range. Each record's trimmed fields
 * are compared with the filter's trimmed texts, and every passing test sets one bit.
 * applyWeldFilter always clears the old filter map first, so a mask of 0 leaves the map empty and
 * turns filtering off. Otherwise each record whose bits cover the mask is added, in record order.
 * Dates are compared through dateOrdinal, and errorTextIn lets a stored error text follow a
 * language switch.
 */
#include "core/welds/weldfilter.h"

#include "core/common/textutil.h"
#include "core/welds/codetexts.h"
#include "core/welds/columns.h"

namespace fdx {
namespace {
// Returns empty when the text is too short for the slice, so a short date is never read past its
// end.
std::optional<long long> number(std::string_view date, std::size_t first, std::size_t length) {
    if (date.size() < first + length) return std::nullopt;
    return toInteger(date.substr(first, length));
}

// Column roles of the fields that the filter tests, looked up once per apply through
// getColumnIndex.
constexpr ColumnRole kRoleDate = COL_DATA;
constexpr ColumnRole kRoleOperator = COL_OPERATOR;
constexpr ColumnRole kRoleLocation = COL_LOKALIZACJA;
constexpr ColumnRole kRoleReference = COL_NR_REF;
constexpr ColumnRole kRoleError = COL_BLAD;
} // namespace

std::optional<long long> dateOrdinal(std::string_view date) {
    const auto day = number(date, 0, 2);
    const auto month = number(date, 3, 2);
    const auto year = number(date, 6, 4);
    if (!day || !month || !year) return std::nullopt;
    // Months count as 30 days and years as 360. For example, 05-03-2024 gives 5 + 90 + 728640 =
    // 728735.
    return *day + 30 * *month + 360 * *year;
}

std::string errorTextIn(std::string_view text, int language) {
    const std::string_view wanted = trimmed(text);
    // A code is found from its description, then its text in each language is checked against the
    // wanted text. The wanted text is converted only when it is exactly a code's text.
    if (const auto code = getErrCodeByErrDesc(wanted)) {
        const std::string number = std::to_string(*code);
        for (const int from : {kPolish, kEnglish})
            if (trimmed(ErrorCodeToTxt(number, from)) == wanted) return ErrorCodeToTxt(number, language);
    }
    // Anything else is returned untrimmed, as it was given.
    return std::string(text);
}

void applyWeldFilter(TGridManager& manager, const WeldFilter& filter, int language) {
    // The old map is cleared before the mask test, so switching the filter off leaves no stale
    // entries.
    manager.ClearFilter();
    if (filter.mask == 0) {
        manager.SetFiltered(false);
        return;
    }
    manager.SetFiltered(true);
    const Layout layout = manager.GetLayout();
    const int dateAt = manager.getColumnIndex(kRoleDate);
    const int operatorAt = manager.getColumnIndex(kRoleOperator);
    const int locationAt = manager.getColumnIndex(kRoleLocation);
    const int referenceAt = manager.getColumnIndex(kRoleReference);
    const int errorAt = manager.getColumnIndex(kRoleError);
    const std::string_view wantedOperator = trimmed(filter.operatorText);
    const std::string_view wantedLocation = trimmed(filter.locationText);
    const std::string_view wantedReference = trimmed(filter.referenceText);
    const std::string_view wantedError = trimmed(filter.errorText);
    const auto from = dateOrdinal(filter.dateFrom);
    const auto to = dateOrdinal(filter.dateTo);

    for (int index = 0; index < manager.RecordCount(); ++index) {
        const auto& record = manager.GetRecord(index);
        // Positions past the record's end read as empty, so a short record passes a text test only
        // when the wanted text is empty or blank.
        auto field = [&](int position) -> std::string_view {
            return position < static_cast<int>(record.size())
                       ? std::string_view(record[static_cast<std::size_t>(position)])
                       : std::string_view();
        };
        int own = 0;
        // An empty wanted text matches only empty or blank fields, which is why the mask decides
        // which tests count.
        if (trimmed(field(operatorAt)) == wantedOperator) own |= WeldFilter::kOperator;
        if (trimmed(field(locationAt)) == wantedLocation) own |= WeldFilter::kLocation;
        if (trimmed(field(referenceAt)) == wantedReference) own |= WeldFilter::kReference;
        const std::string_view errorText = layout == Layout::Dat
                                               ? std::string_view(ErrorCodeToTxt(field(errorAt), language))
                                               : field(errorAt);
        if (trimmed(errorText) == wantedError) own |= WeldFilter::kErrorText;
        const std::string_view date = field(dateAt);
        // A record without a date sets neither date bit, so it fails whenever a date bound is in
        // the mask.
        if (!date.empty()) {
            const auto ordinal = dateOrdinal(date);
            // An unreadable bound or date leaves its bit clear, and both bounds include the
            // boundary day.
            if (ordinal && from && *ordinal >= *from) own |= WeldFilter::kDateFrom;
            if (ordinal && to && *to >= *ordinal) own |= WeldFilter::kDateTo;
        }
        // Bits outside the mask are ignored, so a record may match more tests than requested.
        if ((own & filter.mask) == filter.mask) manager.AddToFilter(index);
    }
}

} // namespace fdx
