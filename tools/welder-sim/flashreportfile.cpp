/*
 * Produces the bytes of the encrypted report file. rowText lays out one weld's fields.
 * flashReportFile puts a plain header before the rows and frames each row with its two-byte
 * length, enciphering the row alone.
 */
#include "flashreportfile.h"

#include "core/common/rc4.h"

#include <cstdint>

namespace fdx::sim {
namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFieldEnd = ';';

// The length goes out high byte first, and only its low 16 bits are kept: 300 gives 0x01 0x2C.
void appendLength(std::string& out, std::size_t length) {
    out.push_back(static_cast<char>((length >> 8) & 0xFF));
    out.push_back(static_cast<char>(length & 0xFF));
}

std::string rowText(const WeldRow& row) {
    std::string text;
    // Because of the extra ';' before the error code, a row carries kRowFieldCount + 1 separators.
    for (std::size_t k = 0; k < kRowFieldCount; ++k) {
        const auto field = static_cast<RowField>(k);
        // The weld evaluation is the inspector's, never the welder's: it stays empty.
        if (field == RowField::ErrorCode) text += kFieldEnd;
        text += row.get(field);
        text += kFieldEnd;
    }
    return text;
}
} // namespace

std::string flashReportFile(std::span<const StoredWeld> welds, std::string_view signature,
                            std::string_view welderLine, std::string_view linkKey) {
    std::string out(signature);
    appendLength(out, welderLine.size());
    out += welderLine;
    out += kLineEnd;
    for (const StoredWeld& weld : welds) {
        std::string row = rowText(weld.row);
        // The length is taken before enciphering, and RC4 leaves the size of the row unchanged.
        appendLength(out, row.size());
        // Every row starts from a fresh key schedule.
        Rc4(linkKey).apply(std::span(reinterpret_cast<std::uint8_t*>(row.data()), row.size()));
        out += row;
        out += kLineEnd;
    }
    return out;
}

} // namespace fdx::sim
