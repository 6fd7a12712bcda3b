/*
 * Sets up and tears down one archive per test. SQLite needs only a file path in the object's
 * scratch folder, while PostgreSQL gets a freshly created database on the server named by the
 * environment, which the destructor drops. adminExec, databaseExec and execOn run raw SQL through
 * short-lived Qt SQL connections, outside the archive code.
 */
#include "support/scratcharchive.h"

#include "core/archive/archiveerror.h"

#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <stdexcept>

namespace fdx::test {

std::string engineName(ArchiveEngine engine) {
    return engine == ArchiveEngine::Sqlite ? "SQLite" : "PostgreSQL";
}

bool ScratchArchive::postgresRequired() {
    return qgetenv("FDX_REQUIRE_POSTGRES") == "1";
}

ScratchArchive::ScratchArchive(ArchiveEngine engine) : engine_(engine) {
    if (engine == ArchiveEngine::Sqlite) {
        location_.path = dir_.filePath(QStringLiteral("Archiwum.sqlite"));
        // The file itself is not created here; only the scratch folder has to exist.
        available_ = dir_.isValid();
        return;
    }
    const QString url = QString::fromLocal8Bit(qgetenv("FDX_TEST_PG_URL"));
    if (url.isEmpty()) {
        why_ = "no PostgreSQL server for the tests (run them through scripts/test, or start "
               "tests/postgres/postgres-cluster and export what it prints)";
        return;
    }
    password_ = QString::fromLocal8Bit(qgetenv("FDX_TEST_PG_PASSWORD"));
    location_ = parseArchiveLocation(url, {});
    // The name is fdx_t_ followed by 16 zero-padded lower-case hex digits of a random 64-bit
    // number, so parallel tests do not collide and the name needs no quoting.
    location_.database =
        QStringLiteral("fdx_t_%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // A failing CREATE throws out of the constructor, so available_ is set only once the database
    // exists.
    adminExec(QStringLiteral("CREATE DATABASE %1").arg(location_.database));
    available_ = true;
}

ScratchArchive::~ScratchArchive() {
    if (engine_ == ArchiveEngine::Postgres && available_) {
        try {
            // FORCE ends any connections an archive still holds on the database, and any failure
            // is swallowed so the destructor never throws.
            adminExec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(location_.database));
        } catch (const std::exception&) {
            // A database left behind goes with the cluster at the end of the run.
        }
    }
}

QString ScratchArchive::settingText() const {
    return location_.isPostgres() ? location_.displayName() : location_.path;
}

std::unique_ptr<ArchiveDatabase> ScratchArchive::open(int upToVersion) const {
    return std::make_unique<ArchiveDatabase>(location_, password_, upToVersion);
}

void ScratchArchive::adminExec(const QString& sql) const {
    execOn(QStringLiteral("postgres"), sql);
}

void ScratchArchive::databaseExec(const QString& sql) const {
    if (engine_ == ArchiveEngine::Postgres) {
        execOn(location_.database, sql);
        return;
    }
    // A random connection name keeps this from replacing any other connection Qt has registered.
    const QString name = QStringLiteral("fdx-test-sqlite-%1").arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(location_.path);
        if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        if (!query.exec(sql)) throw std::runtime_error(query.lastError().text().toStdString());
    }
    // removeDatabase comes after the block, so the QSqlDatabase and QSqlQuery that use the
    // connection are already destroyed.
    QSqlDatabase::removeDatabase(name);
}

void ScratchArchive::execOn(const QString& database, const QString& sql) const {
    const QString name = QStringLiteral("fdx-test-admin-%1").arg(QRandomGenerator::global()->generate());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(location_.host);
        db.setPort(location_.port);
        db.setUserName(location_.user);
        db.setPassword(password_);
        db.setDatabaseName(database);
        if (!db.open()) throw std::runtime_error("test server: " + db.lastError().text().toStdString());
        QSqlQuery query(db);
        if (!query.exec(sql))
            throw std::runtime_error("test server: " + query.lastError().text().toStdString());
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace fdx::test
