/*
 * Reads the stub's command line into StubOptions and provides the usage text. parseStubOptions
 * skips the program name and reads each argument in turn. For options with values, valueOf accepts
 * either "--option=value" or a separate following argument, and moves the shared index past the
 * value it took. Port and folder values are checked as soon as they are read. Any bad value or
 * unknown argument throws UsageError with a message naming the option.
 */
#include "stuboptions.h"

#include <QFileInfo>

namespace fdx::stub {
namespace {
quint16 portNumber(const QString& text) {
    bool ok = false;
    // toUInt fails on an empty text or a sign, so "--port=" and "--port -1" are both refused. Zero
    // passes and means any free port.
    const uint value = text.toUInt(&ok);
    if (!ok || value > 65535)
        throw UsageError("--port takes a whole number from 0 to 65535, not '" + text.toStdString() + "'");
    return static_cast<quint16>(value);
}

QString filesFolder(const QString& text) {
    const QFileInfo folder(text);
    if (!folder.isDir()) throw UsageError("--files takes a folder, and '" + text.toStdString() + "' is none");
    // The absolute path is stored, so the folder no longer depends on the working directory.
    return folder.absoluteFilePath();
}

// The option's value: the rest of "--option=value", else the next argument.
QString valueOf(const QStringList& arguments, qsizetype& at, const QString& option) {
    const QString& argument = arguments[at];
    // For "--port=8080" the value starts after the "=", giving "8080". For "--port=" it is empty.
    if (argument.startsWith(option + '=')) return argument.mid(option.size() + 1);
    if (at + 1 >= arguments.size()) throw UsageError(option.toStdString() + " needs a value");
    // Advances the caller's index, so the loop does not treat the value as an option.
    return arguments[++at];
}
} // namespace

StubOptions parseStubOptions(const QStringList& arguments) {
    StubOptions options;
    for (qsizetype at = 1; at < arguments.size(); ++at) {
        const QString& argument = arguments[at];
        // Help only sets a flag and parsing goes on, so a later bad argument still throws.
        if (argument == "-h" || argument == "--help")
            options.help = true;
        else if (argument == "--port" || argument.startsWith("--port="))
            options.port = portNumber(valueOf(arguments, at, "--port"));
        else if (argument == "--files" || argument.startsWith("--files="))
            options.filesDir = filesFolder(valueOf(arguments, at, "--files"));
        else
            throw UsageError("unknown option '" + argument.toStdString() + "'");
    }
    return options;
}

QString stubUsage() {
    return "Usage: weldnet-stub [--port N] [--files DIR]\n"
           "\n"
           "A loopback stand-in of the Weldnet web service for the demo and the tests. It listens on\n"
           "127.0.0.1 only and prints 'weldnet-stub listening on http://127.0.0.1:PORT' when ready.\n"
           "\n"
           "Options:\n"
           "  --port N      the port to listen on; 0 (the default) takes any free port\n"
           "  --files DIR   serve /ftp/NAME (the update manifest Fusiondesk.xml and the archive it\n"
           "                names) from the files in DIR, read at each request\n"
           "  -h, --help    show this text\n"
           "\n"
           "Pages:\n"
           "  /App/Weldhub/public/map/show                         the map of the posted markers (POST or "
           "GET)\n"
           "  /App/Weldhub/public/auth/fusiondesk-landing-page     the landing page\n"
           "  /App/Weldhub/public/auth/test/username/U/password/P/fusiondesk/true   the login\n"
           "  /App/Weldhub/public/auth/register                    registration\n"
           "  /App/Weldhub/public/auth/forgot-password             password reset\n"
           "  /App/Weldhub/public/auth/fusiondesk-help-landing-page?lang=PL|EN   the help\n"
           "  /_stub/requests    GET: the requests received (JSON); DELETE: forget them\n"
           "  /_stub/reset       POST: forget the requests received\n";
}

} // namespace fdx::stub
