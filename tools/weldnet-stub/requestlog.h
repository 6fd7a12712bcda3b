#pragma once
// What the stub received, for tests: the latest requests, passwords masked.
#include "formfields.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <deque>

class QHttpServerRequest;

namespace fdx::stub {

struct RecordedRequest {
    QString method;
    QString path;    // as sent (percent-encoded); the segment after "password" masked
    QString query;   // as sent, without "?"; secret fields masked
    QString body;    // as sent; secret fields of a form masked
    FormFields form; // decoded fields: of the form body, or of the query when there is no body
    QString contentType;
    QString userAgent;
    qint64 timeMs = 0; // milliseconds since 1970 UTC
};

// The record of a request with every password replaced by "***".
RecordedRequest recordOf(const QHttpServerRequest& request);

// The newest requests, at most a number of them and about a number of bytes; older ones go first.
class RequestLog {
  public:
    explicit RequestLog(std::size_t mostRequests = 1000, qsizetype mostBytes = 64 * 1024 * 1024);

    void add(RecordedRequest request);
    void clear();
    // [{method, path, query, body, form: {name: value}, headers: {Content-Type, User-Agent}, timeMs}]
    QJsonArray toJson() const;

  private:
    static qsizetype sizeOf(const RecordedRequest& request);

    std::size_t mostRequests_;
    qsizetype mostBytes_;
    qsizetype bytes_ = 0;
    std::deque<RecordedRequest> requests_;
};

// The method's name as sent ("GET", "POST", ...).
QString methodName(const QHttpServerRequest& request);
// The path of the request as sent, still percent-encoded.
QByteArray encodedPath(const QHttpServerRequest& request);

} // namespace fdx::stub
