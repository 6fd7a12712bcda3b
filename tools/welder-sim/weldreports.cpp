/*
 * Builds the welder's two printed reports from stored weld rows as Windows-1250 text.
 * simplifiedReport writes one fixed-width line per weld, then a legend listing only the error
 * codes that occurred. fullReport writes a four-line block per weld, cut to 98 or 125 columns.
 * Each weld line is made by copying a blank template and overwriting columns through put, putWhole
 * and putEndingAt, which never write past the template's length. Every line then passes through
 * addLine, which turns control bytes into spaces and appends CR LF.
 */
#include "weldreports.h"

#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/welds/weldstexts.h"

#include <QString>
#include <array>
#include <optional>

namespace fdx::sim {

std::string welderText(const ScreenText& text, ReportLanguage language) {
    // Picks the Polish or English text, reads the source bytes as UTF-8 and converts them, so
    // Polish letters in the legend become single Windows-1250 bytes.
    return toCp1250(QString::fromUtf8(language == ReportLanguage::Polish ? text.pl : text.en));
}

namespace {
// A text in the welder's two report languages.
using Pair = ScreenText;

constexpr Pair kFirstLine = {"Zgrzewarka elektrooporowa: KORVEX ", "Electrofusion welder: KORVEX "};

constexpr std::array<Pair, 2> kSimplifiedHeader = {{
    {"|   Data   |Godz.|Nr.|A|Prod|     Typ      |Uzad|Czas zgrzew.|Czas zgrzew.|Czas studz.|Temperat.|"
     "Rezystancja |Nr   |Nazwa operatora     |Lokalizacja zgrzewu |Numer budowy        |",
     "|   Date   |Time |Nr.|A|Manu|   Fitting    |Uset|Welding time|Weld.time   |Cooling    |Ambient  |"
     "Fitt.resis- |Error|Operator name       |Job location        |Job reference       |"},
    {"| zgrzewu  |zgrz.|   |M|kszt|  ksztaltki   |[V] |wymagany [s]|wykonany [s]|wykonany[m]|otocz.[C]|"
     "kszt. [Ohm] |Bledu|                    |                    |                    |",
     "|          |     |   |M|fact|     type     |[V] |set.     [s]|elapsed  [s]|elapsed [m]|temper[C]|"
     "tance [Ohm] |     |                    |                    |                    |"},
}};
// Blank weld line of the simplified table; its bars and decimal commas stay where no field
// overwrites them.
constexpr const char* kSimplifiedTemplate =
    "|          |     |   | |    |              |  , |            |            |           |         |"
    "         ,  |     |                    |                    |                    |";
constexpr Pair kLegendTitle = {"LEGENDA", "LEGEND"};
constexpr std::array<Pair, 11> kLegend = {{
    {"0 - Zgrzew prawidłowy.", "0 - Welding correct, user inspected the joint."},
    {"1 - Przerwa w obwodzie zgrzewania lub brak kształtki.", "1 - Fitting open circuit (no fitting)"},
    {"2 - Awaria zgrzewarki.", "2 - Welder malfunction."},
    {"3 - Przerwanie zgrzewania klawiszem STOP.", "3 - Welding interruped by the user."},
    {"4 - Zbyt niskie napięcie zgrzewania", "4 - Output voltage too low."},
    {"5 - Zbyt wysokie napięcie zgrzewania.", "5 - Output voltage too high."},
    {"6 - Zbyt wysoki prąd zgrzewania.", "6 - Output current too high."},
    {"7 - Przerwa zasilania.", "7 - Power supply failure."},
    {"8 - Zwarcie uzwojeń elektrozłączki.", "8 - Shorted turn detected in fitting."},
    {"9 - Zwarcie w obwodzie zgrzewania.", "9 - Welding cables shorted."},
    {"10- Napięcie zasilania zbyt niskie.", "10- Supply voltage too low."},
}};

constexpr std::array<Pair, 4> kFullHeader = {{
    {"|Numer zgrzewu           |Nazwa operatora      |Napiecie zadane         |Czas studzenia wymagany |"
     "Kod Traceability #1       |",
     "|Weld number             |Operator name        |Welding voltage-set     |Cooling time expected   |"
     "Traceability #1           |"},
    {"|Data i czas zgrzewu     |Lokalizacja zgrzewu  |Napiecie wykonane       |Czas studzenia wykonany |"
     "Kod Traceability #2       |",
     "|Date and Time           |Job location         |Welding voltage average |Cooling time elapsed    |"
     "Traceability #2           |"},
    {"|Typ Ksztaltki           |Nr referencyjny      |Czas zgrzewania wymagany|Rezystancja ksztaltki   |"
     "Kod Traceability #3       |",
     "|Type of fitting         |Job Reference        |Welding time expected   |Fitting resistance      |"
     "Traceability #3           |"},
    {"|Numer bledu             |Temperatura otoczenia|Czas zgrzewania wykonany|Kod kreskowy ksztaltki  |"
     "Kod Traceability #4       |",
     "|Error code              |Ambient temperature  |Welding time elapsed    |Fitting barcode         |"
     "Traceability #4           |"},
}};
// 1 + 24 + 1 + 21 + 1 + 24 + 1 + 24 + 1 + 26 + 1 = 125 characters. Cutting at 98 keeps everything
// up to the bar before the traceability column.
constexpr const char* kFullTemplate =
    "|                        |                     |                        |"
    "                        |                          |";

// The welder's error texts by code are the program's own (codes without a text stay empty).
using txt::kErrorTexts;

struct ShortName {
    int type;
    Pair name;
};
// Fitting type codes mapped to short names that fit the six-character simplified column.
constexpr std::array<ShortName, 7> kShortNames = {{
    {92, {"Siodlo", "Saddle"}},
    {93, {"Redukcja", "Reducer"}},
    {94, {"Tro.Naw.", "Tap.Tee"}},
    {95, {"Mufa", "Coupler"}},
    {96, {"Zaslepka", "Cap"}},
    {97, {"Trojnik", "Tee"}},
    {98, {"Kolano", "Elbow"}},
}};

int fittingType(const WeldRow& row) {
    const std::string& code = row.get(RowField::FittingType);
    // Reads the two-character type field as a decimal number, so "95" gives 9 * 10 + 5 = 95, which
    // is the coupler.
    return (code[0] - '0') * 10 + (code[1] - '0');
}

std::string shortName(int type, ReportLanguage language) {
    for (const auto& entry : kShortNames)
        if (entry.type == type) return welderText(entry.name, language);
    // An unknown type gives an empty name, so the column stays blank.
    return {};
}

bool hasSecondDiameter(int type) {
    // Saddle, reducer, tap tee and tee are printed with two diameters, "D1/D2".
    return type == 92 || type == 93 || type == 94 || type == 97;
}

std::optional<int> errorCode(const WeldRow& row) {
    const auto code = toInteger(row.get(RowField::ErrorCode));
    // When toInteger yields no value, the weld has no error code and gets no legend entry or text.
    if (!code) return std::nullopt;
    return static_cast<int>(*code);
}

// Writes text from a column, cut to width and followed by spaces up to it.
void put(std::string& line, std::size_t column, std::string_view value, std::size_t width) {
    // Stops at the end of the line, so a column past the template is silently dropped. Shorter
    // values are padded with spaces up to the width.
    for (std::size_t k = 0; k < width && column + k < line.size(); ++k)
        line[column + k] = k < value.size() ? value[k] : ' ';
}

void putWhole(std::string& line, std::size_t column, std::string_view value) {
    put(line, column, value, value.size());
}

// Writes a value so that its last character stands in the given column.
void putEndingAt(std::string& line, std::size_t last, std::string_view value, std::size_t most) {
    value = trimmed(value);
    value = value.substr(0, most);
    // Right-aligns the value so its last character lands at the given column. For example, "  40"
    // is trimmed to "40" and with last = 69 is written at columns 68 and 69. An empty value writes
    // nothing.
    putWhole(line, last + 1 - value.size(), value);
}

void addLine(std::string& report, std::string line) {
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Keeps a CR, LF or tab inside a field from breaking the fixed layout. Bytes from 0x80 up,
        // the Windows-1250 letters, pass unchanged.
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    report += line;
    report += "\r\n";
}

std::string firstLine(const ReportHeading& heading) {
    return welderText(kFirstLine, heading.language) + heading.welderType + " " + heading.serialNumber;
}

std::string simplifiedLine(const WeldRow& row, ReportLanguage language) {
    std::string line = kSimplifiedTemplate;
    const int type = fittingType(row);
    putWhole(line, 1, row.get(RowField::Date));
    putWhole(line, 12, row.get(RowField::Time));
    // Takes characters 1 to 3 of the four-character weld number for the three-wide "Nr." column.
    put(line, 18, row.get(RowField::Number).substr(1, 3), 3);
    put(line, 22, row.get(RowField::Mode), 1);
    put(line, 24, row.get(RowField::Maker), 4);
    put(line, 29, shortName(type, language), 6);
    put(line, 36, row.get(RowField::Diameter1), 3);
    if (hasSecondDiameter(type)) {
        // Slash at 39 sits right after the first diameter's columns 36 to 38. Without a second
        // diameter, the template's blanks stay.
        put(line, 39, "/", 1);
        put(line, 40, row.get(RowField::Diameter2), 3);
    }
    put(line, 44, row.get(RowField::SetVoltage), 4);
    put(line, 57, row.get(RowField::SetWeldTime), 4);
    put(line, 70, row.get(RowField::DoneWeldTime), 4);
    put(line, 84, row.get(RowField::DoneCoolTime), 2);
    // Trimmed first, so the temperature stands at the left of its column rather than keeping the
    // field's right alignment.
    put(line, 93, trimmed(row.get(RowField::AmbientTemp)), 3);
    put(line, 105, row.get(RowField::Resistance), 4);
    // Written at its own width, the two characters of the error code field.
    putWhole(line, 112, row.get(RowField::ErrorCode));
    put(line, 116, row.get(RowField::Operator), 20);
    put(line, 137, row.get(RowField::Location), 20);
    put(line, 158, row.get(RowField::Reference), 20);
    return line;
}

std::array<std::string, 4> fullBlock(const WeldRow& row, ReportLanguage language) {
    std::array<std::string, 4> lines;
    lines.fill(kFullTemplate);
    const int type = fittingType(row);

    put(lines[0], 1, row.get(RowField::Number).substr(1, 3), 3);
    put(lines[0], 23, row.get(RowField::Mode), 1);
    put(lines[0], 26, row.get(RowField::Operator), 20);
    // Values end at column 69 or 92, leaving one blank before the unit written at 71 or 94.
    putEndingAt(lines[0], 69, row.get(RowField::SetVoltage), 4);
    putWhole(lines[0], 71, "V");
    putEndingAt(lines[0], 92, row.get(RowField::SetCoolTime), 2);
    putWhole(lines[0], 94, "min");
    put(lines[0], 98, row.get(RowField::Trace1), 26);

    putWhole(lines[1], 1, row.get(RowField::Date));
    putWhole(lines[1], 19, row.get(RowField::Time));
    put(lines[1], 26, row.get(RowField::Location), 20);
    putEndingAt(lines[1], 69, row.get(RowField::MeanVoltage), 4);
    putWhole(lines[1], 71, "V");
    putEndingAt(lines[1], 92, row.get(RowField::DoneCoolTime), 2);
    putWhole(lines[1], 94, "min");
    put(lines[1], 98, row.get(RowField::Trace2), 26);

    // With an unknown type the name is empty, and the fitting starts with a space before the
    // diameter.
    std::string fitting = shortName(type, language) + " " + row.get(RowField::Diameter1);
    if (hasSecondDiameter(type)) fitting += "/" + row.get(RowField::Diameter2);
    put(lines[2], 1, fitting, 18);
    put(lines[2], 20, row.get(RowField::Maker), 4);
    put(lines[2], 26, row.get(RowField::Reference), 20);
    putEndingAt(lines[2], 69, row.get(RowField::SetWeldTime), 4);
    putWhole(lines[2], 71, "s");
    putEndingAt(lines[2], 92, row.get(RowField::Resistance), 4);
    putWhole(lines[2], 94, "Ohm");
    put(lines[2], 98, row.get(RowField::Trace3), 26);

    // The full report shows the error as text, where the simplified line shows the numeric code.
    put(lines[3], 1, errorText(row, language), 24);
    putEndingAt(lines[3], 44, row.get(RowField::AmbientTemp), 3);
    putWhole(lines[3], 46, "C");
    putEndingAt(lines[3], 69, row.get(RowField::DoneWeldTime), 4);
    putWhole(lines[3], 71, "s");
    put(lines[3], 73, row.get(RowField::Barcode), 24);
    put(lines[3], 98, row.get(RowField::Trace4), 26);
    return lines;
}
} // namespace

std::string errorText(const WeldRow& row, ReportLanguage language) {
    const auto code = errorCode(row);
    // Codes outside the text table, negative codes or a missing code all give an empty text.
    if (!code || *code < 0 || *code >= static_cast<int>(kErrorTexts.size())) return {};
    return welderText(kErrorTexts[static_cast<std::size_t>(*code)], language);
}

std::string simplifiedReport(std::span<const StoredWeld> welds, const ReportHeading& heading) {
    const ReportLanguage language = heading.language;
    const std::string ruler(179, '_');
    const std::string separator(179, '-');
    std::string report;
    // Each line is 179 characters plus CR LF (181 bytes). The 30 lines of room cover the heading
    // and legend.
    report.reserve((welds.size() + 30) * 181);
    addLine(report, firstLine(heading));
    addLine(report, ruler);
    for (const auto& line : kSimplifiedHeader)
        addLine(report, welderText(line, language));
    addLine(report, separator);
    // Marks which error codes appear among the welds. The legend loop then prints the entries for
    // those codes in code order, once each however many welds share a code.
    std::array<bool, kErrorTexts.size()> occurred{};
    for (const auto& weld : welds) {
        const auto code = errorCode(weld.row);
        // Codes outside the array are shown in their row but never reach the legend.
        if (code && *code >= 0 && *code < static_cast<int>(occurred.size()))
            occurred[static_cast<std::size_t>(*code)] = true;
        addLine(report, simplifiedLine(weld.row, language));
    }
    addLine(report, separator);
    // The legend title is always written. The closing ruler follows only if at least one code had
    // an entry.
    addLine(report, welderText(kLegendTitle, language));
    bool legend = false;
    for (std::size_t code = 0; code < kLegend.size(); ++code) {
        if (!occurred[code]) continue;
        addLine(report, welderText(kLegend[code], language));
        legend = true;
    }
    if (legend) addLine(report, ruler);
    return report;
}

std::string fullReport(std::span<const StoredWeld> welds, const ReportHeading& heading, bool traceability) {
    const std::size_t width = traceability ? 125 : 98;
    const std::string separator(width, '-');
    std::string report;
    // Five lines per weld (four plus the separator), each width + 2 bytes with CR LF, and 10 lines
    // of room for the heading.
    report.reserve((welds.size() * 5 + 10) * (width + 2));
    addLine(report, firstLine(heading));
    addLine(report, separator);
    for (const auto& line : kFullHeader)
        addLine(report, welderText(line, heading.language).substr(0, width));
    addLine(report, separator);
    for (const auto& weld : welds) {
        for (const auto& line : fullBlock(weld.row, heading.language))
            addLine(report, line.substr(0, width));
        addLine(report, separator);
    }
    return report;
}

} // namespace fdx::sim
