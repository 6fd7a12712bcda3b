#pragma once
// Weld table files (.xls) as a welder writes them, for the file tests.
#include <string>
#include <string_view>
#include <vector>

namespace fdx::test {

inline constexpr std::string_view kXlsWelder = "QV4MAX 0123456";
inline constexpr std::string_view kXlsBarcode = "463604310408991424120119";

// The header line: the 36 titles, TAB between them, CR LF.
std::string xlsHeaderLine();
// A weld's 36 parts as the welder writes them: numbers at their full width, the fitting as a
// name, the error as its text, the status as fault texts, apostrophes on barcode and
// traceability, a Windows-1250 letter in the operator.
std::vector<std::string> xlsWeldParts(int weld);
// The parts, each followed by TAB, then CR LF.
std::string xlsDataLine(const std::vector<std::string>& parts);
// A whole file of welds 1..welds under the kXlsWelder line.
std::string xlsTableText(int welds);
// The same with weld n's Traceability 3 holding the packed GPS text gps[n - 1].
std::string xlsTableWithGps(const std::vector<std::string>& gps);

} // namespace fdx::test
