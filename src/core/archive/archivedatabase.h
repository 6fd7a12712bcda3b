#pragma once
#include "core/archive/archivelocation.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace fdx {

// The schema version this program writes; older archives are brought up to it on opening.
inline constexpr int kArchiveSchemaVersion = 2;

// One connection to the weld archive, its schema checked (and created or brought up to date)
// on opening. SQLite and PostgreSQL share every statement; only the connection differs. A file
// or database that is not a weld archive, or is damaged, is reported and never written to.
class ArchiveDatabase {
  public:
    // password: PostgreSQL's, from the keyring; empty lets libpq look in ~/.pgpass. upToVersion
    // stops the schema at an older version (to test the upgrade steps).
    explicit ArchiveDatabase(ArchiveLocation location, const QString& password = {},
                             int upToVersion = kArchiveSchemaVersion);
    ~ArchiveDatabase();
    ArchiveDatabase(const ArchiveDatabase&) = delete;
    ArchiveDatabase& operator=(const ArchiveDatabase&) = delete;

    const ArchiveLocation& location() const { return location_; }
    int schemaVersion() const { return version_; }

    // Runs a statement with its values bound in order; throws ArchiveError naming what failed.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The same, prepared once and run per values (the caller keeps the query).
    QSqlQuery prepare(const QString& sql);
    void run(QSqlQuery& query, const QVariantList& values);

    void begin();
    void commit();
    // Never throws: a connection that is gone has rolled back already.
    void rollback() noexcept;

  private:
    void openConnection(const QString& password);
    void checkOrCreateSchema(int upToVersion);
    [[noreturn]] void fail(const QString& what, const QString& detail) const;

    ArchiveLocation location_;
    QString connectionName_;
    QSqlDatabase db_;
    int version_ = 0;
};

// A transaction that rolls back unless committed.
class ArchiveTransaction {
  public:
    explicit ArchiveTransaction(ArchiveDatabase& database) : database_(database) { database_.begin(); }
    ~ArchiveTransaction() {
        if (!done_) database_.rollback();
    }
    ArchiveTransaction(const ArchiveTransaction&) = delete;
    ArchiveTransaction& operator=(const ArchiveTransaction&) = delete;
    void commit() {
        database_.commit();
        done_ = true;
    }

  private:
    ArchiveDatabase& database_;
    bool done_ = false;
};

// Qt binds a null text as SQL NULL; the archive's texts are never NULL, at most empty.
inline QString sqlText(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

// A fresh 63-bit id: rows get ids that no other desktop sharing the archive will pick.
qint64 newArchiveId();

} // namespace fdx
