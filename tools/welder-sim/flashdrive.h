#pragma once
#include "simwelder.h"
#include "weldrow.h"

#include <span>
#include <string>
#include <vector>

namespace fdx::sim {

// How the welder writes its flash drive.
struct FlashDriveSettings {
    std::string folder;
    std::string datSignature;
    std::string linkKey;
    // The report file's welder line as older welders spell it.
    bool olderIdentification = false;
};

// The welder line: type, a space and serial number ("QV3000MAX 0123"); older welders put spaces
// around the family and edition words and label the serial ("QV 3000 MAX Numer seryjny: 0123").
std::string welderLine(const WelderIdentity& identity, bool older);

// Writes the report file and the weld table file of the welds into the folder, named after the
// welder type as a welder names them; the paths written. Throws std::runtime_error naming the file
// that cannot be written.
std::vector<std::string> writeFlashDrive(const FlashDriveSettings& settings, const WelderIdentity& identity,
                                         std::span<const StoredWeld> welds);

} // namespace fdx::sim
