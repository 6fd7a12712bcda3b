#include "app/appwindows.h"
#include "core/app/commandline.h"
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "ui/common/application.h"
#include "ui/shell/mainform.h"

#include <QDir>
#include <QIcon>
#include <cstdio>

using namespace fdx;

int main(int argc, char** argv) {
    FusiondeskApplication app(argc, argv);
    // The menu entry and the icon theme know the program as "fusiondeskx": the desktop matches its
    // windows to the entry by this name, and the windows carry the same picture.
    QGuiApplication::setDesktopFileName(QStringLiteral("fusiondeskx"));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/fusiondeskx.svg")));
    CommandLine options;
    try {
        options = CommandLine::parse(app.arguments().mid(1));
    } catch (const UsageError& e) {
        std::fprintf(stderr, "FusiondeskX: %s\n%s", e.what(), qPrintable(CommandLine::usage()));
        return 2;
    }
    if (options.help) {
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    }
    try {
        // The event log lives in the working folder, which exists from the first start on.
        const QString workingFolder = TSettings::GetWorkingDirectory();
        QDir().mkpath(workingFolder);
        EventLog::setFolder(workingFolder);
        const QString iniPath = options.settingsFile.isEmpty()
                                    ? TSettings::defaultIniPath()
                                    : QDir::current().absoluteFilePath(options.settingsFile);
        AppWindows windows(iniPath, options.fileToOpen);
        windows.MForm().show();
        return app.exec();
    } catch (const std::exception& e) {
        FusiondeskApplication::reportError(QString::fromUtf8(e.what()));
        return 0;
    }
}
