// The installation: cmake --install gives the programs a user runs (and only those), a menu entry
// desktop-file-validate accepts, the icon at every size, and a report-file type the desktop's MIME
// database knows by the report's signature. scripts/install does the same for one user, keeps
// working after the program updates itself, installs again over itself and removes itself.
#include "core/app/eventlog.h"
#include "core/app/screentext.h"
#include "core/update/updateinstaller.h"
#include "core/update/updatesignature.h"
#include "core/update_testrelease.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace fdx;
using namespace fdx::test;

namespace {

// Compile definitions give the build and source trees; every test installs, packs or runs from
// them.
const QString kBuild = QStringLiteral(FDX_BUILD_DIR);
const QString kSource = QStringLiteral(FDX_SOURCE_DIR);
// The type name is compared against the database's answers, the menu entry's MimeType list, gio's
// output and mimeinfo.cache.
const QString kReportType = QStringLiteral("application/x-fusiondeskx-report");

// exitCode -1 stands for a run that timed out or did not exit normally, so any comparison with 0
// fails in both cases.
struct ProgramRun {
    int exitCode = -1;
    QString output; // standard output and error together
};

// Standard input is the null device, so a program that asks for input reads end-of-file instead of
// waiting out the timeout; merged channels put both streams in output as the process writes them.
ProgramRun run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // After 300000 ms (five minutes) the process is killed and reaped so it cannot outlive the
    // test; output then names the program and Qt's error instead of what it printed.
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished();
        return {-1, QStringLiteral("%1 did not finish: %2").arg(program, process.errorString())};
    }
    // A crash counts as -1 even though exitCode() would return a number.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromLocal8Bit(process.readAll())};
}

ProgramRun run(const QString& program, const QStringList& arguments) {
    // This reads the test process's current environment, so the XDG variables that SetUpTestSuite
    // sets with qputenv reach every later run that uses this overload.
    return run(program, arguments, QProcessEnvironment::systemEnvironment());
}

