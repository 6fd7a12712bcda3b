#include "core/app/settings.h"
#include "core/update/archivecheck.h"
#include "core/update/updatesignature.h"
#include "core/update/updatetexts.h"
#include "update_testrelease.h"

#include <QCryptographicHash>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::test;

namespace {

class UpdateArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bundle = makeTestRelease(dir, {{QStringLiteral("FusiondeskX"), QByteArray(5000, 'x') + "new program"},
                                       {QStringLiteral("README.md"), "# FusiondeskX\n"}});
        archive = readFile(bundle.archivePath);
        ASSERT_FALSE(archive.isEmpty());
    }

    ArchiveCheck check(const FusiondeskManifest& manifest, const QByteArray& bytes,
                       const QByteArray& key = QByteArray::fromBase64(kDefaultUpdatePublicKey)) {
        const QString path = dir.filePath(QStringLiteral("checked.zip"));
        EXPECT_TRUE(writeFile(path, bytes));
        return checkUpdateArchive(manifest, path, key);
    }

    QTemporaryDir dir;
    ReleaseBundle bundle;
    QByteArray archive;
};

TEST_F(UpdateArchiveTest, TheReleaseIsAcceptedAsItsManifestDescribesIt) {
    const FusiondeskManifest read = ParseFusiondeskManifest(readFile(bundle.manifestPath));
    const ArchiveCheck result = check(read, archive);
    EXPECT_TRUE(result.good) << result.problem.en.toStdString();
    EXPECT_EQ(read.applicationSize, QString::number(archive.size()));
    EXPECT_EQ(read.sha256.toLatin1(), QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex());
    // Blanks around the size and upper-case hex are the same values.
    FusiondeskManifest loose = read;
    loose.applicationSize = QStringLiteral(" ") + read.applicationSize + QStringLiteral("\r\n");
    loose.sha256 = read.sha256.toUpper();
    EXPECT_TRUE(check(loose, archive).good);
}

struct Tampering {
    const char* name;
    std::function<void(FusiondeskManifest&, QByteArray&)> change;
    const char* problem; // a word the refusal names
};

TEST(UpdateStatement, IsExactlyTheTextTheSignatureSigns) {
    FusiondeskManifest manifest;
    manifest.currentVersion = QStringLiteral("2.5");
    manifest.application = QStringLiteral("FusiondeskX_2_5.zip");
    manifest.applicationUrl = QStringLiteral("http://h/ftp/FusiondeskX_2_5.zip");
    manifest.applicationSize = QStringLiteral(" 1234\r\n");
    manifest.sha256 = QStringLiteral("9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08");
    EXPECT_EQ(updateStatement(manifest),
              QByteArray("FusiondeskX update\nversion=2.5\narchive=FusiondeskX_2_5.zip\nsize=1234\n"
                         "sha256=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08\n"));
    const QByteArray signature =
        QByteArray::fromBase64(signUpdateStatement(manifest, testKeyPem()).toLatin1());
    EXPECT_TRUE(
        ed25519Verify(QByteArray::fromBase64(kDefaultUpdatePublicKey), updateStatement(manifest), signature));
}

TEST_F(UpdateArchiveTest, AManifestWhoseSignedValuesChangedIsRefusedBeforeAnyDownload) {
    const QByteArray key = QByteArray::fromBase64(kDefaultUpdatePublicKey);
    EXPECT_NO_THROW(verifyUpdateManifest(bundle.manifest, key));
    const QString otherDigest = QString(64, u'0');
    const ManifestChange cases[] = {
        {"version raised", [](FusiondeskManifest& m) { m.currentVersion = QStringLiteral("9.9"); },
         "Signature"},
        {"archive name changed",
         [](FusiondeskManifest& m) { m.application = QStringLiteral("FusiondeskX_9_9.zip"); }, "Signature"},
        {"size changed",
         [](FusiondeskManifest& m) {
             m.applicationSize = QString::number(m.applicationSize.toLongLong() + 1);
         },
         "Signature"},
        {"digest changed", [&](FusiondeskManifest& m) { m.sha256 = otherDigest; }, "Signature"},
    };
    for (const auto& c : cases) {
        FusiondeskManifest manifest = bundle.manifest;
        c.change(manifest);
        const QString refusal = manifestRefusal([&] { verifyUpdateManifest(manifest, key); });
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << c.name << ": " << refusal.toStdString();
        // The same change signed by the release key is a good manifest.
        EXPECT_NO_THROW(verifyUpdateManifest(signedWithTestKey(manifest), key)) << c.name;
    }
}

