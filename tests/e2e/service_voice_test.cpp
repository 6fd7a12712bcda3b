// Voice messages uploaded to welder-sim, from the command line and from the service panel's tab,
// checked on the frames and the raw page bytes the simulator received: the pages of the message,
// the padding, a page left unacknowledged, a refused file, an abort.
#include "clirun.h"
#include "core/app/settings.h"
#include "core/service/voiceupload.h"
#include "welder_sim_harness.h"

#ifdef FDX_WITH_UI
#include "servicewindowfixture.h"
#include "ui/service/voicepage.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#endif

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <regex>

using namespace fdx;
using namespace fdx::e2e;

namespace {
// Writes value into size bytes from offset at, least significant byte first, as the WAVE header
// wants; putNumber(bytes, 24, 8000, 4) stores 40 1F 00 00.
void putNumber(QByteArray& bytes, int at, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k)
        bytes[at + k] = static_cast<char>(value >> (8 * k));
}

// An 8-bit mono PCM file whose sound bytes are 0, 1, 2... (mod 251; none is the silence 0x80
// more than by chance), or a spoilt copy.
QByteArray wav(int soundBytes) {
    // The 44 header bytes come first and start as zeros; the fields below fill them at their fixed
    // offsets.
    QByteArray bytes(44 + soundBytes, '\0');
    bytes.replace(0, 4, "RIFF");
    // The RIFF size counts everything after the "RIFF" tag and this field, so it is the file
    // length less 8; wav(100) stores 136.
    putNumber(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    bytes.replace(8, 8, "WAVEfmt ");
    // A 16-byte fmt chunk, format 1 (PCM), 1 channel.
    putNumber(bytes, 16, 16, 4);
    putNumber(bytes, 20, 1, 2);
    putNumber(bytes, 22, 1, 2);
    putNumber(bytes, 24, 8000, 4);
    // The byte rate equals the sample rate, since every sample is one byte on one channel; the
    // block alignment of 1 and the 8 bits per sample below follow from the same.
    putNumber(bytes, 28, 8000, 4);
    putNumber(bytes, 32, 1, 2);
    putNumber(bytes, 34, 8, 2);
    bytes.replace(36, 4, "data");
    // The data chunk holds exactly the sound bytes, so nothing follows it and file.mid(44) is all
    // of the sound.
    putNumber(bytes, 40, static_cast<std::uint32_t>(soundBytes), 4);
    // The values repeat every 251 bytes while a page holds 528 and 528 mod 251 is 26, so page 1
    // starts at 26 where page 0 starts at 0: a page sent in the wrong place does not match.
    for (int k = 0; k < soundBytes; ++k)
        bytes[44 + k] = static_cast<char>(k % 251);
    return bytes;
}

// The ASSERT only returns from this helper, so a test that could not write its file carries on and
// fails on its later checks.
void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Upper-case hex, as the simulator writes its raw pages, so the two strings compare directly.
std::string hex(const QByteArray& bytes) {
    return bytes.toHex().toUpper().toStdString();
}

// The page numbers of the "V5" 0x08 frames the simulator received, in order.
std::vector<int> voiceFrames(const std::string& log) {
    std::vector<int> pages;
    for (const std::string& body : loggedFrames(log)) {
        // Bodies of any other frame type are skipped; the head is given with its length of 3 so
        // the 0x08 byte is compared as such.
        if (!body.starts_with(std::string("V5\x08", 3))) continue;
        // The page number is big-endian in the two bytes after the head: 0x00 0x55 gives 85.
        pages.push_back(static_cast<unsigned char>(body[3]) << 8 | static_cast<unsigned char>(body[4]));
    }
    return pages;
}

// The raw pages the simulator took: page number and the bytes in hex.
std::vector<std::pair<int, std::string>> rawPages(const std::string& log) {
    std::vector<std::pair<int, std::string>> pages;
    // Only pages logged as 528 bytes are counted; the regex is static so it is built once for
    // every call.
    static const std::regex line("welder-sim: raw page ([0-9]+) 528 bytes ([0-9A-F]+)");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it)
        pages.emplace_back(std::stoi((*it)[1]), (*it)[2]);
    return pages;
}

// The message's 84 pages as the welder should get them: the sound, then silence.
QByteArray expectedPages(const QByteArray& file) {
    // Everything after the 44 header bytes is sound, as wav() builds its files.
    QByteArray pages = file.mid(44);
    // The rest, up to kVoiceMessageSize (84 pages of 528, 44352 bytes), is filled with the silence
    // byte 0x80; for the 1156 sound bytes of the tests that is 43196 bytes.
    pages.append(QByteArray(static_cast<qsizetype>(kVoiceMessageSize) - pages.size(), '\x80'));
    return pages;
}

