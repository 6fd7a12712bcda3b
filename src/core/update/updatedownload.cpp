/*
 * Runs one GET at a time on its own QNetworkAccessManager and reports the result through signals.
 * getManifest and getArchive set toFile_ and the target, then start sends the request and connects
 * the reply. onReadyRead and onFinished pass each chunk through keep, which counts received_ and
 * fills body_ or file_. onFinished then sorts the end into aborted, failed or finished, and fail
 * deletes a partial archive file.
 */
#include "core/update/updatedownload.h"

#include "core/app/transfertexts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace fdx {

UpdateDownload::UpdateDownload(QString userAgent, int silenceLimitMs, QObject* parent)
    : QObject(parent), network_(std::make_unique<QNetworkAccessManager>()), userAgent_(std::move(userAgent)),
      silenceLimitMs_(silenceLimitMs) {}

UpdateDownload::~UpdateDownload() {
    if (reply_) {
        // Disconnected first, so the finished signal that abort raises cannot reach this object
        // while it is being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

void UpdateDownload::getManifest(const QUrl& url) {
    toFile_ = false;
    body_.clear();
    start(url);
}

void UpdateDownload::getArchive(const QUrl& url, const QString& path) {
    toFile_ = true;
    if (file_.isOpen()) file_.close();
    file_.setFileName(path);
    // Truncate empties a file left by an earlier attempt. When opening fails, file_ is not open,
    // so fail has no file to remove.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fail(filled(kTextCannotWrite, path, file_.errorString()));
        return;
    }
    start(url);
}

void UpdateDownload::start(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    // The limit counts from the last byte received, so a slow but live transfer goes on.
    request.setTransferTimeout(silenceLimitMs_);
    // Both are reset for each transfer, so a count or abort flag from the previous transfer cannot
    // carry into this one.
    aborting_ = false;
    received_ = 0;
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::downloadProgress, this, &UpdateDownload::progress);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateDownload::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateDownload::onFinished);
}

void UpdateDownload::abort() {
    if (!reply_) return;
    aborting_ = true;
    reply_->abort();
}

void UpdateDownload::onReadyRead() {
    if (reply_ && !keep(reply_->readAll())) {
        // A file that cannot take the bytes ends the transfer at once.
        QNetworkReply* reply = reply_;
        // reply_ is cleared and the reply disconnected before abort, so onFinished never runs for
        // it and aborting_ stays false. The end is reported here as a write failure.
        reply_.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        fail(writeError());
    }
}

bool UpdateDownload::keep(const QByteArray& chunk) {
    // Counted before the write, so received_ holds what arrived even when the file took less.
    received_ += chunk.size();
    if (!toFile_) {
        body_ += chunk;
        return true;
    }
    return file_.write(chunk) == chunk.size();
}

LocalText UpdateDownload::writeError() const {
    return filled(kTextCannotWrite, file_.fileName(), file_.errorString());
}

void UpdateDownload::onFinished() {
    QNetworkReply* reply = reply_;
    reply->deleteLater();
    reply_.clear();
    // An abort requested through abort() closes the file but keeps it.
    if (aborting_) {
        if (file_.isOpen()) file_.close();
        Q_EMIT aborted();
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // Requested aborts return above and failing writes disconnect the reply, so a cancelled
        // reply here means the transfer timeout. With 15000 ms, the text says 15 seconds.
        fail(reply->error() == QNetworkReply::OperationCanceledError
                 ? filled(kTextNoAnswer, reply->url().host(), QString::number(silenceLimitMs_ / 1000.0))
                 : LocalText{reply->errorString(), reply->errorString()});
        return;
    }
    // The bytes still buffered in the reply are kept first. flush makes a full disk show up here
    // rather than at close.
    if (!keep(reply->readAll()) || (toFile_ && !file_.flush())) {
        fail(writeError());
        return;
    }
    if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        length.isValid() && length.toLongLong() != received_) {
        fail(filled(kTextConnectionEnded, reply->url().host(), QString::number(received_),
                    QString::number(length.toLongLong())));
        return;
    }
    if (toFile_) {
        file_.close();
        Q_EMIT finished(QByteArray());
        return;
    }
    // An empty body fails only a manifest request, because the archive case has already returned
    // above.
    if (body_.isEmpty()) {
        // The reader's own log line, the same in both languages.
        const QString line = QStringLiteral("Stream size is zero after 'Sending: GET' %1")
                                 .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        fail({line, line});
        return;
    }
    Q_EMIT finished(body_);
}

void UpdateDownload::fail(const LocalText& error) {
    if (toFile_ && file_.isOpen()) {
        file_.close();
        file_.remove();
    }
    Q_EMIT failed(error);
}

} // namespace fdx
