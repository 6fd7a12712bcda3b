#pragma once
// A fresh weld archive for one test or benchmark: an SQLite file in a scratch folder, or a new
// database on the private PostgreSQL server that the test command starts
// (tests/postgres/postgres-cluster: FDX_TEST_PG_URL, FDX_TEST_PG_PASSWORD), dropped at the end.
#include "core/archive/archivedatabase.h"

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace fdx::test {

enum class ArchiveEngine { Sqlite, Postgres };
std::string engineName(ArchiveEngine engine);

class ScratchArchive {
  public:
    explicit ScratchArchive(ArchiveEngine engine);
    ~ScratchArchive();
    ScratchArchive(const ScratchArchive&) = delete;
    ScratchArchive& operator=(const ScratchArchive&) = delete;

    // False when no server was started for the PostgreSQL variant; why() says so. The test command
    // sets FDX_REQUIRE_POSTGRES=1, and then a missing server fails the test instead.
    bool available() const { return available_; }
    const std::string& why() const { return why_; }
    static bool postgresRequired();

    const ArchiveLocation& location() const { return location_; }
    // The text of the ArchiveDatabase setting or --archive.
    QString settingText() const;
    QString password() const { return password_; }
    std::unique_ptr<ArchiveDatabase> open(int upToVersion = kArchiveSchemaVersion) const;
    // The scratch folder (SQLite: it holds the file).
    QString folder() const { return dir_.path(); }

    // A statement on the server's maintenance database (PostgreSQL only), for tests that act as
    // an administrator: end connections, add a foreign table.
    void adminExec(const QString& sql) const;
    // The same on the test's own database, outside the archive code.
    void databaseExec(const QString& sql) const;

  private:
    void execOn(const QString& database, const QString& sql) const;

    ArchiveEngine engine_;
    QTemporaryDir dir_;
    ArchiveLocation location_;
    QString password_;
    bool available_ = false;
    std::string why_;
};

} // namespace fdx::test
