#pragma once
#include "core/app/screentext.h"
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

// A text of the welder's screens and printouts in its language, as Windows-1250 bytes.
std::string welderText(const ScreenText& text, ReportLanguage language);
// The text of the weld's error code in the welder's language; empty for a code without one.
std::string errorText(const WeldRow& row, ReportLanguage language);

// The welder's own text reports (TZC2 and TZC1), laid out like the program's tables of the same
// name, Windows-1250 bytes, every line ending in CR LF.
std::string simplifiedReport(std::span<const StoredWeld> welds, const ReportHeading& heading);
// Four lines per weld; 125 columns with the traceability codes, 98 without.
std::string fullReport(std::span<const StoredWeld> welds, const ReportHeading& heading, bool traceability);

} // namespace fdx::sim
