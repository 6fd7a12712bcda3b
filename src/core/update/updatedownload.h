#pragma once
#include "core/app/screentext.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace fdx {

// One HTTP GET of the update check: the manifest into memory, or the archive into a file of the
// program's folder. It runs in the caller's event loop, so a window stays alive through it; a host
// that sends nothing for the silence limit ends it with an error.
class UpdateDownload : public QObject {
    Q_OBJECT
  public:
    explicit UpdateDownload(QString userAgent, int silenceLimitMs = 15000, QObject* parent = nullptr);
    ~UpdateDownload() override;

    // finished(body) with the whole answer; an empty answer fails with "Stream size is zero after
    // 'Sending: GET' " and the HTTP status code.
    void getManifest(const QUrl& url);
    // Creates (or empties) the file and writes the answer into it; on an error the partial file
    // is deleted. finished() brings an empty body.
    void getArchive(const QUrl& url, const QString& path);
    // Stops the transfer: aborted() follows, neither finished() nor failed(). A partial archive is
    // kept, closed, for the next check to find by its size.
    void abort();
    bool busy() const { return !reply_.isNull(); }

  Q_SIGNALS:
    void progress(qint64 received, qint64 total);
    void finished(const QByteArray& body);
    // Why, in both languages (an HTTP library's own text is English in both).
    void failed(const LocalText& error);
    void aborted();

  private:
    void start(const QUrl& url);
    void onReadyRead();
    // Adds the bytes to the body or the file; false when the file cannot take them.
    bool keep(const QByteArray& chunk);
    LocalText writeError() const;
    void onFinished();
    void fail(const LocalText& error);

    // Held by pointer so that users of this class need no network headers.
    std::unique_ptr<QNetworkAccessManager> network_;
    QString userAgent_;
    int silenceLimitMs_;
    QPointer<QNetworkReply> reply_;
    QFile file_;
    QByteArray body_;
    // Bytes of the body received so far: a transfer whose connection dropped before its announced
    // length arrived is a failure, however the connection ended.
    qint64 received_ = 0;
    bool toFile_ = false;
    bool aborting_ = false;
};

} // namespace fdx
