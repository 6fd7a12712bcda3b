#pragma once
#include <QString>

namespace fdx {

// Where the weld archive lives: an SQLite file on this computer, or a PostgreSQL database that
// several desktops share.
struct ArchiveLocation {
    enum class Engine { Sqlite, Postgres };
    Engine engine = Engine::Sqlite;
    // SQLite: the file.
    QString path;
    // PostgreSQL: postgresql://user@host:port/dbname[?sslmode=MODE]. The password is never part
    // of the address: it comes from the system keyring or libpq's password file.
    QString host;
    int port = 5432;
    QString user;
    QString database;
    QString sslMode;

    bool isPostgres() const { return engine == Engine::Postgres; }
    // How messages name it: the file, or the address (which holds no secret).
    QString displayName() const;
};

// The archive's file in the working folder, used while the ArchiveDatabase setting is empty.
inline constexpr const char* kDefaultArchiveFile = "Archiwum.sqlite";

// The ArchiveDatabase setting (or --archive): empty means the default file in the working
// folder, a postgresql:// (or postgres://) address means a server, anything else an SQLite
// file (relative to the current folder). Throws ArchiveError for an address it cannot use,
// and for one that carries a password.
ArchiveLocation parseArchiveLocation(const QString& text, const QString& workingFolder);

} // namespace fdx
