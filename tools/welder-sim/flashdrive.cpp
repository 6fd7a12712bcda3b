/*
 * Writes a simulated welder's flash drive: a report file and a weld table file in one folder, both
 * named after the welder type. writeFlashDrive builds the shared stem and gets the bytes from
 * flashReportFile and flashWeldTable. It writes each file with writeFile, which throws
 * std::runtime_error on failure. welderLine gives the identification line, and only the report
 * file takes the older spelling when the settings ask for it.
 */
#include "flashdrive.h"

#include "flashreportfile.h"
#include "flashweldtable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace fdx::sim {
namespace {
constexpr std::string_view kFamily = "QV";
constexpr std::array<std::string_view, 2> kEditions = {"STD", "MAX"};
constexpr std::string_view kSerialLabel = "Numer seryjny:";

// The older spelling of a type: "QV3000MAX" is "QV 3000 MAX".
std::string olderTypeSpelling(std::string type) {
    // The space goes in only where one is missing, so "QV3000MAX" becomes "QV 3000MAX" and then
    // "QV 3000 MAX", while an already spaced type stays as it is. The size checks keep a type that
    // is just "QV" or just "MAX" unchanged.
    if (type.starts_with(kFamily) && type.size() > kFamily.size() && type[kFamily.size()] != ' ')
        type.insert(kFamily.size(), " ");
    for (const std::string_view edition : kEditions)
        if (type.ends_with(edition) && type.size() > edition.size() &&
            type[type.size() - edition.size() - 1] != ' ')
            type.insert(type.size() - edition.size(), " ");
    return type;
}

// The type names the files; a "/" in it must not lead them into another folder.
std::string fileStem(std::string type) {
    // Only '/' is replaced: "QV3000/2" gives the stem "QV3000_2".
    std::replace(type.begin(), type.end(), '/', '_');
    return type;
}

// The file is opened in binary mode so the CR LF bytes go out unchanged, and "wb" truncates an
// existing file. The file is closed even after a short write. A failed close counts as a failure
// because buffered bytes may not have reached the disk.
void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}
} // namespace

std::string welderLine(const WelderIdentity& identity, bool older) {
    if (!older) return identity.type + " " + identity.serialNumber;
    return olderTypeSpelling(identity.type) + " " + std::string(kSerialLabel) + " " + identity.serialNumber;
}

std::vector<std::string> writeFlashDrive(const FlashDriveSettings& settings, const WelderIdentity& identity,
                                         std::span<const StoredWeld> welds) {
    // The report file is written first: if it throws, the table file is not written at all. The
    // returned paths keep the same order, .dat and then .xls.
    const std::string stem = settings.folder + "/" + fileStem(identity.type);
    const std::vector<std::string> paths = {stem + ".dat", stem + ".xls"};
    writeFile(paths[0],
              flashReportFile(welds, settings.datSignature,
                              welderLine(identity, settings.olderIdentification), settings.linkKey));
    // The table's welder line is always the plain one: it is read without any respelling.
    writeFile(paths[1], flashWeldTable(welds, welderLine(identity, false), identity.language));
    return paths;
}

} // namespace fdx::sim
