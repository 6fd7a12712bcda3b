/*
 * Tests the settings store, the startup values read from it, the event log line format, the
 * logging exception and the command-line parser. The store keeps the keys of one section in file
 * order and matches them without regard to case. On save it rewrites only its own section's keys,
 * keeping everything else byte for byte, including line ends, a byte-order mark and the code page.
 * A file that is not a settings file is not loaded: the next save first copies it to a .bak and
 * refuses to overwrite it when that copy fails.
 */
#include "core/app/commandline.h"
#include "core/app/eventlog.h"
#include "core/app/myexception.h"
#include "core/app/settings.h"
#include "core/app/startupsettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace fdx;

namespace {
QString readAll(const QString& path) {
    QFile file(path);
    // A missing or unopenable file reads as an empty string, so checks on the log's contents
    // simply fail instead of crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Each fixture test writes Events.log into its own temporary folder, so the log's contents
        // can be read back and checked.
        EventLog::setFolder(dir.path());
    }
    void TearDown() override { EventLog::setFolder({}); }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(SettingsTest, SetValueKeepsPositionAndComparesKeysWithoutCase) {
    TSettings s(path("a.INI"));
    s.SetValue("Language", "0");
    s.SetValue("MapZoom", "18");
    // A key differing only in case overwrites the existing entry in place: it keeps its first
    // spelling and position, so the store still holds three entries.
    s.SetValue("language", "1");
    s.SetValue("Autoupdate", "0");
    ASSERT_EQ(s.entries().size(), 3u);
    EXPECT_EQ(s.entries()[0].first, "Language");
    EXPECT_EQ(s.entries()[0].second, "1");
    EXPECT_EQ(s.entries()[2].first, "Autoupdate");
    EXPECT_TRUE(s.KeyExists("MAPZOOM"));
    EXPECT_EQ(s.GetValue("mapzoom"), "18");
    // A missing key throws out_of_range instead of yielding an empty value.
    EXPECT_THROW(s.GetValue("Missing"), std::out_of_range);
}

TEST_F(SettingsTest, SaveAndLoadKeepFileOrderAndNeverDropKeys) {
    writeFile(path("a.INI"), "[Other]\nX=1\n[Settings]\nZeta=z\nAlpha=a\n");
    TSettings s(path("a.INI"));
    ASSERT_TRUE(s.OdczytajKonfiguracje());
    // Entries keep the order of the file, Zeta before Alpha, and keys of other sections are not
    // loaded.
    EXPECT_EQ(s.entries()[0].first, "Zeta");
    s.SetValue("alpha", "A2");
    s.SetValue("New", "n");
    s.ZapiszKonfiguracje();

    // The save merges into the file on disk, so Zeta and Alpha survive a store that never loaded
    // them.
    TSettings partial(path("a.INI")); // a store that knows only one key must not remove the others
    partial.SetValue("New", "n2");
    partial.ZapiszKonfiguracje();
    TSettings back(path("a.INI"));
    ASSERT_TRUE(back.OdczytajKonfiguracje());
    ASSERT_EQ(back.entries().size(), 3u);
    EXPECT_EQ(back.entries()[0], std::make_pair(QString("Zeta"), QString("z")));
    EXPECT_EQ(back.entries()[1], std::make_pair(QString("Alpha"), QString("A2")));
    EXPECT_EQ(back.entries()[2], std::make_pair(QString("New"), QString("n2")));
    // The event log names the settings file by its absolute path.
    EXPECT_TRUE(readAll(path("Events.log")).contains(QFileInfo(path("a.INI")).absoluteFilePath()));
}

// A save rewrites only the program's own section, and there only the keys it holds. Of keys
// that differ only in case the first in the file counts, as with the Windows profile reader;
// the file keeps that one line.
TEST_F(SettingsTest, SaveKeepsWhatTheStoreDoesNotOwn) {
    struct Case {
        const char* name;
        QByteArray before;
        std::vector<std::pair<QString, QString>> loaded;
        QByteArray after; // once Language=1 and New=n are set and saved
    };
    const std::vector<Case> cases = {
        {"other sections, comments and unknown keys",
         "; FusiondeskX\n[Other]\nX=1\n; about X\n[Settings]\n; set by the PL/EN buttons\nLanguage=0\n"
         "Custom = keep me\nMapZoom=12\n\n[Tail]\nY=2\n",
         {{"Language", "0"}, {"Custom", "keep me"}, {"MapZoom", "12"}},
         "; FusiondeskX\n[Other]\nX=1\n; about X\n[Settings]\n; set by the PL/EN buttons\nLanguage=1\n"
         "Custom = keep me\nMapZoom=12\nNew=n\n\n[Tail]\nY=2\n"},
        {"keys differing in case: the first counts",
         "[Settings]\nlanguage=0\nMapZoom=3\nLANGUAGE=1\nLanguage=0\n",
         {{"language", "0"}, {"MapZoom", "3"}},
         "[Settings]\nlanguage=1\nMapZoom=3\nNew=n\n"},
        {"the section repeated",
         "[Settings]\nA=1\n[Other]\nB=2\n[settings]\nLANGUAGE=0\nC=3\n",
         {{"A", "1"}, {"LANGUAGE", "0"}, {"C", "3"}},
         "[Settings]\nA=1\nNew=n\n[Other]\nB=2\n[settings]\nLANGUAGE=1\nC=3\n"},
        {"no section of the program",
         "; notes\n[Other]\nX=1\n",
         {},
         "; notes\n[Other]\nX=1\n[Settings]\nLanguage=1\nNew=n\n"},
        {"empty file", "", {}, "[Settings]\nLanguage=1\nNew=n\n"},
        {"CR LF line ends and a byte-order mark",
         "\xEF\xBB\xBF[Settings]\r\nLanguage=0\r\n",
         {{"Language", "0"}},
         "\xEF\xBB\xBF[Settings]\r\nLanguage=1\r\nNew=n\r\n"},
        // Windows-1250 text after the mark that happens to be the mark's bytes again: the saved
        // file keeps its mark, so that text stays text and no section appears from it.
        {"a Windows-1250 file with a byte-order mark and the mark's bytes as text",
         "\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\r\nLanguage=\xD5 0\r\n[Settings]\r\nLanguage=0\r\n",
         {{"Language", "0"}},
         "\xEF\xBB\xBF\xEF\xBB\xBF[Settings]\r\nLanguage=\xD5 0\r\n[Settings]\r\nLanguage=1\r\nNew=n\r\n"},
    };
    // Each case is written, loaded, given two values, saved, and the saved bytes are compared
    // whole with the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path("k.INI"), c.before);
        TSettings s(path("k.INI"));
        // Loading reports success only when the section yields at least one entry: a file with no
        // section of its own, or an empty file, loads nothing but is still writable.
        EXPECT_EQ(s.OdczytajKonfiguracje(), !c.loaded.empty());
        EXPECT_EQ(s.entries(), c.loaded);
        // None of these files counts as unreadable, the byte-order mark and CR LF ends included.
        EXPECT_TRUE(s.unreadableReason().isEmpty());
        s.SetValue("Language", "1");
        s.SetValue("New", "n");
        s.ZapiszKonfiguracje();
        QFile file(path("k.INI"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after);
        TSettings back(path("k.INI"));
        ASSERT_TRUE(back.OdczytajKonfiguracje());
        EXPECT_EQ(back.GetValue("Language"), "1");
        // A readable file is never copied to a backup.
        EXPECT_FALSE(QFile::exists(s.backupPath()));
    }
}

// A file that is not a settings file is not loaded, and the next save keeps it beside the new one.
TEST_F(SettingsTest, UnreadableFileIsKeptAsBakAtTheNextSave) {
    struct Case {
        QByteArray bytes;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {QByteArray("[Settings]\nLanguage=1\n\0\0\0\0", 26), "binary data on line 3 (byte 0x00)"},
        {"\x89PNG\r\n\x1A\n", "binary data on line 2 (byte 0x1A)"},
        {"[Settings]\nLanguage=1\x1B[0m\n", "binary data on line 2 (byte 0x1B)"},
        {"Dear user,\nthis is not a settings file.\n", "no \"[section]\" or \"key=value\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // The backup and log from the previous case are removed, so each case checks only its own.
        QFile::remove(path("u.INI.bak"));
        QFile::remove(path("Events.log"));
        writeFile(path("u.INI"), c.bytes);
        TSettings s(path("u.INI"));
        EXPECT_FALSE(s.OdczytajKonfiguracje());
        EXPECT_TRUE(s.entries().empty());
        EXPECT_EQ(s.unreadableReason(), c.reason);
        // For these files loadFailure gives the same reason as unreadableReason.
        EXPECT_EQ(s.loadFailure(), c.reason);
        EXPECT_EQ(s.backupPath(), path("u.INI.bak"));
        EXPECT_TRUE(readAll(path("Events.log"))
                        .contains("] OdczytajKonfiguracje fail: " + path("u.INI") +
                                  " is not a settings file (" + c.reason + "); the next save keeps it as " +
                                  path("u.INI.bak") + "\n"));
        EXPECT_FALSE(QFile::exists(path("u.INI.bak"))); // loading changes nothing on disk

        // The save first copies the old bytes to .bak unchanged, then writes a fresh file holding
        // only the store's own section and key.
        s.SetValue("Language", "0");
        s.ZapiszKonfiguracje();
        QFile backup(path("u.INI.bak"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(backup.readAll(), c.bytes);
        EXPECT_EQ(readAll(path("u.INI")), "[Settings]\nLanguage=0\n");
        TSettings back(path("u.INI"));
        // The rewritten file loads again and is no longer reported unreadable.
        EXPECT_TRUE(back.OdczytajKonfiguracje());
        EXPECT_TRUE(back.unreadableReason().isEmpty());
    }
}

TEST_F(SettingsTest, UnreadableFileIsNotReplacedWhenItsBackupFails) {
    const QByteArray garbage("\x01\x02\x03 binary", 10);
    writeFile(path("g.INI"), garbage);
    // A folder at the backup's path makes the copy fail, so the save must throw and leave the
    // unreadable file as it was.
    QDir(dir.path()).mkdir("g.INI.bak"); // a folder where the backup should go
    TSettings s(path("g.INI"));
    EXPECT_FALSE(s.OdczytajKonfiguracje());
    s.SetValue("Language", "1");
    try {
        s.ZapiszKonfiguracje();
        FAIL() << "the unreadable file was replaced without a backup";
    } catch (const std::runtime_error& e) {
        // The error text begins with the store's Polish save-failure prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Nie udało się zapisać konfiguracji: ", 0), 0u) << e.what();
    }
    QFile file(path("g.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

TEST_F(SettingsTest, MissingFileOrSectionLoadsNothing) {
    TSettings none(path("none.INI"));
    EXPECT_FALSE(none.OdczytajKonfiguracje());
    // Each failure case carries its own reason text: a missing file, a file without the program's
    // section, and a folder in the file's place.
    EXPECT_EQ(none.loadFailure(), "it does not exist");
    writeFile(path("b.INI"), "[Other]\nLanguage=1\n");
    TSettings other(path("b.INI"));
    EXPECT_FALSE(other.OdczytajKonfiguracje());
    EXPECT_FALSE(other.KeyExists("Language"));
    EXPECT_EQ(other.loadFailure(), "it holds no [Settings] section");
    QDir(dir.path()).mkdir("folder.INI");
    TSettings folder(path("folder.INI"));
    EXPECT_FALSE(folder.OdczytajKonfiguracje());
    EXPECT_FALSE(folder.loadFailure().isEmpty());
    // The reason is given without the file's path, so callers can put the path in their own
    // message.
    EXPECT_FALSE(folder.loadFailure().contains(path("folder.INI"))) << "the reason alone";
    writeFile(path("good.INI"), "[Settings]\nLanguage=1\n");
    TSettings good(path("good.INI"));
    EXPECT_TRUE(good.OdczytajKonfiguracje());
    EXPECT_TRUE(good.loadFailure().isEmpty());
}

// A settings file a Windows program wrote in its code page is read as Windows-1250, as text
// files are, and stays in that code page when saved, until it holds a character the code page
// lacks; a file in UTF-8 stays UTF-8.
TEST_F(SettingsTest, AWindows1250FileIsReadAndKeepsItsCodePage) {
    // The bytes written below are this text in Windows-1250 with CR LF line ends, as the equality
    // check after loading requires.
    const QString company = QString::fromUtf8("Zakład „Śruba” Łódź<br/>");
    writeFile(path("w.INI"),
              "[Settings]\r\nCompanyData=Zak\xB3\x61\x64 \x84\x8Cruba\x94 \xA3\xF3\x64\x9F<br/>\r\n"
              "Language=1\r\n");
    TSettings s(path("w.INI"));
    ASSERT_TRUE(s.OdczytajKonfiguracje()) << s.loadFailure().toStdString();
    EXPECT_EQ(s.GetValue("CompanyData"), company);
    EXPECT_EQ(s.GetValue("Language"), "1");

    s.SetValue("Language", "0");
    // Saving changes only the edited value; the file stays Windows-1250 with CR LF ends, byte for
    // byte.
    s.ZapiszKonfiguracje();
    QFile saved(path("w.INI"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("[Settings]\r\nCompanyData=Zak\xB3\x61\x64 \x84\x8Cruba\x94 "
                                          "\xA3\xF3\x64\x9F<br/>\r\nLanguage=0\r\n"));
    saved.close();
    EXPECT_FALSE(QFile::exists(s.backupPath())) << "a readable file needs no backup";

    // A character Windows-1250 lacks: the file goes in UTF-8, and every value reads back.
    s.SetValue("ReportSubtitle", QString::fromUtf8("Budowa № 7 ✓"));
    s.ZapiszKonfiguracje();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // After the switch the whole file is UTF-8, including the value that was Windows-1250 before.
    EXPECT_TRUE(QByteArrayView(bytes).isValidUtf8());
    EXPECT_TRUE(bytes.contains(company.toUtf8()));
    TSettings back(path("w.INI"));
    ASSERT_TRUE(back.OdczytajKonfiguracje());
    EXPECT_EQ(back.GetValue("CompanyData"), company);
    EXPECT_EQ(back.GetValue("ReportSubtitle"), QString::fromUtf8("Budowa № 7 ✓"));
}

TEST_F(SettingsTest, FailedSaveRaisesAndKeepsTheOldFile) {
    // A plain file where the folder should be: the folder cannot be created.
    writeFile(path("blocker"), "x");
    // Creating the missing folders fails because a plain file stands where the first of them
    // should be.
    TSettings s(path("blocker/sub/FusiondeskX.INI"));
    s.SetValue("Language", "1");
    try {
        s.ZapiszKonfiguracje();
        FAIL() << "save into an impossible folder succeeded";
    } catch (const std::runtime_error& e) {
        // This failure is reported with a "Cannot create " prefix, while the refused write below
        // uses the Polish prefix.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create ", 0), 0u) << e.what();
    }
    // The INI path itself being a folder: the write is refused; nothing is lost.
    QDir(dir.path()).mkdir("taken.INI");
    TSettings t(path("taken.INI"));
    t.SetValue("Language", "1");
    try {
        t.ZapiszKonfiguracje();
        FAIL() << "save over a folder succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Nie udało się zapisać konfiguracji: ", 0), 0u) << e.what();
    }
    // The folder at the settings file's path is left in place.
    EXPECT_TRUE(QFileInfo(path("taken.INI")).isDir());
}

TEST_F(SettingsTest, PasswordEncoding) {
    TSettings s(path("p.INI"));
    const QString hundred(100, QChar('x'));
    const QString polish = QString::fromUtf8("hasło Żółw");
    // Passwords of 6, 100 and non-ASCII characters all encode to 136 characters ending in "==", so
    // the stored length does not give away the password's length.
    for (const QString& password : {QString("secret"), hundred, polish}) {
        const QString stored = s.encodePassword(password);
        EXPECT_EQ(stored.size(), 136);
        EXPECT_TRUE(stored.endsWith("==")) << stored.toStdString();
        // The first four characters of the password do not show in the stored form.
        EXPECT_FALSE(stored.contains(password.left(4)));
        EXPECT_EQ(s.decodePassword(stored), password);
    }
    // An empty password is stored as an empty text and decodes to one, with no encoding applied.
    EXPECT_EQ(s.encodePassword(""), "");
    EXPECT_EQ(s.decodePassword(""), "");
    // 101 characters is over the limit and throws invalid_argument; text that is not base64 throws
    // runtime_error on decoding.
    EXPECT_THROW(s.encodePassword(QString(101, QChar('x'))), std::invalid_argument);
    EXPECT_THROW(s.decodePassword("not base64!"), std::runtime_error);

    TSettings otherKey(path("q.INI"));
    otherKey.SetValue("SettingsKey", "another-key-17chr");
    // The SettingsKey value takes part in the encoding, so a store with another key cannot decode
    // the password.
    EXPECT_NE(otherKey.decodePassword(s.encodePassword("secret")), "secret");
}

TEST_F(SettingsTest, AFileWithASecretIsReadableByItsOwnerOnly) {
    for (const char* key : {"WeldnetPassword", "StorageSecretKey"}) {
        const QString ini = path(key) + QStringLiteral(".INI");
        TSettings s(ini);
        s.SetValue("Language", "0");
        s.SetValue(QString::fromLatin1(key), "value");
        s.ZapiszKonfiguracje();
        // After saving a file holding either secret key, the group and others may not read it and
        // others may not write it.
        const auto others = QFile(ini).permissions() &
                            (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
        EXPECT_EQ(others, 0) << key;
        EXPECT_TRUE(QFile(ini).permissions() & QFileDevice::ReadOwner) << key;
    }
}

TEST(SettingsLines, JoinDropsBlankLinesAndSplitDropsTheTail) {
    // joinLines trims each line, drops blank ones and ends every kept line with "<br/>".
    const QString joined = TSettings::joinLines({"  ACME Sp. z o.o.  ", "", "   ", "ul. Długa 1"});
    EXPECT_EQ(joined, QString::fromUtf8("ACME Sp. z o.o.<br/>ul. Długa 1<br/>"));
    EXPECT_EQ(TSettings::splitLines(joined),
              QStringList({"ACME Sp. z o.o.", QString::fromUtf8("ul. Długa 1")}));
    // splitLines drops whatever follows the last "<br/>", and an empty text gives no lines.
    EXPECT_EQ(TSettings::splitLines("a<br/>b<br/>tail"), QStringList({"a", "b"}));
    EXPECT_TRUE(TSettings::splitLines("").isEmpty());
}

TEST_F(SettingsTest, StartupValuesAndFirstShow) {
    writeFile(path("s.INI"), "[Settings]\nLanguage=1\nLoadMeasurements=2\nModemCOM=/dev/ttyUSB0\n");
    TSettings s(path("s.INI"));
    const bool loaded = s.OdczytajKonfiguracje();
    const auto values = StartupValues::fromSettings(s, loaded);
    EXPECT_EQ(values.language, 1);
    // LoadMeasurements=2 reads as true, so any nonzero number switches it on.
    EXPECT_TRUE(values.loadMeasurements);
    EXPECT_EQ(values.mapZoom, 18); // missing from an existing file
    EXPECT_EQ(values.modemCom, "/dev/ttyUSB0");

    TSettings empty(path("missing.INI"));
    const auto none = StartupValues::fromSettings(empty, empty.OdczytajKonfiguracje());
    // Without a loaded file the defaults differ: map zoom is 0 here, but 18 when an existing file
    // lacks the key.
    EXPECT_EQ(none.mapZoom, 0);
    EXPECT_EQ(none.language, 0);

    // With nothing loaded, the system locale decides the first language: Polish gives 0 and any
    // other gives 1; a loaded file's Language wins over the locale.
    EXPECT_EQ(firstShowLanguage(empty, QLocale::Polish), 0);
    EXPECT_EQ(firstShowLanguage(empty, QLocale::German), 1);
    EXPECT_EQ(firstShowLanguage(s, QLocale::Polish), 1);
}

TEST_F(SettingsTest, AutoupdateAtStart) {
    TSettings s(path("u.INI"));
    // A missing Autoupdate key reports Created and stores "0", so the next call reads NoCheck.
    EXPECT_EQ(autoupdateAtStart(s), AutoupdateAtStart::Created);
    EXPECT_EQ(s.GetValue("Autoupdate"), "0");
    EXPECT_EQ(autoupdateAtStart(s), AutoupdateAtStart::NoCheck);
    // true, True, 1 and -1 all mean Check; any other text is Unreadable and is logged.
    for (const char* yes : {"true", "True", "1", "-1"}) {
        s.SetValue("Autoupdate", yes);
        EXPECT_EQ(autoupdateAtStart(s), AutoupdateAtStart::Check) << yes;
    }
    s.SetValue("Autoupdate", "maybe");
    EXPECT_EQ(autoupdateAtStart(s), AutoupdateAtStart::Unreadable);
    EXPECT_TRUE(readAll(path("Events.log")).contains("Autoupdate setting throws undefined"));
}

TEST_F(SettingsTest, EventLogLineFormat) {
    // The stamp is day.month.year with zero-padded hours, minutes and seconds, followed by a
    // space.
    EXPECT_EQ(EventLog::stamp(QDateTime(QDate(2016, 3, 7), QTime(9, 5, 4))), "[07.03.2016 09:05:04] ");
    EventLog::line(std::string_view("first\nsecond"));
    // Only the first line of a multi-line text gets a stamp, the next line is written as it is,
    // and the entry ends with a newline, so the last split part is empty.
    const QStringList lines = readAll(path("Events.log")).split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(
        QRegularExpression(R"(^\[\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\] first$)").match(lines[0]).hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2], "");
    // appendRaw reports a missing folder by returning false, while line drops its text without
    // throwing.
    EXPECT_FALSE(EventLog::appendRaw("x", path("no/such/folder/file.txt")));
    EventLog::setFolder(path("no/such/folder"));
    EXPECT_NO_THROW(EventLog::line(std::string_view("dropped silently")));
}

TEST_F(SettingsTest, MyExceptionLogsItsDetailLine) {
    try {
        throw MyException("liczbaZgrz err:4000", "MainForm", 5668, "TMForm::SBPobierzZgrzewyDoTabeliClick",
                          "");
    } catch (const std::runtime_error& e) {
        // what() carries only the message; the origin, line number and function go to the log.
        EXPECT_STREQ(e.what(), "liczbaZgrz err:4000");
    }
    // The logged detail line names the origin in brackets, then the line and function, and ends
    // with a space before the newline.
    EXPECT_TRUE(readAll(path("Events.log"))
                    .contains("] *** MyException: 'liczbaZgrz err:4000' [MainForm] line: 5668, func: "
                              "TMForm::SBPobierzZgrzewyDoTabeliClick \n"));
}

TEST(CommandLine, OptionsAndUsage) {
    // No arguments leave both the settings file and the file to open empty.
    const auto plain = CommandLine::parse({});
    EXPECT_TRUE(plain.settingsFile.isEmpty());
    EXPECT_TRUE(plain.fileToOpen.isEmpty());
    const auto both = CommandLine::parse({"--settings", "demo.ini", "welds.dat"});
    EXPECT_EQ(both.settingsFile, "demo.ini");
    EXPECT_EQ(both.fileToOpen, "welds.dat");
    EXPECT_EQ(CommandLine::parse({"--settings=x.ini"}).settingsFile, "x.ini");
    EXPECT_TRUE(CommandLine::parse({"--help"}).help);
    EXPECT_THROW(CommandLine::parse({"--bogus"}), UsageError);
    EXPECT_THROW(CommandLine::parse({"--settings"}), UsageError);
    // An unknown option, --settings with no value, and two files to open are all usage errors.
    EXPECT_THROW(CommandLine::parse({"a.dat", "b.dat"}), UsageError);
}
