/*
 * Turns a grid manager's pooled welds into the indented JSON lines of MarkerData. Each record gets
 * one object holding its export-role fields, the coordinates decoded from its Traceability 3
 * column and its marker class. Every key and value passes through jsonString. sent() and
 * totalChars() only read the finished lines.
 */
#include "core/online/markerdata.h"

#include "core/common/cp1250.h"
#include "core/common/textutil.h"
#include "core/gps/gpsmanager.h"
#include "core/welds/gridmanager.h"

#include <utility>
#include <vector>

namespace fdx {
namespace {

// A JSON string; a quote, backslash or control character in a weld field would otherwise end
// the string early and leave the service an unreadable object.
QString jsonString(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c.unicode() < 0x20) {
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            quoted += c;
        }
    }
    return quoted + u'"';
}

} // namespace

MarkerData MarkerData::fromPool(const TGridManager& manager) {
    return fromRecords(manager, manager.Pool());
}

MarkerData MarkerData::fromRecords(const TGridManager& manager, std::span<const int> pool) {
    MarkerData data;
    data.lines_.append(QStringLiteral("{"));
    // Looked up once, and read twice per record: once for the decode and once for MarkerClass.
    const int trace3 = manager.getColumnIndex(COL_TRACE3);
    for (std::size_t k = 0; k < pool.size(); ++k) {
        const int record = pool[k];
        // Only the last record gets the "*" and loses the trailing comma, e.g. pool {4, 9} gives
        // keys "4" and "9*".
        const bool last = k + 1 == pool.size();
        std::vector<std::pair<QString, QString>> members;
        for (const ColumnRole role : manager.ExportRoles()) {
            const std::string& field = manager.getRecordVal(manager.getColumnIndex(role), record);
            // Members are named by the role's number, and values are trimmed before the CP1250
            // conversion.
            members.emplace_back(QString::number(roleNumber(role)), fromCp1250(trimmed(field)));
        }
        TGPSManager gps;
        // The decode result is not checked; lat and lon are read from gps.Data() as it stands
        // after the attempt.
        gps.Decode(manager.getRecordVal(trace3, record), {});
        const std::string sig = TGPSManager::MarkerClass(manager.getRecordVal(trace3, record));
        members.emplace_back(QStringLiteral("lat"), QString::fromStdString(gps.Data().latitudeMapText));
        members.emplace_back(QStringLiteral("lon"), QString::fromStdString(gps.Data().longitudeMapText));
        members.emplace_back(QStringLiteral("sig"), QString::fromStdString(sig));

        data.lines_.append(jsonString(QString::number(record) + (last ? QStringLiteral("*") : QString())) +
                           u':');
        data.lines_.append(QStringLiteral("\t{"));
        for (std::size_t m = 0; m < members.size(); ++m)
            data.lines_.append(QStringLiteral("\t\t") + jsonString(members[m].first) + u':' +
                               jsonString(members[m].second) +
                               (m + 1 < members.size() ? QStringLiteral(",") : QString()));
        data.lines_.append(last ? QStringLiteral("\t}") : QStringLiteral("\t},"));
    }
    data.lines_.append(QStringLiteral("}"));
    return data;
}

QString MarkerData::sent() const {
    QString joined;
    // Trimming drops the tabs that indent each line. Every line ends in a quote, comma, colon or
    // brace, so no text inside a string is lost.
    for (const QString& line : lines_)
        joined += line.trimmed();
    return joined;
}

int MarkerData::totalChars() const {
    int count = 0;
    // Counts the indented lines with their tabs and with no separators, so it exceeds the length
    // of sent() whenever the pool holds a weld.
    for (const QString& line : lines_)
        count += static_cast<int>(line.size());
    return count;
}

QString MarkerData::totalCharsText() const {
    return QStringLiteral("Total chars: ") + QString::number(totalChars());
}

} // namespace fdx
