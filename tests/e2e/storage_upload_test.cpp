// The marker upload against s3rver, an S3-compatible storage server on the loopback started for
// each test with a fresh folder and the marker bucket, behind the checkpoint that recomputes every
// request's Signature Version 4 with AWS's own signer.
#include "core/online/markerupload.h"
#include "core/online/signaturev4.h"
#include "loopback.h"
#include "s3rver_harness.h"
#include "weldnet_stub_harness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace fdx;
using e2e::ensureApplication;
using e2e::S3rver;
using e2e::TamperingRelay;

namespace {

StorageAccount account(const QString& endpoint, const QString& keyId, const QString& secret) {
    // Every account uses the region us-west-1; only the endpoint and the key pair change between
    // the tests.
    return {QUrl(endpoint), QStringLiteral("us-west-1"), keyId, secret};
}

struct Outcome {
    // ended stays false unless the finished signal came within the 60 s wait.
    bool ended = false;
    bool ok = false;
    QString line;
    QString polishLine;
};

Outcome upload(const StorageAccount& storage, const QString& folder, const QString& objectName,
               const QByteArray& stream, int timeLimitMs = 30000) {
    // The event loop below needs an application object.
    ensureApplication();
    MarkerUpload upload(storage, timeLimitMs);
    Outcome outcome;
    QEventLoop loop;
    // The handler is connected before the upload starts, so the finished signal is caught; it
    // keeps both language versions of the result line.
    QObject::connect(&upload, &MarkerUpload::finished, &loop, [&](bool ok, const LocalText& line) {
        outcome = {true, ok, line.en, line.pl};
        loop.quit();
    });
    // A guard against an upload that never finishes: the loop ends after 60 s with ended false.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    upload.UploadObject(folder, objectName, stream);
    loop.exec();
    return outcome;
}

TEST(StorageUpload, TheMarkerFileLandsUnderItsKeyWithItsBody) {
    e2e::S3rver server;
    const struct {
        const char* login;
        const char* key;
    } cases[] = {
        {"jan.kowalski@firma.pl", "jan_kowalski_at_firma_pl/MapData_07-03-2026_09_30_15.txt"},
        {"Łukasz Żółw+1@x.pl", "Łukasz Żółw+1_at_x_pl/MapData_07-03-2026_09_30_15.txt"},
    };
    // Quotes, an ampersand, angle brackets, a tab and Polish letters in the marker lines check
    // that the body is stored byte for byte.
    const QStringList lines = {QStringLiteral("{"),
                               QStringLiteral("\"12*\":"),
                               QStringLiteral("\t{"),
                               QStringLiteral("\t\t\"5\":\"Wał \\\"Łódź\\\" & <B>\","),
                               QStringLiteral("\t\t\"lat\":\"52.123456\""),
                               QStringLiteral("\t}"),
                               QStringLiteral("}")};
    const QByteArray stream = markerStream(lines);
    for (const auto& c : cases) {
        // The object key is the folder made from the login ('.' becomes '_', '@' becomes "_at_",
        // other characters kept) and the name made from the date, day first.
        const QString key = QString::fromUtf8(c.key);
        const Outcome outcome =
            upload(account(server.endpoint(), QString::fromLatin1(S3rver::kAccessKeyId),
                           QString::fromLatin1(S3rver::kSecret)),
                   markerFolder(QString::fromUtf8(c.login)),
                   markerObjectName(QDateTime(QDate(2026, 3, 7), QTime(9, 30, 15))), stream);
        ASSERT_TRUE(outcome.ended);
        EXPECT_TRUE(outcome.ok) << outcome.line.toStdString();
        EXPECT_EQ(outcome.line,
                  QStringLiteral("UploadObject:Upload to fuse-map-markers ") + key + QStringLiteral(" OK!"));
        // The request went out with the path it was signed for. s3rver logs an answered request
        // as its path less the first six characters, the status and the time.
        const QByteArray path = SignatureV4::encodedPath(QStringLiteral("/fuse-map-markers/") + key);
        // The checkpoint recomputed this request's signature and let it pass.
        EXPECT_TRUE(
            server.checked(QStringLiteral("PUT ") + QString::fromLatin1(path) + QStringLiteral(" passed")))
            << server.checkpointOutput().toStdString();
        EXPECT_TRUE(
            server.logged(QStringLiteral(": ") + QString::fromLatin1(path.mid(6)) + QStringLiteral(" 200 ")))
            << server.output().toStdString();
        // The object is read back from the storage port directly, so the checkpoint plays no part
        // in the reading.
        const e2e::HttpReply stored = e2e::httpGet(server.storagePort(), path.toStdString());
        EXPECT_EQ(stored.status, 200) << c.login;
        EXPECT_EQ(QByteArray::fromStdString(stored.body), stream) << c.login;
    }
}

TEST(StorageUpload, AnAccountTheServiceDoesNotKnowIsReportedWithItsStatus) {
    e2e::S3rver server;
    const Outcome outcome =
        upload(account(server.endpoint(), QStringLiteral("NOBODY"), QString::fromLatin1(S3rver::kSecret)),
               QStringLiteral("jan_at_x_pl"), QStringLiteral("MapData_01-01-2026_00_00_00.txt"), "{}");
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, QStringLiteral("UploadObject Failure! Forbidden StatusCode: 403"));
    EXPECT_EQ(outcome.polishLine, outcome.line) << "the service's log line is the same in both languages";
    // Nothing was stored under the key: the GET gets 404.
    EXPECT_EQ(
        e2e::httpGet(server.storagePort(), "/fuse-map-markers/jan_at_x_pl/MapData_01-01-2026_00_00_00.txt")
            .status,
        404);
}

