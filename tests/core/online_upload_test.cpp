// What the marker upload signs and sends: the Signature Version 4 of the storage service (checked
// against the service's published examples), the key of a marker file and the storage account
// read from the settings.
#include "core/app/passwordvault.h"
#include "core/app/settings.h"
#include "core/online/markerupload.h"
#include "core/online/signaturev4.h"
#include "core/online/storageaccount.h"

#include <QTimeZone>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace fdx;

namespace {

const QString kExampleKeyId = QStringLiteral("AKIAIOSFODNN7EXAMPLE");
const QString kExampleSecret = QStringLiteral("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY");
const QDateTime kExampleTime(QDate(2013, 5, 24), QTime(0, 0), Qt::UTC);

TEST(SignatureV4, SignsThePublishedPutObjectExample) {
    const QByteArray body = "Welcome to Amazon S3.";
    const QByteArray hash = SignatureV4::payloadHash(body);
    EXPECT_EQ(hash, "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072");
    const std::map<QByteArray, QByteArray> headers = {{"date", "Fri, 24 May 2013 00:00:00 GMT"},
                                                      {"host", "examplebucket.s3.amazonaws.com"},
                                                      {"x-amz-content-sha256", hash},
                                                      {"x-amz-date", SignatureV4::amzDate(kExampleTime)},
                                                      {"x-amz-storage-class", "REDUCED_REDUNDANCY"}};
    const SignatureV4 signature(kExampleKeyId, kExampleSecret, QStringLiteral("us-east-1"));
    EXPECT_EQ(signature.authorization("PUT", SignatureV4::encodedPath(QStringLiteral("/test$file.text")), {},
                                      headers, hash, kExampleTime),
              "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
              "SignedHeaders=date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class,"
              "Signature=98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd");
}

TEST(SignatureV4, SignsThePublishedGetObjectExample) {
    const QByteArray hash = SignatureV4::payloadHash({});
    const std::map<QByteArray, QByteArray> headers = {{"host", "examplebucket.s3.amazonaws.com"},
                                                      {"range", "bytes=0-9"},
                                                      {"x-amz-content-sha256", hash},
                                                      {"x-amz-date", "20130524T000000Z"}};
    const SignatureV4 signature(kExampleKeyId, kExampleSecret, QStringLiteral("us-east-1"));
    EXPECT_TRUE(signature.authorization("GET", "/test.txt", {}, headers, hash, kExampleTime)
                    .endsWith("Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"));
    // Another secret or region signs differently.
    const SignatureV4 otherSecret(kExampleKeyId, kExampleSecret + u'x', QStringLiteral("us-east-1"));
    const SignatureV4 otherRegion(kExampleKeyId, kExampleSecret, QStringLiteral("us-west-1"));
    for (const SignatureV4* other : {&otherSecret, &otherRegion})
        EXPECT_FALSE(
            other->authorization("GET", "/test.txt", {}, headers, hash, kExampleTime)
                .endsWith("Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"));
}

TEST(SignatureV4, TheRequestTimeIsWrittenInUtc) {
    const QDateTime warsaw(QDate(2026, 1, 1), QTime(0, 30, 5), QTimeZone("Europe/Warsaw"));
    EXPECT_EQ(SignatureV4::amzDate(warsaw), "20251231T233005Z");
}

TEST(SignatureV4, EncodesEveryPathByteButUnreservedOnesAndSlashes) {
    const struct {
        const char* path;
        const char* encoded;
    } cases[] = {
        {"/fuse-map-markers/jan_at_x_pl/MapData_01-02-2026_03_04_05.txt",
         "/fuse-map-markers/jan_at_x_pl/MapData_01-02-2026_03_04_05.txt"},
        {"/b/a b+c~d", "/b/a%20b%2Bc~d"},
        {"/b/łódź", "/b/%C5%82%C3%B3d%C5%BA"},
        {"/b/x$y&z=1?", "/b/x%24y%26z%3D1%3F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignatureV4::encodedPath(QString::fromUtf8(c.path)), c.encoded) << c.path;
}

TEST(MarkerUploadKey, FolderFromTheLoginAndObjectNameFromTheLocalTime) {
    EXPECT_EQ(markerFolder(QStringLiteral("jan.kowalski@firma.com.pl")),
              QStringLiteral("jan_kowalski_at_firma_com_pl"));
    EXPECT_EQ(markerFolder(QStringLiteral("a@b@c")), QStringLiteral("a_at_b_at_c"));
    EXPECT_EQ(markerObjectName(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1))),
              QStringLiteral("MapData_07-03-2026_09_05_01.txt"));
    EXPECT_EQ(markerObjectName(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58))),
              QStringLiteral("MapData_31-12-2026_23_59_58.txt"));
}

