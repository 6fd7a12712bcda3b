// The marker upload against s3rver, an S3-compatible storage server on the loopback started for
// each test with a fresh folder and the marker bucket.
#include "core/online/markerupload.h"
#include "core/online/signaturev4.h"
#include "loopback.h"
#include "s3rver_harness.h"
#include "weldnet_stub_harness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fdx;
using e2e::ensureApplication;

namespace {

StorageAccount account(const QString& endpoint, const QString& keyId, const QString& secret) {
    return {QUrl(endpoint), QStringLiteral("us-west-1"), keyId, secret};
}

struct Outcome {
    bool ended = false;
    bool ok = false;
    QString line;
};

Outcome upload(const StorageAccount& storage, const QString& folder, const QString& objectName,
               const QByteArray& stream, int timeLimitMs = 30000) {
    ensureApplication();
    MarkerUpload upload(storage, timeLimitMs);
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(&upload, &MarkerUpload::finished, &loop, [&](bool ok, const QString& line) {
        outcome = {true, ok, line};
        loop.quit();
    });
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
    const QStringList lines = {QStringLiteral("{"),
                               QStringLiteral("\"12*\":"),
                               QStringLiteral("\t{"),
                               QStringLiteral("\t\t\"5\":\"Wał \\\"Łódź\\\" & <B>\","),
                               QStringLiteral("\t\t\"lat\":\"52.123456\""),
                               QStringLiteral("\t}"),
                               QStringLiteral("}")};
    const QByteArray stream = markerStream(lines);
    for (const auto& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const Outcome outcome =
            upload(account(server.endpoint(), QStringLiteral("S3RVER"), QStringLiteral("S3RVER")),
                   markerFolder(QString::fromUtf8(c.login)),
                   markerObjectName(QDateTime(QDate(2026, 3, 7), QTime(9, 30, 15))), stream);
        ASSERT_TRUE(outcome.ended);
        EXPECT_TRUE(outcome.ok) << outcome.line.toStdString();
        EXPECT_EQ(outcome.line,
                  QStringLiteral("UploadObject:Upload to fuse-map-markers ") + key + QStringLiteral(" OK!"));
        // The request went out with the path it was signed for. s3rver logs an answered request
        // as its path less the first six characters, the status and the time.
        const QByteArray path = SignatureV4::encodedPath(QStringLiteral("/fuse-map-markers/") + key);
        EXPECT_TRUE(
            server.logged(QStringLiteral(": ") + QString::fromLatin1(path.mid(6)) + QStringLiteral(" 200 ")))
            << server.output().toStdString();
        const e2e::HttpReply stored = e2e::httpGet(server.port(), path.toStdString());
        EXPECT_EQ(stored.status, 200) << c.login;
        EXPECT_EQ(QByteArray::fromStdString(stored.body), stream) << c.login;
    }
}

TEST(StorageUpload, AnAccountTheServiceDoesNotKnowIsReportedWithItsStatus) {
    e2e::S3rver server;
    const Outcome outcome =
        upload(account(server.endpoint(), QStringLiteral("NOBODY"), QStringLiteral("S3RVER")),
               QStringLiteral("jan_at_x_pl"), QStringLiteral("MapData_01-01-2026_00_00_00.txt"), "{}");
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, QStringLiteral("UploadObject Failure! Forbidden StatusCode: 403"));
    EXPECT_EQ(
        e2e::httpGet(server.port(), "/fuse-map-markers/jan_at_x_pl/MapData_01-01-2026_00_00_00.txt").status,
        404);
}

TEST(StorageUpload, AServiceThatStopsAnsweringEndsTheUploadAtItsTimeLimit) {
    e2e::S3rver server;
    server.freeze(true);
    const Outcome outcome =
        upload(account(server.endpoint(), QStringLiteral("S3RVER"), QStringLiteral("S3RVER")),
               QStringLiteral("a"), QStringLiteral("b.txt"), "{}", 1000);
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.line, QStringLiteral("no answer from 127.0.0.1 for 1 s"));
}

} // namespace
