#include "ui/common/application.h"

#include "core/app/eventlog.h"
#include "ui/common/messageboxes.h"

#include <QOpenGLContext>
#include <unistd.h>

// Qt's setter of the context every OpenGL context shares with; it must be called before the
// application object exists, and the browser engine leaves a context set there alone.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
QT_END_NAMESPACE

namespace fdx {

namespace {
// The embedded browser shares its drawing contexts with the windows; as root, Chromium starts only
// with its sandbox off. Both must be set before the application object exists. The shared
// context is named now but made only for the first browser: made at start, it would load the
// OpenGL driver (tens of megabytes, a tenth of a second) into every run, browser or not.
int& prepareWebEngine(int& argc) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!qt_gl_global_share_context()) {
        qt_gl_set_global_share_context(new QOpenGLContext);
        qAddPostRoutine([] {
            QOpenGLContext* shared = qt_gl_global_share_context();
            qt_gl_set_global_share_context(nullptr);
            delete shared;
        });
    }
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return argc;
}
} // namespace

void FusiondeskApplication::prepareBrowserDrawing() {
    QOpenGLContext* shared = qt_gl_global_share_context();
    if (!shared || shared->isValid()) return;
    // Named before the application existed, it knows no screen yet.
    shared->setScreen(QGuiApplication::primaryScreen());
    shared->create();
}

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
