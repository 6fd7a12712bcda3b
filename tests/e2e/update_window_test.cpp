// The update window against weldnet-stub on the loopback, with releases signed by the tests' key,
// the real 7za and a temporary program folder: every check's page, the three runs of an update,
// and the main window's menu entry, automatic check and new-version button.
#ifdef FDX_WITH_UI
#include "app/appwindows.h"
#include "core/app/eventlog.h"
#include "core/app/settings.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update/updatetexts.h"
#include "core/update_testrelease.h"
#include "loopback.h"
#include "support/modalanswerer.h"
#include "support/programwindows.h"
#include "support/testapplication.h"
#include "ui/files/filecommands.h"
#include "ui/shell/mainform.h"
#include "ui/update/checkupdate.h"
#include "weldnet_stub_harness.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

using namespace fdx;
using e2e::FaultyHost;
using e2e::SilentHost;
using test::application;
using test::ModalAnswerer;
using test::readFile;
using test::writeFile;

namespace {

const QByteArray kOldProgram = "#!/bin/sh\necho FusiondeskX 2.4\n";
const QByteArray kNewProgram = "#!/bin/sh\necho FusiondeskX 2.5\n";
// A check or a transfer on the loopback ends long before this; it only stops a broken test.
constexpr int kSafetyMs = 30000;

// Fixture for every update test. It uses three temporary folders: the one the stub serves, the
// program folder, and a work folder that holds the settings, the event log and the release build.
// It also owns the stub process and every window a test opens. Windows live in a vector so each
// one outlives the waits on it, and TearDown destroys them all.
class UpdateWindowTest : public ::testing::Test {
  public:
    // Touches the shared test application once per suite, before any test of the suite makes a
    // window.
    static void SetUpTestSuite() { application(); }
    void SetUp() override {
        // All three temporary folders must exist. A fatal failure here ends SetUp, and gtest then
        // does not run the test body.
        ASSERT_TRUE(served.isValid() && program.isValid() && work.isValid());
        // The stub serves the files of the served folder, so whatever publish writes there becomes
        // the release that a check finds.
        stub.emplace(std::vector<std::string>{"--files", served.path().toStdString()});
        host = QStringLiteral("http://127.0.0.1:%1").arg(stub->port());
        // The event log is written into the work folder, which is where eventLog() reads
        // Events.log; TearDown points it back at an empty folder.
        EventLog::setFolder(work.path());
        // Each test starts with kOldProgram as the executable, so any later comparison with it
        // tells whether an install happened.
        ASSERT_TRUE(writeFile(program.filePath(QStringLiteral("FusiondeskX")), kOldProgram));
        // The settings live in an INI file in the work folder, and WeldnetHost points every window
        // at the stub. Tests that need another host overwrite this value after SetUp.
        settings = std::make_unique<TSettings>(work.filePath(QStringLiteral("FusiondeskX.INI")));
        settings->SetValue(QStringLiteral("WeldnetHost"), host);
    }
    void TearDown() override {
        // Windows go first, before the folders they work in are removed with the fixture.
        windows.clear();
        EventLog::setFolder({});
    }

