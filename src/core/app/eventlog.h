#pragma once
#include <QDateTime>
#include <QString>
#include <string>
#include <string_view>

namespace fdx {

// "Events.log": one stamped line per event, opened, appended and closed per line, in UTF-8.
// Writing never raises; a line that cannot be written is dropped.
class EventLog {
  public:
    // The folder is the working folder; until it is set the log goes to the current folder.
    static void setFolder(const QString& folder);
    static QString path();

    // Appends one stamped line of UTF-8 text. The log is UTF-8 throughout: a welder's text
    // (Windows-1250 bytes, as weld fields are kept) must pass through cp1250ToUtf8 first; bytes
    // that are still not UTF-8 are written as U+FFFD rather than spoiling the file.
    static void line(std::string_view utf8);
    static void line(const char* utf8) { line(std::string_view(utf8)); }
    static void line(const std::string& utf8) { line(std::string_view(utf8)); }
    static void line(const QString& text);
    // Appends text and one line break to file; false (nothing written) when it cannot be opened.
    static bool appendRaw(std::string_view text, const QString& file);

    // "[dd.mm.yyyy hh:mm:ss] " for the given local time.
    static std::string stamp(const QDateTime& when);
};

} // namespace fdx