// Message 2 took pages 85 to 168 in order, each announced by its frame and holding its bytes.
void expectMessageTwo(const std::string& log, const QByteArray& file) {
    std::vector<int> expected(84);
    // Message 2 follows message 1's 84 pages, so its pages are numbered 85 to 168.
    std::iota(expected.begin(), expected.end(), 85);
    EXPECT_EQ(voiceFrames(log), expected);
    const auto pages = rawPages(log);
    ASSERT_EQ(pages.size(), 84u);
    const QByteArray all = expectedPages(file);
    for (int j = 0; j < 84; ++j) {
        EXPECT_EQ(pages[static_cast<std::size_t>(j)].first, 85 + j);
        // Page 85 + j is compared with bytes j·528 to j·528 + 527 of the padded message; for j = 2
        // these are the last 100 sound bytes and then 428 of silence.
        EXPECT_EQ(pages[static_cast<std::size_t>(j)].second, hex(all.mid(j * 528, 528))) << "page " << 85 + j;
    }
}

// Each test gets a fresh temporary home for the command line, and its sound files are written
// there.
class VoiceCli : public ::testing::Test {
  protected:
    CliRun run(std::vector<std::string> args) { return runCli(std::move(args), home); }
    // Writes the bytes under the home folder and returns the path, for use as the command's file
    // argument.
    std::string file(const char* name, const QByteArray& bytes) {
        const QString path = home.filePath(QString::fromLatin1(name));
        write(path, bytes);
        return path.toStdString();
    }
    QTemporaryDir home;
};

