#pragma once
// The HTTP side of the stub: answers each request by its path and keeps the record of them.
#include "ftpfolder.h"
#include "requestlog.h"

#include <QAbstractHttpServer>
#include <QHttpServerResponse>

#include <optional>

namespace fdx::stub {

class WeldnetStub : public QAbstractHttpServer {
  public:
    explicit WeldnetStub(std::optional<QString> filesDir, QObject* parent = nullptr);

  protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

  private:
    QHttpServerResponse answer(const QHttpServerRequest& request);
    // /_stub/...: the record of requests, itself not recorded.
    QHttpServerResponse control(const QHttpServerRequest& request, const QByteArray& path);
    QHttpServerResponse download(const QHttpServerRequest& request, const QByteArray& encodedName) const;
    static QHttpServerResponse page(const QHttpServerRequest& request, const QByteArray& path);

    FtpFolder ftp_;
    RequestLog log_;
};

} // namespace fdx::stub
