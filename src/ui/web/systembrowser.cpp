#include "ui/web/systembrowser.h"

#include <QDesktopServices>

namespace fdx {

// Hands the address to the desktop's default handler through QDesktopServices.
SystemBrowser desktopBrowser() {
    return [](const QUrl& address) { QDesktopServices::openUrl(address); };
}

} // namespace fdx
