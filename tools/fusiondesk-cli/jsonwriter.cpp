/*
 * Builds the download's JSON text by hand. jsonString quotes and escapes one UTF-8 string.
 * weldTableJson builds the whole object from a TGridManager, turning each field from Windows-1250
 * into UTF-8 before quoting it.
 */
#include "jsonwriter.h"

#include "core/common/cp1250.h"

#include <array>

namespace fdx::cli {

std::string jsonString(std::string_view utf8) {
    static constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    std::string out;
    // The two extra bytes are for the quotes; escapes can still make the string grow.
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above fall to the last branch and are copied unchanged, so multi-byte
        // UTF-8 characters pass through whole.
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20) {
            out += "\\u00";
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

std::string weldTableJson(const std::string& welderText, const TGridManager& manager,
                          const std::optional<std::string>& failure) {
    const char* layout = manager.GetLayout() == Layout::Xls ? "XLS" : "DAT";
    std::string out =
        "{\"welder\": " + jsonString(cp1250ToUtf8(welderText)) + ", \"layout\": \"" + layout + "\", ";
    out +=
        failure ? "\"complete\": false, \"reason\": " + jsonString(*failure) + ", " : "\"complete\": true, ";
    out += "\"records\": [";
    for (int r = 0; r < manager.RecordCount(); ++r) {
        out += r == 0 ? "\n  [" : ",\n  [";
        const TGridManager::Record& record = manager.GetRecord(r);
        for (std::size_t f = 0; f < record.size(); ++f) {
            if (f > 0) out += ", ";
            out += jsonString(cp1250ToUtf8(record[f]));
        }
        out += ']';
    }
    // With no records the array closes on the same line, as "records": []}. Otherwise the closing
    // bracket gets a line of its own after the last record.
    out += manager.RecordCount() > 0 ? "\n]}\n" : "]}\n";
    return out;
}

} // namespace fdx::cli
