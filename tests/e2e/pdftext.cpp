/*
 * Runs poppler's command-line tools as child processes and turns their standard output into page
 * texts and trimmed lines, for the tests' checks of printed PDFs.
 */
#include "pdftext.h"

#include <QProcess>

namespace fdx::e2e {

QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // A program that is still running after 60 seconds gives a marker text instead of output, so
    // checks on it fail rather than hang.
    if (!process.waitForFinished(60000)) return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pdfPages(const QString& pdf) {
    QStringList pages =
        runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f');
    // The last page also ends with a form feed, so splitting leaves an empty last piece, which is
    // dropped: "1\f2\f" splits into three pieces and keeps two pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QStringList nonEmptyLines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

} // namespace fdx::e2e