    // A release of the new program, published under the version given and signed for it; change
    // alters the manifest after signing, as a party between the publisher and the program could.
    void publish(const QString& version, const std::function<void(FusiondeskManifest&)>& change = {}) {
        // makeTestRelease builds, in the work folder, an archive holding kNewProgram. The archive
        // is then served under the file name its manifest gives.
        release = test::makeTestRelease(work, {{QStringLiteral("FusiondeskX"), kNewProgram}}, host);
        archiveBytes = readFile(release.archivePath);
        // An empty archive would make every size and hash comparison meaningless, so the test
        // stops here.
        ASSERT_FALSE(archiveBytes.isEmpty());
        ASSERT_TRUE(writeFile(served.filePath(release.manifest.application), archiveBytes));
        // The manifest is signed for the version given before change runs. Any edit the callback
        // makes is therefore outside the signature, which the UnsignedManifest,
        // VersionRaisedAfterSigning and ArchiveElsewhere cases depend on.
        FusiondeskManifest manifest = manifestOf(version, host);
        if (change) change(manifest);
        ASSERT_TRUE(
            writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")), writeFusiondeskManifest(manifest)));
    }
    // The release's manifest under the version given, signed, its archive on the service host given.
    FusiondeskManifest manifestOf(const QString& version, const QString& serviceHost) const {
        // Starts from the release's own manifest, so the name, size and hash still describe
        // archiveBytes. Only the version and URL are replaced, and signing comes last so the
        // signature covers both.
        FusiondeskManifest manifest = release.manifest;
        manifest.currentVersion = version;
        manifest.applicationUrl = serviceHost + QStringLiteral("/ftp/") + manifest.application;
        return test::signedWithTestKey(manifest);
    }
    // A host that serves the release's manifest (version 2.5) and answers the archive with its fault.
    std::unique_ptr<FaultyHost> faultyHost(FaultyHost::Fault fault) const {
        // Needs publish to have run, since archiveBytes and release come from it. The manifest
        // served here names the faulty host's own address, so the download goes to that host and
        // meets its fault instead of reaching the stub.
        auto faulty = std::make_unique<FaultyHost>(archiveBytes, fault);
        faulty->serveWhole("/ftp/Fusiondesk.xml",
                           writeFusiondeskManifest(manifestOf(QStringLiteral("2.5"), faulty->address())));
        return faulty;
    }
    QString inProgram(const QString& name) const { return program.filePath(name); }
    // The path a download leaves the archive at, under the name the manifest gives it.
    QString archiveInProgram() const { return inProgram(release.manifest.application); }

    // A window of a new run of the program, its folder the test's, its restarts recorded.
    TCheckUpdate& newRun() {
        // Each call stands for a fresh start of the program over the same settings and folder. The
        // null parent leaves ownership with the windows vector.
        auto window = std::make_unique<TCheckUpdate>(*settings, nullptr);
        // Installs and moves happen in the temporary program folder only.
        window->setProgramFolder(program.path());
        // Restarts are recorded instead of performed, so a test can count them and see which
        // executable each one asked for.
        window->setRestarter([this](const QString& executable) { restarts.append(executable); });
        // Holds the last new-version signal any window emitted. It stays nullopt when none was
        // emitted, which the cases with std::nullopt expect.
        QObject::connect(window.get(), &TCheckUpdate::newVersionSignal,
                         [this](NewVersionSignal signal) { button = signal; });
        windows.push_back(std::move(window));
        return *windows.back();
    }
    // Pages are told apart by the object name of the current page widget.
    static QString page(const TCheckUpdate& window) { return window.currentPage()->objectName(); }
    // Waits until the check has left its first page.
    static bool checked(const TCheckUpdate& window) {
        // TabSheetSprawdz is the page a check starts on. The result is false only when kSafetyMs
        // passes first, and callers then fail through ASSERT_TRUE.
        return QTest::qWaitFor([&] { return page(window) != QLatin1String("TabSheetSprawdz"); }, kSafetyMs);
    }
    static QString visibleText(const TCheckUpdate& window, const char* name) {
        // Searches only the current page, so a label on another page yields an empty string.
        const auto* label = window.currentPage()->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    static void click(const TCheckUpdate& window, const char* name) {
        // A button missing from the current page ends the test with the button's name and the
        // page's name. Otherwise the button gets a real mouse click, as a user would give.
        auto* pushButton = window.currentPage()->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(pushButton, nullptr) << name << " on " << page(window).toStdString();
        QTest::mouseClick(pushButton, Qt::LeftButton);
    }
    QString eventLog() const {
        // Read afresh at each call, so the result includes lines written since the last read.
        return QString::fromUtf8(readFile(work.filePath(QStringLiteral("Events.log"))));
    }

    QTemporaryDir served, program, work;
    // Optional, so that a test can reset it to stop the service and leave the host unreachable.
    std::optional<e2e::WeldnetStubProcess> stub;
    QString host;
    std::unique_ptr<TSettings> settings;
    // release and archiveBytes are filled only by publish.
    ReleaseBundle release;
    QByteArray archiveBytes;
    std::vector<std::unique_ptr<TCheckUpdate>> windows;
    QStringList restarts;
    // Stays nullopt until a window emits newVersionSignal.
    std::optional<NewVersionSignal> button;
};

// One check with something already in place; what the window shows and what is left in the folder.
struct CheckCase {
    const char* name;
    std::function<void(UpdateWindowTest&)> arrange;
    const char* page;
    // nullopt means no new-version signal may be emitted during the check.
    std::optional<NewVersionSignal> button;
    bool archiveLeft;
    // What the event log must hold; nothing to look for when empty.
    const char* logged = "";
};

// Lets gtest print a failing case by its name instead of as bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class UpdateCheckCases : public UpdateWindowTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(UpdateCheckCases, ShowsItsPageAndMovesNothing) {
    const CheckCase& c = GetParam();
    // arrange runs before the window is made, so the window's first check meets the prepared
    // release and folder.
    c.arrange(*this);
    TCheckUpdate& window = newRun();
    // Answers Ok to every message box shown while it lives, so a check that asks something does
    // not block the test.
    ModalAnswerer answers(QMessageBox::Ok);
    // Starts the check the way the menu entry does.
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String(c.page)) << eventLog().toStdString();
    // A manual check leaves the window shown whatever the outcome, unlike automaticCheck in
    // AnUpToDateCheckAtStartStaysHidden.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(button, c.button);
    EXPECT_EQ(QFile::exists(archiveInProgram()), c.archiveLeft);
    // An empty logged string is contained in any text, so cases without one pass this check.
    EXPECT_TRUE(eventLog().contains(QString::fromUtf8(c.logged))) << eventLog().toStdString();
    // Only error cases that have a logged reason go on to check the reason label, because
    // *c.logged is false for the empty default.
    if (page(window) == QLatin1String("TabSheetError") && *c.logged) {
        // The page says which action failed and why, in the interface language, and follows a switch.
        const QString shown = visibleText(window, "LReason");
        // The label holds the Polish prefix followed by the logged reason. This is why the logged
        // text must also appear in the label.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Sprawdzanie aktualizacji nie powiodło się: ")) &&
                    shown.contains(QString::fromUtf8(c.logged)))
            << shown.toStdString();
        // After the switch, the expected English prefix is followed by the English form of the
        // refusal.
        window.applyLanguage(kEnglish);
        EXPECT_TRUE(visibleText(window, "LReason")
                        .startsWith(QStringLiteral("The update check failed: Update refused: ")))
            << visibleText(window, "LReason").toStdString();
    }
    // Whatever the outcome, a check alone installs nothing: the executable keeps its old bytes, no
    // .old copy appears and no restart is asked for.
    EXPECT_EQ(readFile(inProgram(QStringLiteral("FusiondeskX"))), kOldProgram);
    EXPECT_FALSE(QFile::exists(inProgram(QStringLiteral("FusiondeskX.old"))));
    EXPECT_TRUE(restarts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Update, UpdateCheckCases,
    ::testing::Values(
        CheckCase{"UpToDate", [](UpdateWindowTest& fixture) { fixture.publish(QStringLiteral("2.4")); },
                  "TabSheetAktualna", std::nullopt, false},
        CheckCase{"PartialArchive",
                  [](UpdateWindowTest& fixture) {
                      // Half the archive is already in the program folder. The check is expected
                      // to show the corrupted-file page and remove it.
                      fixture.publish(QStringLiteral("2.5"));
                      ASSERT_TRUE(writeFile(fixture.archiveInProgram(),
                                            fixture.archiveBytes.left(fixture.archiveBytes.size() / 2)));
                  },
                  "TabSheetFileCorrupted", NewVersionSignal::Hidden, false},
        CheckCase{"TamperedArchive",
                  [](UpdateWindowTest& fixture) {
                      // Same length as the signed archive, with one bit of the middle byte flipped
                      // by xor 0x01, so only the hash can tell the two apart.
                      fixture.publish(QStringLiteral("2.5"));
                      QByteArray tampered = fixture.archiveBytes;
                      tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
                      ASSERT_TRUE(writeFile(fixture.archiveInProgram(), tampered));
                  },
                  "TabSheetFileCorrupted", NewVersionSignal::Hidden, false},
        // A manifest that does not verify is refused whole: nothing offered, fetched or deleted.
        CheckCase{
            "UnsignedManifest",
            [](UpdateWindowTest& fixture) {
                // The signature is cleared after signing. A complete archive is in place
                // beforehand and must still be there afterwards, because a manifest refused whole
                // deletes nothing.
                fixture.publish(QStringLiteral("2.5"), [](FusiondeskManifest& m) { m.signature.clear(); });
                ASSERT_TRUE(writeFile(fixture.archiveInProgram(), fixture.archiveBytes));
            },
            "TabSheetError", std::nullopt, true, "aktualizacja odrzucona: w manifeście brak Signature,"},
        CheckCase{"VersionRaisedAfterSigning",
                  [](UpdateWindowTest& fixture) {
                      // Signed as 2.4 and then raised to 9.9, so the version offered is not the
                      // one the signature covers.
                      fixture.publish(QStringLiteral("2.4"), [](FusiondeskManifest& m) {
                          m.currentVersion = QStringLiteral("9.9");
                      });
                  },
                  "TabSheetError", std::nullopt, false,
                  "aktualizacja odrzucona: Signature w manifeście nie podpisuje jego wersji"},
        CheckCase{"ArchiveElsewhere",
                  [](UpdateWindowTest& fixture) {
                      // The archive URL is moved to port 1 on the loopback after signing, a host
                      // outside the settings' /ftp/ folder.
                      fixture.publish(QStringLiteral("2.5"), [](FusiondeskManifest& m) {
                          m.applicationUrl = QStringLiteral("http://127.0.0.1:1/ftp/") + m.application;
                      });
                  },
                  "TabSheetError", std::nullopt, false,
                  "jest pobierana tylko z folderu /ftp/ ustawienia WeldnetHost"},
        CheckCase{"UnreachableHost",
                  [](UpdateWindowTest& fixture) {
                      // Published first, then the stub is stopped, so the manifest cannot be
                      // fetched at all.
                      fixture.publish(QStringLiteral("2.5"));
                      fixture.stub.reset();
                  },
                  "TabSheetError", NewVersionSignal::Hidden, false}),
    [](const ::testing::TestParamInfo<CheckCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(UpdateWindowTest, ANewerVersionIsOfferedWithTheVersionLineInBothLanguages) {
    // 2.10 compared with the running 2.4 as version numbers is newer, since 10 is greater than 4,
    // although the text "2.10" sorts before "2.4".
    publish(QStringLiteral("2.10"));
    TCheckUpdate& window = newRun();
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String("TabSheetPobierzTeraz"));
    // The title follows the interface language, while the version line is expected to read the
    // same in both languages.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Aktualizacja oprogramowania"));
    const QString line = QStringLiteral("Uruchomiona wersja: 2.4, wersja dostępna: 2.10");
    EXPECT_EQ(visibleText(window, "LVersion"), line);
    window.applyLanguage(kEnglish);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Software update"));
    EXPECT_EQ(visibleText(window, "LVersion"), line);
    // Offering the version downloads nothing.
    EXPECT_FALSE(QFile::exists(archiveInProgram()));
}

TEST_F(UpdateWindowTest, AnUnreachableServiceIsLogged) {
    // Stopped before the window is made, so the manifest request finds nothing listening.
    stub.reset();
    TCheckUpdate& window = newRun();
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String("TabSheetError"));
    EXPECT_TRUE(eventLog().contains(QStringLiteral("Nie można pobrać pliku manifestu: ")))
        << eventLog().toStdString();
}

TEST_F(UpdateWindowTest, ASilentHostGivesTheErrorPageAfterTheLimit) {
    // A host that accepts the connection but never answers; the settings are pointed at it in
    // place of the stub.
    SilentHost silent;
    settings->SetValue(QStringLiteral("WeldnetHost"),
                       QStringLiteral("http://127.0.0.1:%1").arg(silent.port()));
    TCheckUpdate& window = newRun();
    // A 300 ms limit, which the texts below give as 0.3 s (300 / 1000), keeps the test short.
    window.setSilenceLimit(300);
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String("TabSheetError"));
    // A failed check hides the new-version button.
    EXPECT_EQ(button, NewVersionSignal::Hidden);
    EXPECT_TRUE(eventLog().contains(
        QStringLiteral("Nie można pobrać pliku manifestu: brak odpowiedzi z 127.0.0.1 przez 0.3 s")))
        << eventLog().toStdString();
    EXPECT_EQ(
        visibleText(window, "LReason"),
        QStringLiteral("Sprawdzanie aktualizacji nie powiodło się: brak odpowiedzi z 127.0.0.1 przez 0.3 s"));
    // Saves a picture of the Polish error page; another is saved after the language switch.
    test::saveShot(window, QStringLiteral("pl_update_no_answer"));
    window.applyLanguage(kEnglish);
    EXPECT_EQ(visibleText(window, "LReason"),
              QStringLiteral("The update check failed: no answer from 127.0.0.1 for 0.3 s"));
    test::saveShot(window, QStringLiteral("en_update_no_answer"));
}

