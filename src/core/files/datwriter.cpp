/*
 * Turns the welds a grid manager shows into a report file's bytes and saves them whole. fileBytes
 * starts with the signature, then the identification with its two-byte length and a line end, then
 * one row per visible weld through appendRow. write builds those bytes first and only then hands
 * them to saveWholeFile. Each row's fields are joined with the field end, checked against the row
 * limit, given their length and ciphered in place with the link key.
 */
#include "core/files/datwriter.h"

#include "core/app/eventlog.h"
#include "core/files/datformat.h"
#include "core/files/filestexts.h"
#include "core/files/savefile.h"

namespace fdx {
namespace {
// Big-endian, high byte first: a length of 300 gives 0x01 then 0x2C; only the low 16 bits are
// kept.
void appendLength(std::string& out, std::size_t length) {
    out.push_back(static_cast<char>((length >> 8) & 0xFF));
    out.push_back(static_cast<char>(length & 0xFF));
}
} // namespace

DatWriter::DatWriter(DatSignature signature, LinkKey key)
    : signature_(std::move(signature)), key_(std::move(key)) {}

int DatWriter::write(const QString& fileName, const TGridManager& manager,
                     std::string_view identification) const {
    // Built before the target is touched: a weld that cannot be written leaves the old file.
    const std::string bytes = fileBytes(manager, identification);
    saveWholeFile(fileName, bytes, txt::FileOpenForWriteFailed, txt::FileWriteFailed);
    return manager.VisibleCount();
}

std::string DatWriter::fileBytes(const TGridManager& manager, std::string_view identification) const {
    if (manager.GetLayout() != Layout::Dat)
        throw std::logic_error("Only welds in the DAT layout can be saved as a report file");
    // The limit itself is refused too, so the identification must stay strictly shorter than
    // kIdentificationLimit.
    if (identification.size() >= static_cast<std::size_t>(dat::kIdentificationLimit))
        throw FileWriteError(txt::FileWriteFailed,
                             "the welder identification is longer than a report file allows");
    std::string out(signature_.text());
    appendLength(out, identification.size());
    out += identification;
    out += dat::kLineEnd;
    // Rows hold positions 1 up to this one inclusive. They end at COL_SERIA_CZEST's position when
    // the manager has a sample series, else at COL_REJESTR_ZDARZEN's.
    const int lastPosition =
        manager.HasSampleSeries() ? datPosition(COL_SERIA_CZEST) : datPosition(COL_REJESTR_ZDARZEN);
    // Rows go through RecordIndexOfRow, so welds hidden by a filter are skipped and the count
    // matches what write returns.
    for (int dataRow = 0; dataRow < manager.VisibleCount(); ++dataRow)
        appendRow(out, manager, dataRow, lastPosition);
    return out;
}

void DatWriter::appendRow(std::string& out, const TGridManager& manager, int dataRow,
                          int lastPosition) const {
    std::string row;
    // Kept outside the try so the log line can name the field position that failed.
    int position = 1;
    try {
        const int record = manager.RecordIndexOfRow(dataRow);
        for (; position <= lastPosition; ++position) {
            row += manager.getRecordVal(position, record);
            row += dat::kFieldEnd;
        }
        if (row.size() > static_cast<std::size_t>(dat::kMaxRowLength))
            throw std::length_error("the weld's row has " + std::to_string(row.size()) +
                                    " bytes, a report file row at most " +
                                    std::to_string(dat::kMaxRowLength));
    } catch (const std::exception& e) {
        EventLog::line("Zapiszjako1Click exc: fail at Row: " + std::to_string(dataRow) +
                       "Col:" + std::to_string(position) + " Mgs:" + e.what());
        throw FileWriteError(txt::FileWriteFailed, e.what());
    }
    // The span covers exactly row.size() bytes, so ciphering cannot change the length written
    // before it.
    appendLength(out, row.size());
    dat::applyRowCipher(std::span(reinterpret_cast<std::uint8_t*>(row.data()), row.size()), key_);
    out += row;
    out += dat::kLineEnd;
}

} // namespace fdx
