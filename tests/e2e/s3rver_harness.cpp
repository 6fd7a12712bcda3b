#include "s3rver_harness.h"

#include "core/online/markerupload.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <signal.h>
#include <stdexcept>

namespace fdx::e2e {

S3rver::S3rver() {
    const QString program = QString::fromUtf8(FDX_S3RVER);
    if (!QFileInfo(program).isExecutable())
        throw std::runtime_error("s3rver is not installed at " + program.toStdString() +
                                 ": run scripts/install-deps (npm install into tools/node)");
    process_.setProgram(program);
    process_.setArguments({QStringLiteral("-d"), folder_.path(), QStringLiteral("-a"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("0"),
                           QStringLiteral("--configure-bucket"), QString::fromLatin1(kMarkerBucket)});
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start();
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    while (port_ == 0 && process_.waitForReadyRead(20000)) {
        output_ += QString::fromUtf8(process_.readAll());
        if (const auto match = listening.match(output_); match.hasMatch()) port_ = match.captured(1).toInt();
    }
    if (port_ == 0) throw std::runtime_error("s3rver did not start: " + output_.toStdString());
}

S3rver::~S3rver() {
    freeze(false);
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
}

void S3rver::freeze(bool frozen) {
    ::kill(static_cast<pid_t>(process_.processId()), frozen ? SIGSTOP : SIGCONT);
}

bool S3rver::logged(const QString& text) {
    output_ += QString::fromUtf8(process_.readAll());
    while (!output_.contains(text) && process_.waitForReadyRead(10000))
        output_ += QString::fromUtf8(process_.readAll());
    return output_.contains(text);
}

} // namespace fdx::e2e