// The key=value lines of a menu entry's [Desktop Entry] group.
QMap<QString, QString> desktopEntry(const QString& path) {
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(readFile(path)).split(u'\n')) {
        // The split is at the first '=', so a value may itself hold '='; lines with no '=' or
        // starting with one, such as group headers and blank lines, are skipped, and a repeated
        // key keeps its last value.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

// Width and height from a PNG file's header chunk.
QSize pngSize(const QString& path) {
    const QByteArray bytes = readFile(path);
    // A PNG file starts with an 8-byte signature, a 4-byte chunk length and the type IHDR at
    // offset 12, then the width at 16 and the height at 20; any other file gives an empty QSize,
    // which never equals a real size.
    if (bytes.size() < 24 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR") return {};
    // Big-endian read: bytes 00 00 01 00 give 256; each byte is cast to uchar before shifting so a
    // byte above 0x7f is not sign-extended.
    const auto be32 = [&bytes](int at) {
        return (static_cast<uchar>(bytes[at]) << 24) | (static_cast<uchar>(bytes[at + 1]) << 16) |
               (static_cast<uchar>(bytes[at + 2]) << 8) | static_cast<uchar>(bytes[at + 3]);
    };
    return {be32(16), be32(20)};
}

// Every file and link under a folder, by its path relative to the folder.
QStringList filesUnder(const QString& folder) {
    QStringList files;
    // System and Hidden add symbolic links and dot files, so the links in .local/bin and the
    // desktop caches are listed too.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // Sorting makes two listings of the same tree compare equal whatever order the iterator walks
    // in.
    files.sort();
    return files;
}

// A report file as a welder writes it to its flash drive, made by the simulator.
QByteArray welderReport(const QTemporaryDir& work) {
    const QString drive = work.filePath(QStringLiteral("drive"));
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void;
    // the caller asserts that the bytes are not empty.
    EXPECT_TRUE(QDir().mkpath(drive));
    const ProgramRun made =
        run(QStringLiteral(FDX_BUILD_DIR "/bin/welder-sim"),
            {QStringLiteral("--welds"), QStringLiteral("3"), QStringLiteral("--flash-drive"), drive});
    EXPECT_EQ(made.exitCode, 0) << made.output.toStdString();
    const QStringList reports = QDir(drive).entryList({QStringLiteral("*.dat")}, QDir::Files);
    EXPECT_EQ(reports.size(), 1) << made.output.toStdString();
    // An empty array means no report was made; with more than one, the first in entry order is
    // taken after the failed expectation.
    return reports.isEmpty() ? QByteArray() : readFile(drive + u'/' + reports.first());
}

// One installation by cmake --install into a temporary prefix for every test of the suite; the
// MIME database of the tests is one made from it.
class InstalledTreeTest : public ::testing::Test {
  protected:
    // Runs once before the suite's tests; results are stored and not asserted here, so each test
    // reports a failed install through SetUp.
    static void SetUpTestSuite() {
        dir = std::make_unique<QTemporaryDir>();
        prefix = dir->filePath(QStringLiteral("prefix"));
        installed = run(QStringLiteral("cmake"),
                        {QStringLiteral("--install"), kBuild, QStringLiteral("--prefix"), prefix});
        // Only the installed type and the system's own: no user's database takes part.
        const QString data = dir->filePath(QStringLiteral("data"));
        // A fresh data folder holds only the package's type file; update-mime-database then builds
        // the cache that the tests' QMimeDatabase and gio read.
        QDir().mkpath(data + QStringLiteral("/mime/packages"));
        QFile::copy(prefix + QStringLiteral("/share/mime/packages/fusiondeskx.xml"),
                    data + QStringLiteral("/mime/packages/fusiondeskx.xml"));
        mimeUpdate = run(QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")});
        // XDG_DATA_HOME names a folder that is never made, so no user's definitions answer;
        // XDG_DATA_DIRS puts the fresh folder before the system's.
        qputenv("XDG_DATA_HOME", dir->filePath(QStringLiteral("no-user-data")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", (data + QStringLiteral(":/usr/share")).toLocal8Bit());
    }
    // Dropping the temporary folder deletes the installed tree and the built database with it.
    static void TearDownTestSuite() { dir.reset(); }

    void SetUp() override {
        // Every test stops at once if the install or the database build failed, showing that
        // tool's output.
        ASSERT_EQ(installed.exitCode, 0) << installed.output.toStdString();
        ASSERT_EQ(mimeUpdate.exitCode, 0) << mimeUpdate.output.toStdString();
    }

    static QString in(const QString& relative) { return prefix + u'/' + relative; }

    static inline std::unique_ptr<QTemporaryDir> dir;
    static inline QString prefix;
    static inline ProgramRun installed;
    static inline ProgramRun mimeUpdate;
};

TEST_F(InstalledTreeTest, HoldsTheUsersProgramsAndNoneOfTheDevelopersOnes) {
    // Exactly these two files may sit in bin, in name order; any extra program fails the
    // comparison.
    EXPECT_EQ(QDir(in(QStringLiteral("bin"))).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("FusiondeskX"), QStringLiteral("fusiondesk-cli")}));
    for (const QString& program : {QStringLiteral("FusiondeskX"), QStringLiteral("fusiondesk-cli")})
        EXPECT_TRUE(QFileInfo(in(QStringLiteral("bin/") + program)).isExecutable()) << program.toStdString();
    EXPECT_TRUE(QFileInfo::exists(in(QStringLiteral("share/doc/fusiondeskx/copyright"))));
}

TEST_F(InstalledTreeTest, ProgramsStartFromTheInstalledFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window program print its help with no display attached.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProgramRun window =
        run(in(QStringLiteral("bin/FusiondeskX")), {QStringLiteral("--help")}, environment);
    EXPECT_EQ(window.exitCode, 0) << window.output.toStdString();
    EXPECT_TRUE(window.output.contains(QStringLiteral("--settings FILE"))) << window.output.toStdString();
    const ProgramRun cli =
        run(in(QStringLiteral("bin/fusiondesk-cli")), {QStringLiteral("--help")}, environment);
    EXPECT_EQ(cli.exitCode, 0) << cli.output.toStdString();
    EXPECT_TRUE(cli.output.contains(QStringLiteral("verify-update"))) << cli.output.toStdString();
}

TEST_F(InstalledTreeTest, MenuEntryIsValidAndOpensReportsInTheInstalledProgram) {
    const QString entry = in(QStringLiteral("share/applications/fusiondeskx.desktop"));
    const ProgramRun validate = run(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(validate.exitCode, 0) << validate.output.toStdString();
    // desktop-file-validate can print warnings and still exit 0, so the output must also be empty.
    EXPECT_EQ(validate.output, QString()) << "desktop-file-validate complains";

    const QMap<QString, QString> keys = desktopEntry(entry);
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral("FusiondeskX"));
    // The entry starts the program by its absolute installed path, and %f makes the desktop pass
    // one file.
    EXPECT_EQ(keys.value(QStringLiteral("Exec")),
              in(QStringLiteral("bin/FusiondeskX")) + QStringLiteral(" %f"));
    EXPECT_TRUE(keys.value(QStringLiteral("MimeType")).split(u';').contains(kReportType));
    const QString icon = keys.value(QStringLiteral("Icon"));
    EXPECT_TRUE(QFileInfo::exists(in(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))))
        << icon.toStdString();
}

TEST_F(InstalledTreeTest, IconComesAtEverySizeTheIconThemeLooksFor) {
    // These are the hicolor folders checked; each PNG's header must state the size its folder
    // names.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString png = in(QStringLiteral("share/icons/hicolor/%1x%1/apps/fusiondeskx.png").arg(size));
        EXPECT_EQ(pngSize(png), QSize(size, size)) << png.toStdString();
    }
}

TEST_F(InstalledTreeTest, ReportIsKnownByItsSignatureWhateverItsName) {
    QTemporaryDir work;
    const QByteArray report = welderReport(work);
    ASSERT_FALSE(report.isEmpty());
    QByteArray almost = report;
    // Byte 12 is swapped between 'x' and 'y', so it always differs from the report; the case
    // expects no match, so this byte lies within what the type's signature checks.
    almost[12] = almost[12] == 'x' ? 'y' : 'x';
    struct Case {
        const char* name;
        QByteArray bytes;
        QMimeDatabase::MatchMode mode;
        bool isReport;
    };
    // Names with no extension or a text one show that the match comes from content; MatchDefault
    // weighs the name and the content together.
    const Case cases[] = {
        {"welds.dat", report, QMimeDatabase::MatchDefault, true},
        {"welds", report, QMimeDatabase::MatchDefault, true},
        // The name says text; asked for the content, the signature still tells the report.
        {"welds.txt", report, QMimeDatabase::MatchContent, true},
        {"almost", almost, QMimeDatabase::MatchDefault, false},
        {"notes", "FDX notes, plain text\n", QMimeDatabase::MatchDefault, false},
    };
    const QMimeDatabase database;
    for (const Case& c : cases) {
        const QString path = work.filePath(QLatin1String(c.name));
        ASSERT_TRUE(writeFile(path, c.bytes));
        EXPECT_EQ(database.mimeTypeForFile(path, c.mode).name() == kReportType, c.isReport) << c.name;
    }
    // The comment text comes from the installed type definition, so this checks the file the
    // package ships.
    EXPECT_EQ(database.mimeTypeForName(kReportType).comment(), QStringLiteral("Encrypted fusion data"));

    // GLib's reader of the same database, as GTK file managers ask it.
    for (const char* name : {"welds.dat", "welds"}) {
        // gio runs with the same environment, so it reads the database built in SetUpTestSuite
        // rather than the user's.
        const ProgramRun info = run(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"),
                                                            QStringLiteral("standard::content-type"),
                                                            work.filePath(QLatin1String(name))});
        EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
        EXPECT_TRUE(info.output.contains(QStringLiteral("standard::content-type: ") + kReportType))
            << name << ": " << info.output.toStdString();
    }
}