TEST(StorageUpload, AServiceThatStopsAnsweringEndsTheUploadAtItsTimeLimit) {
    e2e::S3rver server;
    // The frozen server takes the request but never answers, so only the upload's own time limit
    // of 1000 ms ends it, shown as 1 s in the line.
    server.freeze(true);
    const Outcome outcome = upload(account(server.endpoint(), QString::fromLatin1(S3rver::kAccessKeyId),
                                           QString::fromLatin1(S3rver::kSecret)),
                                   QStringLiteral("a"), QStringLiteral("b.txt"), "{}", 1000);
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, QStringLiteral("The marker upload failed: no answer from 127.0.0.1 for 1 s"));
    EXPECT_EQ(outcome.polishLine,
              QStringLiteral("Wysyłanie znaczników nie powiodło się: brak odpowiedzi z 127.0.0.1 przez 1 s"));
}

// The request's header line of the name (lower case) with its last character changed.
void changeHeader(std::string& head, const std::string& name) {
    // The header is found case-insensitively in a lower-case copy; tolower keeps every character
    // in its place, so the position found holds in head too.
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // The search starts at the CR LF before the header line, so a name that only ends in the one
    // looked for is not matched.
    const std::size_t line = lower.find("\r\n" + name + ":");
    ASSERT_NE(line, std::string::npos) << head;
    // The next CR LF ends the header line; the character two places before it is flipped, '0' to
    // '1' and any other to '0'.
    char& last = head[head.find("\r\n", line + 2) - 2];
    last = last == '0' ? '1' : '0';
}

// Four requests go out through the relay: only the one signed with the right secret and left
// unchanged passes the checkpoint and gets stored, the other three get 403 SignatureDoesNotMatch
// and leave nothing.
TEST(StorageUpload, OnlyARequestSignedWithTheRightSecretAndSentUnchangedIsStored) {
    S3rver server;
    const QByteArray stream =
        markerStream({QStringLiteral("{"), QStringLiteral("\"3*\":{\"5\":\"Łódź\"}"), QStringLiteral("}")});
    const struct {
        const char* name;
        const char* secret;
        TamperingRelay::Change change;
        const char* checkpointVerdict;
    } cases[] = {
        {"right secret", S3rver::kSecret, [](std::string&, std::string&) {}, " passed"},
        {"wrong secret", "S3RVEr", [](std::string&, std::string&) {}, " 403 SignatureDoesNotMatch"},
        {"signed header changed", S3rver::kSecret,
         [](std::string& head, std::string&) { changeHeader(head, "x-amz-date"); },
         " 403 SignatureDoesNotMatch"},
        {"body changed", S3rver::kSecret,
         [](std::string&, std::string& body) { body[1] = char(body[1] ^ 0x01); },
         " 403 SignatureDoesNotMatch"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool good = std::string_view(c.checkpointVerdict) == " passed";
        // Every request goes through the relay, so only the change differs between the cases.
        TamperingRelay relay(server.checkpointPort(), c.change);
        // Each case writes under its own folder, so an object stored by one case cannot answer
        // another case's GET.
        const QString folder = QStringLiteral("case%1").arg(++number);
        const QString objectName = QStringLiteral("MapData_07-03-2026_09_30_15.txt");
        const Outcome outcome = upload(account(relay.address(), QString::fromLatin1(S3rver::kAccessKeyId),
                                               QString::fromLatin1(c.secret)),
                                       folder, objectName, stream);
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.ok, good) << outcome.line.toStdString();
        EXPECT_EQ(
            outcome.line,
            good ? QStringLiteral("UploadObject:Upload to fuse-map-markers %1/%2 OK!").arg(folder, objectName)
                 : QStringLiteral("UploadObject Failure! Forbidden StatusCode: 403"));
        const QString path = QStringLiteral("/fuse-map-markers/") + folder + u'/' + objectName;
        EXPECT_TRUE(server.checked(QStringLiteral("PUT ") + path + QLatin1String(c.checkpointVerdict)))
            << server.checkpointOutput().toStdString();
        const e2e::HttpReply stored = e2e::httpGet(server.storagePort(), path.toStdString());
        // Only a request that passed was stored; every refused one leaves the key empty (404).
        EXPECT_EQ(stored.status, good ? 200 : 404);
        if (good) EXPECT_EQ(QByteArray::fromStdString(stored.body), stream);
    }
}

} // namespace
