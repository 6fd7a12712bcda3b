// The settings INI: whatever the bytes, parsing either gives the reason they are not an INI
// text or a file that survives writing the program's section and reading it back.
#include "core/app/inifile.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fdx::IniFile ini;
    try {
        ini = fdx::IniFile::parse(bytes);
    } catch (const fdx::IniUnreadable&) {
        return 0;
    }
    const QString section = QStringLiteral("Settings");
    auto values = ini.entries(section);
    for (const char* key : {"Language", "NewKey"}) {
        auto it = std::find_if(values.begin(), values.end(), [&](const auto& entry) {
            return entry.first.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it == values.end()) it = values.insert(values.end(), {QString::fromLatin1(key), QString()});
        it->second = QStringLiteral("1");
    }
    ini.write(section, values);
    // The written text must read again, with every key at its value.
    const auto back = fdx::IniFile::parse(ini.text()).entries(section);
    for (const auto& written : values) {
        const bool found = std::any_of(back.begin(), back.end(), [&](const auto& entry) {
            return entry.first.compare(written.first, Qt::CaseInsensitive) == 0 &&
                   entry.second == written.second;
        });
        if (!found) std::abort();
    }
    return 0;
}
