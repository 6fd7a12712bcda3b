#include "core/files/savefile.h"

#include "core/files/filewriteerror.h"

#include <QSaveFile>

namespace fdx {

void saveWholeFile(const QString& fileName, std::string_view bytes, const ScreenText& openFailed,
                   const ScreenText& writeFailed) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(openFailed, file.errorString().toStdString());
    // A full disk may show only when the last bytes are flushed, and commit alone would then put
    // the truncated file in place.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.flush() || !file.commit())
        throw FileWriteError(writeFailed, file.errorString().toStdString());
}

} // namespace fdx