TEST_F(UpdateWindowTest, WithoutTheUnpackerTheOldProgramStays) {
    publish(QStringLiteral("2.5"));
    ASSERT_TRUE(writeFile(archiveInProgram(), archiveBytes));
    // PATH is pointed at the work folder, which holds no unpacker, so running the unpacker fails.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", work.path().toUtf8());
    TCheckUpdate& window = newRun();
    ModalAnswerer answers(QMessageBox::Ok);
    window.Sprawdaktualizaje1Click();
    // The result is kept and PATH is restored before any ASSERT, because an ASSERT returns early
    // and would leave the changed PATH to later tests.
    const bool ended =
        QTest::qWaitFor([&] { return page(window) == QLatin1String("TabSheetBrakZip"); }, kSafetyMs);
    qputenv("PATH", path);
    ASSERT_TRUE(ended) << page(window).toStdString();
    // The install question was asked once, and answered Ok, before the missing unpacker stopped
    // the install.
    EXPECT_EQ(answers.texts, QStringList{kTextInstallQuestion[kPolish]});
    EXPECT_EQ(readFile(inProgram(QStringLiteral("FusiondeskX"))), kOldProgram);
    EXPECT_FALSE(QFile::exists(inProgram(QStringLiteral("FusiondeskX.old"))));
    // The archive stays so that a later run can install it.
    EXPECT_TRUE(QFile::exists(archiveInProgram()));
    EXPECT_TRUE(restarts.isEmpty());
}