// The Debian package made from this build by cpack: its control fields, and the same files under /usr.
TEST(DebianPackageTest, NamesWhatItNeedsAndInstallsUnderUsr) {
    // The temporary folder receives both the package and, later, its unpacked tree.
    QTemporaryDir out;
    const ProgramRun made =
        run(QStringLiteral("cpack"),
            {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
             kBuild + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"), out.path()});
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb must come out; the package tool's output is shown otherwise.
    ASSERT_EQ(debs.size(), 1) << made.output.toStdString();
    const QString deb = out.filePath(debs.first());

    // dpkg-deb -f prints one control field; trimming drops the newline, and a missing field gives
    // an empty text.
    const auto field = [&deb](const char* name) {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QLatin1String(name)})
            .output.trimmed();
    };
    EXPECT_EQ(field("Package"), QStringLiteral("fusiondeskx"));
    // The version is major.minor only: major 2 and minor 4 give "2.4".
    EXPECT_EQ(field("Version"), QStringLiteral("%1.%2").arg(FDX_VERSION_MAJOR).arg(FDX_VERSION_MINOR));
    EXPECT_EQ(field("Section"), QStringLiteral("utils"));
    // Only the presence of an address-like '@' is checked.
    EXPECT_TRUE(field("Maintainer").contains(u'@'));
    // The libraries the programs link, found by dpkg-shlibdeps, and the plugins Qt loads.
    const QString depends = field("Depends");
    for (const char* package : {"libqt6widgets6", "libqt6webenginewidgets6", "libqt6svg6", "qt6-qpa-plugins"})
        EXPECT_TRUE(depends.contains(QLatin1String(package)))
            << package << " not in " << depends.toStdString();
    EXPECT_TRUE(field("Recommends").contains(QStringLiteral("p7zip-full")));

    const QString root = out.filePath(QStringLiteral("root"));
    // dpkg-deb -x unpacks the package's files into root without installing it.
    const ProgramRun unpacked = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
    EXPECT_EQ(QDir(root + QStringLiteral("/usr/bin")).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("FusiondeskX"), QStringLiteral("fusiondesk-cli")}));
    // In the package the menu entry names /usr/bin, whereas the prefix install named the prefix
    // path.
    EXPECT_EQ(desktopEntry(root + QStringLiteral("/usr/share/applications/fusiondeskx.desktop"))
                  .value(QStringLiteral("Exec")),
              QStringLiteral("/usr/bin/FusiondeskX %f"));
    for (const char* file :
         {"usr/share/mime/packages/fusiondeskx.xml", "usr/share/icons/hicolor/48x48/apps/fusiondeskx.png",
          "usr/share/doc/fusiondeskx/copyright", "usr/share/doc/fusiondeskx/changelog.gz",
          "usr/share/man/man1/FusiondeskX.1.gz", "usr/share/man/man1/fusiondesk-cli.1.gz"})
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + QLatin1String(file))) << file;
}

