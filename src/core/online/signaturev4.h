#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>

namespace fdx {

// Signature Version 4 of the S3 storage service: a request is signed with HMAC-SHA256 under a
// key derived from the secret, the day, the region and the service, so the secret itself never
// travels.
class SignatureV4 {
  public:
    SignatureV4(QString accessKeyId, QString secretKey, QString region,
                QString service = QStringLiteral("s3"));

    // The Authorization header's value. headers: every signed header by lower-case name (host,
    // x-amz-date and x-amz-content-sha256 at least); path: the canonical (already encoded) path.
    QByteArray authorization(const QByteArray& method, const QByteArray& path, const QByteArray& query,
                             const std::map<QByteArray, QByteArray>& headers, const QByteArray& payloadHash,
                             const QDateTime& when) const;

    // "20130524T000000Z": the request time in UTC, as x-amz-date carries it.
    static QByteArray amzDate(const QDateTime& when);
    // Lower-case hexadecimal SHA-256 of the body (x-amz-content-sha256).
    static QByteArray payloadHash(const QByteArray& body);
    // The path as the service signs it: every UTF-8 byte other than letters, digits, - _ . ~ and
    // "/" as "%" and two upper-case hexadecimal digits.
    static QByteArray encodedPath(const QString& path);

  private:
    QByteArray signingKey(const QByteArray& day) const;

    QString accessKeyId_;
    QString secretKey_;
    QString region_;
    QString service_;
};

} // namespace fdx
