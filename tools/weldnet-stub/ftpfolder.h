#pragma once
// The service's download folder (/ftp/NAME): files of one folder, never a path outside it.
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace fdx::stub {

class FtpFolder {
  public:
    enum class Outcome { Found, Missing, Refused };
    struct Lookup {
        Outcome outcome;
        QString filePath; // when found
    };

    // No folder: every name is missing.
    explicit FtpFolder(std::optional<QString> folder);

    // The file of a name as it stands in the address (percent-encoded). A name is one plain file
    // name: decoded once, it must not be "." or "..", hold a slash, a backslash or a control
    // character, nor lead (through a link) out of the folder; such a name is refused.
    Lookup find(QByteArrayView encodedName) const;

  private:
    std::optional<QString> folder_;
};

} // namespace fdx::stub
