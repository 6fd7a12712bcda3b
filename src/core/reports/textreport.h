#pragma once
#include "core/welds/gridmanager.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace fdx {

enum class TextReportKind { Full = 0, Simplified = 1 };

// What a text report reads besides the records: which rows, in which language, for which welder.
struct TextReportSource {
    // Fields by role through the grid manager: a filtered table reports the rows shown.
    const TGridManager& manager;
    // Interface language: 0 Polish, 1 English.
    int language;
    // Status bar panel 1 (welder model and serial number), already decoded.
    QString welderPanel;
    // The welder's configuration word has the traceability bit (value 2): the full report gets
    // its fifth column (125 characters a line instead of 98).
    bool traceability;
    // First and last data row (from 1) when only the selected welds are printed; otherwise every
    // shown row.
    std::optional<std::pair<int, int>> selectedRows;
};

// The lines of the Editor's report of the shown welds. The simplified report has one line of
// 179 characters per weld and the legend of the error codes that occurred; the full report a
// block of four lines per weld. An error code without a text in the full report is logged as
// "TablicaWskDoTextBledow has no error no:" + code. The records are in the DAT or the XLS layout
// (TGridManager::getColumnIndex throws for others).
QStringList buildTextReport(TextReportKind kind, const TextReportSource& source);

} // namespace fdx
