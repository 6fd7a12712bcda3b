#include "core/app/eventlog.h"

#include <QDir>
#include <QFile>

namespace fdx {
namespace {
QString& folder() {
    static QString value;
    return value;
}
} // namespace

void EventLog::setFolder(const QString& dir) { folder() = dir; }

QString EventLog::path() {
    return folder().isEmpty() ? QStringLiteral("Events.log") : QDir(folder()).filePath(QStringLiteral("Events.log"));
}

std::string EventLog::stamp(const QDateTime& when) {
    return when.toString(QStringLiteral("[dd.MM.yyyy HH:mm:ss] ")).toStdString();
}

void EventLog::line(std::string_view text) {
    std::string entry = stamp(QDateTime::currentDateTime());
    entry.append(text);
    appendRaw(entry, path());
}

void EventLog::line(const QString& text) { line(text.toStdString()); }

bool EventLog::appendRaw(std::string_view text, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    out.write(text.data(), static_cast<qint64>(text.size()));
    out.write("\n", 1);
    return true;
}

} // namespace fdx
