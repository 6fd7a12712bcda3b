#pragma once
#include <QDateTime>
#include <QString>
#include <string>
#include <string_view>

namespace fdx {

// "Events.log": one stamped line per event, opened, appended and closed per line. Writing
// never raises; a line that cannot be written is dropped.
class EventLog {
public:
    // The folder is the working folder; until it is set the log goes to the current folder.
    static void setFolder(const QString& folder);
    static QString path();

    static void line(std::string_view text);
    static void line(const char* text) { line(std::string_view(text)); }
    static void line(const std::string& text) { line(std::string_view(text)); }
    static void line(const QString& text);
    // Appends text and one line break to file; false (nothing written) when it cannot be opened.
    static bool appendRaw(std::string_view text, const QString& file);

    // "[dd.mm.yyyy hh:mm:ss] " for the given local time.
    static std::string stamp(const QDateTime& when);
};

} // namespace fdx
