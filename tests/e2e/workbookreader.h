#pragma once
// Reads an .xlsx workbook back with openpyxl (Debian's python3-openpyxl), the reader spreadsheet
// users' scripts use, so a test sees each cell's type as a spreadsheet program does.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <map>

namespace fdx::e2e {

// {"sheets": [names], "frozen": "A2", "filter": "A1:AM4", "rows": [...], "welder": [...]}: the first
// sheet's rows and the second's, each cell as [type, value] with openpyxl's data type ("s" text,
// "n" number, "d" date-time, its value in ISO form) or null when blank. Empty on failure, with
// the reader's error in error.
inline QJsonObject readWorkbook(const QString& path, QString* error = nullptr) {
    static const char* script = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
def cell(c):
    if c.value is None: return None
    return [c.data_type, c.value.isoformat() if c.data_type == "d" else c.value]
out = {"sheets": book.sheetnames, "frozen": book.worksheets[0].freeze_panes,
       "filter": book.worksheets[0].auto_filter.ref,
       "rows": [[cell(c) for c in row] for row in book.worksheets[0].iter_rows()],
       "welder": [[cell(c) for c in row] for row in book.worksheets[1].iter_rows()]}
print(json.dumps(out, ensure_ascii=False))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        if (error) *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// A row's cells by the header row's titles.
inline std::map<QString, QJsonValue> cellsByTitle(const QJsonArray& header, const QJsonArray& row) {
    std::map<QString, QJsonValue> cells;
    for (qsizetype k = 0; k < header.size(); ++k)
        cells[header[k].toArray()[1].toString()] = k < row.size() ? row[k] : QJsonValue();
    return cells;
}

// A cell as readWorkbook gives it.
inline QJsonValue typedCell(const char* type, const QJsonValue& value) {
    return QJsonArray{QString::fromLatin1(type), value};
}

} // namespace fdx::e2e
