// The update downloads over real sockets: weldnet-stub serving a folder under /ftp/, a port
// nobody listens on, and a host that takes the connection and never answers.
#include "core/update/updatedownload.h"
#include "loopback.h"
#include "weldnet_stub_harness.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fdx;
using e2e::ensureApplication;
using e2e::FaultyHost;
using e2e::SilentHost;

namespace {

// How one download ended, with the progress it reported.
struct Ending {
    // None remains only when the 30-second safety timer ended the loop before any outcome signal
    // came.
    enum Kind { None, Finished, Failed, Aborted } kind = None;
    QByteArray body;
    QString error;
    QString polishError;
    // -1 means no progress signal came; each progress signal overwrites both values, so they hold
    // the last report.
    qint64 lastReceived = -1;
    qint64 lastTotal = -1;
};

// Runs the event loop until the download ends (or the safety limit passes: kind None).
Ending waitForEnd(UpdateDownload& download, const std::function<void()>& start) {
    Ending ending;
    QEventLoop loop;
    QObject::connect(&download, &UpdateDownload::progress, &loop, [&](qint64 received, qint64 total) {
        ending.lastReceived = received;
        ending.lastTotal = total;
    });
    QObject::connect(&download, &UpdateDownload::finished, &loop, [&](const QByteArray& body) {
        ending.kind = Ending::Finished;
        ending.body = body;
        loop.quit();
    });
    QObject::connect(&download, &UpdateDownload::failed, &loop, [&](const LocalText& error) {
        ending.kind = Ending::Failed;
        ending.error = error.en;
        ending.polishError = error.pl;
        loop.quit();
    });
    QObject::connect(&download, &UpdateDownload::aborted, &loop, [&] {
        ending.kind = Ending::Aborted;
        loop.quit();
    });
    // The safety limit keeps a hung download from blocking the run; because the timer is tied to
    // this loop, it cannot quit a later one.
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    start();
    loop.exec();
    return ending;
}

// Succeeds only when every byte was written; WriteOnly truncates any file already there.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file reads as empty.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpdateDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ensureApplication();
        ASSERT_TRUE(served.isValid() && program.isValid());
        // The stub is held in an optional so a test can destroy it with reset and then reuse its
        // port as a closed one.
        stub.emplace(std::vector<std::string>{"--files", served.path().toStdString()});
    }
    QUrl ftp(const char* name) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/ftp/%2").arg(stub->port()).arg(QLatin1String(name)));
    }

    QTemporaryDir served;
    QTemporaryDir program;
    std::optional<e2e::WeldnetStubProcess> stub;
};

