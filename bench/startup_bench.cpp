// Start of the process to the main window shown, the way FusiondeskX starts: the application
// object, every window of the program, the first show. Measured from the kernel's process start
// time, so loading the Qt libraries counts. Run under a display (xvfb-run -a).
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "ui/common/application.h"
#include "ui/shell/mainform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {
// Seconds since boot at which this process started.
double processStartSeconds() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // starttime is field 22 of the line; fields here start at field 3
    return fields.value(19).toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double bootSecondsNow() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}
} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    fdx::FusiondeskApplication app(argc, argv);
    fdx::EventLog::setFolder(home.path());
    fdx::AppWindows windows(home.filePath(QStringLiteral("bench.INI")), {});
    windows.MForm().show();
    if (!QTest::qWaitForWindowExposed(&windows.MForm())) {
        std::fprintf(stderr, "the main window was not shown (is there a display?)\n");
        return 1;
    }
    QCoreApplication::processEvents();
    const double seconds = bootSecondsNow() - processStartSeconds();
    std::printf("start to main window shown: %.3f s; target <= 1.500 s: %s\n", seconds,
                seconds <= 1.5 ? "met" : "MISSED");
    windows.MForm().setUnsavedChanges(false);
    return 0;
}
