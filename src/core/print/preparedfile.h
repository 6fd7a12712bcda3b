#pragma once
#include "core/app/screentext.h"
#include "core/print/reportpages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <stdexcept>
#include <string>

namespace fdx {

// A prepared report file (.fp3) that cannot be shown. The message box shows the screen text of the
// reason; what() carries the detail for the event log.
class PreparedFileError : public std::runtime_error {
  public:
    enum class Reason {
        CannotOpen,
        NotPrepared, // another kind of file: its first bytes are not the prepared report's header
        Truncated,   // the file ends inside the report
        Damaged,     // a value no prepared report holds, or bytes after its end
        Newer,       // written by a later version of the format
    };
    PreparedFileError(Reason reason, const std::string& detail);
    Reason reason() const { return reason_; }
    QString message(int language) const;

  private:
    Reason reason_;
};

// The file's bytes: the header "\x89" "FP3" CR LF 0x1A LF, the format version, the pictures, then
// the pages with their drawing commands; numbers little-endian, lengths in points as doubles,
// texts in UTF-8 after their byte count.
QByteArray preparedReportBytes(const PreparedReport& report);
// Reads the bytes back; throws PreparedFileError for anything else than a whole prepared report.
PreparedReport parsePreparedReport(QByteArrayView bytes);

// Writes the file beside the target and puts it in place only when complete (FileWriteError).
void savePreparedReport(const QString& fileName, const PreparedReport& report);
PreparedReport loadPreparedReport(const QString& fileName);

} // namespace fdx