TEST_F(VoiceCli, UploadsMessageTwoOnPages85To168PaddedWithSilence) {
    WelderSimProcess sim({"--baud", "115200", "--log-frames"});
    // Two pages and a bit of sound: the rest of the third page and the 81 after it are silence.
    const QByteArray bytes = wav(2 * 528 + 100);
    const CliRun run =
        this->run({"voice", "--message", "2", file("beep.wav", bytes), "--port", sim.devicePath()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines;
    // Splits the output at each newline; text after the last newline, if any, is not counted as a
    // line.
    for (std::size_t at = 0, end; (end = run.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(run.out.substr(at, end - at));
    // Two lines for each of the 84 pages ("..." when it goes out, "OK!" once acknowledged) and one
    // closing line make 169, which puts page 168's "OK!" at index 167.
    ASSERT_EQ(lines.size(), 169u) << run.out;
    EXPECT_EQ(lines[0], "Page 85 of 168...");
    EXPECT_EQ(lines[1], "Page 85 of 168 OK!");
    EXPECT_EQ(lines[167], "Page 168 of 168 OK!");
    EXPECT_EQ(lines[168], "message 2 programmed (pages 85 to 168)");
    // The simulator's log may trail the command's exit, so the checks wait until the last page
    // shows in it.
    ASSERT_TRUE(sim.waitForLog("raw page 168 "));
    expectMessageTwo(sim.log(), bytes);
}

TEST_F(VoiceCli, AnUnacknowledgedPageEndsTheUploadThere) {
    // The simulator leaves page 3 unacknowledged, so the command must stop there with exit code 3.
    WelderSimProcess sim({"--baud", "115200", "--log-frames", "--unacknowledged-voice-page", "3"});
    const CliRun run =
        this->run({"voice", "--message", "1", file("beep.wav", wav(600)), "--port", sim.devicePath()});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("did not acknowledge page 3"), std::string::npos) << run.err;
    // Message 1 takes 84 pages from page 1; page 3 was started but never reported as OK.
    EXPECT_NE(run.out.find("Page 2 of 84 OK!\nPage 3 of 84...\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Page 3 of 84 OK!"), std::string::npos) << run.out;
    ASSERT_TRUE(sim.waitForLog("raw page 3 "));
    // No page after the unacknowledged one went out.
    EXPECT_EQ(voiceFrames(sim.log()), (std::vector<int>{1, 2, 3}));
}

TEST_F(VoiceCli, AFaultyOrTooLongFileIsRefusedWithNothingSent) {
    // Only the "WAVE" tag at bytes 8 to 11 is spoilt; the rest of the header stays as wav() built
    // it.
    QByteArray noWave = wav(100);
    noWave.replace(8, 4, "WAVX");
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"nowave.wav", noWave, "4 - no \"WAVE\" tag"},
        {"short.wav", wav(100).left(30), "2 - the file is shorter than the 44 header bytes"},
        {"long.wav", wav(static_cast<int>(kVoiceMessageSize) + 1), "44353 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A simulator for each case, so its log holds only what that case sent.
        WelderSimProcess sim({"--baud", "115200", "--log-frames"});
        const CliRun run =
            this->run({"voice", "--message", "1", file(c.name, c.bytes), "--port", sim.devicePath()});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The file is refused before anything goes out on the line.
        EXPECT_TRUE(loggedFrames(sim.log()).empty()) << sim.log();
    }
    // Message 781 is outside 1 to 780 and is refused with exit code 2 even though no --port is
    // given.
    const CliRun missing = run({"voice", "--message", "781", file("ok.wav", wav(10))});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("1 to 780"), std::string::npos) << missing.err;
}

#ifdef FDX_WITH_UI
class VoiceWindowTest : public ServiceWindowTest {
  protected:
    void SetUp() override {
        ServiceWindowTest::SetUp();
        // The voice page lists the files of the sounds folder in the program's working directory,
        // so the tests write theirs there.
        sounds = QDir(TSettings::GetWorkingDirectory()).filePath(QStringLiteral("sounds"));
        ASSERT_TRUE(QDir().mkpath(sounds));
    }
    TVoicePage& page() { return *panel().voicePage(); }
    // The widgets are found by the object names the page gives them.
    QTableWidget& grid() { return *child<QTableWidget>(page(), "SBKomunikaty"); }
    QPushButton& programButton() { return *child<QPushButton>(page(), "BZaprogramuj"); }
    // Every text the progress column of the row showed, in order.
    void recordProgress(int row) {
        // The page is the context of the connection, so it ends with the page; only changes in
        // column 3 of the chosen row are recorded, in the order they came.
        QObject::connect(&grid(), &QTableWidget::itemChanged, &page(), [this, row](QTableWidgetItem* item) {
            if (item->row() == row && item->column() == 3) progress.push_back(item->text());
        });
    }
    // Clicks "Zaprogramuj" from the event loop, as a user does, and waits for the upload to end
    // (the click returns then).
    void program() {
        bool returned = false;
        // The click is run from the event loop and blocks until the upload ends; the flag tells
        // when it returned, and the wait below keeps the events flowing for up to 60 s.
        QTimer::singleShot(0, &page(), [&] {
            programButton().click();
            returned = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return returned; }, 60000));
        // Once the click has returned the page must no longer be uploading.
        EXPECT_FALSE(page().uploading());
    }
    void fillSounds() {
        write(QDir(sounds).filePath(QStringLiteral("01_Witaj.wav")), wav(300));
        // Message 2 has two pages and 100 bytes of sound, as in the command-line test, so the same
        // page checks apply.
        write(QDir(sounds).filePath(QStringLiteral("02_Zgrzewanie zakonczone.wav")), wav(2 * 528 + 100));
        QByteArray broken = wav(100);
        // Bytes 12 to 15 hold the "fmt " tag; spoiling them makes the header check fail with
        // result 5.
        broken.replace(12, 4, "junk");
        write(QDir(sounds).filePath(QStringLiteral("03_Uszkodzony.wav")), broken);
        // The grid is only rebuilt from the folder when "Odśwież" is clicked.
        child<QPushButton>(page(), "BOdswiez")->click();
    }
    // The panel in Polish on the voice page, message 2 chosen, its progress recorded.
    void chooseMessageTwo(std::vector<std::string> simOptions = {}) {
        connect(std::move(simOptions));
        windows->MForm().SBPolskiClick();
        showPage("TabSheet8");
        fillSounds();
        // Row 1 is the second file, message 2.
        grid().setCurrentCell(1, 0);
        recordProgress(1);
    }
    QString sounds;
    QStringList progress;
};

