#include "support/testapplication.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

namespace fdx::test {
namespace {

// A window test process shares nothing with another one, of this run or of a run beside it: the
// embedded browser keeps its profile (cookies, cache and the lock Chromium takes on it) under the
// data and cache folders, Qt keeps its own settings under the config folder, and the desktop's
// keyring would hold the passwords the tests store. Each process gets a scratch home of its own
// and a session bus address that leads nowhere (the keyring's own tests start a keyring of theirs),
// removed when the process ends.
void isolateFromTheDesktop() {
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/fdx-test-home-XXXXXX"));
    if (!scratch.isValid()) return;
    const QByteArray home = QFile::encodeName(scratch.path());
    for (const char* variable :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QByteArray folder = qstrcmp(variable, "HOME") == 0 ? home : home + '/' + variable;
        QDir().mkpath(QString::fromLocal8Bit(folder));
        qputenv(variable, folder);
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home + "/no-session-bus");
}

} // namespace

FusiondeskApplication& application() {
    static int argc = 1;
    static char name[] = "fdx_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = [] {
        isolateFromTheDesktop();
        return new FusiondeskApplication(argc, argv);
    }();
    return *app;
}

void saveShot(QWidget& window, const QString& name) {
    const QByteArray folder = qgetenv("FDX_SHOT_DIR");
    if (folder.isEmpty()) return;
    // Whatever the event loop still has to lay out or draw is done before the picture.
    QCoreApplication::processEvents();
    window.grab().save(QDir(QFile::decodeName(folder)).filePath(name + QStringLiteral(".png")));
}

} // namespace fdx::test