TEST_F(UpdateArchiveTest, MissingOrMalformedSignedElementsAreNamed) {
    const QByteArray key = QByteArray::fromBase64(kDefaultUpdatePublicKey);
    const ManifestChange cases[] = {
        {"no digest", [](FusiondeskManifest& m) { m.sha256.clear(); }, "the manifest carries no Sha256:"},
        {"no signature", [](FusiondeskManifest& m) { m.signature = QStringLiteral(" "); },
         "the manifest carries no Signature:"},
        {"neither",
         [](FusiondeskManifest& m) {
             m.sha256.clear();
             m.signature.clear();
         },
         "the manifest carries no Sha256 and no Signature:"},
        {"digest cut short", [](FusiondeskManifest& m) { m.sha256.chop(2); }, "is not a SHA-256 digest"},
        {"size not a number", [](FusiondeskManifest& m) { m.applicationSize = QStringLiteral("-5"); },
         "is not a number of bytes"},
        {"archive name out of the folder",
         [](FusiondeskManifest& m) { m.application = QStringLiteral("../x.zip"); },
         "is not a plain file name"},
    };
    for (const auto& c : cases) {
        FusiondeskManifest manifest = bundle.manifest;
        c.change(manifest);
        const QString refusal = manifestRefusal([&] { verifyUpdateManifest(manifest, key); });
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << c.name << ": " << refusal.toStdString();
    }
}

TEST(UpdateArchiveAddress, IsTheServiceHostsFtpFolderAndNothingElse) {
    FusiondeskManifest manifest;
    manifest.application = QStringLiteral("FusiondeskX_2_5.zip");
    const QString host = QStringLiteral("http://updates.example:8095");
    for (const char* same : {"http://updates.example:8095/ftp/FusiondeskX_2_5.zip",
                             "HTTP://Updates.Example:8095/ftp/FusiondeskX_2_5.zip"}) {
        manifest.applicationUrl = QString::fromLatin1(same);
        EXPECT_EQ(updateArchiveAddress(manifest, host),
                  QUrl(host + QStringLiteral("/ftp/FusiondeskX_2_5.zip")))
            << same;
    }
    manifest.applicationUrl = QStringLiteral("http://weldnet.example/ftp/FusiondeskX_2_5.zip");
    EXPECT_NO_THROW(updateArchiveAddress(manifest, QStringLiteral("http://weldnet.example:80")));
    for (const char* elsewhere : {"http://evil.example:8095/ftp/FusiondeskX_2_5.zip",
                                  "http://updates.example:8096/ftp/FusiondeskX_2_5.zip",
                                  "https://updates.example:8095/ftp/FusiondeskX_2_5.zip",
                                  "http://updates.example:8095/other/FusiondeskX_2_5.zip",
                                  "http://updates.example:8095/ftp/FusiondeskX_2_5.zip?x=1",
                                  "http://u@updates.example:8095/ftp/FusiondeskX_2_5.zip",
                                  "http://updates.example:8095/ftp/FusiondeskX_9_9.zip", ""}) {
        manifest.applicationUrl = QString::fromLatin1(elsewhere);
        const QString refusal = manifestRefusal([&] { updateArchiveAddress(manifest, host); });
        EXPECT_TRUE(refusal.contains(QStringLiteral("fetched only from the WeldnetHost"))) << elsewhere;
    }
}

TEST_F(UpdateArchiveTest, AnyMismatchIsRefused) {
    const QByteArray otherSignature = ed25519Sign(testKeyPem(), QByteArray("another archive"));
    const Tampering cases[] = {
        {"one byte changed, size kept",
         [](auto&, QByteArray& a) { a[a.size() / 2] = char(a[a.size() / 2] ^ 0x01); }, "SHA-256"},
        {"one byte changed and its digest published",
         [](FusiondeskManifest& m, QByteArray& a) {
             a[a.size() / 2] = char(a[a.size() / 2] ^ 0x01);
             m.sha256 = QString::fromLatin1(QCryptographicHash::hash(a, QCryptographicHash::Sha256).toHex());
         },
         "Signature"},
        {"one byte more", [](auto&, QByteArray& a) { a.append('\0'); }, "bytes"},
        {"size not a number",
         [](FusiondeskManifest& m, auto&) { m.applicationSize = QStringLiteral("many"); }, "bytes"},
        {"one byte more, its size signed",
         [](FusiondeskManifest& m, QByteArray& a) {
             a.append('\0');
             m = signedWithTestKey([&] {
                 FusiondeskManifest grown = m;
                 grown.applicationSize = QString::number(a.size());
                 return grown;
             }());
         },
         "SHA-256"},
        {"no digest", [](FusiondeskManifest& m, auto&) { m.sha256.clear(); }, "Sha256"},
        {"no signature", [](FusiondeskManifest& m, auto&) { m.signature.clear(); }, "Signature"},
        {"signature not Base64", [](FusiondeskManifest& m, auto&) { m.signature = QStringLiteral("@@@@"); },
         "Signature"},
        {"signature of other bytes",
         [&](FusiondeskManifest& m, auto&) { m.signature = QString::fromLatin1(otherSignature.toBase64()); },
         "Signature"},
        {"signature of the archive's bytes instead of the statement",
         [&](FusiondeskManifest& m, const QByteArray& a) {
             m.signature = QString::fromLatin1(ed25519Sign(testKeyPem(), a).toBase64());
         },
         "Signature"},
        {"signature cut short", [](FusiondeskManifest& m, auto&) { m.signature.chop(8); }, "Signature"},
    };
    for (const auto& c : cases) {
        FusiondeskManifest manifest = bundle.manifest;
        QByteArray bytes = archive;
        c.change(manifest, bytes);
        const ArchiveCheck result = check(manifest, bytes);
        EXPECT_FALSE(result.good) << c.name;
        EXPECT_TRUE(result.problem.en.contains(QLatin1String(c.problem)))
            << c.name << ": " << result.problem.en.toStdString();
    }
}

