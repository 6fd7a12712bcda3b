/*
 * Turns a welder's record (a vector of byte strings whose position 0 is the GPS column) into what
 * the archive stores and indexes. weldIdentity reads fixed positions 1 to 3; weldFacts finds each
 * column through columnPosition for the layout and decodes it from CP1250. packRecord and
 * unpackRecord convert between a record and its compressed stored form. rowFields and hasSamples
 * let the import tell a weld that arrives again, with or without its samples, from a different
 * one.
 */
#include "core/archive/archivedweld.h"

#include "core/archive/archiveerror.h"
#include "core/common/cp1250.h"
#include "core/gps/gpsmanager.h"
#include "core/welds/codetexts.h"

#include <QDataStream>
#include <QDate>
#include <QIODevice>

namespace fdx {
namespace {
// A role the layout lacks (negative position), or a column past the record's end, reads as the
// static empty string, so a short record is never indexed out of range and the returned reference
// stays valid.
const std::string& fieldOf(const std::vector<std::string>& record, Layout layout, ColumnRole role) {
    static const std::string kEmpty;
    const int position = columnPosition(layout, role);
    return position >= 0 && position < static_cast<int>(record.size())
               ? record[static_cast<std::size_t>(position)]
               : kEmpty;
}

// Fields hold CP1250 bytes, so they are decoded before trimming.
QString trimmedText(const std::string& field) {
    return fromCp1250(field).trimmed();
}

// An empty or non-numeric field gives nullopt rather than 0, so a missing ambient temperature
// stays NULL in the archive.
std::optional<int> wholeNumber(const std::string& field) {
    bool ok = false;
    const int value = trimmedText(field).toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// A text that does not parse as a number gives nullopt, leaving that coordinate NULL.
std::optional<double> degrees(const std::string& osmText) {
    bool ok = false;
    const double value = QString::fromStdString(osmText).toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}
} // namespace

// Unlike weldFacts, the fields are converted but not trimmed, so the identity keeps the welder's
// exact text; a record shorter than four fields gives empty parts.
WeldIdentity weldIdentity(const std::string& serial, const std::vector<std::string>& record) {
    const auto at = [&](int position) {
        return position < static_cast<int>(record.size()) ? record[static_cast<std::size_t>(position)]
                                                          : std::string();
    };
    // Number, date and time are positions 1 to 3 in both layouts.
    return {.serial = serial,
            .number = cp1250ToUtf8(at(1)),
            .date = cp1250ToUtf8(at(2)),
            .time = cp1250ToUtf8(at(3))};
}

WeldFacts weldFacts(const std::vector<std::string>& record, Layout layout) {
    WeldFacts facts;
    // The welder writes the date as dd.mm.yyyy; the separators are not checked.
    const std::string& date = fieldOf(record, layout, COL_DATA);
    // For "07.03.2024": substr(6,4) is "2024", substr(3,2) is "03" and substr(0,2) is "07", so day
    // is "2024-03-07" and week is "2024-W10". A shorter field or an impossible date leaves both
    // empty.
    if (date.size() >= 10) {
        const QDate day(QString::fromLatin1(date.substr(6, 4)).toInt(),
                        QString::fromLatin1(date.substr(3, 2)).toInt(),
                        QString::fromLatin1(date.substr(0, 2)).toInt());
        if (day.isValid()) {
            facts.day = day.toString(Qt::ISODate);
            int year = 0;
            // weekNumber sets year to the ISO week's year, which can differ near New Year:
            // 2024-12-30 gives "2025-W01".
            const int week = day.weekNumber(&year);
            facts.week = QStringLiteral("%1-W%2").arg(year).arg(week, 2, 10, QLatin1Char('0'));
        }
    }
    facts.operatorName = trimmedText(fieldOf(record, layout, COL_OPERATOR));
    facts.location = trimmedText(fieldOf(record, layout, COL_LOKALIZACJA));
    facts.reference = trimmedText(fieldOf(record, layout, COL_NR_REF));
    facts.fittingMaker = trimmedText(fieldOf(record, layout, COL_PRODUCENT));
    facts.fittingType = fittingCodeOfField(fieldOf(record, layout, COL_TYP), layout);
    facts.errorCode = errorCodeOfField(fieldOf(record, layout, COL_BLAD), layout);
    // An unreadable error code (nullopt) also compares unequal to 0, so it counts as faulty.
    facts.faulty = facts.errorCode != 0;
    facts.ambient = wholeNumber(fieldOf(record, layout, COL_TEMP_OTOCZENIA));
    const std::string& trace3 = fieldOf(record, layout, COL_TRACE3);
    // Coordinates are filled only when Traceability 3 looks like GPS data and Decode does not
    // report it as not GPS; if a conversion throws, both are cleared so neither is left half set.
    if (TGPSManager::IsGPSData(trace3)) {
        TGPSManager gps;
        if (gps.Decode(trace3, fieldOf(record, layout, COL_TRACE4)) != TGPSManager::kDecodeNotGps) {
            try {
                facts.latitude = degrees(TGPSManager::convertLatToOSMformat(gps.Data().latitudeText));
                facts.longitude = degrees(TGPSManager::convertLonToOSMformat(gps.Data().longitudeText));
            } catch (const std::runtime_error&) {
                facts.latitude.reset();
                facts.longitude.reset();
            }
        }
    }
    return facts;
}

// Writes the field count (size minus one, 0 for an empty record), then every field from position 1
// with its length prefix, and compresses the whole buffer.
QByteArray packRecord(const std::vector<std::string>& record) {
    QByteArray plain;
    QDataStream out(&plain, QIODevice::WriteOnly);
    out << static_cast<quint32>(record.empty() ? 0 : record.size() - 1);
    for (std::size_t position = 1; position < record.size(); ++position)
        out.writeBytes(record[position].data(), static_cast<qsizetype>(record[position].size()));
    return qCompress(plain);
}

// Bytes that do not decompress leave an empty buffer, so reading the count fails and the damage is
// reported. A count over 1000 is refused before reserve, so a damaged count cannot demand a huge
// allocation.
std::vector<std::string> unpackRecord(const QByteArray& packed) {
    const QByteArray plain = qUncompress(packed);
    QDataStream in(plain);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > 1000)
        throw ArchiveError("A weld record in the archive is damaged (it cannot be unpacked).");
    // Position 0, the GPS column, is not stored, so it starts empty.
    std::vector<std::string> record(1);
    record.reserve(count + 1);
    for (quint32 k = 0; k < count; ++k) {
        char* bytes = nullptr;
        uint length = 0;
        in.readBytes(bytes, length);
        if (in.status() != QDataStream::Ok) {
            delete[] bytes;
            throw ArchiveError("A weld record in the archive is damaged (a field is cut short).");
        }
        // readBytes allocates with new[]; every path frees it, and a zero-length field may come
        // back as a null pointer, read as an empty string.
        record.emplace_back(bytes ? bytes : "", static_cast<std::size_t>(length));
        delete[] bytes;
    }
    return record;
}

// Takes positions 1 up to, but not including, the layout's field count, stopping early for a short
// record; samples lie beyond, so the slice is the same with or without them.
std::vector<std::string> rowFields(const std::vector<std::string>& record, Layout layout) {
    const std::size_t rowEnd = layout == Layout::Xls ? kXlsFieldCount : kDatFieldCount;
    return {record.begin() + std::min<std::size_t>(1, record.size()),
            record.begin() + static_cast<std::ptrdiff_t>(std::min(rowEnd, record.size()))};
}

// Only DAT records carry samples; any non-empty field between the plain and the with-samples field
// counts means they are present.
bool hasSamples(const std::vector<std::string>& record, Layout layout) {
    if (layout != Layout::Dat || record.size() < kDatFieldCountWithSamples) return false;
    for (int k = kDatFieldCount; k < kDatFieldCountWithSamples; ++k)
        if (!record[static_cast<std::size_t>(k)].empty()) return true;
    return false;
}

} // namespace fdx
