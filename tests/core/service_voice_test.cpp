// Voice-message files: the header check with every result and the fields read, the message's pages
// padded with its format's silence, data too long or cut short refused, the sounds folder listed.
#include "core/service/voiceupload.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

using namespace fdx;

namespace {
void putNumber(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int k = 0; k < size; ++k)
        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
}

// A PCM file: its header as a recorder writes it, then the sound bytes.
std::vector<std::uint8_t> wavBytes(std::size_t soundBytes, int bits = 8, std::uint8_t fill = 0x41) {
    std::vector<std::uint8_t> bytes(WavFile::kHeaderSize + soundBytes, fill);
    const auto tag = [&](std::size_t at, const char* text) { std::copy(text, text + 4, bytes.begin() + at); };
    tag(0, "RIFF");
    putNumber(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8), 4);
    tag(8, "WAVE");
    tag(12, "fmt ");
    putNumber(bytes, 16, 16, 4);
    putNumber(bytes, 20, 1, 2);
    putNumber(bytes, 22, 1, 2);
    putNumber(bytes, 24, 8000, 4);
    putNumber(bytes, 28, 8000 * static_cast<std::uint32_t>(bits / 8), 4);
    putNumber(bytes, 32, static_cast<std::uint32_t>(bits / 8), 2);
    putNumber(bytes, 34, static_cast<std::uint32_t>(bits), 2);
    tag(36, "data");
    putNumber(bytes, 40, static_cast<std::uint32_t>(soundBytes), 4);
    return bytes;
}

struct HeaderCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
    WavCheck check;
};

const HeaderCase kHeaderCases[] = {
    {"valid", [](auto&) {}, WavCheck::Valid},
    {"shorter_than_the_header", [](auto& b) { b.resize(43); }, WavCheck::TooShort},
    {"no_riff",
     [](auto& b) {
         b[0] = 'R';
         b[1] = 'I';
         b[2] = 'F';
         b[3] = 'X';
     },
     WavCheck::NoRiff},
    {"riff_in_lower_case", [](auto& b) { b[0] = 'r'; }, WavCheck::NoRiff},
    {"no_wave", [](auto& b) { b[11] = 'F'; }, WavCheck::NoWave},
    {"no_fmt", [](auto& b) { b[15] = '_'; }, WavCheck::NoFmt},
    {"no_data_where_a_list_chunk_comes_first", [](auto& b) { std::copy_n("LIST", 4, b.begin() + 36); },
     WavCheck::NoData},
};

