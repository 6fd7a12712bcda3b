/*
 * Builds the Editor's text report lines from the rows the grid manager shows. buildTextReport
 * clamps the row range, writes the first line with the welder panel, then hands the rows to the
 * simplified or the full builder. Each row becomes a ReportWeld. simplifiedLine and fullBlock
 * place its fields into fixed-width template lines through ReportLine, and those lines are decoded
 * from Windows-1250 into QString. The simplified report notes which error codes occurred so that
 * only their legend lines print. The full report cuts every header and line to a width that
 * depends on traceability.
 */
#include "core/reports/textreport.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/reports/reportline.h"
#include "core/reports/reportstexts.h"
#include "core/reports/reportweld.h"
#include "core/welds/codetexts.h"
#include "core/welds/weldstexts.h"

#include <algorithm>
#include <array>
#include <string>

namespace fdx {
namespace {

// Length of the simplified report's ruler and separator lines.
constexpr qsizetype kSimplifiedWidth = 179;
// With the trace columns, which start at 98 and take 26 characters. Without them, a cut at 98 ends
// each line just before those columns.
constexpr qsizetype kFullWidth = 125;
constexpr qsizetype kFullWidthWithoutTraceability = 98;
// The error text table's size is the bound for the occurred flags and for every code check.
constexpr std::size_t kErrorSlots = txt::kErrorTexts.size();
// Codes from here on are no errors of the welder: the full report leaves their text empty.
constexpr int kFirstNonErrorCode = 50;

QString decoded(const ReportLine& line) {
    return fromCp1250(line.bytes());
}

QString simplifiedLine(const ReportWeld& weld, Layout layout, int language) {
    ReportLine line(txt::kSimplifiedTemplate);
    const int type = weld.fittingType();
    line.putWhole(1, weld.field(COL_DATA));
    line.putWhole(12, weld.field(COL_CZAS));
    // Three characters, or a longer number whole.
    const std::string_view number = weld.weldNumber();
    // The width is the larger of 3 and the number's length. For "1234" it is 4, so the digit kept
    // by weldNumber is not cut off.
    line.put(18, number, std::max<std::size_t>(3, number.size()));
    line.put(22, weld.field(COL_NASTAWA), 1);
    line.put(24, weld.field(COL_PRODUCENT), 4);
    line.put(29, fittingShortName(type, language), 6);
    line.put(36, weld.field(COL_SREDNICA1), 3);
    // Only fittings that join two pipes get the "/" at 39 and the second diameter at 40.
    if (hasSecondDiameter(type)) {
        line.put(39, "/", 1);
        line.put(40, weld.field(COL_SREDNICA2), 3);
    }
    line.put(44, weld.field(COL_NAP_ZADANE), 4);
    line.put(57, weld.field(COL_CZAS_ZGRZ_ZADANY), 4);
    line.put(70, weld.field(COL_CZAS_ZGRZ_WYKONANY), 4);
    line.put(84, weld.field(COL_CZAS_STUDZ_WYKONANY), 2);
    line.put(93, trimmed(weld.field(COL_TEMP_OTOCZENIA)), 3);
    line.put(105, weld.field(COL_REZYSTANCJA), 4);
    if (layout == Layout::Xls) {
        // The table file holds the error text; the report prints its code.
        if (const auto code = weld.errorCode()) line.putWhole(112, std::to_string(*code));
    } else {
        line.putWhole(112, weld.field(COL_BLAD));
    }
    line.put(116, weld.field(COL_OPERATOR), 20);
    line.put(137, weld.field(COL_LOKALIZACJA), 20);
    line.put(158, weld.field(COL_NR_REF), 20);
    // Unprintable bytes are blanked before decoding, so they never reach the report text.
    line.blankUnprintable();
    return decoded(line);
}

void appendSimplified(QStringList& lines, const TGridManager& manager, int firstRow, int lastRow,
                      int language) {
    const QString ruler(kSimplifiedWidth, u'_');
    const QString separator(kSimplifiedWidth, u'-');
    lines << ruler;
    for (const ScreenText& header : txt::kSimplifiedHeader)
        lines << header[language];
    lines << separator;
    // One flag per error code seen in the printed rows. Unreadable codes and codes outside 0 to
    // kErrorSlots - 1 set none.
    std::array<bool, kErrorSlots> occurred{};
    for (int row = firstRow; row <= lastRow; ++row) {
        const ReportWeld weld(manager, row);
        const auto code = weld.errorCode();
        if (code && *code >= 0 && static_cast<std::size_t>(*code) < kErrorSlots)
            occurred[static_cast<std::size_t>(*code)] = true;
        lines << simplifiedLine(weld, manager.GetLayout(), language);
    }
    // The legend title always prints. The closing ruler prints only when at least one legend line
    // followed it.
    lines << separator << txt::SimplifiedLegendTitle[language];
    bool legend = false;
    for (std::size_t code = 0; code < txt::kSimplifiedLegend.size(); ++code) {
        if (!occurred[code]) continue;
        lines << txt::kSimplifiedLegend[code][language];
        legend = true;
    }
    if (legend) lines << ruler;
}

// The error text table's text of the weld's code, as Windows-1250 bytes.
std::string fullErrorText(const ReportWeld& weld, int language) {
    const auto code = weld.errorCode();
    // Unreadable codes and codes from 50 up give an empty text without logging.
    if (!code || *code >= kFirstNonErrorCode) return {};
    // A negative code, one past the table, or one whose Polish text is empty is logged and prints
    // nothing.
    if (*code < 0 || static_cast<std::size_t>(*code) >= kErrorSlots ||
        *txt::kErrorTexts[static_cast<std::size_t>(*code)].pl == '\0') {
        EventLog::line("TablicaWskDoTextBledow has no error no:" + std::to_string(*code));
        return {};
    }
    // The text itself comes from ErrorCodeToTxt, keyed by the code as a decimal string.
    return ErrorCodeToTxt(std::to_string(*code), language);
}

std::array<ReportLine, 4> fullBlock(const ReportWeld& weld, int language) {
    // All four lines of a weld's block start from the same template.
    std::array<ReportLine, 4> lines = {ReportLine(txt::kFullTemplate), ReportLine(txt::kFullTemplate),
                                       ReportLine(txt::kFullTemplate), ReportLine(txt::kFullTemplate)};
    const int type = weld.fittingType();
    // Free texts are cut where their column ends, so the frame stays whole.
    lines[0].put(1, weld.weldNumber(), 21);
    lines[0].put(23, weld.field(COL_NASTAWA), 1);
    lines[0].put(26, weld.field(COL_OPERATOR), 21);
    // putEndingAt right-aligns each number to end at 69, so it sits just before its unit at 71
    // whatever its length.
    lines[0].putEndingAt(69, weld.field(COL_NAP_ZADANE), 4);
    lines[0].putWhole(71, "V");
    lines[0].putEndingAt(92, weld.field(COL_CZAS_STUDZ_ZADANY), 2);
    lines[0].putWhole(94, "min");
    lines[0].put(98, weld.field(COL_TRACE1), 26);

    lines[1].put(1, weld.field(COL_DATA), 18);
    lines[1].put(19, weld.field(COL_CZAS), 6);
    lines[1].put(26, weld.field(COL_LOKALIZACJA), 21);
    lines[1].putEndingAt(69, weld.field(COL_NAP_SREDNIE), 4);
    lines[1].putWhole(71, "V");
    lines[1].putEndingAt(92, weld.field(COL_CZAS_STUDZ_WYKONANY), 2);
    lines[1].putWhole(94, "min");
    lines[1].put(98, weld.field(COL_TRACE2), 26);

    // The fitting cell is the short name, a space, the first diameter and, for two-pipe fittings,
    // "/" and the second diameter, cut to 18 characters.
    std::string fitting = std::string(fittingShortName(type, language)) + ' ';
    fitting += weld.field(COL_SREDNICA1);
    if (hasSecondDiameter(type)) {
        fitting += '/';
        fitting += weld.field(COL_SREDNICA2);
    }
    lines[2].put(1, fitting, 18);
    lines[2].put(20, weld.field(COL_PRODUCENT), 4);
    lines[2].put(26, weld.field(COL_NR_REF), 21);
    lines[2].putEndingAt(69, weld.field(COL_CZAS_ZGRZ_ZADANY), 4);
    lines[2].putWhole(71, "s");
    lines[2].putEndingAt(92, weld.field(COL_REZYSTANCJA), 4);
    lines[2].putWhole(94, "Ohm");
    lines[2].put(98, weld.field(COL_TRACE3), 26);

    // The error text is cut to its 24-character column.
    lines[3].put(1, fullErrorText(weld, language), 24);
    lines[3].putEndingAt(44, weld.field(COL_TEMP_OTOCZENIA), 19);
    lines[3].putWhole(46, "C");
    lines[3].putEndingAt(69, weld.field(COL_CZAS_ZGRZ_WYKONANY), 4);
    lines[3].putWhole(71, "s");
    lines[3].put(73, weld.field(COL_KOD_KRESKOWY), 24);
    lines[3].put(98, weld.field(COL_TRACE4), 26);
    return lines;
}

void appendFull(QStringList& lines, const TGridManager& manager, int firstRow, int lastRow, int language,
                bool traceability) {
    // A width of 98 keeps only the first four columns. Headers and weld lines are both cut to it.
    const qsizetype width = traceability ? kFullWidth : kFullWidthWithoutTraceability;
    const QString separator(width, u'-');
    lines << separator;
    for (const ScreenText& header : txt::kFullHeader)
        lines << header[language].left(width);
    lines << separator;
    for (int row = firstRow; row <= lastRow; ++row) {
        // The array returned by fullBlock lives for the whole loop, so its lines can be cut in
        // place before decoding.
        for (ReportLine& line : fullBlock(ReportWeld(manager, row), language)) {
            line.cut(static_cast<std::size_t>(width));
            lines << decoded(line);
        }
        lines << separator;
    }
}

} // namespace

QStringList buildTextReport(TextReportKind kind, const TextReportSource& source) {
    // Any value other than kPolish becomes kEnglish, so the text tables are indexed only by those
    // two.
    const int language = source.language == kPolish ? kPolish : kEnglish;
    // Data rows from 0 below.
    int firstRow = 0;
    // With no shown rows lastRow is -1, and neither builder prints a weld.
    int lastRow = source.manager.VisibleCount() - 1;
    if (source.selectedRows) {
        // The selection counts from 1 and is clamped to the shown rows. A selection of 3 to 7 over
        // 5 shown rows prints data rows 2 to 4.
        firstRow = std::max(firstRow, source.selectedRows->first - 1);
        lastRow = std::min(lastRow, source.selectedRows->second - 1);
    }
    QStringList lines;
    lines << txt::ReportFirstLine[language] + source.welderPanel;
    if (kind == TextReportKind::Simplified)
        appendSimplified(lines, source.manager, firstRow, lastRow, language);
    else
        appendFull(lines, source.manager, firstRow, lastRow, language, source.traceability);
    return lines;
}

} // namespace fdx
