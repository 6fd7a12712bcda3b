#pragma once
#include "core/app/screentext.h"
#include "core/online/storageaccount.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace fdx {

inline constexpr const char* kMarkerBucket = "fuse-map-markers";

// The folder of a login's marker files: every "." as "_" and every "@" as "_at_".
QString markerFolder(const QString& login);
// "MapData_dd-mm-yyyy_hh_mm_ss.txt" for the local time.
QString markerObjectName(const QDateTime& local);
// The marker data lines joined with carriage returns, in UTF-8.
QByteArray markerStream(const QStringList& lines);

// One marker file put into the bucket by a signed PUT to the account's endpoint (the bucket
// addressed by path). It runs in the caller's event loop; a service that stays silent for the
// time limit ends it as a failure.
class MarkerUpload : public QObject {
    Q_OBJECT
  public:
    explicit MarkerUpload(StorageAccount account, int timeLimitMs = 30000, QObject* parent = nullptr);
    ~MarkerUpload() override;

    // The key is folder "/" objectName. finished() follows with the log line.
    void UploadObject(const QString& folder, const QString& objectName, const QByteArray& stream);
    bool busy() const { return !reply_.isNull(); }

  Q_SIGNALS:
    // ok: the service stored the object. line: "UploadObject:Upload to fuse-map-markers KEY OK!",
    // "UploadObject Failure! STATUS StatusCode: CODE" (the same in both languages) or what ended
    // the connection, in both languages.
    void finished(bool ok, const LocalText& line);

  private:
    void onFinished();

    StorageAccount account_;
    int timeLimitMs_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QPointer<QNetworkReply> reply_;
    QString key_;
};

} // namespace fdx