TEST_F(UpdateArchiveTest, ASignatureUnderAnotherKeyIsRefused) {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519")});
    ASSERT_TRUE(openssl.waitForFinished());
    const QByteArray otherKey = openssl.readAllStandardOutput();
    ASSERT_TRUE(otherKey.contains("PRIVATE KEY"));
    FusiondeskManifest manifest = bundle.manifest;
    manifest.signature = signUpdateStatement(manifest, otherKey);
    EXPECT_FALSE(check(manifest, archive).good);
    // The same archive and manifest pass once that key's public half is the update key.
    QProcess pub;
    pub.start(QStringLiteral("openssl"), {QStringLiteral("pkey"), QStringLiteral("-pubout"),
                                          QStringLiteral("-outform"), QStringLiteral("DER")});
    pub.write(otherKey);
    pub.closeWriteChannel();
    ASSERT_TRUE(pub.waitForFinished());
    const QByteArray otherPublic = pub.readAllStandardOutput().right(kEd25519PublicKeySize);
    EXPECT_TRUE(check(manifest, archive, otherPublic).good);
    EXPECT_FALSE(check(bundle.manifest, archive, otherPublic).good);
}

TEST(UpdateKey, TheDefaultIsTheTestKeysPublicHalfAndASettingReplacesIt) {
    QTemporaryDir dir;
    TSettings settings(dir.filePath(QStringLiteral("s.ini")));
    const QByteArray message("archive bytes");
    const QByteArray signature = ed25519Sign(testKeyPem(), message);
    EXPECT_TRUE(ed25519Verify(updatePublicKey(settings), message, signature));
    EXPECT_FALSE(ed25519Verify(updatePublicKey(settings), message + "!", signature));

    const QByteArray other(kEd25519PublicKeySize, '\x07');
    settings.SetValue(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(other.toBase64()));
    EXPECT_EQ(updatePublicKey(settings), other);
    for (const char* bad : {"zoTtr2bhi/fA9jyiA+Uokj73K5Rt7S1ZciH8g1WD6S", "not base64 at all!", "AAAA"}) {
        settings.SetValue(QStringLiteral("UpdatePublicKey"), QString::fromLatin1(bad));
        EXPECT_THROW(updatePublicKey(settings), UpdateKeyError) << bad;
    }
}

TEST(UpdateKey, SigningNeedsAnEd25519PrivateKey) {
    EXPECT_THROW(
        ed25519Sign(QByteArray("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"), "m"),
        UpdateKeyError);
    EXPECT_THROW(ed25519Sign(readFile(QStringLiteral(FDX_TEST_DATA "/update-test-key.pub.pem")), "m"),
                 UpdateKeyError);
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256")});
    ASSERT_TRUE(openssl.waitForFinished());
    EXPECT_THROW(ed25519Sign(openssl.readAllStandardOutput(), "m"), UpdateKeyError);
}

TEST(UpdateArchiveName, OnlyAPlainFileNameOfTheProgramFolderIsTaken) {
    for (const char* good : {"FusiondeskX_2_5.zip", "a", "update-2.5.zip"}) {
        FusiondeskManifest m;
        m.application = QString::fromLatin1(good);
        EXPECT_EQ(checkedArchiveName(m), m.application);
    }
    for (const char* bad : {"", "../FusiondeskX_2_5.zip", "/tmp/x.zip", "sub/x.zip", "..", ".hidden.zip",
                            "-aoa.zip", "x*.zip", "a b.zip", "x\\y.zip", "FusiondeskX", "FusiondeskX.old"}) {
        FusiondeskManifest m;
        m.application = QString::fromLatin1(bad);
        EXPECT_THROW(checkedArchiveName(m), ManifestError) << bad;
    }
}

} // namespace