TEST_F(UpdateDownloadTest, TheManifestArrivesWhole) {
    // The carriage-return line ends make the exact byte comparison below show that nothing rewrote
    // the body in transit.
    const QByteArray manifest = "<?xml version=\"1.0\"?>\r<Korvex><Fusiondesk/></Korvex>\r";
    ASSERT_TRUE(writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")), manifest));
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
    const Ending ending = waitForEnd(download, [&] { download.getManifest(ftp("Fusiondesk.xml")); });
    EXPECT_EQ(ending.kind, Ending::Finished) << ending.error.toStdString();
    EXPECT_EQ(ending.body, manifest);
    EXPECT_FALSE(download.busy());
    // The stub's record of requests shows that the constructor's text was sent as the User-Agent.
    const std::string requests = e2e::httpGet(stub->port(), "/_stub/requests").body;
    EXPECT_NE(requests.find("\"User-Agent\":\"FusiondeskX 2.4\""), std::string::npos) << requests;
}

TEST_F(UpdateDownloadTest, AnEmptyManifestIsAnError) {
    ASSERT_TRUE(writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")), QByteArray()));
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
    const Ending ending = waitForEnd(download, [&] { download.getManifest(ftp("Fusiondesk.xml")); });
    EXPECT_EQ(ending.kind, Ending::Failed);
    // A 200 answer with no body still counts as a failure, with this exact message.
    EXPECT_EQ(ending.error, QStringLiteral("Stream size is zero after 'Sending: GET' 200"));
}

TEST_F(UpdateDownloadTest, TheArchiveIsWrittenIntoTheProgramFolderWithItsProgress) {
    // 3 MiB plus 17 bytes, so the size is not a round multiple of a buffer and the last chunk is
    // partial. Byte k is (k*131) mod 251; for example, k=2 gives 262-251=11. The pattern does not
    // repeat on power-of-two boundaries, so a dropped or misplaced chunk changes the bytes.
    QByteArray archive(3 * 1024 * 1024 + 17, '\0');
    for (qsizetype k = 0; k < archive.size(); ++k)
        archive[k] = char((k * 131) % 251);
    ASSERT_TRUE(writeFile(served.filePath(QStringLiteral("FusiondeskX_2_5.zip")), archive));
    const QString path = program.filePath(QStringLiteral("FusiondeskX_2_5.zip"));
    // The target path already holds different bytes, so the exact comparison shows that the
    // download replaced the file instead of appending to it or keeping it.
    ASSERT_TRUE(writeFile(path, "an older, longer partial download than this line"));
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
    const Ending ending =
        waitForEnd(download, [&] { download.getArchive(ftp("FusiondeskX_2_5.zip"), path); });
    EXPECT_EQ(ending.kind, Ending::Finished) << ending.error.toStdString();
    EXPECT_TRUE(readFile(path) == archive);
    // The last progress report must count every byte, with the full size as its total.
    EXPECT_EQ(ending.lastReceived, archive.size());
    EXPECT_EQ(ending.lastTotal, archive.size());
}

TEST_F(UpdateDownloadTest, AFailedArchiveLeavesNoFile) {
    const QString path = program.filePath(QStringLiteral("FusiondeskX_2_5.zip"));
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
    // Nothing named FusiondeskX_2_5.zip was put in the served folder, so this request fails at the
    // server.
    const Ending missing =
        waitForEnd(download, [&] { download.getArchive(ftp("FusiondeskX_2_5.zip"), path); });
    EXPECT_EQ(missing.kind, Ending::Failed);
    EXPECT_FALSE(missing.error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // The port is noted before the stub is destroyed, which turns it into an address with nothing
    // serving. The same download object is reused, so it must take a new request after a failure.
    const int closedPort = stub->port();
    stub.reset();
    const Ending unreachable = waitForEnd(download, [&] {
        download.getArchive(QUrl(QStringLiteral("http://127.0.0.1:%1/ftp/a.zip").arg(closedPort)), path);
    });
    EXPECT_EQ(unreachable.kind, Ending::Failed);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(UpdateDownloadTest, AConnectionDroppedBeforeTheAnnouncedLengthIsAFailure) {
    QByteArray archive;
    // 5000 bytes in which byte k is k*7 cut to a char.
    for (int k = 0; k < 5000; ++k)
        archive += static_cast<char>(k * 7);
    const QString path = program.filePath(QStringLiteral("FusiondeskX_2_5.zip"));
    // Both the file path and the in-memory path meet the same fault, each with a fresh host and a
    // fresh download.
    for (const bool toFile : {true, false}) {
        FaultyHost host(archive);
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/ftp/FusiondeskX_2_5.zip").arg(host.port()));
        UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
        const Ending ending = waitForEnd(download, [&] {
            if (toFile)
                download.getArchive(url, path);
            else
                download.getManifest(url);
        });
        EXPECT_EQ(ending.kind, Ending::Failed) << (toFile ? "archive" : "manifest");
        // The archive round must remove its partial file; in the manifest round the file is never
        // written, so the check still holds.
        EXPECT_FALSE(QFile::exists(path)) << "no partial archive";
    }
}

TEST_F(UpdateDownloadTest, ASilentHostEndsWithAnErrorAfterTheLimit) {
    SilentHost host;
    // The second argument is the no-answer limit in milliseconds: 500 shows up as 0.5 s in both
    // messages.
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"), 500);
    const Ending ending = waitForEnd(download, [&] {
        download.getManifest(QUrl(QStringLiteral("http://127.0.0.1:%1/ftp/Fusiondesk.xml").arg(host.port())));
    });
    EXPECT_EQ(ending.kind, Ending::Failed);
    // The failure carries an English and a Polish text, and both are checked word for word.
    EXPECT_EQ(ending.error, QStringLiteral("no answer from 127.0.0.1 for 0.5 s"));
    EXPECT_EQ(ending.polishError, QStringLiteral("brak odpowiedzi z 127.0.0.1 przez 0.5 s"));
}

TEST_F(UpdateDownloadTest, AnAbortedArchiveIsKeptForTheNextCheckToJudge) {
    SilentHost host;
    const QString path = program.filePath(QStringLiteral("FusiondeskX_2_5.zip"));
    UpdateDownload download(QStringLiteral("FusiondeskX 2.4"));
    const Ending ending = waitForEnd(download, [&] {
        download.getArchive(QUrl(QStringLiteral("http://127.0.0.1:%1/ftp/x.zip").arg(host.port())), path);
        // The abort is queued on the download's own context 200 ms after the request starts, while
        // the silent host still leaves it waiting.
        QTimer::singleShot(200, &download, &UpdateDownload::abort);
    });
    EXPECT_EQ(ending.kind, Ending::Aborted);
    // Unlike a failed archive, an aborted one keeps its file at the target path.
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(download.busy());
}

} // namespace