TEST_F(VoiceWindowTest, TheGridComesFromTheSoundsFolderAndShowsEachHeaderCheck) {
    connect();
    windows->MForm().SBPolskiClick();
    showPage("TabSheet8");
    fillSounds();
    ASSERT_EQ(grid().rowCount(), 3);
    // Column 0 holds the message number, column 1 the file name and column 2 the name without its
    // number prefix and extension.
    EXPECT_EQ(grid().item(1, 0)->text(), "2");
    EXPECT_EQ(grid().item(1, 1)->text(), "02_Zgrzewanie zakonczone.wav");
    EXPECT_EQ(grid().item(1, 2)->text(), "Zgrzewanie zakonczone");
    QTextEdit& info = *child<QTextEdit>(page(), "REInfo");
    grid().setCurrentCell(2, 0);
    EXPECT_EQ(child<QLabel>(page(), "PNazwaPliku")->text(), "03_Uszkodzony.wav");
    const QString failed = info.toPlainText();
    EXPECT_TRUE(failed.startsWith(QStringLiteral("Wynik sprawdzenia: 5 - brak znacznika \"fmt \"")))
        << failed.toStdString();
    // The data length is still shown for a file whose header check failed.
    EXPECT_TRUE(failed.contains(QStringLiteral("Data length: 100"))) << failed.toStdString();
    {
        // A faulty file is refused before anything is sent.
        test::ModalAnswerer refusal(QMessageBox::Ok);
        programButton().click();
        ASSERT_EQ(refusal.texts.size(), 1);
        EXPECT_TRUE(refusal.texts[0].contains(QStringLiteral("5 - brak znacznika")))
            << refusal.texts[0].toStdString();
    }
    // The refusal sent no voice frame.
    EXPECT_TRUE(voiceFrames(sim->log()).empty());
    if (!TVoicePage::soundDevicePresent()) {
        // The test machines have no sound device: playing says so instead of failing.
        test::ModalAnswerer noDevice(QMessageBox::Ok);
        child<QPushButton>(page(), "BOdtworz")->click();
        ASSERT_EQ(noDevice.texts.size(), 1);
        EXPECT_EQ(noDevice.texts[0], "Brak urządzenia dźwiękowego: komunikatu nie można odtworzyć.");
    }
    grid().setCurrentCell(1, 0);
    EXPECT_TRUE(info.toPlainText().startsWith(QStringLiteral("Wynik sprawdzenia: 0 - plik poprawny")));
    // 1156 is 2 · 528 + 100, the sound bytes of the second file.
    EXPECT_TRUE(info.toPlainText().contains(QStringLiteral("Data length: 1156")));
    test::saveShot(panel(), QStringLiteral("pl_service_voice"));
    windows->MForm().SBAngielskiClick();
    // Moving off row 1 and back shows its information again, now in English, before the second
    // shot.
    grid().setCurrentCell(0, 0);
    grid().setCurrentCell(1, 0);
    test::saveShot(panel(), QStringLiteral("en_service_voice"));
}

TEST_F(VoiceWindowTest, ProgrammingMessageTwoSendsPages85To168AndEndsProgrammed) {
    chooseMessageTwo();
    program();
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.front(), "Strona 85 z 168...");
    EXPECT_EQ(progress[1], "Strona 85 z 168 OK!");
    EXPECT_EQ(progress.back(), "Zaprogramowany");
    EXPECT_EQ(programButton().text(), "Zaprogramuj");
    ASSERT_TRUE(sim->waitForLog("raw page 168 "));
    // wav() is deterministic, so building it again with the same size gives the bytes that were
    // uploaded.
    expectMessageTwo(sim->log(), wav(2 * 528 + 100));
}

TEST_F(VoiceWindowTest, APageNotAcknowledgedStopsWithAnError) {
    // Page 86 is the second page of message 2, so one page is acknowledged and the second is not.
    chooseMessageTwo({"--unacknowledged-voice-page", "86"});
    program();
    EXPECT_EQ(progress.back(), "Błąd!");
    EXPECT_TRUE(progress.contains(QStringLiteral("Strona 86 z 168...")));
    EXPECT_FALSE(progress.contains(QStringLiteral("Strona 86 z 168 OK!")));
    EXPECT_EQ(programButton().text(), "Zaprogramuj");
    // Nothing after page 86 went out.
    EXPECT_EQ(voiceFrames(sim->log()), (std::vector<int>{85, 86}));
}

TEST_F(VoiceWindowTest, PrzerwijAbortsAfterThePageInProgress) {
    chooseMessageTwo();
    // Pressed while page 87 goes out, as a user would: the button reads "Przerwij" then.
    QObject::connect(&grid(), &QTableWidget::itemChanged, &page(), [this](QTableWidgetItem* item) {
        // The handler runs while the upload is under way, so this click takes the button's abort
        // role rather than starting a new upload.
        if (item->text() == QStringLiteral("Strona 87 z 168...")) {
            EXPECT_EQ(programButton().text(), "Przerwij");
            programButton().click();
        }
    });
    program();
    EXPECT_EQ(progress.back(), "Przerwano!");
    EXPECT_TRUE(progress.contains(QStringLiteral("Strona 87 z 168 OK!")));
    EXPECT_EQ(programButton().text(), "Zaprogramuj");
    // Page 87, already under way, is finished and acknowledged; no later page is sent.
    EXPECT_EQ(voiceFrames(sim->log()), (std::vector<int>{85, 86, 87}));
    EXPECT_TRUE(grid().isEnabled());
}
#endif
} // namespace