// scripts/install into a temporary home, from this build.
class UserInstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets a new home and log folder, both removed when the fixture is destroyed.
        ASSERT_TRUE(home.isValid() && logFolder.isValid());
        // The test's own event log goes to logFolder; TearDown clears the folder setting so later
        // tests do not write into a deleted path.
        EventLog::setFolder(logFolder.path());
        environment = QProcessEnvironment::systemEnvironment();
        // HOME points at the temporary home so the script installs there and not into the real
        // one.
        environment.insert(QStringLiteral("HOME"), home.path());
        // The XDG variables that InstalledTreeTest may have put into this process are removed so
        // they do not reach the script.
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.remove(QStringLiteral("XDG_DATA_DIRS"));
        environment.insert(QStringLiteral("FDX_BUILD"), kBuild);
    }
    void TearDown() override { EventLog::setFolder({}); }

    ProgramRun script(const QStringList& arguments = {}) {
        return run(kSource + QStringLiteral("/scripts/install"), arguments, environment);
    }
    QString at(const QString& relative) const { return home.filePath(relative); }
    QString program() const { return at(QStringLiteral(".local/opt/FusiondeskX/bin/FusiondeskX")); }

    QTemporaryDir home;
    QTemporaryDir logFolder;
    QProcessEnvironment environment;
};

