#pragma once
#include "core/app/settings.h"
#include "core/welds/gridmanager.h"

#include <optional>
#include <string>

namespace fdx::cli {

// A weld file read into the records as the window opens it.
struct WeldFile {
    // What status bar panel 1 shows for the file's welder (Windows-1250): model, a space and the
    // serial number, the first two words of the file's welder line.
    std::string welderPanel;
    // Why reading stopped before the end of the file (UTF-8); the welds before stay in the records.
    std::optional<std::string> failure;
};

// Reads a report file (.dat, with the settings' DatSignature and LinkKey) or a weld table file
// (.xls) into the manager; the extension decides as it does for the window's Open. UsageError
// for a file that does not exist or has another extension, ReadError when the file gives no welds.
WeldFile openWeldFile(const std::string& path, const TSettings& settings, TGridManager& manager);

} // namespace fdx::cli
