#pragma once
#include "core/welds/columns.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace fdx {

// A weld's identity in the archive: the welder's serial number and the weld's number, date and
// time fields exactly as the welder wrote them (in UTF-8).
struct WeldIdentity {
    std::string serial;
    std::string number;
    std::string date;
    std::string time;
    bool operator==(const WeldIdentity&) const = default;
};

// A weld as the archive keeps it: the record's fields (position 0, the GPS column, empty) in
// its layout, byte for byte, and where it came from.
struct ArchivedWeld {
    QString welderType;
    QString welderSerial;
    Layout layout = Layout::Dat;
    std::vector<std::string> record;
    // "download" or the file's name, as the import named it.
    QString source;
    bool conflict = false;
    // The download that brought it ended early.
    bool fromIncompleteImport = false;
    // Operator, location or reference were corrected after the weld was archived.
    bool revised = false;
};

// What the archive's indexed columns hold for a record: the texts in UTF-8, trimmed.
struct WeldFacts {
    QString day;  // "2024-03-07"; empty when the date field is not a date
    QString week; // ISO week "2024-W10"
    QString operatorName;
    QString location;
    QString reference;
    QString fittingMaker;
    int fittingType = 0;
    std::optional<int> errorCode; // empty when the field is unreadable
    bool faulty = true;           // the error code is not 00
    std::optional<int> ambient;
    std::optional<double> latitude;
    std::optional<double> longitude;
};

WeldIdentity weldIdentity(const std::string& serial, const std::vector<std::string>& record);
WeldFacts weldFacts(const std::vector<std::string>& record, Layout layout);

// The stored form of a record: positions 1 to the end, each with its length, compressed. The
// GPS column is not kept; it comes back empty and is refilled from Traceability 3.
QByteArray packRecord(const std::vector<std::string>& record);
// Throws ArchiveError for bytes that are not a packed record.
std::vector<std::string> unpackRecord(const QByteArray& packed);
// The weld row part of a record (positions 1 to 37 of DAT, 1 to 36 of XLS) and its samples, so
// that a weld that arrives again with its samples is the same weld.
std::vector<std::string> rowFields(const std::vector<std::string>& record, Layout layout);
bool hasSamples(const std::vector<std::string>& record, Layout layout);

} // namespace fdx