TEST(MarkerUploadKey, TheStreamIsTheLinesJoinedWithCarriageReturnsInUtf8) {
    EXPECT_EQ(markerStream({QStringLiteral("{"), QStringLiteral("\t\"5\":\"Łódź\""), QStringLiteral("}")}),
              QByteArray("{\r\t\"5\":\"\xC5\x81\xC3\xB3\x64\xC5\xBA\"\r}"));
    EXPECT_EQ(markerStream({}), QByteArray());
}

TSettings settingsWith(const std::map<QString, QString>& values) {
    TSettings settings(QStringLiteral("/nonexistent/FusiondeskX.INI"));
    for (const auto& [key, value] : values)
        settings.SetValue(key, value);
    return settings;
}

// The account as the program reads it where no keyring answers: the secret from the settings file.
StorageAccount accountFrom(const TSettings& settings) {
    TSettings store = settings;
    return StorageAccount::fromSettings(
        store, SettingsSecret(store, QStringLiteral("StorageSecretKey")).readPassword());
}

TEST(StorageAccount, DefaultsToTheNorthernCaliforniaRegionWithTheGivenCredentials) {
    const StorageAccount account =
        accountFrom(settingsWith({{QStringLiteral("StorageAccessKeyId"), QStringLiteral("KEY")},
                                  {QStringLiteral("StorageSecretKey"), QStringLiteral("SECRET")}}));
    EXPECT_EQ(account.endpoint, QUrl(QStringLiteral("https://s3.us-west-1.amazonaws.com")));
    EXPECT_EQ(account.region, QStringLiteral("us-west-1"));
    EXPECT_EQ(account.accessKeyId, QStringLiteral("KEY"));
    EXPECT_EQ(account.secretKey, QStringLiteral("SECRET"));
}

TEST(StorageAccount, MissingCredentialsAreNamedWithoutShowingTheSecret) {
    const struct {
        std::map<QString, QString> values;
        const char* named;
        const char* notNamed;
    } cases[] = {
        {{}, "StorageAccessKeyId and StorageSecretKey", nullptr},
        {{{QStringLiteral("StorageSecretKey"), QStringLiteral("TOPSECRET")}},
         "set StorageAccessKeyId in",
         "TOPSECRET"},
        {{{QStringLiteral("StorageAccessKeyId"), QStringLiteral("KEY")},
          {QStringLiteral("StorageSecretKey"), QStringLiteral("  ")}},
         "set StorageSecretKey in",
         nullptr},
    };
    for (const auto& c : cases) {
        try {
            accountFrom(settingsWith(c.values));
            ADD_FAILURE() << "no error for " << c.named;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
            EXPECT_NE(message.find("/nonexistent/FusiondeskX.INI"), std::string::npos) << message;
            if (c.notNamed) {
                EXPECT_EQ(message.find(c.notNamed), std::string::npos) << message;
            }
        }
    }
}

TEST(StorageAccount, AnEndpointThatIsNoWebAddressIsRefused) {
    for (const char* endpoint : {"ftp://127.0.0.1:1234", "127.0.0.1:4568", "http://"}) {
        const TSettings settings =
            settingsWith({{QStringLiteral("StorageEndpoint"), QString::fromLatin1(endpoint)},
                          {QStringLiteral("StorageAccessKeyId"), QStringLiteral("K")},
                          {QStringLiteral("StorageSecretKey"), QStringLiteral("S")}});
        EXPECT_THROW(accountFrom(settings), std::runtime_error) << endpoint;
    }
}

} // namespace
