/*
 * Reads one weld's fields for the text reports. The constructor binds to the grid manager and to
 * the record behind a data row. field() finds a role's column in that record, and the other
 * methods shape the weld number, fitting type and error code from those fields according to the
 * layout.
 */
#include "core/reports/reportweld.h"

#include "core/reports/reportstexts.h"
#include "core/welds/codetexts.h"

namespace fdx {

ReportWeld::ReportWeld(const TGridManager& manager, int dataRow)
    : manager_(manager), record_(manager.GetRecord(manager.RecordIndexOfRow(dataRow))) {}

std::string_view ReportWeld::field(ColumnRole role) const {
    // A negative index becomes huge when cast to std::size_t, so it also reads as empty instead of
    // indexing outside the record.
    const auto position = static_cast<std::size_t>(manager_.getColumnIndex(role));
    return position < record_.size() ? std::string_view(record_[position]) : std::string_view();
}

std::string_view ReportWeld::weldNumber() const {
    const std::string_view number = field(COL_NR_ZGRZEWU);
    if (manager_.GetLayout() == Layout::Xls || number.empty()) return number;
    // Weld numbers from 1000 on keep their first digit: the three-character column would show
    // weld 1234 as 234.
    if (number.front() != '0' && number.front() != ' ') return number;
    // A leading 0 or space is dropped and at most three characters follow: "0123" gives "123", and
    // "012" gives "12".
    return number.substr(1, 3);
}

int ReportWeld::fittingType() const {
    return fittingCodeOfField(field(COL_TYP), manager_.GetLayout());
}

std::optional<int> ReportWeld::errorCode() const {
    return errorCodeOfField(field(COL_BLAD), manager_.GetLayout());
}

std::string_view fittingShortName(int type, int language) {
    if (type < kFittingSaddle || type > kFittingElbow) return {};
    const ScreenText& name = txt::kFittingShortNames[static_cast<std::size_t>(type - kFittingSaddle)];
    return language == kPolish ? name.pl : name.en;
}

bool hasSecondDiameter(int type) {
    return type == kFittingSaddle || type == kFittingReducer || type == kFittingTappingTee ||
           type == kFittingTee;
}

} // namespace fdx
