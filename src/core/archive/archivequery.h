#pragma once
#include "core/archive/archivedweld.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fdx {

class ArchiveDatabase;
class TGridManager;

// Which welds a query or a statistics pass takes. Texts match the archived field without its
// filler spaces, exactly.
struct ArchiveFilter {
    enum class Result { Any, Good, Faulty };
    std::optional<QDate> from{};
    std::optional<QDate> to{};
    QString welderSerial{};
    QString operatorName{};
    QString location{};
    QString reference{};
    QString fittingMaker{};
    Result result = Result::Any;
    // Only welds kept in this layout (the table and the files hold one layout at a time).
    std::optional<Layout> layout{};
};

// The welds the filter takes, by welder, day, time and number. Corrected operator, location and
// reference show their latest value.
std::vector<ArchivedWeld> queryWelds(ArchiveDatabase& database, const ArchiveFilter& filter);

// How many welds of each layout the filter takes.
struct LayoutCounts {
    qint64 dat = 0;
    qint64 xls = 0;
};
LayoutCounts countWelds(ArchiveDatabase& database, const ArchiveFilter& filter);

// The values the archive holds, for the archive window's choices: welders as "TYPE SERIAL".
struct ArchiveChoices {
    std::vector<std::pair<QString, QString>> welders; // type, serial
    QStringList operators;
    QStringList locations;
    QStringList references;
    QStringList fittingMakers;
    // The first and the last day of the archived welds; invalid for an empty archive.
    QDate firstDay;
    QDate lastDay;
};
ArchiveChoices archiveChoices(ArchiveDatabase& database);

// Replaces the manager's records by the welds (all of one layout), as a file read does. DAT welds
// without sample series get empty ones when others have them, so every record has one length.
void fillManager(const std::vector<ArchivedWeld>& welds, Layout layout, TGridManager& manager);

enum class StatsDimension { Day, Week, Month, Operator, Welder, Error, Fitting, Temperature };

struct StatsRow {
    QString key;
    qint64 welds = 0;
    qint64 faulty = 0;
};

// The number of welds and of faulty welds (error code other than 00) for each value of the
// dimension, in key order. Error keys are the two-digit code ("??" unreadable); temperature keys
// bands of 5 degrees ("-5..-1", "0..4", "?" unknown).
std::vector<StatsRow> weldStatistics(ArchiveDatabase& database, StatsDimension by,
                                     const ArchiveFilter& filter);

// "day", "week", "month", "operator", "welder", "error", "fitting", "temperature".
std::optional<StatsDimension> statsDimensionByName(const QString& name);
QString statsDimensionName(StatsDimension by);

// Corrections made in the table. The field is operator, location or reference; the new value
// must fit the welder's field (20 characters).
enum class RevisedField { Operator, Location, Reference };

struct Revision {
    RevisedField field;
    QString oldValue;
    QString newValue;
    QString when; // ISO 8601, UTC
    QString user;
};

// Records the correction of every archived weld with the identity (each conflicting record too);
// the number of welds changed (0: not archived, or the value was already that). Throws
// ArchiveError for a value longer than the field.
int reviseWeld(ArchiveDatabase& database, const WeldIdentity& identity, RevisedField field,
               const QString& newValue, const QString& user);
// The corrections of a weld, oldest first.
std::vector<Revision> weldHistory(ArchiveDatabase& database, const WeldIdentity& identity);

} // namespace fdx
