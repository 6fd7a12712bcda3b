#include "core/archive/archivelocation.h"

#include "core/archive/archiveerror.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

namespace fdx {

QString ArchiveLocation::displayName() const {
    if (!isPostgres()) return path;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

namespace {
ArchiveLocation postgresLocation(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    // Throws; the message shows the address without its password, or the word "given" when it is
    // not a valid URL.
    const auto refuse = [&](const QString& why) {
        throw ArchiveError(
            QStringLiteral("The archive address %1 cannot be used: %2")
                .arg(url.isValid() ? url.toString(QUrl::RemovePassword) : QStringLiteral("given"), why)
                .toStdString());
    };
    if (!url.isValid() || url.host().isEmpty())
        refuse(QStringLiteral("write it as postgresql://user@host:port/dbname"));
    if (!url.password().isEmpty())
        refuse(QStringLiteral("it holds a password. Keep the password in the system keyring "
                              "(fusiondesk-cli archive password) or in ~/.pgpass, never in the address"));
    ArchiveLocation location;
    location.engine = ArchiveLocation::Engine::Postgres;
    location.host = url.host();
    // A missing port becomes 5432.
    location.port = url.port(5432);
    location.user = url.userName();
    // Path "/arch" gives "arch"; a further slash means no single database name and is refused.
    location.database = url.path().mid(1);
    if (location.user.isEmpty()) refuse(QStringLiteral("it names no user (postgresql://USER@host/dbname)"));
    if (location.database.isEmpty() || location.database.contains(QLatin1Char('/')))
        refuse(QStringLiteral("it names no database (postgresql://user@host/DBNAME)"));
    const QUrlQuery query(url);
    // Only sslmode is accepted, with one of the six listed modes; if it repeats, the last value
    // wins.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != QLatin1String("sslmode"))
            refuse(QStringLiteral("unknown parameter %1 (only sslmode)").arg(key));
        static const QStringList kModes = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                           QStringLiteral("prefer"),    QStringLiteral("require"),
                                           QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
        if (!kModes.contains(value)) refuse(QStringLiteral("unknown sslmode %1").arg(value));
        location.sslMode = value;
    }
    return location;
}
} // namespace

ArchiveLocation parseArchiveLocation(const QString& text, const QString& workingFolder) {
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
        trimmed.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive))
        return postgresLocation(trimmed);
    ArchiveLocation location;
    // QFileInfo makes a relative path absolute against the current directory, not workingFolder.
    location.path = trimmed.isEmpty() ? QDir(workingFolder).filePath(QLatin1String(kDefaultArchiveFile))
                                      : QFileInfo(trimmed).absoluteFilePath();
    return location;
}

} // namespace fdx
