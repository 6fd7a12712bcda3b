/*
 * Uploads one marker file to a path-addressed bucket. markerFolder, markerObjectName and
 * markerStream make the key parts and the body, and UploadObject signs a PUT with SignatureV4 and
 * hands it to the owned network manager. The pending reply stays in reply_ until onFinished turns
 * the outcome into one finished() signal. key_ keeps the key for the success line.
 */
#include "core/online/markerupload.h"

#include "core/app/transfertexts.h"
#include "core/online/onlinetexts.h"
#include "core/online/signaturev4.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <utility>

namespace fdx {

QString markerFolder(const QString& login) {
    QString folder = login;
    folder.replace(u'.', u'_');
    folder.replace(u'@', QStringLiteral("_at_"));
    return folder;
}

QString markerObjectName(const QDateTime& local) {
    return QStringLiteral("MapData_") + local.toString(QStringLiteral("dd-MM-yyyy_HH_mm_ss")) +
           QStringLiteral(".txt");
}

QByteArray markerStream(const QStringList& lines) {
    // No carriage return follows the last line.
    return lines.join(u'\r').toUtf8();
}

MarkerUpload::MarkerUpload(StorageAccount account, int timeLimitMs, QObject* parent)
    : QObject(parent), account_(std::move(account)), timeLimitMs_(timeLimitMs),
      network_(std::make_unique<QNetworkAccessManager>()) {}

MarkerUpload::~MarkerUpload() {
    // Disconnecting first keeps onFinished from running on an object that is being destroyed when
    // the abort finishes the reply.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void MarkerUpload::UploadObject(const QString& folder, const QString& objectName, const QByteArray& stream) {
    key_ = folder + u'/' + objectName;
    const QByteArray path = SignatureV4::encodedPath(u'/' + QString::fromLatin1(kMarkerBucket) + u'/' + key_);
    const QUrl& endpoint = account_.endpoint;
    QByteArray host = endpoint.host(QUrl::FullyEncoded).toUtf8();
    // The port goes into the host only when the endpoint names one. The request URL is built from
    // the same host bytes and encoded path, so what is signed matches what is sent.
    if (endpoint.port() != -1) host += ':' + QByteArray::number(endpoint.port());
    // One time serves both x-amz-date and the signature, so both name the same second.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QByteArray payloadHash = SignatureV4::payloadHash(stream);
    const std::map<QByteArray, QByteArray> signedHeaders = {
        {"host", host}, {"x-amz-content-sha256", payloadHash}, {"x-amz-date", SignatureV4::amzDate(now)}};
    const SignatureV4 signature(account_.accessKeyId, account_.secretKey, account_.region);

    QNetworkRequest request(QUrl::fromEncoded(endpoint.scheme().toLatin1() + "://" + host + path));
    for (const auto& [name, value] : signedHeaders)
        request.setRawHeader(name, value);
    request.setRawHeader("Authorization",
                         signature.authorization("PUT", path, QByteArray(), signedHeaders, payloadHash, now));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
    request.setTransferTimeout(timeLimitMs_);
    reply_ = network_->put(request, stream);
    connect(reply_, &QNetworkReply::finished, this, &MarkerUpload::onFinished);
}

void MarkerUpload::onFinished() {
    QNetworkReply* reply = reply_;
    // Cleared before signalling, so busy() is false inside finished() handlers. deleteLater keeps
    // the reply readable for the rest of this method.
    reply_.clear();
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // The service's answers have log lines of their own, the same in both languages.
    const auto logLine = [](const QString& line) { return LocalText{line, line}; };
    if (reply->error() == QNetworkReply::NoError) {
        Q_EMIT finished(true, logLine(QStringLiteral("UploadObject:Upload to %1 %2 OK!")
                                          .arg(QString::fromLatin1(kMarkerBucket), key_)));
        return;
    }
    // A status attribute means the service answered with an error, e.g. "UploadObject Failure!
    // Forbidden StatusCode: 403".
    if (status.isValid()) {
        Q_EMIT finished(
            false, logLine(QStringLiteral("UploadObject Failure! %1 StatusCode: %2")
                               .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                               .arg(status.toInt())));
        return;
    }
    const LocalText why =
        reply->error() == QNetworkReply::OperationCanceledError
            ? filled(kTextNoAnswer, account_.endpoint.host(), QString::number(timeLimitMs_ / 1000.0))
            : logLine(reply->errorString());
    Q_EMIT finished(false, filled(txt::UploadFailed, why));
}

} // namespace fdx
