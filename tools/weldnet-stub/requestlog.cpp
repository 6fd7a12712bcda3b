/*
 * Builds the test record of each request and keeps a bounded list of records. recordOf copies
 * method, path, query, body, decoded form fields and two headers. Secrets are masked in the path,
 * the query, a form body and the decoded fields. RequestLog::add appends a record and drops the
 * oldest ones while the count or the estimated size is over its limit. toJson writes the records
 * oldest first.
 */
#include "requestlog.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonObject>
#include <QMetaEnum>

namespace fdx::stub {
namespace {
// "/auth/.../password/SECRET/..." -> "/auth/.../password/***/...".
QByteArray maskedPath(const QByteArray& path) {
    // The leading "/" gives an empty first segment. For "/auth/password/pw/x" the segments are "",
    // "auth", "password", "pw", "x", and "pw" is replaced by the masked text.
    QList<QByteArray> segments = path.split('/');
    // Stops one short of the end, because the last segment has no following value to mask.
    for (qsizetype k = 0; k + 1 < segments.size(); ++k)
        if (isSecretField(decodeFormText(segments[k]))) segments[k + 1] = kMaskedSecret;
    return segments.join('/');
}

QString header(const QHttpServerRequest& request, const QByteArray& name) {
    return QString::fromUtf8(request.value(name));
}
} // namespace

QString methodName(const QHttpServerRequest& request) {
    const char* name = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    // valueToKey gives the enum key name (for example "Get"), which is upper-cased. A value with
    // no single key gives "UNKNOWN".
    return name != nullptr ? QString::fromLatin1(name).toUpper() : QString("UNKNOWN");
}

QByteArray encodedPath(const QHttpServerRequest& request) {
    return request.url().path(QUrl::FullyEncoded).toUtf8();
}

RecordedRequest recordOf(const QHttpServerRequest& request) {
    RecordedRequest record;
    record.method = methodName(request);
    record.path = QString::fromUtf8(maskedPath(encodedPath(request)));
    const QByteArray query = request.url().query(QUrl::FullyEncoded).toUtf8();
    record.query = QString::fromUtf8(maskedForm(query));
    const bool isForm = header(request, "Content-Type").startsWith("application/x-www-form-urlencoded");
    record.body = QString::fromUtf8(isForm ? maskedForm(request.body()) : request.body());
    // Fields come from the body when there is one, but only if it is a form. A non-form body gives
    // no fields. An empty body falls back to the query fields.
    record.form = decodeForm(request.body().isEmpty() ? query : isForm ? request.body() : QByteArray());
    // Decoding restores the raw values, so secret fields are masked again here even though the
    // body and query texts were already masked.
    for (auto& field : record.form)
        if (isSecretField(field.name)) field.value = kMaskedSecret;
    record.contentType = header(request, "Content-Type");
    record.userAgent = header(request, "User-Agent");
    record.timeMs = QDateTime::currentMSecsSinceEpoch();
    return record;
}

RequestLog::RequestLog(std::size_t mostRequests, qsizetype mostBytes)
    : mostRequests_(mostRequests), mostBytes_(mostBytes) {}

qsizetype RequestLog::sizeOf(const RecordedRequest& request) {
    qsizetype size = request.path.size() + request.query.size() + request.body.size();
    for (const auto& field : request.form)
        size += field.name.size() + field.value.size();
    // Counts two bytes per character of the recorded texts only, so the byte limit is an estimate.
    return size * qsizetype(sizeof(QChar));
}

void RequestLog::add(RecordedRequest request) {
    bytes_ += sizeOf(request);
    requests_.push_back(std::move(request));
    // The newest record is always kept, even when it alone exceeds the byte limit. With the
    // default limit of 1000, adding a 1001st record drops the oldest one.
    while (requests_.size() > 1 && (requests_.size() > mostRequests_ || bytes_ > mostBytes_)) {
        bytes_ -= sizeOf(requests_.front());
        requests_.pop_front();
    }
}

void RequestLog::clear() {
    requests_.clear();
    bytes_ = 0;
}

QJsonArray RequestLog::toJson() const {
    QJsonArray list;
    for (const auto& request : requests_) {
        QJsonObject form;
        for (const auto& field : request.form)
            if (!form.contains(field.name)) form.insert(field.name, field.value);
        QJsonObject headers;
        if (!request.contentType.isEmpty()) headers.insert("Content-Type", request.contentType);
        if (!request.userAgent.isEmpty()) headers.insert("User-Agent", request.userAgent);
        list.append(QJsonObject{{"method", request.method},
                                {"path", request.path},
                                {"query", request.query},
                                {"body", request.body},
                                {"form", form},
                                {"headers", headers},
                                {"timeMs", request.timeMs}});
    }
    return list;
}

} // namespace fdx::stub
