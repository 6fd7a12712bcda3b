/*
 * Appends stamped lines to Events.log, opening and closing the file for each line. The folder is a
 * single process-wide value set by setFolder, and path() recomputes the file's location on every
 * write.
 */
#include "core/app/eventlog.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>

namespace fdx {
namespace {
// The function-local static exists by the time of its first use, even when a line is written
// before setFolder is called.
QString& folder() {
    static QString value;
    return value;
}
} // namespace

void EventLog::setFolder(const QString& dir) {
    folder() = dir;
}

QString EventLog::path() {
    return folder().isEmpty() ? QStringLiteral("Events.log")
                              : QDir(folder()).filePath(QStringLiteral("Events.log"));
}

std::string EventLog::stamp(const QDateTime& when) {
    return when.toString(QStringLiteral("[dd.MM.yyyy HH:mm:ss] ")).toStdString();
}

void EventLog::line(std::string_view utf8) {
    std::string entry = stamp(QDateTime::currentDateTime());
    // Valid UTF-8 is appended unchanged. Otherwise QString::fromUtf8 replaces each bad sequence
    // with U+FFFD before the text is turned back into UTF-8.
    if (QByteArrayView(utf8).isValidUtf8())
        entry.append(utf8);
    else
        entry.append(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdString());
    // The result of appendRaw is ignored, so a line that cannot be written is simply lost.
    appendRaw(entry, path());
}

void EventLog::line(const QString& text) {
    line(text.toStdString());
}

bool EventLog::appendRaw(std::string_view text, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    out.write(text.data(), static_cast<qint64>(text.size()));
    out.write("\n", 1);
    return true;
}

} // namespace fdx
