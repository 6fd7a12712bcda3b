/*
 * Turns the arguments after the program name into a CommandLine, one argument at a time from left
 * to right. Any option it does not know, a second file or a missing value makes it throw
 * UsageError, which the caller reports together with usage().
 */
#include "core/app/commandline.h"

namespace fdx {

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            result.help = true;
        } else if (arg == QLatin1String("--settings")) {
            // For example, "--settings" as the last argument has no path after it.
            if (i + 1 >= arguments.size()) throw UsageError("--settings needs the path of a settings file");
            result.settingsFile = arguments[++i];
        } else if (arg.startsWith(QLatin1String("--settings="))) {
            // 11 is the length of "--settings=", so "--settings=a.ini" gives "a.ini". An empty
            // value leaves settingsFile empty, which means the default INI.
            result.settingsFile = arg.mid(11);
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            throw UsageError("unknown option " + arg.toStdString());
        } else if (result.fileToOpen.isEmpty()) {
            result.fileToOpen = arg;
        } else {
            throw UsageError("only one file can be opened at start, got " + arg.toStdString() + " too");
        }
    }
    return result;
}

QString CommandLine::usage() {
    return QStringLiteral("Usage: FusiondeskX [--settings FILE] [FILE]\n"
                          "  FILE             a weld file to open at start\n"
                          "  --settings FILE  use FILE as the settings INI instead of FusiondeskX.INI\n"
                          "                   in the working folder (~/Documents/FusiondeskX/)\n"
                          "  -h, --help       show this help\n");
}

} // namespace fdx
