#include "core/files/datreader.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"
#include "core/files/datformat.h"
#include "core/files/filestexts.h"
#include "core/welds/columns.h"

#include <QFile>
#include <algorithm>

namespace fdx {
namespace {
int signatureCount(std::string_view bytes, std::string_view signature) {
    int count = 0;
    for (auto at = bytes.find(signature); at != std::string_view::npos && count < 2;
         at = bytes.find(signature, at + 1))
        ++count;
    return count;
}

int lengthAt(std::string_view bytes) {
    return (static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]);
}

// Width of the field at a DAT position as the welder cuts it; 0 for a field of no fixed width.
std::size_t fixedWidth(int position) {
    for (const RowCut& cut : kWeldRowCuts)
        if (cut.position == position) return static_cast<std::size_t>(cut.length);
    return 0;
}

// A new record from a row's fields; position 0 (GPS) is not in the file. A ";" inside a field of
// fixed width is data, not a field end: the GPS settings character of Traceability 3 is ";" for
// some fixes, and the file has no escape for it.
void addRecord(std::string_view row, TGridManager& manager) {
    manager.AddRow();
    manager.AddField(std::string());
    std::size_t start = 0;
    for (int position = 1;; ++position) {
        auto end = row.find(dat::kFieldEnd, start);
        if (end == std::string_view::npos) break;
        const std::size_t width = fixedWidth(position);
        if (width > 0 && end < start + width && start + width < row.size() &&
            row[start + width] == dat::kFieldEnd)
            end = start + width;
        manager.AddField(std::string(row.substr(start, end - start)));
        start = end + 1;
    }
}

// Every row block has the first one's length and ends in its plain CR LF, up to the end of the
// file: the file's frame is whole, whatever its rows decipher to.
bool rowFramesIntact(std::string_view rows) {
    int firstLength = -1;
    while (!rows.empty()) {
        if (rows.size() < 2) return false;
        const int length = lengthAt(rows);
        if (firstLength < 0) firstLength = length;
        const auto block = static_cast<std::size_t>(length) + 2 + dat::kLineEnd.size();
        if (length != firstLength || length == 0 || rows.size() < block ||
            rows.substr(block - dat::kLineEnd.size(), dat::kLineEnd.size()) != dat::kLineEnd)
            return false;
        rows.remove_prefix(block);
    }
    return true;
}

void logParseError(const std::string& file, int rowNumber, const std::string& detail) {
    EventLog::line("Błąd parsowania pliku '" + file + "', wiersz:" + std::to_string(rowNumber) + detail);
}
} // namespace

QString datReadMessage(DatReadOutcome outcome, int language) {
    switch (outcome) {
    case DatReadOutcome::Done:
        return {};
    case DatReadOutcome::CannotOpen:
        return txt::FileUnableToOpen[language];
    case DatReadOutcome::NotReportFile:
        return txt::DatNotReportFile[language];
    case DatReadOutcome::Overwritten:
        return txt::DatOverwritten[language] + QLatin1Char('\n') + txt::DatSendToSupport[language];
    case DatReadOutcome::Corrupted:
        return txt::DatCorrupted[language];
    case DatReadOutcome::DataError:
        return txt::DatDataError[language];
    }
    return {};
}

QString datReadMessage(const DatReadResult& result, int language) {
    QString message = datReadMessage(result.outcome, language);
    if (result.outcome == DatReadOutcome::DataError && result.otherLinkKey)
        message += QLatin1Char('\n') + txt::DatOtherLinkKey[language];
    return message;
}

DatReader::DatReader(DatSignature signature, LinkKey key)
    : signature_(std::move(signature)), key_(std::move(key)) {}

DatReadResult DatReader::read(const QString& fileName, TGridManager& manager) const {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {DatReadOutcome::CannotOpen, {}, {}, {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {DatReadOutcome::CannotOpen, {}, {}, {}};
    return parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), fileName,
                 manager);
}

