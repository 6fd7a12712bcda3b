/*
 * Writes every record of a TGridManager into the archive in one transaction through Importer.
 * Importer records an import row, then walks the records in blocks of 200. For each block it loads
 * the welder's archived rows under those weld numbers and sorts every record into kept, samples
 * added, conflict or new. New rows are batched into multi-row INSERTs. Two SHA-256 digests decide
 * sameness: one over the record's row fields in its own layout, and one over layout-independent
 * facts so the .dat and .xls forms of a weld match. recordsNotInArchive compares by identity only.
 */
#include "core/archive/archiveimport.h"

#include "core/archive/archivedatabase.h"
#include "core/archive/archiveerror.h"
#include "core/common/cp1250.h"
#include "core/welds/codetexts.h"
#include "core/welds/gridmanager.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <map>
#include <pwd.h>
#include <set>
#include <unistd.h>

namespace fdx {
namespace {
// 50 rows times 25 columns binds 1250 values in one full INSERT.
constexpr int kRowsPerInsert = 50;
// Records per block whose weld numbers are looked up with one SELECT.
constexpr int kNumbersPerLookup = 200;

const QString kInsertColumns = QStringLiteral(
    "INSERT INTO welds (id, import_id, welder_type, welder_serial, weld_number, weld_date, weld_time, "
    "layout, "
    "record, row_digest, weld_digest, has_samples, conflict, day, week, operator_name, location, reference, "
    "fitting_maker, fitting_type, error_code, faulty, ambient, latitude, longitude) VALUES ");
// Must equal the columns in kInsertColumns and the values archive appends per row; flush divides
// the pending values by it to count rows.
constexpr int kInsertColumnCount = 25;

// insertStatement(2) yields the column list followed by two groups of 25 placeholders: "(?, …, ?),
// (?, …, ?)".
QString insertStatement(int rows) {
    QString placeholders = QStringLiteral("(?");
    for (int k = 1; k < kInsertColumnCount; ++k)
        placeholders += QStringLiteral(", ?");
    placeholders += QLatin1Char(')');
    QString sql = kInsertColumns;
    for (int r = 0; r < rows; ++r)
        sql += (r == 0 ? QString() : QStringLiteral(", ")) + placeholders;
    return sql;
}

// Each field is hashed as the in-memory bytes of its 32-bit length, then its bytes, so ["ab","c"]
// and ["a","bc"] give different digests.
QByteArray digestOf(const std::vector<std::string>& fields) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const std::string& field : fields) {
        const quint32 length = static_cast<quint32>(field.size());
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
        hash.addData(QByteArrayView(field.data(), static_cast<qsizetype>(field.size())));
    }
    return hash.result();
}

// What a weld is, whatever file layout carries it: the .dat and the .xls a welder writes side by
// side hold the same welds in two forms.
QByteArray layoutFreeDigest(const std::vector<std::string>& record, Layout layout) {
    std::vector<std::string> parts;
    const auto field = [&](ColumnRole role) -> std::string {
        const int position = columnPosition(layout, role);
        return position < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(position)]
                                                          : std::string();
    };
    // Texts are decoded and trimmed, and type and error go in as decoded codes, so padding or
    // coding differences between the two layouts do not change the digest; an unreadable error
    // code hashes as -1.
    for (const ColumnRole role : {COL_OPERATOR,
                                  COL_LOKALIZACJA,
                                  COL_NR_REF,
                                  COL_PRODUCENT,
                                  COL_SREDNICA1,
                                  COL_SREDNICA2,
                                  COL_NAP_ZADANE,
                                  COL_NAP_SREDNIE,
                                  COL_PRAD_MIN,
                                  COL_PRAD_MAX,
                                  COL_CZAS_ZGRZ_ZADANY,
                                  COL_CZAS_ZGRZ_WYKONANY,
                                  COL_CZAS_STUDZ_ZADANY,
                                  COL_CZAS_STUDZ_WYKONANY,
                                  COL_REZYSTANCJA,
                                  COL_TEMP_OTOCZENIA,
                                  COL_KOD_KRESKOWY,
                                  COL_TRACE1,
                                  COL_TRACE2,
                                  COL_TRACE3,
                                  COL_TRACE4})
        parts.push_back(fromCp1250(field(role)).trimmed().toStdString());
    parts.push_back(std::to_string(fittingCodeOfField(field(COL_TYP), layout)));
    parts.push_back(std::to_string(errorCodeOfField(field(COL_BLAD), layout).value_or(-1)));
    return digestOf(parts);
}