TEST_F(UpdateWindowTest, ALostConnectionCancelsTheDownloadAndItsButtonChecksAgain) {
    publish(QStringLiteral("2.5"));
    // Fault::Cut makes this host break off the archive's transfer.
    const auto cutting = faultyHost(FaultyHost::Fault::Cut);
    // Set after publish and before the window is made, so the check fetches the faulty host's
    // manifest and downloads from that host.
    settings->SetValue(QStringLiteral("WeldnetHost"), cutting->address());
    TCheckUpdate& window = newRun();
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    click(window, "LDownload");
    // downloading() turns false once the transfer has ended, whether it failed or finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.downloading(); }, kSafetyMs));
    EXPECT_EQ(page(window), QLatin1String("TabSheetCancelled")) << eventLog().toStdString();
    EXPECT_EQ(button, NewVersionSignal::Hidden);
    // Nothing of the broken transfer is kept in the program folder.
    EXPECT_FALSE(QFile::exists(archiveInProgram()));
    EXPECT_TRUE(
        eventLog().contains(QStringLiteral("Nie można pobrać pliku %1 :").arg(release.manifest.application)))
        << eventLog().toStdString();
    EXPECT_TRUE(visibleText(window, "LReason")
                    .startsWith(QStringLiteral("Pobieranie aktualizacji nie powiodło się: ")))
        << visibleText(window, "LReason").toStdString();

    // "Uruchom ponownie pobieranie aktualizacji." runs the check again.
    click(window, "ButtonRetryDownload");
    // The retry button starts the check at once, so the first page shows before any event runs.
    // The second check again offers the release, because the faulty host still serves the
    // manifest.
    EXPECT_EQ(page(window), QLatin1String("TabSheetSprawdz"));
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String("TabSheetPobierzTeraz"));
}

