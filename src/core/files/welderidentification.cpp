#include "core/files/welderidentification.h"

#include <algorithm>
#include <vector>

namespace fdx {
namespace {
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

bool isPrintable(unsigned char c) {
    return c >= 0x20 && c != 0x7F;
}
} // namespace

std::string normaliseWelderIdentification(std::string_view raw) {
    std::string text;
    for (const char c : raw.substr(0, raw.find('\n')))
        if (isPrintable(static_cast<unsigned char>(c))) text.push_back(c);
    replaceAll(text, "QV ", "QV");
    replaceAll(text, " STD", "STD");
    replaceAll(text, " MAX", "MAX");
    constexpr std::string_view kSerialLabel = "Numer seryjny:";
    if (const auto at = text.find(kSerialLabel); at != std::string::npos) text.erase(at, kSerialLabel.size());
    return text;
}

std::optional<WelderIdentification> ParseWelderIdentification(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t at = 0; at < text.size();) {
        const auto end = std::min(text.find(' ', at), text.size());
        if (end > at) words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (words.empty()) return std::nullopt;
    if (words.size() == 1) return WelderIdentification{std::string(words[0]), std::string()};
    // The serial number is one word; a model name may have several ("ZDX-400 GPS"), and taking
    // only the first would drop the serial from the panel and from every file saved after.
    std::string model(words[0]);
    for (std::size_t k = 1; k + 1 < words.size(); ++k)
        model.append(" ").append(words[k]);
    return WelderIdentification{model, std::string(words.back())};
}

} // namespace fdx