// An empty optional becomes a null QVariant of the right type, bound as SQL NULL.
QVariant optionalValue(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}
QVariant optionalValue(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// An archived row under one identity, with just what archive needs to compare against it; layout
// holds static_cast<int>(Layout).
struct Variant {
    qint64 id;
    int layout;
    QByteArray rowDigest;
    QByteArray weldDigest;
    bool hasSamples;
};

using IdentityKey = std::string;
// Number, date and time joined by the 0x1f separator; the serial is left out because every lookup
// is already limited to one welder.
IdentityKey keyOf(const WeldIdentity& identity) {
    return identity.number + '\x1f' + identity.date + '\x1f' + identity.time;
}

class Importer {
  public:
    // The full 50-row INSERT is prepared once here and reused for every full batch.
    Importer(ArchiveDatabase& database, QString welderType, QString serial, const TGridManager& manager)
        : db_(database), welderType_(std::move(welderType)), serial_(std::move(serial)), manager_(manager),
          layout_(manager.GetLayout()), fullInsert_(database.prepare(insertStatement(kRowsPerInsert))) {}

    // The transaction rolls back in its destructor on any exception or early return, so nothing of
    // a failed or cancelled import remains.
    ImportCounts run(const ImportSource& source, const ImportProgress& progress) {
        ImportCounts counts;
        ArchiveTransaction transaction(db_);
        // The first statement writes, so a second writer waits here rather than failing later.
        importId_ = newArchiveId();
        db_.exec(QStringLiteral(
                     "INSERT INTO imports (id, source_kind, source, imported_at, imported_by, complete) "
                     "VALUES (?, ?, ?, ?, ?, ?)"),
                 {importId_,
                  source.kind == ImportSource::Kind::Download ? QStringLiteral("download")
                                                              : QStringLiteral("file"),
                  sqlText(source.name), QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
                  sqlText(source.user), source.complete ? 1 : 0});
        const int total = manager_.RecordCount();
        for (int first = 0; first < total; first += kNumbersPerLookup) {
            const int end = std::min(total, first + kNumbersPerLookup);
            loadVariants(first, end);
            for (int r = first; r < end; ++r) {
                archive(manager_.GetRecord(r), counts);
                // A cancel returns before flush and commit, so even the import row is rolled back;
                // progress receives r + 1, ending at (total, total).
                if (progress && !progress(r + 1, total)) {
                    counts.cancelled = true;
                    return counts;
                }
            }
        }
        // Writes the last partial batch before the commit.
        flush();
        transaction.commit();
        return counts;
    }

  private:
    WeldIdentity identityOf(const TGridManager::Record& record) const {
        return weldIdentity(serial_.toStdString(), record);
    }

    // The archive's welds of the welder under the weld numbers of records first..end.
    void loadVariants(int first, int end) {
        // Numbers looked up in earlier blocks are skipped; their rows, and those this import
        // added, are already in variants_.
        std::set<std::string> numbers;
        for (int r = first; r < end; ++r) {
            const std::string number = identityOf(manager_.GetRecord(r)).number;
            if (!loadedNumbers_.contains(number)) numbers.insert(number);
        }
        if (numbers.empty()) return;
        QString sql =
            QStringLiteral("SELECT id, weld_number, weld_date, weld_time, layout, row_digest, "
                           "weld_digest, has_samples FROM welds WHERE welder_serial = ? AND weld_number "
                           "IN (?");
        QVariantList values = {serial_};
        for (const std::string& number : numbers) {
            // The literal already holds the first placeholder, so ", ?" is added from the second
            // number on: numbers {"12","15"} give "IN (?, ?)" bound to [serial, "12", "15"].
            if (values.size() > 1) sql += QStringLiteral(", ?");
            values << QString::fromStdString(number);
            loadedNumbers_.insert(number);
        }
        sql += QLatin1Char(')');
        QSqlQuery query = db_.exec(sql, values);
        while (query.next()) {
            const WeldIdentity identity{.serial = {},
                                        .number = query.value(1).toString().toStdString(),
                                        .date = query.value(2).toString().toStdString(),
                                        .time = query.value(3).toString().toStdString()};
            variants_[keyOf(identity)].push_back({.id = query.value(0).toLongLong(),
                                                  .layout = query.value(4).toInt(),
                                                  .rowDigest = query.value(5).toByteArray(),
                                                  .weldDigest = query.value(6).toByteArray(),
                                                  .hasSamples = query.value(7).toInt() != 0});
        }
    }

    // First a row in the same layout with the same row digest means the weld is kept (its samples
    // may be added). Next a row in the other layout with the same layout-free digest also means
    // kept. Otherwise a new row is inserted, marked as a conflict when its identity already has
    // rows.
    void archive(const TGridManager::Record& record, ImportCounts& counts) {
        const WeldIdentity identity = identityOf(record);
        const int layout = static_cast<int>(layout_);
        const QByteArray rowDigest = digestOf(rowFields(record, layout_));
        const QByteArray weldDigest = layoutFreeDigest(record, layout_);
        const bool samples = hasSamples(record, layout_);
        std::vector<Variant>& variants = variants_[keyOf(identity)];
        for (Variant& variant : variants) {
            if (variant.layout == layout && variant.rowDigest == rowDigest) {
                // The row digest leaves samples out, so a record that now has them matches the
                // stored one and replaces its packed form.
                if (samples && !variant.hasSamples) {
                    // Pending rows may include this very variant, inserted earlier in this import,
                    // so they are written before the UPDATE looks for its id.
                    flush();
                    db_.exec(QStringLiteral("UPDATE welds SET record = ?, has_samples = 1 WHERE id = ?"),
                             {packRecord(record), variant.id});
                    variant.hasSamples = true;
                    ++counts.samplesAdded;
                }
                // A samples upgrade is also counted as kept, so total() counts each record once.
                ++counts.kept;
                return;
            }
        }
        for (const Variant& variant : variants) {
            if (variant.layout != layout && variant.weldDigest == weldDigest) {
                ++counts.kept;
                return;
            }
        }
        // The identity exists but no row matched: every row under it, and the new one, gets
        // conflict = 1, while counts.conflicts rises once per record.
        const bool conflict = !variants.empty();
        if (conflict) {
            // Flushed first for the same reason as above: a row being marked may still be pending.
            flush();
            for (const Variant& variant : variants)
                db_.exec(QStringLiteral("UPDATE welds SET conflict = 1 WHERE id = ?"), {variant.id});
            ++counts.conflicts;
        } else {
            ++counts.added;
        }
        const qint64 id = newArchiveId();
        const WeldFacts facts = weldFacts(record, layout_);
        // The order must match kInsertColumns exactly, 25 values per row.
        pending_ << id << importId_ << sqlText(welderType_) << sqlText(serial_)
                 << sqlText(QString::fromStdString(identity.number))
                 << sqlText(QString::fromStdString(identity.date))
                 << sqlText(QString::fromStdString(identity.time)) << layout << packRecord(record)
                 << rowDigest << weldDigest << (samples ? 1 : 0) << (conflict ? 1 : 0) << sqlText(facts.day)
                 << sqlText(facts.week) << sqlText(facts.operatorName) << sqlText(facts.location)
                 << sqlText(facts.reference) << sqlText(facts.fittingMaker) << facts.fittingType
                 << optionalValue(facts.errorCode) << (facts.faulty ? 1 : 0) << optionalValue(facts.ambient)
                 << optionalValue(facts.latitude) << optionalValue(facts.longitude);
        // The new row joins the variants so a later record in this import with the same identity
        // is compared against it.
        variants.push_back({.id = id,
                            .layout = layout,
                            .rowDigest = rowDigest,
                            .weldDigest = weldDigest,
                            .hasSamples = samples});
        // A batch is written as soon as it reaches 50 rows, using the prepared statement.
        if (pending_.size() == kRowsPerInsert * kInsertColumnCount) flush();
    }

    void flush() {
        if (pending_.isEmpty()) return;
        const int rows = static_cast<int>(pending_.size() / kInsertColumnCount);
        if (rows == kRowsPerInsert) {
            db_.run(fullInsert_, pending_);
        } else {
            // A partial batch needs a statement of its own size: 7 rows bind 175 values.
            QSqlQuery query = db_.prepare(insertStatement(rows));
            db_.run(query, pending_);
        }
        pending_.clear();
    }

    ArchiveDatabase& db_;
    QString welderType_;
    QString serial_;
    const TGridManager& manager_;
    Layout layout_;
    QSqlQuery fullInsert_;
    qint64 importId_ = 0;
    std::set<std::string> loadedNumbers_;
    std::map<IdentityKey, std::vector<Variant>> variants_;
    QVariantList pending_;
};
} // namespace