TEST_F(UpdateWindowTest, AnArchiveThatIsNotTheSignedOneIsDeletedWhenItArrives) {
    publish(QStringLiteral("2.5"));
    // Only the served archive changes; the manifest keeps the signed hash of the original. The
    // check therefore offers the release, and the mismatch shows only once the archive has
    // arrived.
    QByteArray tampered = archiveBytes;
    tampered[tampered.size() / 2] = char(tampered[tampered.size() / 2] ^ 0x01);
    ASSERT_TRUE(writeFile(served.filePath(release.manifest.application), tampered));
    TCheckUpdate& window = newRun();
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    ASSERT_EQ(page(window), QLatin1String("TabSheetPobierzTeraz"));
    click(window, "LDownload");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.downloading(); }, kSafetyMs));
    EXPECT_EQ(page(window), QLatin1String("TabSheetFileCorrupted")) << eventLog().toStdString();
    EXPECT_EQ(button, NewVersionSignal::Hidden);
    // The archive that failed its hash is removed from the program folder.
    EXPECT_FALSE(QFile::exists(archiveInProgram()));
    EXPECT_TRUE(
        eventLog().contains(QStringLiteral("skrót SHA-256 archiwum nie jest podpisanym skrótem z manifestu")))
        << eventLog().toStdString();
    EXPECT_EQ(
        visibleText(window, "LReason"),
        QStringLiteral("Pobrany plik aktualizacji odrzucono: skrót SHA-256 archiwum nie jest podpisanym "
                       "skrótem z manifestu"));
    EXPECT_EQ(readFile(inProgram(QStringLiteral("FusiondeskX"))), kOldProgram);
}

