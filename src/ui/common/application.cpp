#include "ui/common/application.h"

#include "core/app/eventlog.h"
#include "ui/common/messageboxes.h"

#include <unistd.h>

namespace fdx {

namespace {
// The embedded browser shares its drawing contexts with the windows; as root, Chromium starts only
// with its sandbox off. Both must be set before the application object exists.
int& prepareWebEngine(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return argc;
}
} // namespace

FusiondeskApplication::FusiondeskApplication(int& argc, char** argv)
    : QApplication(prepareWebEngine(argc), argv) {
    // No display name: the desktop would append it to every caption, the main window's
    // "FusiondeskX (wer.2.4) " included.
    setApplicationName(QStringLiteral("FusiondeskX"));
    setApplicationVersion(QStringLiteral("%1.%2").arg(FDX_VERSION_MAJOR).arg(FDX_VERSION_MINOR));
}

bool FusiondeskApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
    return false;
}

void FusiondeskApplication::reportError(const QString& text) {
    EventLog::line(text);
    msg::error(activeWindow(), text);
}

} // namespace fdx
