/*
 * Maps a percent-encoded request name to a readable file directly inside the configured folder.
 * The name is decoded and checked for plainness first, then resolved, and links are followed to
 * confirm that the real file still sits in that folder.
 */
#include "ftpfolder.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace fdx::stub {
namespace {
bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == '/' || c == '\\' || c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
}
} // namespace

FtpFolder::FtpFolder(std::optional<QString> folder) : folder_(std::move(folder)) {}

FtpFolder::Lookup FtpFolder::find(QByteArrayView encodedName) const {
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(encodedName.toByteArray()));
    // A bad name is refused even when no folder is set.
    if (!isPlainFileName(name)) return {Outcome::Refused, {}};
    if (!folder_) return {Outcome::Missing, {}};
    const QFileInfo file(QDir(*folder_).filePath(name));
    if (!file.exists()) return {Outcome::Missing, {}};
    const QString root = QFileInfo(*folder_).canonicalFilePath();
    // Canonical paths resolve links, so a link that points outside the folder is refused rather
    // than served.
    if (QFileInfo(file.canonicalFilePath()).dir().canonicalPath() != root) return {Outcome::Refused, {}};
    if (!file.isFile() || !file.isReadable()) return {Outcome::Missing, {}};
    return {Outcome::Found, file.canonicalFilePath()};
}

} // namespace fdx::stub
