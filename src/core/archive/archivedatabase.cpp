/*
 * Opens one archive, either a SQLite file or a PostgreSQL server, on a Qt SQL connection of its
 * own, and checks or upgrades its schema before returning. Every failure becomes an ArchiveError
 * naming the archive, raised through fail(), which always throws. A file without the SQLite
 * header, and a database holding other tables or a newer schema, are rejected before anything is
 * written to them. Statements run through exec(), which prepares and binds only when values are
 * given, and begin, commit and rollback wrap the connection's transaction.
 */
#include "core/archive/archivedatabase.h"

#include "core/archive/archiveerror.h"
#include "core/archive/archiveschema.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlError>
#include <QStringList>

namespace fdx {
namespace {
constexpr QByteArrayView kSqliteHeader("SQLite format 3\0", 16);

// The driver's own text is preferred, with the generic text used when the driver gave none.
QString driverText(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

QString uniqueConnectionName() {
    // A process-wide atomic counter gives each database a distinct connection name, so archives
    // open at the same time never replace each other's connection.
    static QAtomicInteger<int> counter;
    return QStringLiteral("fdx-archive-%1").arg(counter.fetchAndAddRelaxed(1));
}

// A file that is there and is no SQLite database is not ours to touch (an empty file is a new
// database).
void checkSqliteFile(const QString& path) {
    QFile file(path);
    // A missing or zero-length file passes, and SQLite makes a new database there.
    if (!file.exists() || file.size() == 0) return;
    if (!file.open(QIODevice::ReadOnly))
        throw ArchiveError(
            QStringLiteral("The archive %1 cannot be read: %2").arg(path, file.errorString()).toStdString());
    // The first 16 bytes must equal the SQLite header, including its zero byte. A shorter file
    // returns fewer bytes and fails the comparison too.
    if (file.read(kSqliteHeader.size()) != kSqliteHeader)
        throw ArchiveError(
            QStringLiteral("The file %1 is not a weld archive (it is no SQLite database, or it is "
                           "damaged). It was left untouched; choose another archive file.")
                .arg(path)
                .toStdString());
}
} // namespace

qint64 newArchiveId() {
    qint64 id = 0;
    // Shifting a 64-bit draw right by one leaves a value that fits qint64 and is never negative. A
    // zero is drawn again, so the result is at least 1.
    while (id == 0)
        id = static_cast<qint64>(QRandomGenerator::system()->generate64() >> 1);
    return id;
}

ArchiveDatabase::ArchiveDatabase(ArchiveLocation location, const QString& password, int upToVersion)
    : location_(std::move(location)), connectionName_(uniqueConnectionName()) {
    try {
        openConnection(password);
        checkOrCreateSchema(upToVersion);
    } catch (...) {
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

ArchiveDatabase::~ArchiveDatabase() {
    // The teardown follows the same order as the failure path: close, drop the handle, then remove
    // the name.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void ArchiveDatabase::fail(const QString& what, const QString& detail) const {
    throw ArchiveError(
        QStringLiteral("%1 (archive %2): %3").arg(what, location_.displayName(), detail).toStdString());
}

void ArchiveDatabase::openConnection(const QString& password) {
    if (location_.isPostgres()) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            fail(QStringLiteral("The archive server cannot be reached"),
                 QStringLiteral("Qt's PostgreSQL driver is not installed (Debian package libqt6sql6-psql)"));
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName_);
        db_.setHostName(location_.host);
        db_.setPort(location_.port);
        db_.setUserName(location_.user);
        db_.setDatabaseName(location_.database);
        // An empty password is left unset, so the client library may supply one from its own
        // sources.
        if (!password.isEmpty()) db_.setPassword(password);
        // The options are joined with ';'. connect_timeout gives the server 10 seconds to answer.
        QStringList options = {QStringLiteral("connect_timeout=10"),
                               QStringLiteral("application_name=FusiondeskX")};
        if (!location_.sslMode.isEmpty()) options << QStringLiteral("sslmode=") + location_.sslMode;
        db_.setConnectOptions(options.join(QLatin1Char(';')));
        if (!db_.open())
            fail(QStringLiteral("The archive server cannot be reached"), driverText(db_.lastError()));
        // The password is needed for this connection only.
        db_.setPassword(QString());
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        fail(QStringLiteral("The archive cannot be opened"),
             QStringLiteral("Qt's SQLite driver is not installed (Debian package libqt6sql6-sqlite)"));
    // The header check comes before addDatabase, so SQLite never opens a foreign file.
    checkSqliteFile(location_.path);
    // SQLite can create the file but not its folder, so a missing folder is reported here.
    if (!QFileInfo(location_.path).absoluteDir().exists())
        fail(QStringLiteral("The archive cannot be opened"), QStringLiteral("its folder does not exist"));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db_.setDatabaseName(location_.path);
    // The window and the command line may write at the same time: one waits for the other.
    db_.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
    if (!db_.open()) fail(QStringLiteral("The archive cannot be opened"), driverText(db_.lastError()));
    exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void ArchiveDatabase::checkOrCreateSchema(int upToVersion) {
    const QStringList tables = db_.tables(QSql::Tables);
    // An error while listing could look like an empty database, which would then receive a schema,
    // so the error is checked first.
    if (db_.lastError().isValid())
        fail(QStringLiteral("The archive cannot be read; it was left untouched"),
             driverText(db_.lastError()));
    const auto& steps = archiveSchemaSteps();
    // An empty database gets the full schema below. A non-empty one must first prove it is an
    // archive of this program.
    if (!tables.isEmpty()) {
        const auto foreign = [&] {
            fail(QStringLiteral("This database is not a weld archive; it was left untouched"),
                 QStringLiteral("it holds other tables. Choose an empty database or another file"));
        };
        if (!tables.contains(QStringLiteral("archive_info"), Qt::CaseInsensitive)) foreign();
        QSqlQuery info = exec(QStringLiteral("SELECT name, value FROM archive_info"));
        QString application;
        while (info.next()) {
            if (info.value(0).toString() == QLatin1String("application"))
                application = info.value(1).toString();
            // If no schema_version row exists, version_ stays 0 and the check below rejects the
            // database.
            if (info.value(0).toString() == QLatin1String("schema_version")) version_ = info.value(1).toInt();
        }
        if (application != QLatin1String(kArchiveApplication) || version_ < 1) foreign();
        // steps holds one statement list per version. For example, with 3 known steps a version of
        // 4 is refused.
        if (version_ > static_cast<int>(steps.size()))
            fail(
                QStringLiteral("The archive was made by a newer FusiondeskX"),
                QStringLiteral("its schema version is %1, this program knows up to %2; it was left untouched")
                    .arg(version_)
                    .arg(steps.size()));
    }
    // For example, going from version 1 up to 3 runs steps[1] and then steps[2], all in one
    // transaction together with the info rows. Nothing happens when the archive is already at
    // upToVersion or higher.
    if (version_ < upToVersion) {
        ArchiveTransaction transaction(*this);
        for (int step = version_; step < upToVersion; ++step)
            for (const QString& statement : steps[static_cast<std::size_t>(step)])
                exec(statement);
        // Version 0 is a new database, so the info rows are inserted rather than updated.
        if (version_ == 0) {
            exec(QStringLiteral("INSERT INTO archive_info (name, value) VALUES (?, ?)"),
                 {QStringLiteral("application"), QString::fromLatin1(kArchiveApplication)});
            exec(QStringLiteral("INSERT INTO archive_info (name, value) VALUES (?, ?)"),
                 {QStringLiteral("schema_version"), QString::number(upToVersion)});
        } else {
            exec(QStringLiteral("UPDATE archive_info SET value = ? WHERE name = ?"),
                 {QString::number(upToVersion), QStringLiteral("schema_version")});
        }
        transaction.commit();
        // version_ changes only after the commit, so a failed upgrade leaves it at the old value.
        version_ = upToVersion;
    }
    // The journal goes beside the file, so readers never wait for a writer; set only once the
    // file is known to be ours.
    if (!location_.isPostgres()) exec(QStringLiteral("PRAGMA journal_mode = WAL"));
}

QSqlQuery ArchiveDatabase::prepare(const QString& sql) {
    QSqlQuery query(db_);
    // Forward-only results let the driver pass on rows without keeping them for going back.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        fail(QStringLiteral("An archive statement failed"), driverText(query.lastError()));
    return query;
}

void ArchiveDatabase::run(QSqlQuery& query, const QVariantList& values) {
    // Values bind by position: value k goes to the k-th placeholder.
    for (int k = 0; k < values.size(); ++k)
        query.bindValue(k, values[k]);
    if (!query.exec())
        fail(QStringLiteral("The archive did not answer as expected"), driverText(query.lastError()));
}

// Both branches return the executed query so callers can read its rows.
QSqlQuery ArchiveDatabase::exec(const QString& sql, const QVariantList& values) {
    if (!values.isEmpty()) {
        QSqlQuery query = prepare(sql);
        run(query, values);
        return query;
    }
    // Statements without values run as they are: a server prepares no schema statements.
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        fail(QStringLiteral("The archive did not answer as expected"), driverText(query.lastError()));
    return query;
}

void ArchiveDatabase::begin() {
    if (!db_.transaction())
        fail(QStringLiteral("The archive cannot start a change"), driverText(db_.lastError()));
}

void ArchiveDatabase::commit() {
    if (!db_.commit())
        fail(QStringLiteral("The archive did not keep the change"), driverText(db_.lastError()));
}

// The result is ignored and nothing is thrown, so this can run while another exception unwinds.
void ArchiveDatabase::rollback() noexcept {
    db_.rollback();
}

} // namespace fdx
