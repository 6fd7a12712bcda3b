// Report files (.dat) as a flash drive or a damaged disk may hold them, the welder identification
// read from them, and the records they give saved again.
#include "core/app/eventlog.h"
#include "core/files/datreader.h"
#include "core/files/datwriter.h"

#include <QDir>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Damage is logged: keep the log out of the working folder.
    const QString folder = QDir::temp().filePath(QStringLiteral("fdx-fuzz-dat"));
    QDir().mkpath(folder);
    fdx::EventLog::setFolder(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fdx::ParseWelderIdentification(fdx::normaliseWelderIdentification(bytes));

    fdx::TGridManager manager;
    const fdx::DatReader reader{fdx::DatSignature(), fdx::LinkKey()};
    const fdx::DatReadResult result = reader.parse(bytes, QStringLiteral("fuzz.dat"), manager);
    if (!result.recordsReplaced()) return 0;
    try {
        fdx::DatWriter(fdx::DatSignature(), fdx::LinkKey()).fileBytes(manager, result.identification);
    } catch (const fdx::FileWriteError&) {
        // Records shorter than a weld's fields cannot be saved; the writer says so.
    }
    return 0;
}
