/*
 * Tests how a release is packed. makeTestRelease and MakeZipBundleAndManifest zip the given files
 * into a release folder and write a signed Fusiondesk.xml beside the archive, describing its name,
 * URL, size, hash and signature. archiveNames reads the archive back through the 7za listing. The
 * tests also cover replacing a former release, failures that must leave no half-made release
 * behind, and how releaseProgramFiles picks a folder's programs.
 */
#include "core/update/releasebundle.h"
#include "core/update/updatesignature.h"
#include "update_testrelease.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace fdx;
using namespace fdx::test;

namespace {

// The names 7za lists in the archive.
QStringList archiveNames(const QString& archive) {
    QProcess list;
    // With -slt, 7za prints a "Path = " line for every entry and one for the archive itself.
    list.start(QStringLiteral("7za"), {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    list.waitForFinished();
    QStringList names;
    for (const QString& line : QString::fromUtf8(list.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Path = ")) && !line.endsWith(QLatin1String(".zip")))
            names << line.mid(7).trimmed();
    return names;
}

TEST(UpdateRelease, ZipsTheFilesByNameAndDescribesTheArchive) {
    QTemporaryDir dir;
    const ReleaseBundle bundle = makeTestRelease(
        dir, {{QStringLiteral("FusiondeskX"), "program"}, {QStringLiteral("README.md"), "docs"}},
        QStringLiteral("http://updates.example:8080/"));
    EXPECT_EQ(bundle.archivePath, dir.filePath(QStringLiteral("release/FusiondeskX_2_4.zip")));
    EXPECT_EQ(bundle.manifestPath, dir.filePath(QStringLiteral("release/Fusiondesk.xml")));
    EXPECT_EQ(archiveNames(bundle.archivePath),
              (QStringList{QStringLiteral("FusiondeskX"), QStringLiteral("README.md")}));
    const FusiondeskManifest read = ParseFusiondeskManifest(readFile(bundle.manifestPath));
    EXPECT_EQ(read.currentVersion, QStringLiteral("2.4"));
    EXPECT_EQ(read.application, QStringLiteral("FusiondeskX_2_4.zip"));
    EXPECT_EQ(read.applicationUrl, QStringLiteral("http://updates.example:8080/ftp/FusiondeskX_2_4.zip"));
    // ApplicationSize is the archive's byte count written as a decimal string.
    EXPECT_EQ(read.applicationSize, QString::number(QFileInfo(bundle.archivePath).size()));
    EXPECT_TRUE(read.description.isEmpty());
    EXPECT_EQ(read.sha256, bundle.manifest.sha256);
    EXPECT_EQ(read.signature, bundle.manifest.signature);
}

TEST(UpdateRelease, AnotherReleaseReplacesTheFormerOneWhole) {
    QTemporaryDir dir;
    makeTestRelease(dir, {{QStringLiteral("FusiondeskX"), "first"}, {QStringLiteral("old-only"), "x"}});
    // Removing the content folder clears old-only from it, so the second release is built from its
    // own single file.
    ASSERT_TRUE(QDir(dir.filePath(QStringLiteral("content"))).removeRecursively());
    const ReleaseBundle second = makeTestRelease(dir, {{QStringLiteral("FusiondeskX"), "second release"}});
    // Only the new file is listed, so the former archive was replaced whole and not added to.
    EXPECT_EQ(archiveNames(second.archivePath), QStringList{QStringLiteral("FusiondeskX")});
    EXPECT_EQ(ParseFusiondeskManifest(readFile(second.manifestPath)).applicationSize,
              QString::number(QFileInfo(second.archivePath).size()));
}

TEST(UpdateRelease, FailuresLeaveNoHalfRelease) {
    QTemporaryDir dir;
    const ReleaseBundle first = makeTestRelease(dir, {{QStringLiteral("FusiondeskX"), "first"}});
    const QByteArray firstManifest = readFile(first.manifestPath);

    ReleaseBundleRequest request{dir.filePath(QStringLiteral("release")),
                                 {dir.filePath(QStringLiteral("content/FusiondeskX"))},
                                 "not a key",
                                 QStringLiteral("http://h")};
    // A key that cannot sign throws UpdateKeyError before anything is written, so the former
    // manifest stays as it was.
    EXPECT_THROW(MakeZipBundleAndManifest(request), UpdateKeyError);
    EXPECT_EQ(readFile(first.manifestPath), firstManifest) << "a key that cannot sign replaced the release";

    request.privateKeyPem = testKeyPem();
    request.files = {dir.filePath(QStringLiteral("content/no-such-file"))};
    try {
        MakeZipBundleAndManifest(request);
        FAIL() << "made a release of a missing file";
    } catch (const ReleaseBundleError& e) {
        // The error text starts with the fixed prefix shown, followed by 7za's failure.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Nie można utworzyć pakietu do wysłania na serwer:7za Error! ")))
            << e.what();
    }
    // After a failed zip the former manifest is gone, so no manifest is left describing an archive
    // that was not made.
    EXPECT_FALSE(QFile::exists(first.manifestPath));
}

TEST(UpdateRelease, TheProgramsOfAFolderWithFusiondeskXFirst) {
    QTemporaryDir dir;
    // A folder without FusiondeskX has no release programs, and this throws.
    EXPECT_THROW(releaseProgramFiles(dir.path()), ReleaseBundleError);
    // The build's tools (simulator, service stand-in) stay out of an installation's folder.
    for (const char* name : {"weldnet-stub", "welder-sim", "fusiondesk-cli", "FusiondeskX", "notes.txt"})
        ASSERT_TRUE(writeFile(dir.filePath(QLatin1String(name)), name));
    // Only FusiondeskX and fusiondesk-cli are taken, with FusiondeskX first; notes.txt and the two
    // tools are left out.
    EXPECT_EQ(releaseProgramFiles(dir.path()), (QStringList{dir.filePath(QStringLiteral("FusiondeskX")),
                                                            dir.filePath(QStringLiteral("fusiondesk-cli"))}));
}

} // namespace
