#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace fdx {

// Weld fields and welder texts are single-byte Windows-1250 text; they stay bytes in the
// core and are converted here, at the edge, for display and for UTF-8 output.
QString fromCp1250(std::string_view bytes);
// Characters without a Windows-1250 byte become '?'.
std::string toCp1250(const QString& text);
std::string cp1250ToUtf8(std::string_view bytes);

} // namespace fdx
