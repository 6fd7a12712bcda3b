/*
 * Reads and corrects the weld archive through an ArchiveDatabase. whereOf turns an ArchiveFilter
 * into a WHERE clause with bound values, which queryWelds, countWelds and weldStatistics all
 * share. queryWelds unpacks each stored record and, for a row marked revised, writes the stored
 * operator, location and reference columns back into the record, so the table shows the latest
 * values. fillManager then loads the welds of one layout into a TGridManager. reviseWeld changes
 * those columns inside one transaction and logs each change in the revisions table, and
 * weldHistory reads that log back.
 */
#include "core/archive/archivequery.h"

#include "core/archive/archivedatabase.h"
#include "core/archive/archiveerror.h"
#include "core/common/cp1250.h"
#include "core/welds/gridmanager.h"

#include <QDateTime>
#include <algorithm>
#include <limits>
#include <map>

namespace fdx {
namespace {
// The WHERE clause of a filter: fixed fragments, every value bound.
struct Condition {
    // The clause with its leading " WHERE ", or empty when the filter sets nothing, so callers can
    // append it unconditionally.
    QString sql;
    // One value for each ? in sql, in the same order.
    QVariantList values;
};

// Each set filter field adds one fragment and one bound value, and the fragments are joined with
// AND. Only column names and ? marks enter the SQL text; filter texts go in as bound values.
// Example: only welderSerial "S1" and result Faulty give " WHERE welder_serial = ? AND faulty = ?"
// with values {"S1", 1}.
Condition whereOf(const ArchiveFilter& filter) {
    QStringList parts;
    Condition condition;
    const auto add = [&](const QString& fragment, const QVariant& value) {
        parts << fragment;
        condition.values << value;
    };
    if (filter.from) add(QStringLiteral("day >= ?"), filter.from->toString(Qt::ISODate));
    if (filter.to) add(QStringLiteral("day <= ?"), filter.to->toString(Qt::ISODate));
    // An empty day compares below every ISO date, so "day <= ?" alone would let undated welds
    // through. This fragment binds no value, and it keeps undated welds out of any date range.
    if (filter.from || filter.to) parts << QStringLiteral("day <> ''");
    if (!filter.welderSerial.isEmpty()) add(QStringLiteral("welder_serial = ?"), filter.welderSerial);
    if (!filter.operatorName.isEmpty()) add(QStringLiteral("operator_name = ?"), filter.operatorName);
    if (!filter.location.isEmpty()) add(QStringLiteral("location = ?"), filter.location);
    if (!filter.reference.isEmpty()) add(QStringLiteral("reference = ?"), filter.reference);
    if (!filter.fittingMaker.isEmpty()) add(QStringLiteral("fitting_maker = ?"), filter.fittingMaker);
    // Faulty binds 1 and Good binds 0 against the faulty column.
    if (filter.result != ArchiveFilter::Result::Any)
        add(QStringLiteral("faulty = ?"), filter.result == ArchiveFilter::Result::Faulty ? 1 : 0);
    // The layout is matched as the integer value of its enum, which queryWelds casts back the same
    // way.
    if (filter.layout) add(QStringLiteral("layout = ?"), static_cast<int>(*filter.layout));
    if (!parts.isEmpty()) condition.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return condition;
}

// Gives the grid column role that columnPosition uses to find the field in a record. The return
// after the switch is reached only for a value outside the enum.
ColumnRole roleOf(RevisedField field) {
    switch (field) {
    case RevisedField::Operator:
        return COL_OPERATOR;
    case RevisedField::Location:
        return COL_LOKALIZACJA;
    case RevisedField::Reference:
        return COL_NR_REF;
    }
    return COL_OPERATOR;
}

// This name is both the welds column and the text stored in revisions.field, which weldHistory
// matches back to a field.
QString columnOf(RevisedField field) {
    switch (field) {
    case RevisedField::Operator:
        return QStringLiteral("operator_name");
    case RevisedField::Location:
        return QStringLiteral("location");
    case RevisedField::Reference:
        return QStringLiteral("reference");
    }
    return {};
}

// Same order as columns 6, 7 and 8 of queryWelds' SELECT (operator_name, location, reference).
constexpr RevisedField kRevisedFields[] = {RevisedField::Operator, RevisedField::Location,
                                           RevisedField::Reference};

// The welder's field width: a corrected value keeps it, so every row of a .dat stays as long as
// the others.
constexpr int kRevisableWidth = 20;

// Replaces one field of a record with the value in CP1250 and pads it with spaces to the stored
// field's length. A longer value is kept whole, and reviseWeld limits it to 20 bytes. A record too
// short to reach the field's position is left unchanged. Example: a stored 20-byte field and the
// value "XY" give "XY" followed by 18 spaces.
void applyRevision(std::vector<std::string>& record, Layout layout, RevisedField field,
                   const QString& value) {
    const int position = columnPosition(layout, roleOf(field));
    if (position >= static_cast<int>(record.size())) return;
    std::string& stored = record[static_cast<std::size_t>(position)];
    std::string text = toCp1250(value);
    if (text.size() < stored.size()) text.append(stored.size() - text.size(), ' ');
    stored = std::move(text);
}
} // namespace

// The join with imports supplies each weld's source and completeness. Sorting by id last keeps a
// stable order among welds that agree on serial, day, time and number.
std::vector<ArchivedWeld> queryWelds(ArchiveDatabase& database, const ArchiveFilter& filter) {
    const Condition where = whereOf(filter);
    QSqlQuery query = database.exec(
        QStringLiteral(
            "SELECT w.welder_type, w.welder_serial, w.layout, w.record, w.conflict, w.revised, "
            "w.operator_name, w.location, w.reference, i.source_kind, i.source, i.complete FROM welds w "
            "JOIN imports i ON i.id = w.import_id") +
            where.sql + QStringLiteral(" ORDER BY w.welder_serial, w.day, w.weld_time, w.weld_number, w.id"),
        where.values);
    std::vector<ArchivedWeld> welds;
    while (query.next()) {
        ArchivedWeld weld;
        weld.welderType = query.value(0).toString();
        weld.welderSerial = query.value(1).toString();
        // The layout is stored as its enum's integer value.
        weld.layout = static_cast<Layout>(query.value(2).toInt());
        weld.record = unpackRecord(query.value(3).toByteArray());
        weld.conflict = query.value(4).toInt() != 0;
        weld.revised = query.value(5).toInt() != 0;
        // Only revised rows are patched. Each of the three latest values replaces its field in the
        // unpacked record at the position its layout gives.
        if (weld.revised)
            for (int k = 0; k < 3; ++k)
                applyRevision(weld.record, weld.layout, kRevisedFields[k], query.value(6 + k).toString());
        // An import of kind "download" is shown as "download"; any other kind shows the import's
        // source text.
        weld.source = query.value(9).toString() == QLatin1String("download") ? QStringLiteral("download")
                                                                             : query.value(10).toString();
        // complete = 0 on the import marks every weld it brought in as coming from an incomplete
        // import.
        weld.fromIncompleteImport = query.value(11).toInt() == 0;
        welds.push_back(std::move(weld));
    }
    return welds;
}

// Uses the same WHERE clause as queryWelds but counts rows by layout. An Xls row goes to xls and
// every other layout value to dat. When the filter sets a layout, only one of the two counts can
// be non-zero.
LayoutCounts countWelds(ArchiveDatabase& database, const ArchiveFilter& filter) {
    const Condition where = whereOf(filter);
    QSqlQuery query = database.exec(QStringLiteral("SELECT layout, COUNT(*) FROM welds") + where.sql +
                                        QStringLiteral(" GROUP BY layout"),
                                    where.values);
    LayoutCounts counts;
    while (query.next())
        (static_cast<Layout>(query.value(0).toInt()) == Layout::Xls ? counts.xls : counts.dat) =
            query.value(1).toLongLong();
    return counts;
}

// Each list comes from a separate SELECT DISTINCT over the welds table. Welders are sorted by
// serial, then type.
ArchiveChoices archiveChoices(ArchiveDatabase& database) {
    ArchiveChoices choices;
    QSqlQuery welders = database.exec(QStringLiteral(
        "SELECT DISTINCT welder_type, welder_serial FROM welds ORDER BY welder_serial, welder_type"));
    while (welders.next())
        choices.welders.emplace_back(welders.value(0).toString(), welders.value(1).toString());
    // The column name is put into the SQL text, and it is called only with the fixed names below.
    // Empty values are dropped, and sorting in Qt gives the same order on either engine.
    const auto values = [&](const QString& column) {
        QStringList list;
        QSqlQuery query = database.exec(QStringLiteral("SELECT DISTINCT %1 FROM welds").arg(column));
        while (query.next())
            if (!query.value(0).toString().isEmpty()) list << query.value(0).toString();
        list.sort();
        return list;
    };
    choices.operators = values(QStringLiteral("operator_name"));
    choices.locations = values(QStringLiteral("location"));
    choices.references = values(QStringLiteral("reference"));
    choices.fittingMakers = values(QStringLiteral("fitting_maker"));
    // An aggregate without GROUP BY returns one row even when no weld has a day. MIN and MAX are
    // then NULL, their text is empty, and both dates come out invalid.
    QSqlQuery days = database.exec(QStringLiteral("SELECT MIN(day), MAX(day) FROM welds WHERE day <> ''"));
    if (days.next()) {
        choices.firstDay = QDate::fromString(days.value(0).toString(), Qt::ISODate);
        choices.lastDay = QDate::fromString(days.value(1).toString(), Qt::ISODate);
    }
    return choices;
}

// The first pass finds the longest record of this layout, so every row gets that many fields and
// shorter records are padded with empty strings. The filter and the old records are cleared before
// the layout is set. Welds of other layouts are skipped, and with none left the manager ends up
// empty with the layout set.
void fillManager(const std::vector<ArchivedWeld>& welds, Layout layout, TGridManager& manager) {
    std::size_t length = 0;
    for (const ArchivedWeld& weld : welds)
        if (weld.layout == layout) length = std::max(length, weld.record.size());
    manager.ClearFilter();
    manager.SetFiltered(false);
    manager.ClearRecords();
    manager.SetLayout(layout);
    for (const ArchivedWeld& weld : welds) {
        if (weld.layout != layout) continue;
        manager.AddRow();
        for (std::size_t k = 0; k < length; ++k)
            manager.AddField(k < weld.record.size() ? weld.record[k] : std::string());
    }
}

// Tries each of the eight dimensions in turn against statsDimensionName. The match is exact and
// case-sensitive, and an unknown name gives nullopt.
std::optional<StatsDimension> statsDimensionByName(const QString& name) {
    for (const StatsDimension by : {StatsDimension::Day, StatsDimension::Week, StatsDimension::Month,
                                    StatsDimension::Operator, StatsDimension::Welder, StatsDimension::Error,
                                    StatsDimension::Fitting, StatsDimension::Temperature})
        if (statsDimensionName(by) == name) return by;
    return std::nullopt;
}

// The names statsDimensionByName accepts. The empty string is returned only for a value outside
// the enum.
QString statsDimensionName(StatsDimension by) {
    switch (by) {
    case StatsDimension::Day:
        return QStringLiteral("day");
    case StatsDimension::Week:
        return QStringLiteral("week");
    case StatsDimension::Month:
        return QStringLiteral("month");
    case StatsDimension::Operator:
        return QStringLiteral("operator");
    case StatsDimension::Welder:
        return QStringLiteral("welder");
    case StatsDimension::Error:
        return QStringLiteral("error");
    case StatsDimension::Fitting:
        return QStringLiteral("fitting");
    case StatsDimension::Temperature:
        return QStringLiteral("temperature");
    }
    return {};
}

// Counts welds and faulty welds per value of a fixed key expression. Month is the first seven
// characters of the ISO day. kKeys.at throws std::out_of_range for a dimension missing from the
// map. The rows are gathered in a std::map, so their order does not depend on how the engine
// returns GROUP BY results.
std::vector<StatsRow> weldStatistics(ArchiveDatabase& database, StatsDimension by,
                                     const ArchiveFilter& filter) {
    static const std::map<StatsDimension, QString> kKeys = {
        {StatsDimension::Day, QStringLiteral("day")},
        {StatsDimension::Week, QStringLiteral("week")},
        {StatsDimension::Month, QStringLiteral("substr(day, 1, 7)")},
        {StatsDimension::Operator, QStringLiteral("operator_name")},
        {StatsDimension::Welder, QStringLiteral("welder_type || ' ' || welder_serial")},
        {StatsDimension::Error, QStringLiteral("error_code")},
        {StatsDimension::Fitting, QStringLiteral("fitting_maker")},
        {StatsDimension::Temperature, QStringLiteral("ambient")},
    };
    const QString& key = kKeys.at(by);
    const Condition where = whereOf(filter);
    QSqlQuery query = database.exec(QStringLiteral("SELECT %1, COUNT(*), SUM(faulty) FROM welds").arg(key) +
                                        where.sql + QStringLiteral(" GROUP BY %1").arg(key),
                                    where.values);
    // Numbers sort as numbers, texts by their characters, the same on either engine.
    std::map<std::pair<qint64, QString>, StatsRow> rows;
    // The largest qint64 sorts unknown error codes and temperatures after every real value.
    constexpr qint64 kUnknown = std::numeric_limits<qint64>::max();
    while (query.next()) {
        const QVariant value = query.value(0);
        // For the text dimensions the number is 0, so rows sort by their text alone.
        std::pair<qint64, QString> order{0, value.toString()};
        QString text = value.toString();
        if (by == StatsDimension::Error) {
            order = {value.isNull() ? kUnknown : value.toLongLong(), {}};
            text = value.isNull() ? QStringLiteral("??")
                                  : QStringLiteral("%1").arg(value.toInt(), 2, 10, QLatin1Char('0'));
        } else if (by == StatsDimension::Temperature) {
            // Rounds down to a multiple of 5, with the -4 making division round toward minus
            // infinity for negative values. Examples: 7 gives 7/5*5 = 5, shown "5..9"; -3 gives
            // (-7)/5*5 = -5, shown "-5..-1"; -6 gives (-10)/5*5 = -10.
            const qint64 band =
                value.isNull()
                    ? kUnknown
                    : (value.toLongLong() >= 0 ? value.toLongLong() / 5 : (value.toLongLong() - 4) / 5) * 5;
            // Several ambient values share a band, so their groups land on one map entry and their
            // counts add up below.
            order = {band, {}};
            text = value.isNull() ? QStringLiteral("?") : QStringLiteral("%1..%2").arg(band).arg(band + 4);
        } else if (text.isEmpty()) {
            text = QStringLiteral("?");
        }
        // The key text is overwritten with the same text for each group that maps to this entry,
        // while the counts accumulate.
        StatsRow& row = rows[order];
        row.key = text;
        row.welds += query.value(1).toLongLong();
        row.faulty += query.value(2).toLongLong();
    }
    std::vector<StatsRow> result;
    result.reserve(rows.size());
    for (auto& [order, row] : rows)
        result.push_back(std::move(row));
    return result;
}

// Validates the value before any database work, so a value that is too long throws without opening
// a transaction. Inside the transaction it selects every weld with the four identity fields, which
// gives several rows when conflicting records share the identity. Rows that already hold the value
// are skipped: they get no revision entry and are not counted.
int reviseWeld(ArchiveDatabase& database, const WeldIdentity& identity, RevisedField field,
               const QString& newValue, const QString& user) {
    const QString value = newValue.trimmed();
    // Length is measured in CP1250 bytes, the same encoding applyRevision writes into the record.
    if (toCp1250(value).size() > kRevisableWidth)
        throw ArchiveError(QStringLiteral("\"%1\" is longer than the welder's field (%2 characters).")
                               .arg(value)
                               .arg(kRevisableWidth)
                               .toStdString());
    const QString column = columnOf(field);
    ArchiveTransaction transaction(database);
    QSqlQuery welds = database.exec(
        QStringLiteral(
            "SELECT id, %1 FROM welds WHERE welder_serial = ? AND weld_number = ? AND weld_date = ? AND "
            "weld_time = ?")
            .arg(column),
        {QString::fromStdString(identity.serial), QString::fromStdString(identity.number),
         QString::fromStdString(identity.date), QString::fromStdString(identity.time)});
    // The (id, old value) pairs are all read before any INSERT or UPDATE runs on the database.
    std::vector<std::pair<qint64, QString>> changed;
    while (welds.next())
        if (welds.value(1).toString() != value)
            changed.emplace_back(welds.value(0).toLongLong(), welds.value(1).toString());
    // One UTC timestamp with milliseconds is shared by every row of this correction. This lets
    // weldHistory's DISTINCT merge them, and ISO text sorts by time.
    const QString when = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // The revision row is written before its weld's column changes, and both happen inside the
    // same transaction.
    for (const auto& [id, oldValue] : changed) {
        database.exec(
            QStringLiteral("INSERT INTO revisions (id, weld_id, field, old_value, new_value, changed_at, "
                           "changed_by) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {newArchiveId(), id, column, sqlText(oldValue), sqlText(value), when, sqlText(user)});
        database.exec(QStringLiteral("UPDATE welds SET %1 = ?, revised = 1 WHERE id = ?").arg(column),
                      {sqlText(value), id});
    }
    transaction.commit();
    // 0 when no weld has the identity or every matching weld already holds the value.
    return static_cast<int>(changed.size());
}

// Joins revisions to every weld with the identity. DISTINCT merges the identical entries that one
// reviseWeld call writes for conflicting records, since they share field, values, time and user.
// ISO UTC text in changed_at sorts the corrections oldest first.
std::vector<Revision> weldHistory(ArchiveDatabase& database, const WeldIdentity& identity) {
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT DISTINCT r.field, r.old_value, r.new_value, r.changed_at, r.changed_by FROM "
                       "revisions r JOIN "
                       "welds w ON w.id = r.weld_id WHERE w.welder_serial = ? AND w.weld_number = ? AND "
                       "w.weld_date = ? AND w.weld_time = ? ORDER BY r.changed_at"),
        {QString::fromStdString(identity.serial), QString::fromStdString(identity.number),
         QString::fromStdString(identity.date), QString::fromStdString(identity.time)});
    std::vector<Revision> history;
    while (query.next()) {
        Revision revision;
        // The field is recovered by comparing the stored column name with columnOf for each
        // revisable field.
        for (const RevisedField field : kRevisedFields)
            if (columnOf(field) == query.value(0).toString()) revision.field = field;
        revision.oldValue = query.value(1).toString();
        revision.newValue = query.value(2).toString();
        revision.when = query.value(3).toString();
        revision.user = query.value(4).toString();
        history.push_back(std::move(revision));
    }
    return history;
}

} // namespace fdx
