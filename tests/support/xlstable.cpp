/*
 * Builds the text of a welder's .xls weld table. It is the welder line, then the header of
 * kXlsFileHeader titles, then one TAB-separated, CR LF-ended line per weld. The varying parts of a
 * weld come from its number, so odd and even welds differ.
 */
#include "support/xlstable.h"

#include "core/welds/columns.h"

namespace fdx::test {

std::string xlsHeaderLine() {
    std::string line;
    // A TAB goes only between titles, so the header has no trailing TAB. Data lines do have one.
    for (const char* title : kXlsFileHeader)
        line += (line.empty() ? "" : "\t") + std::string(title);
    return line + "\r\n";
}

std::vector<std::string> xlsWeldParts(int weld) {
    const std::string n = std::to_string(weld);
    // Odd welds are automatic ("A"), a "MUFA" and good; even welds are "m", a "Tee" and
    // interrupted with faults. The operator literal is split before "d" because "\xF3d" would
    // otherwise be read as one hex escape.
    return {std::string(4 - n.size(), ' ') + n,
            "07-03-2016",
            "09:30",
            "Jan Kowalski \xA3\xF3"
            "d\xBC      ",
            "Budowa " + n + "            ",
            "REF-" + n + "               ",
            weld % 2 ? "A" : "m",
            "ABCD",
            weld % 2 ? "MUFA" : "Tee",
            " 90",
            "110",
            "39.5",
            "39.4",
            "27.8",
            "28.1",
            " 120",
            " 118",
            " 6",
            "12",
            "1.42",
            "  21",
            weld % 2 ? "Zgrzew prawidlowy" : "3.Zgrzewanie przerwane  ",
            weld % 2 ? "" : "Przegrzanie+Niskie napiecie",
            "'" + std::string(kXlsBarcode),
            "'0123456789012345678901234" + n.substr(0, 1),
            "'Rura PE100 SDR11         ",
            "'N5012.3456 E01923.4567   ",
            "'",
            "50.01",
            "50.02",
            "50.00",
            "229",
            "231",
            "230",
            " 35",
            "00000"};
}

// Every part is followed by TAB, the last one included.
std::string xlsDataLine(const std::vector<std::string>& parts) {
    std::string line;
    for (const std::string& part : parts)
        line += part + "\t";
    return line + "\r\n";
}

std::string xlsTableText(int welds) {
    std::string text = std::string(kXlsWelder) + "\r\n" + xlsHeaderLine();
    for (int weld = 1; weld <= welds; ++weld)
        text += xlsDataLine(xlsWeldParts(weld));
    return text;
}

// The number of gps entries sets the number of welds, and an empty list gives the header alone. In
// each weld, the part that starts with "'N5012" (the traceability text of xlsWeldParts) is
// replaced by "'" plus that weld's entry.
std::string xlsTableWithGps(const std::vector<std::string>& gps) {
    std::string text = std::string(kXlsWelder) + "\r\n" + xlsHeaderLine();
    for (int weld = 1; weld <= static_cast<int>(gps.size()); ++weld) {
        auto parts = xlsWeldParts(weld);
        for (auto& part : parts)
            if (part.rfind("'N5012", 0) == 0) part = "'" + gps[static_cast<std::size_t>(weld - 1)];
        text += xlsDataLine(parts);
    }
    return text;
}

} // namespace fdx::test
