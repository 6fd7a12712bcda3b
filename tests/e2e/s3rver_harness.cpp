#include "s3rver_harness.h"

#include "core/online/markerupload.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <signal.h>
#include <stdexcept>

namespace fdx::e2e {

namespace {

// Starts the process and reads its output until it names the port it listens on.
int startListening(QProcess& process, QString& output, const char* name) {
    // Merging the channels finds the listening line whether the process prints it to stdout or
    // stderr.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Each wait allows twenty seconds for more output; silence that long, or the process exiting,
    // ends the loop and the throw carries everything read.
    while (process.waitForReadyRead(20000)) {
        output += QString::fromUtf8(process.readAll());
        if (const auto match = listening.match(output); match.hasMatch()) return match.captured(1).toInt();
    }
    throw std::runtime_error(std::string(name) + " did not start: " + output.toStdString());
}

void stop(QProcess& process) {
    process.terminate();
    // Terminate is tried first; kill follows only when the process is still running after five
    // seconds, and the second wait lets it finish exiting.
    if (!process.waitForFinished(5000)) process.kill();
    process.waitForFinished(5000);
}

// Whether the process wrote a line holding the text, waiting for it up to ten seconds.
bool waitForText(QProcess& process, QString& output, const QString& text) {
    // Taking what is already buffered first lets text that arrived earlier return at once; the ten
    // seconds apply to each read, and output is kept so later calls still find earlier text.
    output += QString::fromUtf8(process.readAll());
    while (!output.contains(text) && process.waitForReadyRead(10000))
        output += QString::fromUtf8(process.readAll());
    return output.contains(text);
}

} // namespace

S3rver::S3rver() {
    const QString program = QString::fromUtf8(FDX_S3RVER);
    const QString checkpoint = QString::fromUtf8(FDX_SIGV4_VERIFIER);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (!QFileInfo(program).isExecutable() || node.isEmpty() ||
        !QFileInfo(QFileInfo(checkpoint).dir().filePath(QStringLiteral("node_modules/@smithy/signature-v4")))
             .isDir())
        throw std::runtime_error("s3rver and the signature checkpoint's packages are not installed under " +
                                 QFileInfo(checkpoint).absolutePath().toStdString() +
                                 ": run scripts/install-npm-deps");
    process_.setProgram(program);
    process_.setArguments({QStringLiteral("-d"), folder_.path(), QStringLiteral("-a"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("0"),
                           QStringLiteral("--configure-bucket"), QString::fromLatin1(kMarkerBucket)});
    // Port 0 lets s3rver pick a free port, which startListening reads back from its output.
    storagePort_ = startListening(process_, output_, "s3rver");

    // The secret goes through the environment, out of the process list.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SIGV4_SECRET_ACCESS_KEY"), QString::fromLatin1(kSecret));
    checkpoint_.setProcessEnvironment(environment);
    checkpoint_.setProgram(node);
    checkpoint_.setArguments({checkpoint, QStringLiteral("--upstream"), QString::number(storagePort_),
                              QStringLiteral("--access-key-id"), QString::fromLatin1(kAccessKeyId),
                              QStringLiteral("--region"), QStringLiteral("us-west-1")});
    try {
        // A constructor that throws runs no destructor, so the already running s3rver is stopped
        // here before rethrowing.
        checkpointPort_ = startListening(checkpoint_, checkpointOutput_, "sigv4-verifier");
    } catch (...) {
        stop(process_);
        throw;
    }
}

S3rver::~S3rver() {
    // A stopped process does not act on terminate, so it is resumed first instead of waiting out
    // the timeout and being killed.
    freeze(false);
    stop(checkpoint_);
    stop(process_);
}

// Only s3rver is signalled; the checkpoint keeps running.
void S3rver::freeze(bool frozen) {
    ::kill(static_cast<pid_t>(process_.processId()), frozen ? SIGSTOP : SIGCONT);
}

bool S3rver::logged(const QString& text) {
    return waitForText(process_, output_, text);
}

bool S3rver::checked(const QString& text) {
    return waitForText(checkpoint_, checkpointOutput_, text);
}

} // namespace fdx::e2e
