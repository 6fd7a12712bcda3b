/*
 * Writes the tab-separated weld table file. flashWeldTable emits the welder line and the header
 * row, then one line per weld built by fieldText. fieldText turns the coded fields into the
 * welder's own texts in the chosen language through fittingName, errorName and statusTexts, and
 * prefixes the barcode and trace fields with an apostrophe. A code with no text throws
 * std::logic_error.
 */
#include "flashweldtable.h"

#include "core/common/textutil.h"
#include "core/welds/columns.h"
#include "core/welds/weldstexts.h"

#include <array>
#include <stdexcept>

namespace fdx::sim {
namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kTab = '\t';
constexpr char kStatusJoint = '+';
constexpr int kStatusBits = 16;

struct FittingName {
    int type;
    ScreenText name;
};
// The fitting type codes 92-98, each with a Polish and an English name. welderText picks one of
// the two by language.
constexpr std::array<FittingName, 7> kFittingNames = {{
    {92, {"SIODLO", "Saddle"}},
    {93, {"REDUKCJA", "Reducer"}},
    {94, {"TROJNIK GWINTOWANY", "Tapping Tee"}},
    {95, {"MUFA", "Coupler"}},
    {96, {"ZASLEPKA", "Socket"}},
    {97, {"TROJNIK", "Tee"}},
    {98, {"KOLANO", "Elbow"}},
}};

// The generator writes whole numbers into coded fields; anything else is its fault.
int codeOf(const WeldRow& row, RowField field) {
    // A field that toInteger cannot read throws. A readable value is narrowed to int.
    const auto code = toInteger(row.get(field));
    if (!code) throw std::logic_error("coded field '" + row.get(field) + "' is not a number");
    return static_cast<int>(*code);
}

// A type outside 92-98 has no entry and throws.
std::string fittingName(const WeldRow& row, ReportLanguage language) {
    const int type = codeOf(row, RowField::FittingType);
    for (const auto& entry : kFittingNames)
        if (entry.type == type) return welderText(entry.name, language);
    throw std::logic_error("fitting type " + std::to_string(type) + " has no name");
}

// An error code that errorText cannot name throws instead of leaving an empty cell.
std::string errorName(const WeldRow& row, ReportLanguage language) {
    std::string text = errorText(row, language);
    if (text.empty()) throw std::logic_error("error code '" + row.get(RowField::ErrorCode) + "' has no text");
    return text;
}

// "i.text" for every fault bit i of the status mask, lowest first.
std::string statusTexts(const WeldRow& row, ReportLanguage language) {
    // Only bits 0-15 are looked at. For example, mask 5 has bits 0 and 2 set and gives "0.<bit 0
    // text>+2.<bit 2 text>"; mask 0 gives an empty field.
    const int mask = codeOf(row, RowField::Status);
    std::string texts;
    for (int bit = 0; bit < kStatusBits; ++bit) {
        if ((mask & (1 << bit)) == 0) continue;
        if (!texts.empty()) texts += kStatusJoint;
        const auto index = static_cast<std::size_t>(bit);
        const ScreenText fault{txt::kWelderStatusBits.pl[index], txt::kWelderStatusBits.en[index]};
        texts += std::to_string(bit) + "." + welderText(fault, language);
    }
    return texts;
}

// Every field not listed here goes out exactly as the row holds it.
std::string fieldText(const WeldRow& row, RowField field, ReportLanguage language) {
    switch (field) {
    case RowField::FittingType:
        return fittingName(row, language);
    case RowField::ErrorCode:
        return errorName(row, language);
    case RowField::Status:
        return statusTexts(row, language);
    case RowField::Barcode:
    case RowField::Trace1:
    case RowField::Trace2:
    case RowField::Trace3:
    case RowField::Trace4:
        return "'" + row.get(field);
    default:
        return row.get(field);
    }
}
} // namespace

std::string flashWeldTable(std::span<const StoredWeld> welds, std::string_view welderLine,
                           ReportLanguage language) {
    std::string out(welderLine);
    out += kLineEnd;
    // The header titles are only joined by tabs, while each weld line puts a tab after every
    // field, so weld lines end with a tab and the header does not.
    for (std::size_t k = 0; k < kXlsFileHeader.size(); ++k) {
        if (k > 0) out += kTab;
        out += kXlsFileHeader[k];
    }
    out += kLineEnd;
    // The table's columns are the weld row's fields in the row's own order.
    static_assert(kXlsFileHeader.size() == kRowFieldCount);
    for (const StoredWeld& weld : welds) {
        for (std::size_t k = 0; k < kRowFieldCount; ++k) {
            out += fieldText(weld.row, static_cast<RowField>(k), language);
            out += kTab;
        }
        out += kLineEnd;
    }
    return out;
}

} // namespace fdx::sim
