/*
 * Holds the archive schema as an ordered list of steps, each a list of SQL statements using type
 * names that both SQLite and PostgreSQL accept. Step 0 creates archive_info, imports and welds
 * with their indexes. Step 1 adds the revisions table and the revised flag on welds. Within a
 * step, the order matters: welds references imports and revisions references welds, so each
 * referenced table is created first.
 */
#include "core/archive/archiveschema.h"

namespace fdx {

// Step k takes version k to version k + 1. An archive already past a step does not run it again,
// so a change to the schema belongs in a new step appended at the end. The DEFAULT 0 in step 1
// marks every weld that already exists as unrevised.
const std::vector<QStringList>& archiveSchemaSteps() {
    // Type names both engines know: BYTEA is a blob to SQLite, DOUBLE PRECISION a real.
    static const std::vector<QStringList> kSteps = {
        {
            QStringLiteral("CREATE TABLE archive_info (name VARCHAR(40) PRIMARY KEY, value TEXT NOT NULL)"),
            QStringLiteral(
                "CREATE TABLE imports (id BIGINT PRIMARY KEY, source_kind VARCHAR(10) NOT NULL, "
                "source TEXT NOT NULL, imported_at VARCHAR(32) NOT NULL, imported_by TEXT NOT NULL, "
                "complete INTEGER NOT NULL)"),
            QStringLiteral(
                "CREATE TABLE welds (id BIGINT PRIMARY KEY, import_id BIGINT NOT NULL REFERENCES "
                "imports(id), "
                "welder_type TEXT NOT NULL, welder_serial TEXT NOT NULL, weld_number TEXT NOT NULL, "
                "weld_date TEXT NOT NULL, weld_time TEXT NOT NULL, layout INTEGER NOT NULL, "
                "record BYTEA NOT NULL, row_digest BYTEA NOT NULL, weld_digest BYTEA NOT NULL, "
                "has_samples INTEGER NOT NULL, conflict INTEGER NOT NULL, day VARCHAR(10) NOT NULL, "
                "week VARCHAR(8) NOT NULL, operator_name TEXT NOT NULL, location TEXT NOT NULL, "
                "reference TEXT NOT NULL, fitting_maker TEXT NOT NULL, fitting_type INTEGER NOT NULL, "
                "error_code INTEGER, faulty INTEGER NOT NULL, ambient INTEGER, latitude DOUBLE PRECISION, "
                "longitude DOUBLE PRECISION)"),
            QStringLiteral(
                "CREATE INDEX welds_identity ON welds (welder_serial, weld_number, weld_date, weld_time)"),
            QStringLiteral("CREATE INDEX welds_day ON welds (day, faulty)"),
            QStringLiteral("CREATE INDEX welds_week ON welds (week, faulty)"),
            QStringLiteral("CREATE INDEX welds_operator ON welds (operator_name, day, faulty)"),
            QStringLiteral("CREATE INDEX welds_welder ON welds (welder_type, welder_serial, day, faulty)"),
            QStringLiteral("CREATE INDEX welds_location ON welds (location, day)"),
            QStringLiteral("CREATE INDEX welds_reference ON welds (reference, day)"),
            QStringLiteral("CREATE INDEX welds_fitting ON welds (fitting_maker, fitting_type, faulty)"),
            QStringLiteral("CREATE INDEX welds_error ON welds (error_code, faulty)"),
            QStringLiteral("CREATE INDEX welds_ambient ON welds (ambient, faulty)"),
            QStringLiteral("CREATE INDEX welds_position ON welds (latitude, longitude)"),
            QStringLiteral("CREATE INDEX welds_import ON welds (import_id)"),
        },
        {
            // Corrections of operator, location and reference made in the table.
            QStringLiteral(
                "CREATE TABLE revisions (id BIGINT PRIMARY KEY, weld_id BIGINT NOT NULL REFERENCES "
                "welds(id), field VARCHAR(20) NOT NULL, old_value TEXT NOT NULL, new_value TEXT NOT "
                "NULL, changed_at VARCHAR(32) NOT NULL, changed_by TEXT NOT NULL)"),
            QStringLiteral("CREATE INDEX revisions_weld ON revisions (weld_id)"),
            QStringLiteral("ALTER TABLE welds ADD COLUMN revised INTEGER NOT NULL DEFAULT 0"),
        },
    };
    // The static is built on the first call. The returned reference stays valid for the life of
    // the program.
    return kSteps;
}

} // namespace fdx
