#pragma once
#include "weldrow.h"

#include <span>
#include <string>

namespace fdx::sim {

enum class ReportLanguage { Polish, English };

struct ReportHeading {
    std::string welderType;
    std::string serialNumber;
    ReportLanguage language = ReportLanguage::Polish;
};

// The welder's own text reports (TZC2 and TZC1), laid out like the program's tables of the same
// name, Windows-1250 bytes, every line ending in CR LF.
std::string simplifiedReport(std::span<const StoredWeld> welds, const ReportHeading& heading);
// Four lines per weld; 125 columns with the traceability codes, 98 without.
std::string fullReport(std::span<const StoredWeld> welds, const ReportHeading& heading, bool traceability);

} // namespace fdx::sim