TEST_F(UpdateWindowTest, AFolderTheUserCannotWriteIsLeftToThePackageManager) {
    publish(QStringLiteral("2.5"));
    // Not even root may make a file there.
    const QString folder = QStringLiteral("/proc");
    TCheckUpdate& window = newRun();
    // Replaces the temporary program folder that newRun set.
    window.setProgramFolder(folder);
    window.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(window));
    // The unwritable folder is found during the check, before anything is downloaded, and the
    // version line is still shown.
    EXPECT_EQ(page(window), QLatin1String("TabSheetSystemInstallation"));
    EXPECT_EQ(visibleText(window, "LFolderNotWritable"),
              QStringLiteral(
                  "Folder programu /proc nie jest zapisywalny: nic nie zostało pobrane ani przeniesione."));
    EXPECT_EQ(visibleText(window, "LVersion"),
              QStringLiteral("Uruchomiona wersja: 2.4, wersja dostępna: 2.5"));
}

TEST_F(UpdateWindowTest, AnUpdateTakesThreeRuns) {
    publish(QStringLiteral("2.5"));
    // The path every restart is expected to name.
    const QString executable = inProgram(QStringLiteral("FusiondeskX"));

    // First run: offered, downloaded into the program folder, restart asked for.
    TCheckUpdate& first = newRun();
    first.Sprawdaktualizaje1Click();
    ASSERT_TRUE(checked(first));
    ASSERT_EQ(page(first), QLatin1String("TabSheetPobierzTeraz"));
    click(first, "LDownload");
    // TabSheetPobrano is the page for a completed download. On a timeout, the page and the log are
    // printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page(first) == QLatin1String("TabSheetPobrano"); }, kSafetyMs))
        << page(first).toStdString() << eventLog().toStdString();
    // The downloaded bytes equal the served archive exactly.
    EXPECT_EQ(readFile(archiveInProgram()), archiveBytes);
    EXPECT_EQ(button, NewVersionSignal::Shown);
    EXPECT_EQ(readFile(executable), kOldProgram);
    // The restart button asks for the executable in the program folder, the only restart so far.
    click(first, "ButtonRestartApplication");
    EXPECT_EQ(restarts, QStringList{executable});

    // Second run, checking at start: asked, installed over the executable, restarted.
    TCheckUpdate& second = newRun();
    {
        // Scoped, so that it is gone before the third run makes its own answerer.
        ModalAnswerer answers(QMessageBox::Ok);
        second.automaticCheck();
        // Two restarts: the one the first run's button asked for and the one after this install.
        ASSERT_TRUE(QTest::qWaitFor([&] { return restarts.size() == 2; }, kSafetyMs))
            << page(second).toStdString() << eventLog().toStdString();
        EXPECT_EQ(answers.texts, QStringList{kTextInstallQuestion[kPolish]});
    }
    EXPECT_EQ(page(second), QLatin1String("TabSheetInstalowanie"));
    EXPECT_EQ(restarts.last(), executable);
    EXPECT_EQ(readFile(executable), kNewProgram);
    // The old executable is kept as FusiondeskX.old beside the new one.
    EXPECT_EQ(readFile(inProgram(QStringLiteral("FusiondeskX.old"))), kOldProgram);
    // The installed file can still be run.
    EXPECT_TRUE(QFileInfo(executable).isExecutable());
    // The archive stays after the install and is removed only by the third run.
    EXPECT_TRUE(QFile::exists(archiveInProgram()));

    // Third run, the published version running: confirmed, the archive deleted.
    ASSERT_TRUE(writeFile(served.filePath(QStringLiteral("Fusiondesk.xml")),
                          writeFusiondeskManifest(manifestOf(QStringLiteral("2.4"), host))));
    TCheckUpdate& third = newRun();
    ModalAnswerer answers(QMessageBox::Ok);
    third.automaticCheck();
    // The archive's removal is the sign that the third run has confirmed the update.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(archiveInProgram()); }, kSafetyMs))
        << page(third).toStdString() << eventLog().toStdString();
    // The only message is the confirmation that names the running version.
    EXPECT_EQ(answers.texts,
              QStringList{QStringLiteral("Aktualizacja przebiegła poprawnie. Uruchomiona wersja: 2.4")});
    // The confirming run stays hidden.
    EXPECT_FALSE(third.isVisible());
    // The third run asks for no restart.
    EXPECT_EQ(restarts.size(), 2);
    EXPECT_EQ(readFile(executable), kNewProgram);
}

