#include "core/files/savefile.h"

#include "core/files/filewriteerror.h"

#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace fdx {

void saveWholeFile(const QString& fileName, std::string_view bytes, const ScreenText& openFailed,
                   const ScreenText& writeFailed) {
    QSaveFile file(fileName);
    // Unbuffered: a write the disk refuses fails in the call that makes it, whose system error
    // ("No space left on device") is the reason to give; Qt's own text for it is only "Unknown
    // error".
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileWriteError(openFailed, file.errorString().toStdString());
    errno = 0;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        const int error = errno;
        throw FileWriteError(writeFailed,
                             error != 0 ? std::strerror(error) : file.errorString().toStdString());
    }
    // A failure here must not put a truncated file in place either.
    if (!file.commit()) throw FileWriteError(writeFailed, file.errorString().toStdString());
}

} // namespace fdx
