/*
 * Turns the coded fields of weld records into display texts and back: error codes into
 * Windows-1250 error texts or detail labels, fitting codes and names into pictures and names,
 * status masks or XLS status strings into item lists, and setting modes into automatic and output
 * flags. DAT records hold numbers and XLS records hold texts, so most functions branch on the
 * Layout first. The error texts are converted to Windows-1250 once, on first use, and kept for the
 * life of the program. That is why ErrorCodeToTxt can return references into that table.
 */
#include "core/welds/codetexts.h"

#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/welds/columns.h"
#include "core/welds/weldstexts.h"

#include <algorithm>
#include <array>
#include <limits>

namespace fdx {
namespace {

// One slot per entry of txt::kErrorTexts; codes at or above this count have no text.
constexpr int kErrorSlots = static_cast<int>(txt::kErrorTexts.size());

// The error texts once converted to the bytes of weld fields, per language.
const std::array<std::array<std::string, kErrorSlots>, 2>& errorTextBytes() {
    // Built by the lambda on the first call only. Index 0 holds the Polish texts and index 1 the
    // other language's, matching languageIndex.
    static const auto table = [] {
        std::array<std::array<std::string, kErrorSlots>, 2> out;
        for (int lang = 0; lang < 2; ++lang)
            for (int code = 0; code < kErrorSlots; ++code)
                out[static_cast<std::size_t>(lang)][static_cast<std::size_t>(code)] =
                    toCp1250(txt::kErrorTexts[static_cast<std::size_t>(code)][lang]);
        return out;
    }();
    return table;
}

// Returned by reference for unknown codes, so it needs static lifetime like the table.
const std::string kUnknownCode = "???";

int languageIndex(int language) {
    // Every language other than Polish maps to the second column.
    return language == kPolish ? 0 : 1;
}

struct FittingType {
    int code;
    const char* namePl;
    const char* nameEn;
    const char* nameThird;
    int picture;
    const ScreenText* detailName;
    int largePicture;
};

// In matching order.
constexpr std::array<FittingType, 7> kFittingTypes = {{
    {kFittingCoupler, "MUFA", "Coupler", "Muf", 1, &txt::kFittingCoupler, 1},
    {kFittingSaddle, "SIODLO", "Saddle", "Bra", 2, &txt::kFittingSaddle, 4},
    {kFittingTee, "TROJNIK", "Tee", "Tee", 3, &txt::kFittingTee, 5},
    {kFittingTappingTee, "TROJNIK GWINTOWANY", "Tapping Tee", "Tee", 4, &txt::kFittingTappingTee, 2},
    {kFittingCap, "ZASLEPKA", "Socket", "Socket", 5, &txt::kFittingCap, 6},
    {kFittingReducer, "REDUKCJA", "Reducer", "Reducer", 6, &txt::kFittingReducer, 3},
    {kFittingElbow, "KOLANO", "Elbow", "Elbow", 7, &txt::kFittingElbow, 0},
}};

} // namespace

const std::string& ErrorCodeToTxt(std::string_view code, int language) {
    const auto value = toInteger(code);
    if (!value || *value < 0 || *value >= kErrorSlots) return kUnknownCode;
    const auto& text =
        errorTextBytes()[static_cast<std::size_t>(languageIndex(language))][static_cast<std::size_t>(*value)];
    return text.empty() ? kUnknownCode : text;
}

std::optional<int> getErrCodeByErrDesc(std::string_view text) {
    // Only the first character is checked: any text starting with one of these letters is code 0,
    // whatever follows it.
    if (!text.empty() && (text.front() == 'Z' || text.front() == 'W' || text.front() == 'L')) return 0;
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // The code is the part before the first dot: "12.xyz" gives 12. A text without a dot gives
    // nothing.
    const auto code = toInteger(text.substr(0, dot));
    // A number outside int's range gives nothing rather than a truncated code.
    if (!code || *code < std::numeric_limits<int>::min() || *code > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*code);
}

std::optional<int> errorCodeOfField(std::string_view field, Layout layout) {
    if (layout == Layout::Xls) return getErrCodeByErrDesc(field);
    // In DAT fields an empty field is a good weld, just like "0".
    if (field.empty() || field == "0") return 0;
    const auto code = toInteger(field);
    if (!code || *code < std::numeric_limits<int>::min() || *code > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*code);
}

ErrorLabel detailErrorLabel(std::string_view field, Layout layout, int language) {
    auto code = errorCodeOfField(field, layout);
    if (!code) return {txt::kUnknownError[language], false};
    // Codes 50 and above show the good-weld text. good is true for them as well, since the return
    // tests the code after this remap.
    if (*code >= 50) code = 0;
    if (*code < 0 || *code >= kErrorSlots) return {txt::kUnknownError[language], false};
    const ScreenText& entry = txt::kErrorTexts[static_cast<std::size_t>(*code)];
    // A slot whose Polish text is empty counts as having no text, whatever the other language
    // holds.
    if (*entry.pl == '\0') return {txt::kUnknownError[language], false};
    return {entry[language], *code == 0};
}

int fittingCodeByName(std::string_view name) {
    // Three separate passes let a Polish name win over an English or third name of another type.
    // "Tee" is no Polish name, so it matches kFittingTee in the English pass before the third
    // names are tried.
    for (const auto& t : kFittingTypes)
        if (name == t.namePl) return t.code;
    for (const auto& t : kFittingTypes)
        if (name == t.nameEn) return t.code;
    for (const auto& t : kFittingTypes)
        if (name == t.nameThird) return t.code;
    return 0;
}

int fittingCodeOfField(std::string_view field, Layout layout) {
    if (layout == Layout::Xls) return fittingCodeByName(field);
    const auto code = toInteger(field);
    // Only the seven known codes pass: "95" gives 95, while "12" or a non-number gives 0.
    for (const auto& t : kFittingTypes)
        if (code && *code == t.code) return t.code;
    return 0;
}

int fittingPicture(int code) {
    for (const auto& t : kFittingTypes)
        if (t.code == code) return t.picture;
    return 0;
}

FittingDetail fittingDetail(std::string_view field, int language) {
    for (const auto& t : kFittingTypes) {
        // A type matches by its decimal code, its Polish name or its name in the interface
        // language, and the first match in table order wins. In English, "95", "MUFA" and
        // "Coupler" all give the coupler. Third names are not tried here.
        const std::string codeText = std::to_string(t.code);
        const char* ownName = language == kPolish ? t.namePl : t.nameEn;
        if (field == codeText || field == t.namePl || field == ownName)
            return {t.code, (*t.detailName)[language], t.largePicture};
    }
    // No match keeps the defaults: code 0, an empty name and largePicture -1.
    return {};
}

std::optional<QStringList> welderStatusItems(std::string_view statusField, std::string_view doneWeldingTime,
                                             int language) {
    const auto mask = toInteger(statusField);
    if (!mask) return std::nullopt;
    QStringList items;
    // Only bits 0 to 15 are read, and higher bits of the mask are ignored. A mask of 8193 (bits 0
    // and 13) gives two items, "0." and "13." each followed by its text.
    for (int bit = 0; bit < 16; ++bit) {
        if ((*mask & (1LL << bit)) == 0) continue;
        // Bit 13 switches to the triac overvoltage text only when the trimmed done welding time is
        // exactly "0".
        const QString text = bit == 13 && trimmed(doneWeldingTime) == "0"
                                 ? txt::kTriacOvervoltage[language]
                                 : txt::kWelderStatusBits.item(language, static_cast<std::size_t>(bit));
        items.append(QString::number(bit) + QLatin1Char('.') + text);
    }
    return items;
}

QStringList welderStatusItemsXls(std::string_view statusField) {
    QStringList items;
    std::size_t start = 0;
    // The <= lets the part after the last "+" be read, and end is clamped to the size when no "+"
    // is left. "A+ +B+" yields the parts "A", " ", "B" and "", and only "A" and "B" are kept.
    while (start <= statusField.size()) {
        const std::size_t end = std::min(statusField.find('+', start), statusField.size());
        const std::string_view part = statusField.substr(start, end - start);
        // Blank parts are dropped, but kept parts are not trimmed; each is converted from
        // Windows-1250.
        if (!trimmed(part).empty()) items.append(fromCp1250(part));
        start = end + 1;
    }
    return items;
}

bool isAutomaticSetting(std::string_view settingMode, int language) {
    // The Polish word always counts, whatever the interface language, besides the word of the
    // current language.
    return settingMode == "A" || settingMode == "a" || settingMode == txt::kAutomaticSetting.pl ||
           settingMode == (language == kPolish ? txt::kAutomaticSetting.pl : txt::kAutomaticSetting.en);
}

int outputTriac(std::string_view settingMode) {
    // Upper case means output 1 and lower case output 2, in either setting mode.
    if (settingMode == "A" || settingMode == "M") return 1;
    if (settingMode == "a" || settingMode == "m") return 2;
    return 0;
}

} // namespace fdx