ImportCounts importWelds(ArchiveDatabase& database, const QString& welderType, const QString& welderSerial,
                         const TGridManager& manager, const ImportSource& source,
                         const ImportProgress& progress) {
    // Other layouts have no weld row columns to archive; a blank serial is refused because rows
    // are stored and looked up by it.
    if (manager.GetLayout() != Layout::Dat && manager.GetLayout() != Layout::Xls)
        throw ArchiveError(
            "Only welds of a weld table can be archived (a download, a .dat or an .xls file).");
    if (welderSerial.trimmed().isEmpty())
        throw ArchiveError("The welds cannot be archived: their welder's serial number is not known.");
    return Importer(database, welderType, welderSerial, manager).run(source, progress);
}

// Loads every identity archived for the welder in one query, then returns the indices of records
// whose number, date and time are not among them, in record order.
std::vector<int> recordsNotInArchive(ArchiveDatabase& database, const QString& welderSerial,
                                     const TGridManager& manager) {
    std::set<IdentityKey> kept;
    QSqlQuery query = database.exec(
        QStringLiteral("SELECT weld_number, weld_date, weld_time FROM welds WHERE welder_serial = ?"),
        {welderSerial});
    while (query.next())
        kept.insert(keyOf({.serial = {},
                           .number = query.value(0).toString().toStdString(),
                           .date = query.value(1).toString().toStdString(),
                           .time = query.value(2).toString().toStdString()}));
    std::vector<int> missing;
    for (int r = 0; r < manager.RecordCount(); ++r) {
        if (!kept.contains(keyOf(weldIdentity({}, manager.GetRecord(r))))) missing.push_back(r);
    }
    return missing;
}

// Takes the effective user's passwd entry, falling back to the USER variable, which may itself be
// empty.
QString computerUser() {
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::fromLocal8Bit(qgetenv("USER"));
}

} // namespace fdx