TEST_F(UpdateWindowTest, AnUpToDateCheckAtStartStaysHidden) {
    publish(QStringLiteral("2.4"));
    TCheckUpdate& window = newRun();
    // The check at start stays hidden when the running version is the published one.
    window.automaticCheck();
    ASSERT_TRUE(checked(window));
    EXPECT_EQ(page(window), QLatin1String("TabSheetAktualna"));
    EXPECT_FALSE(window.isVisible());
}

// The program's own windows: the menu entry, the check at start and the new-version button.
class UpdateMainWindowTest : public UpdateWindowTest {
  protected:
    // Rewrites the INI with Polish as the language and the current host. extraSettings is appended
    // as it stands, so each line of it must end with a newline.
    void openProgram(const QString& extraSettings = {}) {
        QFile ini(work.filePath(QStringLiteral("FusiondeskX.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral("[Settings]\nLanguage=0\nWeldnetHost=%1\n%2").arg(host, extraSettings).toUtf8());
        ini.close();
        // Opens the program's windows from the work folder, so they read this INI.
        program_ = test::openProgramWindows(work.path());
        ASSERT_TRUE(program_);
        // The update window inside the program gets the temporary program folder and the recording
        // restarter.
        update().setProgramFolder(program.path());
        update().setRestarter([this](const QString& executable) { restarts.append(executable); });
    }
    void TearDown() override {
        // The program's windows close before the base TearDown resets the event log's folder.
        test::closeProgramWindows(program_);
        UpdateWindowTest::TearDown();
    }
    TCheckUpdate& update() { return program_->CheckUpdate(); }
    TMForm& form() { return program_->MForm(); }
    // Returns nullptr when no tool button of that name exists.
    QToolButton* newVersionButton() { return form().findChild<QToolButton*>(QStringLiteral("SBNowaWersja")); }

    std::unique_ptr<AppWindows> program_;
};

TEST_F(UpdateMainWindowTest, TheCheckAtStartShowsTheWindowOnlyForANewerVersion) {
    // Each round publishes its version, opens the program, checks and closes again, so the second
    // round starts from fresh windows. SCOPED_TRACE labels any failure with the round's version.
    for (const auto& [version, shown] : {std::pair{"2.4", false}, std::pair{"2.10", true}}) {
        SCOPED_TRACE(version);
        publish(QString::fromLatin1(version));
        // With Autoupdate=true, opening the program starts a check by itself.
        openProgram(QStringLiteral("Autoupdate=true\n"));
        ASSERT_TRUE(checked(update()));
        EXPECT_EQ(update().isVisible(), shown);
        EXPECT_EQ(page(update()), QLatin1String(shown ? "TabSheetPobierzTeraz" : "TabSheetAktualna"));
        test::closeProgramWindows(program_);
    }
}

TEST_F(UpdateMainWindowTest, TheNewVersionButtonFollowsTheDownload) {
    publish(QStringLiteral("2.5"));
    // This service host keeps the archive's download running until it is aborted.
    const auto stalling = faultyHost(FaultyHost::Fault::Stall);
    // Keeps the stub's address in the local stub, which shadows the member, for later use. The
    // stalling host goes into host, so openProgram writes it to the INI.
    const QString stub = std::exchange(host, stalling->address());
    openProgram();
    QToolButton* sbNowaWersja = newVersionButton();
    ASSERT_NE(sbNowaWersja, nullptr);
    // Hidden while no download has started.
    EXPECT_TRUE(sbNowaWersja->isHidden());

    form().action(Command::CheckUpdates)->trigger();
    ASSERT_TRUE(checked(update()));
    ASSERT_EQ(page(update()), QLatin1String("TabSheetPobierzTeraz"));
    click(update(), "LDownload");
    // Right after the click the download page shows and the transfer is still running, because the
    // stalling host never finishes it.
    EXPECT_EQ(page(update()), QLatin1String("TabSheetPobieranie"));
    EXPECT_TRUE(update().downloading());
    // With the window open, the main form's signal is Shown.
    EXPECT_EQ(form().newVersionShown(), NewVersionSignal::Shown);

    // Closing the window during a download sets the button to Blinking and makes it visible.
    click(update(), "SBCloseWindow");
    EXPECT_FALSE(update().isVisible());
    EXPECT_EQ(form().newVersionShown(), NewVersionSignal::Blinking);
    EXPECT_FALSE(sbNowaWersja->isHidden());

    // The menu entry during a download shows it instead of checking again.
    form().action(Command::CheckUpdates)->trigger();
    EXPECT_TRUE(update().isVisible());
    EXPECT_EQ(page(update()), QLatin1String("TabSheetPobieranie"));
    // The window is closed again; clicking the new-version button then brings it back and sets the
    // state to Shown.
    update().close();
    QTest::mouseClick(sbNowaWersja, Qt::LeftButton);
    EXPECT_TRUE(update().isVisible());
    EXPECT_EQ(form().newVersionShown(), NewVersionSignal::Shown);

    // Aborting hides the window. Once the transfer stops, the page is the corrupted-file page and
    // the button is hidden.
    click(update(), "SBAbortDownload");
    EXPECT_FALSE(update().isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !update().downloading(); }, kSafetyMs));
    EXPECT_EQ(page(update()), QLatin1String("TabSheetFileCorrupted"));
    EXPECT_TRUE(sbNowaWersja->isHidden());
    // What arrived stays for the next check to judge by its size.
    EXPECT_TRUE(QFile::exists(archiveInProgram()));

    // The same release from the service: the button stays once the download has finished.
    form().settings().SetValue(QStringLiteral("WeldnetHost"), stub);
    // The partial archive is removed so the next check starts a download instead of judging a file
    // already in place.
    ASSERT_TRUE(QFile::remove(archiveInProgram()));
    form().action(Command::CheckUpdates)->trigger();
    ASSERT_TRUE(checked(update()));
    click(update(), "LDownload");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page(update()) == QLatin1String("TabSheetPobrano"); }, kSafetyMs));
    // After a completed download the button stays, and its state is Shown.
    EXPECT_EQ(form().newVersionShown(), NewVersionSignal::Shown);
    EXPECT_FALSE(sbNowaWersja->isHidden());
}

