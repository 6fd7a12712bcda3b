#pragma once
#include <QString>
#include <QStringList>

namespace fdx {

// A name whose extension contains "htm" (".htm", ".html") names an HTML report; it receives the
// same fixed-width text as a text file.
bool isHtmlReportName(const QString& fileName);
// A name that holds neither ".htm" nor ".txt" gets ".htm" (an HTML name) or ".txt" appended.
QString withReportExtension(const QString& fileName);

// The text view's lines as the 80-column writer saves them: each followed by a space.
QStringList textViewReportLines(const QStringList& viewLines);

// Writes the 80-column report's lines, each ended by CR LF, in Windows-1250 (the single-byte text
// of the welders' own files, as the command line's report keeps it). The file is written beside the target
// and takes its place only when complete. Throws FileWriteError with "Błąd otwierania pliku do zapisu!" /
// "Unable to save the file.File open error!".
void writeColumnReport(const QString& fileName, const QStringList& lines);

// Writes a report as the text export saves it (and the window's save and clear commands their
// 80-column report or text view): UTF-8 with a byte order mark, each line ended by CR LF;
// replaced whole like the 80-column report, with the same error.
void writeTextReport(const QString& fileName, const QStringList& lines);

} // namespace fdx
