/*
 * Computes the storage service's Signature Version 4 values. amzDate, payloadHash and encodedPath
 * give the pieces a request carries. authorization builds the canonical request from them, hashes
 * it into the string to sign, and signs that with the key signingKey derives. The caller must pass
 * the same time, path and hash it puts on the request.
 */
#include "core/online/signaturev4.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <utility>

namespace fdx {
namespace {

QByteArray hmac(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

SignatureV4::SignatureV4(QString accessKeyId, QString secretKey, QString region, QString service)
    : accessKeyId_(std::move(accessKeyId)), secretKey_(std::move(secretKey)), region_(std::move(region)),
      service_(std::move(service)) {}

QByteArray SignatureV4::amzDate(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray SignatureV4::payloadHash(const QByteArray& body) {
    return sha256Hex(body);
}

QByteArray SignatureV4::encodedPath(const QString& path) {
    // Letters, digits and - . _ ~ stay as they are. "/" is kept too, so the path segments survive.
    return path.toUtf8().toPercentEncoding("/~");
}

QByteArray SignatureV4::signingKey(const QByteArray& day) const {
    // Each step keys the next HMAC with the previous result, in this order: the secret, then the
    // day, region, service and the fixed "aws4_request".
    QByteArray key = hmac("AWS4" + secretKey_.toUtf8(), day);
    key = hmac(key, region_.toUtf8());
    key = hmac(key, service_.toUtf8());
    return hmac(key, "aws4_request");
}

QByteArray SignatureV4::authorization(const QByteArray& method, const QByteArray& path,
                                      const QByteArray& query,
                                      const std::map<QByteArray, QByteArray>& headers,
                                      const QByteArray& payloadHash, const QDateTime& when) const {
    QByteArray canonicalHeaders;
    QByteArray signedHeaders;
    // std::map yields names in byte order, as the canonical form needs, so the names must already
    // be lower case. Values are trimmed at both ends only.
    for (const auto& [name, value] : headers) {
        canonicalHeaders += name + ':' + value.trimmed() + '\n';
        signedHeaders += (signedHeaders.isEmpty() ? "" : ";") + name;
    }
    // Each header line ends in '\n', and one more '\n' leaves the empty line before the
    // signed-header list.
    const QByteArray canonicalRequest = method + '\n' + path + '\n' + query + '\n' + canonicalHeaders + '\n' +
                                        signedHeaders + '\n' + payloadHash;
    const QByteArray stamp = amzDate(when);
    // The first eight characters of the stamp, e.g. "20130524" from "20130524T000000Z".
    const QByteArray day = stamp.left(8);
    const QByteArray scope = day + '/' + region_.toUtf8() + '/' + service_.toUtf8() + "/aws4_request";
    const QByteArray stringToSign =
        "AWS4-HMAC-SHA256\n" + stamp + '\n' + scope + '\n' + sha256Hex(canonicalRequest);
    const QByteArray signature = hmac(signingKey(day), stringToSign).toHex();
    return "AWS4-HMAC-SHA256 Credential=" + accessKeyId_.toUtf8() + '/' + scope +
           ",SignedHeaders=" + signedHeaders + ",Signature=" + signature;
}

} // namespace fdx
