#pragma once
#include <QString>

namespace fdx {

// Reads a text file for the text view: UTF-8 (with or without a byte order mark) when it is
// valid UTF-8, else Windows-1250 (the welders' and older programs' files). Throws
// std::runtime_error with the system's reason when the file cannot be read.
QString readTextFile(const QString& fileName);

// Saves the text view's text as it is, in UTF-8, beside the target and puts the file in its place
// only when complete. Throws FileWriteError (the old file stays as it was).
void writeTextFile(const QString& fileName, const QString& text);

} // namespace fdx
