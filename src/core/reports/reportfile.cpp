/*
 * Chooses report file names and writes report lines to disk in one of two encodings. Both writers
 * build the whole byte string in memory, end every line with CR LF, and hand it to saveWholeFile
 * with the same message for both error texts.
 */
#include "core/reports/reportfile.h"

#include "core/common/cp1250.h"
#include "core/files/savefile.h"
#include "core/reports/reportstexts.h"

#include <QFileInfo>
#include <string>

namespace fdx {
namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
} // namespace

bool isHtmlReportName(const QString& fileName) {
    // suffix() is the text after the last dot, tested case-insensitively, so ".HTML" and ".shtml"
    // count too.
    return QFileInfo(fileName).suffix().contains(QLatin1String("htm"), Qt::CaseInsensitive);
}

QString withReportExtension(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    // Looks for ".htm" or ".txt" anywhere in the name without its folder, so "a.txt.bak" is kept
    // as it is; "report" becomes "report.txt".
    if (name.contains(QLatin1String(".htm"), Qt::CaseInsensitive) ||
        name.contains(QLatin1String(".txt"), Qt::CaseInsensitive))
        return fileName;
    return fileName + (isHtmlReportName(fileName) ? QStringLiteral(".htm") : QStringLiteral(".txt"));
}

QStringList textViewReportLines(const QStringList& viewLines) {
    QStringList lines;
    lines.reserve(viewLines.size());
    for (const QString& line : viewLines)
        lines << line + u' ';
    return lines;
}

void writeColumnReport(const QString& fileName, const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines) {
        bytes += toCp1250(line);
        bytes += kLineEnd;
    }
    saveWholeFile(fileName, bytes, txt::ReportFileOpenError, txt::ReportFileOpenError);
}

void writeTextReport(const QString& fileName, const QStringList& lines) {
    // The byte order mark is written once, before any line; an empty list still writes it.
    std::string bytes(kUtf8ByteOrderMark);
    for (const QString& line : lines) {
        bytes += line.toStdString();
        bytes += kLineEnd;
    }
    saveWholeFile(fileName, bytes, txt::ReportFileOpenError, txt::ReportFileOpenError);
}

} // namespace fdx