TEST_F(UpdateMainWindowTest, AnUnreachableServiceHidesTheNewVersionButton) {
    publish(QStringLiteral("2.5"));
    openProgram();
    // The button is shown first, so the test can see a failed check hide it.
    form().showNewVersion(NewVersionSignal::Shown);
    // Stopped after the program opens, so only the check from the menu meets the unreachable
    // service.
    stub.reset();
    form().action(Command::CheckUpdates)->trigger();
    ASSERT_TRUE(checked(update()));
    EXPECT_EQ(page(update()), QLatin1String("TabSheetError"));
    EXPECT_TRUE(newVersionButton()->isHidden());
}

TEST_F(UpdateMainWindowTest, OpeningTheSigningKeyMakesTheRelease) {
    openProgram();
    ASSERT_TRUE(writeFile(inProgram(QStringLiteral("fusiondesk-cli")), "#!/bin/sh\n"));
    // A key file by this name, opened like any file, is expected to build a release instead of
    // being read as a table.
    const QString key = work.filePath(QStringLiteral("release.OpenThisToMakeZipBundleAndManifest.pem"));
    // Written with the tests' signing key, so the release can be signed.
    ASSERT_TRUE(writeFile(key, test::testKeyPem()));
    {
        ModalAnswerer answers(QMessageBox::Ok);
        // Opens the key file the way the program opens any named file.
        program_->files().openNamed(key);
        EXPECT_EQ(answers.texts,
                  QStringList{QStringLiteral("Utworzono pakiet Fusiondesk do wysłania na serwer!")});
    }
    // The release is expected in an upload folder inside the work folder.
    const QString upload = work.filePath(QStringLiteral("UploadThisToServer"));
    const FusiondeskManifest manifest =
        ParseFusiondeskManifest(readFile(upload + QStringLiteral("/Fusiondesk.xml")));
    // The manifest gives the running 2.4, a URL under the current host's /ftp/ folder, and the
    // archive's size in bytes written as decimal text.
    EXPECT_EQ(manifest.currentVersion, QStringLiteral("2.4"));
    EXPECT_EQ(manifest.applicationUrl, host + QStringLiteral("/ftp/FusiondeskX_2_4.zip"));
    EXPECT_EQ(manifest.applicationSize,
              QString::number(QFileInfo(upload + QStringLiteral("/FusiondeskX_2_4.zip")).size()));
    // The key file was not opened as a weld file.
    EXPECT_EQ(form().gridManager().RecordCount(), 0);

    // The same name with content that is not a key gives exactly one message, and it reports that
    // the release could not be made.
    ASSERT_TRUE(writeFile(key, "not a key"));
    ModalAnswerer answers(QMessageBox::Ok);
    program_->files().openNamed(key);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(
        answers.texts.first().startsWith(QStringLiteral("Nie można utworzyć pakietu do wysłania na serwer!")))
        << answers.texts.first().toStdString();
}

} // namespace
#endif