DatReadResult DatReader::parse(std::string_view bytes, const QString& fileName, TGridManager& manager) const {
    DatReadResult result;
    const std::string_view signature = signature_.text();
    const int signatures = signatureCount(bytes, signature);
    if (signatures > 1) {
        result.outcome = DatReadOutcome::Overwritten;
        return result;
    }
    if (signatures == 0 || !bytes.starts_with(signature)) {
        result.outcome = DatReadOutcome::NotReportFile;
        return result;
    }
    std::string_view rest = bytes.substr(signature.size());
    // A file that ends before the length is as damaged as one with a length out of range, and so
    // is one whose identification line and CR LF are not all there: a file cut inside them, or a
    // length that runs over the line into the rows (which would be lost unseen) or falls short.
    if (rest.size() < 2 || lengthAt(rest) >= dat::kIdentificationLimit) {
        result.outcome = DatReadOutcome::Corrupted;
        return result;
    }
    const auto identificationLength = static_cast<std::size_t>(lengthAt(rest));
    rest.remove_prefix(2);
    // A length that ends just at a row's CR LF takes that row into the line: the line of one
    // welder holds no line end of its own.
    if (rest.size() < identificationLength + dat::kLineEnd.size() ||
        rest.substr(identificationLength, dat::kLineEnd.size()) != dat::kLineEnd ||
        rest.substr(0, identificationLength).find(dat::kLineEnd) != std::string_view::npos) {
        EventLog::line("Błąd parsowania pliku '" + fileName.toStdString() + "': identyfikacja zgrzewarki (" +
                       std::to_string(identificationLength) +
                       " bajtów) nie jest jednym wierszem zakończonym CR LF");
        result.outcome = DatReadOutcome::Corrupted;
        return result;
    }
    result.identification = normaliseWelderIdentification(rest.substr(0, identificationLength));
    rest.remove_prefix(identificationLength + dat::kLineEnd.size());
    result.editorLines.push_back(result.identification);
    result.welder = ParseWelderIdentification(result.identification);
    if (!result.welder) EventLog::line("ParseWelderIdentification: fail!");

    manager.SetLayout(Layout::Dat);
    manager.ClearRecords();
    manager.ClearFilter();
    // An empty filter map in force would hide every weld read.
    manager.SetFiltered(false);
    if (!readRows(rest, fileName.toStdString(), manager, result)) result.outcome = DatReadOutcome::DataError;
    return result;
}

bool DatReader::readRows(std::string_view rows, const std::string& file, TGridManager& manager,
                         DatReadResult& result) const {
    const std::string_view allRows = rows;
    std::vector<std::string>& editorLines = result.editorLines;
    int firstLength = -1;
    std::string buffer;
    for (int rowNumber = 1; !rows.empty(); ++rowNumber) {
        if (rows.size() < 2) {
            logParseError(file, rowNumber, " plik kończy się w długości wiersza");
            return false;
        }
        const int length = lengthAt(rows);
        rows.remove_prefix(2);
        if (firstLength < 0) firstLength = length;
        if (length != firstLength) {
            logParseError(file, rowNumber,
                          " wymagana liczba danych w wierszu:" + std::to_string(firstLength) +
                              ", otrzymana liczba danych:" + std::to_string(length));
            return false;
        }
        if (length > dat::kMaxRowLength) {
            logParseError(file, rowNumber,
                          " liczba danych w wierszu:" + std::to_string(length) +
                              " przekracza bufor odczytu:" + std::to_string(dat::kMaxRowLength));
            return false;
        }
        // What the file lacks of the row and its CR LF stays 0xFF, which the checks refuse.
        const std::size_t wanted = static_cast<std::size_t>(length) + dat::kLineEnd.size();
        const std::size_t got = std::min(wanted, rows.size());
        buffer.assign(std::max<std::size_t>(wanted, 5), '\xFF');
        std::copy_n(rows.begin(), got, buffer.begin());
        rows.remove_prefix(got);
        dat::applyRowCipher(
            std::span(reinterpret_cast<std::uint8_t*>(buffer.data()), static_cast<std::size_t>(length)),
            key_);
        const std::string_view row(buffer.data(), static_cast<std::size_t>(length));
        // A welder writes text: a control byte in a row is damage inside it, where the length and
        // line end around it are whole.
        const bool textOnly =
            std::none_of(row.begin(), row.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (buffer[4] != dat::kFieldEnd || buffer[static_cast<std::size_t>(length)] != '\r' || !textOnly) {
            EventLog::line("Po deszyfracji wiersza:" + std::to_string(rowNumber) + " pliku '" + file +
                           " wykryto błąd danych");
            EventLog::line(cp1250ToUtf8(row));
            // The first row, long enough for a weld number, does not decipher although every row
            // sits where the format puts it: the rows were enciphered with another key.
            result.otherLinkKey =
                rowNumber == 1 && length > 4 && buffer[4] != dat::kFieldEnd && rowFramesIntact(allRows);
            return false;
        }
        editorLines.emplace_back(row);
        if (!row.empty()) addRecord(row, manager);
    }
    return true;
}

} // namespace fdx
