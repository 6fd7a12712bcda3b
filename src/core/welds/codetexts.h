#pragma once
#include "core/app/screentext.h"
#include "core/welds/columns.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// The error text of a code field in the interface language, as Windows-1250 bytes (the form in
// which XLS records and the filter lists hold it). A field that is not a whole number, or a code
// without a text, gives "???". Never throws.
const std::string& ErrorCodeToTxt(std::string_view code, int language);
// The code of an error text: texts starting with "Z", "W" or "L" are the good-weld texts (0),
// others carry their code before the first "."; empty when that is not a number.
std::optional<int> getErrCodeByErrDesc(std::string_view text);

// Error code of a record's COL_BLAD field: DAT records hold the code, XLS records its text.
// Empty or "0" is a good weld; empty optional when the field cannot be read.
std::optional<int> errorCodeOfField(std::string_view field, Layout layout);

// The detail panel's error label: codes of 50 and above read as the good-weld text, codes
// without a text or unreadable fields as "??". good is true when the label shows code 0's text.
struct ErrorLabel {
    QString text;
    bool good = false;
};
ErrorLabel detailErrorLabel(std::string_view field, Layout layout, int language);

// Fitting types 92 to 98.
inline constexpr int kFittingSaddle = 92;
inline constexpr int kFittingReducer = 93;
inline constexpr int kFittingTappingTee = 94;
inline constexpr int kFittingCoupler = 95;
inline constexpr int kFittingCap = 96;
inline constexpr int kFittingTee = 97;
inline constexpr int kFittingElbow = 98;

// Type code of an XLS fitting name (exact match, Polish names first, then English, then the
// third variants, each run in the order 95, 92, 97, 94, 96, 93, 98); 0 when unknown.
int fittingCodeByName(std::string_view name);
// Type code of a COL_TYP field: a two-digit code in the DAT layout, a name in the XLS layout.
int fittingCodeOfField(std::string_view field, Layout layout);
// Small grid picture of a type code (0 for unknown codes).
int fittingPicture(int code);

// The detail panel's fitting: the field matched against each type's code, Polish name and
// name in the interface language. largePicture is -1 (no picture) when nothing matched.
struct FittingDetail {
    int code = 0;
    QString name;
    int largePicture = -1;
};
FittingDetail fittingDetail(std::string_view field, int language);

// The status list of a DAT record: "i." + text for every set bit of the mask; bit 13 of a weld
// whose done welding time is "0" reads as a triac breakdown. Empty optional when the status
// field is not a number.
std::optional<QStringList> welderStatusItems(std::string_view statusField, std::string_view doneWeldingTime,
                                             int language);
// The status list of an XLS record: the non-blank parts between "+" characters.
QStringList welderStatusItemsXls(std::string_view statusField);

// Setting mode: automatic when "A", "a", "Automatyczna" or the interface language's word.
bool isAutomaticSetting(std::string_view settingMode, int language);
// Output the weld ran on: 1 for "A"/"M", 2 for "a"/"m", 0 for anything else.
int outputTriac(std::string_view settingMode);

} // namespace fdx
