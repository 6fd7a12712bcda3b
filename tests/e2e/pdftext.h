#pragma once
// What a PDF made by a test says, through poppler's command-line tools.
#include <QString>
#include <QStringList>

namespace fdx::e2e {

// The standard output of a program run to its end (at most a minute).
QString runTool(const QString& program, const QStringList& arguments);
// The text of each page, from pdftotext -layout (pages end with a form feed).
QStringList pdfPages(const QString& pdf);
// The lines of a text that hold more than blanks, trimmed.
QStringList nonEmptyLines(const QString& text);

} // namespace fdx::e2e
