// Prepared protocol files (.fp3) as a disk or a mail may leave them: the reader takes any bytes
// without reading past them, refuses with one of its reasons, and a report it accepts is written
// back to exactly the same bytes.
#include "core/print/preparedfile.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    fdx::PreparedReport report;
    try {
        report = fdx::parsePreparedReport(bytes);
    } catch (const fdx::PreparedFileError&) {
        return 0;
    }
    if (fdx::preparedReportBytes(report) != bytes) std::abort();
    return 0;
}
