// Weld table files (.xls) as a flash drive or a spreadsheet may leave them: the reader takes any
// bytes, and every field it makes (but a barcode holding an apostrophe) goes to the file and back
// unchanged.
#include "core/app/eventlog.h"
#include "core/files/xlsfile.h"
#include "core/welds/gridmanager.h"

#include <QBuffer>
#include <QByteArray>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Most inputs have no welder on their first line, which the reader logs: the lines go to a folder
// that does not exist, so they are dropped instead of filling an Events.log in the current folder.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static const QTemporaryDir dir;
    fdx::EventLog::setFolder(dir.filePath("no-log"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    fdx::TGridManager manager;
    const fdx::XlsReadResult read = fdx::readXlsTable(device, manager);
    if (!read.failure.empty() || manager.GetLayout() != fdx::Layout::Xls) std::abort();

    for (int record = 0; record < manager.RecordCount(); ++record) {
        const fdx::TGridManager::Record& fields = manager.GetRecord(record);
        if (fields.empty() || fields.size() > static_cast<std::size_t>(fdx::kXlsFieldCount) ||
            !fields[0].empty())
            std::abort();
        for (std::size_t k = 1; k < fields.size(); ++k) {
            const fdx::XlsFileColumn& column = fdx::kXlsFileColumns[k - 1];
            if (column.form == fdx::XlsFieldForm::Barcode && fields[k].find('\'') != std::string::npos)
                continue;
            if (fdx::xlsFieldFromFile(column, fdx::xlsFieldToFile(column, fields[k])) != fields[k])
                std::abort();
        }
    }
    return 0;
}
