#pragma once
// Signed releases for the update tests, made by the program's own bundle maker (and the real 7za)
// with the tests' update key, whose public half is the default UpdatePublicKey.
#include "core/update/archivecheck.h"
#include "core/update/releasebundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace fdx::test {

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray testKeyPem() {
    return readFile(QStringLiteral(FDX_TEST_DATA "/update-test-key.pem"));
}

// The manifest signed again with the tests' key after a change, as its publisher would sign it.
inline FusiondeskManifest signedWithTestKey(FusiondeskManifest manifest) {
    manifest.signature = signUpdateStatement(manifest, testKeyPem());
    return manifest;
}

// One change to a manifest in a table of cases, with a text the refusal must hold.
struct ManifestChange {
    const char* name;
    std::function<void(FusiondeskManifest&)> change;
    const char* reason;
};

// The text of the ManifestError the call throws; empty when it throws none.
inline QString manifestRefusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const ManifestError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

using ReleaseFiles = std::vector<std::pair<QString, QByteArray>>;

// The files written under their names in a folder of dir and bundled into dir/release.
inline ReleaseBundle makeTestRelease(const QTemporaryDir& dir, const ReleaseFiles& files,
                                     const QString& host = QStringLiteral("http://127.0.0.1:8095")) {
    const QString content = dir.filePath(QStringLiteral("content"));
    QDir().mkpath(content);
    ReleaseBundleRequest request;
    for (const auto& [name, bytes] : files) {
        const QString path = content + u'/' + name;
        EXPECT_TRUE(writeFile(path, bytes)) << path.toStdString();
        request.files << path;
    }
    request.outputFolder = dir.filePath(QStringLiteral("release"));
    request.privateKeyPem = testKeyPem();
    request.serviceHost = host;
    return MakeZipBundleAndManifest(request);
}

} // namespace fdx::test
