#pragma once
// Weld tables for the report tests: DAT records parsed from weld rows as a download makes them,
// XLS records read from the lines of a weld table file as the welder writes it.
#include "core/files/xlsfile.h"
#include "core/welds/cellgrid.h"
#include "core/welds/gridmanager.h"
#include "core/welds/rowparser.h"

#include <QBuffer>
#include <QStringList>
#include <string>
#include <vector>

namespace fdx::test {

// Lines as UTF-8, so that a failed comparison shows them as text.
inline std::vector<std::string> utf8Lines(const QStringList& lines) {
    std::vector<std::string> out;
    for (const QString& line : lines)
        out.push_back(line.toStdString());
    return out;
}

inline void fillDatTable(TGridManager& manager, const std::vector<std::string>& rows) {
    MemoryCellGrid grid(kDatFieldCountWithSamples, static_cast<int>(rows.size()) + 1);
    manager.SetGrid(&grid);
    manager.SetLayout(Layout::Dat);
    manager.ClearRecords();
    manager.ClearFilter();
    manager.SetFiltered(false);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        manager.AddRow();
        ParsujWierszDanych(manager, static_cast<int>(n) + 1, rows[n], nullptr);
    }
    manager.SetGrid(nullptr);
}

// Each weld as its TAB-separated parts (positions 1 to 36, or fewer); the welder line and the
// header line come first, as in the file.
inline void fillXlsTable(TGridManager& manager, const std::vector<std::vector<std::string>>& welds) {
    QByteArray text = "QV4MAX 0123456\r\nNr\tData\r\n";
    for (const auto& parts : welds) {
        for (const std::string& part : parts)
            text += QByteArray::fromStdString(part) + '\t';
        text += "\r\n";
    }
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    readXlsTable(device, manager);
}

} // namespace fdx::test
