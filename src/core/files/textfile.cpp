/*
 * Reads text files for the text view and saves its text. Reading decodes UTF-8 first and falls
 * back to Windows-1250. Saving writes UTF-8 through saveWholeFile, so a failed write leaves the
 * old file.
 */
#include "core/files/textfile.h"

#include "core/common/cp1250.h"
#include "core/files/filestexts.h"
#include "core/files/savefile.h"

#include <QFile>
#include <QStringDecoder>
#include <stdexcept>

namespace fdx {

QString readTextFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(fileName.toStdString() + ": " + file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    // readAll alone does not report a failed read, so the device's error is checked after it.
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error(fileName.toStdString() + ": " + file.errorString().toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // One invalid sequence anywhere sends the whole file to Windows-1250, and the UTF-8 result is
    // discarded.
    if (!utf8.hasError()) return text;
    return fromCp1250(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void writeTextFile(const QString& fileName, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    saveWholeFile(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                  txt::FileOpenForWriteFailed, txt::FileWriteFailed);
}

} // namespace fdx