TEST_F(UserInstallTest, InstallsSurvivesASelfUpdateInstallsAgainAndUninstalls) {
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral(".local/bin"))));
    // own-tool stands for a user's own file in .local/bin; it must still be there after the
    // uninstall.
    ASSERT_TRUE(writeFile(at(QStringLiteral(".local/bin/own-tool")), "#!/bin/sh\n"));

    const ProgramRun first = script();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    // This listing is the reference that the second install must reproduce exactly.
    const QStringList afterFirst = filesUnder(home.path());
    // Each command is a symbolic link into the program's folder under .local/opt.
    for (const QString& name : {QStringLiteral("FusiondeskX"), QStringLiteral("fusiondesk-cli")})
        EXPECT_EQ(QFileInfo(at(QStringLiteral(".local/bin/") + name)).symLinkTarget(),
                  at(QStringLiteral(".local/opt/FusiondeskX/bin/") + name));
    const QString entry = at(QStringLiteral(".local/share/applications/fusiondeskx.desktop"));
    EXPECT_EQ(desktopEntry(entry).value(QStringLiteral("Exec")), program() + QStringLiteral(" %f"));
    EXPECT_TRUE(
        QFileInfo::exists(at(QStringLiteral(".local/share/icons/hicolor/48x48/apps/fusiondeskx.png"))));
    // The desktop's caches were brought up to date.
    EXPECT_TRUE(
        QFileInfo::exists(at(QStringLiteral(".local/share/mime/") + kReportType + QStringLiteral(".xml"))));
    // The cache line maps the report type to the installed menu entry, so the script refreshed the
    // desktop's application cache.
    EXPECT_TRUE(QString::fromUtf8(readFile(at(QStringLiteral(".local/share/applications/mimeinfo.cache"))))
                    .contains(kReportType + QStringLiteral("=fusiondeskx.desktop")));

    // The user can write the program's folder, so the program updates itself in place and the
    // link starts the new version.
    QTemporaryDir releaseDir;
    // The release's only file is FusiondeskX as a shell script that prints a new version, so
    // running it shows which build is in place.
    const ReleaseBundle release =
        makeTestRelease(releaseDir, {{QStringLiteral("FusiondeskX"), "#!/bin/sh\necho FusiondeskX 2.5\n"}});
    // The installer works on the folder holding the installed program, .local/opt/FusiondeskX/bin.
    const UpdateInstaller installer(QFileInfo(program()).path(), kEnglish);
    // The archive is placed where the installer looks for it before install() runs.
    ASSERT_TRUE(QFile::copy(release.archivePath, installer.archivePath(release.manifest)));
    const InstallOutcome outcome =
        installer.install(release.manifest, QByteArray::fromBase64(kDefaultUpdatePublicKey));
    ASSERT_EQ(outcome.result, kInstalled) << outcome.message.toStdString();
    // Starting through the .local/bin link proves the link follows the program's in-place update.
    EXPECT_EQ(run(at(QStringLiteral(".local/bin/FusiondeskX")), {}).output,
              QStringLiteral("FusiondeskX 2.5\n"));

    // Installing again puts this build back and leaves exactly what the first run left.
    const ProgramRun again = script();
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    // The same file list as after the first run means the update left nothing behind once
    // reinstalled.
    EXPECT_EQ(filesUnder(home.path()), afterFirst);
    // The program's bytes must match this build's again, not the updated script's.
    EXPECT_EQ(readFile(program()), readFile(kBuild + QStringLiteral("/bin/FusiondeskX")));

    // A link the user pointed elsewhere is the user's own and stays.
    ASSERT_TRUE(QFile::remove(at(QStringLiteral(".local/bin/fusiondesk-cli"))));
    // The link now points outside the install, at /usr/bin/true, as a user might set it.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("/usr/bin/true"), at(QStringLiteral(".local/bin/fusiondesk-cli"))));
    const ProgramRun removed = script({QStringLiteral("--uninstall")});
    ASSERT_EQ(removed.exitCode, 0) << removed.output.toStdString();
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral(".local/opt/FusiondeskX"))));
    // Only names of the program or of the user's tool are kept, so unrelated cache files do not
    // enter the comparison.
    const QStringList left =
        filesUnder(home.path()).filter(QRegularExpression(QStringLiteral("fusiondesk|FusiondeskX|own-tool")));
    // After removal only the user's repointed link and own-tool remain.
    EXPECT_EQ(left, (QStringList{QStringLiteral(".local/bin/fusiondesk-cli"),
                                 QStringLiteral(".local/bin/own-tool")}));
    // The cache no longer lists the report type, so the uninstall refreshed it as well.
    EXPECT_FALSE(QString::fromUtf8(readFile(at(QStringLiteral(".local/share/applications/mimeinfo.cache"))))
                     .contains(kReportType));
}

} // namespace