class WavHeaderCheck : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(WavHeaderCheck, GivesItsResultAndTheFieldsRead) {
    std::vector<std::uint8_t> bytes = wavBytes(100);
    GetParam().spoil(bytes);
    const WavFile file = parseWav(bytes);
    EXPECT_EQ(file.check, GetParam().check);
    const QStringList lines = wavInfoLines(file, kPolish);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("Wynik sprawdzenia: %1 - ").arg(static_cast<int>(file.check))))
        << lines[0].toStdString();
    // Whatever failed, the fields the file holds are read and listed.
    EXPECT_EQ(file.header.sampleRate, 8000u);
    EXPECT_TRUE(lines.contains(QStringLiteral("Sample rate: 8000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Bites per sample: 8")));
    const bool whole = bytes.size() >= WavFile::kHeaderSize;
    EXPECT_EQ(lines.contains(QStringLiteral("Data length: 100")), whole);
    EXPECT_EQ(file.header.dataLength.has_value(), whole);
    EXPECT_EQ(file.sound.size(), file.check == WavCheck::Valid ? 100u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WavHeaderCheck, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(WavHeaderCheck, AFileThatCannotBeOpenedIsResultOne) {
    const WavFile file = readWavFile("/nonexistent/sounds/1.wav");
    EXPECT_EQ(file.check, WavCheck::CannotOpen);
    EXPECT_EQ(wavInfoLines(file, kEnglish),
              QStringList{QStringLiteral("Check result: 1 - the file cannot be opened")});
}

TEST(WavHeaderCheck, ListsTheTagsAndFieldsInHeaderOrder) {
    const QStringList lines = wavInfoLines(parseWav(wavBytes(300, 16)), kPolish);
    const QStringList expected{QStringLiteral("Wynik sprawdzenia: 0 - plik poprawny"),
                               QStringLiteral("RIFF"),
                               QStringLiteral("Size: 336"),
                               QStringLiteral("WAVE"),
                               QStringLiteral("fmt "),
                               QStringLiteral("Fmt chunk size: 16"),
                               QStringLiteral("PCM (1-TAK): 1"),
                               QStringLiteral("Channels: 1"),
                               QStringLiteral("Sample rate: 8000"),
                               QStringLiteral("Bytes per second: 16000"),
                               QStringLiteral("Bytes per sample: 2"),
                               QStringLiteral("Bites per sample: 16"),
                               QStringLiteral("data"),
                               QStringLiteral("Data length: 300")};
    EXPECT_EQ(lines, expected);
}

TEST(VoicePages, MessageNStartsAtPage84NMinus83) {
    EXPECT_EQ(firstVoicePage(1), 1);
    EXPECT_EQ(lastVoicePage(1), 84);
    EXPECT_EQ(firstVoicePage(2), 85);
    EXPECT_EQ(lastVoicePage(2), 168);
    // The last message whose pages fit the 16-bit page number.
    EXPECT_EQ(lastVoicePage(kLastVoiceMessage), 65520);
    EXPECT_GT(lastVoicePage(kLastVoiceMessage + 1), 0xFFFF);
}

TEST(VoicePages, ShortDataIsPaddedWithTheSilenceOfItsFormat) {
    for (const auto& [bits, silence] : {std::pair{8, 0x80}, std::pair{16, 0x00}}) {
        std::vector<std::uint8_t> bytes = wavBytes(1000, bits, 0x41);
        const WavFile file = parseWav(bytes);
        ASSERT_FALSE(voiceFileFault(file));
        const std::vector<std::uint8_t> pages = voicePages(file);
        ASSERT_EQ(pages.size(), 84u * 528u);
        EXPECT_EQ(pages[999], 0x41) << bits;
        EXPECT_EQ(pages[1000], silence) << bits;
        EXPECT_EQ(pages.back(), silence) << bits;
    }
}

TEST(VoicePages, DataOfExactlyOneMessageFillsItWithoutPadding) {
    std::vector<std::uint8_t> bytes = wavBytes(kVoiceMessageSize, 8, 0x11);
    const WavFile file = parseWav(bytes);
    ASSERT_FALSE(voiceFileFault(file));
    EXPECT_EQ(voicePages(file).back(), 0x11);
}

TEST(VoicePages, LongerDataIsRefusedNamingBothSizes) {
    const WavFile file = parseWav(wavBytes(kVoiceMessageSize + 1));
    const auto fault = voiceFileFault(file);
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->en.contains(QStringLiteral("44353 bytes"))) << fault->en.toStdString();
    EXPECT_TRUE(fault->en.contains(QStringLiteral("44352"))) << fault->en.toStdString();
    EXPECT_THROW(voicePages(file), std::invalid_argument);
}

TEST(VoicePages, AFailedHeaderCheckIsRefusedWithItsResult) {
    std::vector<std::uint8_t> bytes = wavBytes(100);
    bytes[11] = 'X';
    const auto fault = voiceFileFault(parseWav(bytes));
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->pl.contains(QStringLiteral("4 - brak znacznika \"WAVE\""))) << fault->pl.toStdString();
}

TEST(VoicePages, AFileEndingBeforeItsAnnouncedDataIsRefused) {
    std::vector<std::uint8_t> bytes = wavBytes(100);
    bytes.resize(bytes.size() - 10);
    const WavFile file = parseWav(bytes);
    EXPECT_EQ(file.check, WavCheck::Valid);
    const auto fault = voiceFileFault(file);
    ASSERT_TRUE(fault);
    EXPECT_TRUE(fault->en.contains(QStringLiteral("after 90 of the 100"))) << fault->en.toStdString();
}

TEST(VoicePages, TrailingChunksAfterTheDataAreNotSound) {
    std::vector<std::uint8_t> bytes = wavBytes(100, 8, 0x22);
    bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 4, 0, 0, 0, 1, 2, 3, 4});
    const WavFile file = parseWav(bytes);
    EXPECT_EQ(file.sound.size(), 100u);
    EXPECT_EQ(voicePages(file)[100], 0x80);
}

TEST(VoiceMessageFolder, NumbersFromLeadingDigitsElseTheRow) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"02_Zgrzewanie zakonczone.wav", "Blad.WAV", "10-Start.wav", "notes.txt"})
        std::ofstream(dir.filePath(QString::fromLatin1(name)).toStdString()) << "x";
    const auto files = listVoiceMessages(dir.path().toStdString());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].fileName, "02_Zgrzewanie zakonczone.wav");
    EXPECT_EQ(files[0].number, 2);
    EXPECT_EQ(files[0].text, "Zgrzewanie zakonczone");
    EXPECT_EQ(files[1].fileName, "10-Start.wav");
    EXPECT_EQ(files[1].number, 10);
    EXPECT_EQ(files[1].text, "Start");
    EXPECT_EQ(files[2].fileName, "Blad.WAV");
    EXPECT_EQ(files[2].number, 3);
    EXPECT_EQ(files[2].text, "Blad");
    EXPECT_TRUE(listVoiceMessages("/nonexistent/sounds").empty());
}
} // namespace
