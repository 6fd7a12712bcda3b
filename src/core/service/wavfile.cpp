/*
 * Reads a WAV file's 44-byte header field by field, even from a file too short to hold every
 * field. It classifies the file with a WavCheck and takes the sound bytes that follow the header.
 * readWavFile loads the bytes and passes them to parseWav. parseWav uses HeaderReader for
 * bounds-checked little-endian reads and checkHeader for the classification, and copies sound only
 * for a Valid file. wavCheckText and wavInfoLines turn the result into screen text.
 */
#include "core/service/wavfile.h"

#include "core/service/voicetexts.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fdx {
namespace {
// These are byte offsets into the 44-byte header. Tags are 4 bytes, and numbers are 2 or 4
// little-endian bytes.
constexpr std::size_t kRiffAt = 0, kSizeAt = 4, kWaveAt = 8, kFmtAt = 12, kFmtSizeAt = 16, kFormatAt = 20,
                      kChannelsAt = 22, kRateAt = 24, kBytesPerSecondAt = 28, kBlockAt = 32, kBitsAt = 34,
                      kDataAt = 36, kDataLengthAt = 40;

// Reads the header's fields from the bytes there are.
class HeaderReader {
  public:
    explicit HeaderReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::optional<std::string> tag(std::size_t at) const {
        // A field reaching past the end stays empty. For example, a 10-byte file yields riff and
        // size but no wave.
        if (at + 4 > bytes_.size()) return std::nullopt;
        return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes_.begin() + static_cast<std::ptrdiff_t>(at + 4));
    }
    template <typename Number> std::optional<Number> number(std::size_t at) const {
        if (at + sizeof(Number) > bytes_.size()) return std::nullopt;
        std::uint32_t value = 0;
        // The loop reads from the highest byte down, which decodes little-endian. For example,
        // bytes 44 AC 00 00 give 0xAC44 = 44100.
        for (std::size_t k = sizeof(Number); k-- > 0;)
            value = value << 8 | bytes_[at + k];
        return static_cast<Number>(value);
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
};

WavCheck checkHeader(const WavHeader& header, std::size_t size) {
    // The size is checked first. Any file of at least 44 bytes has every field set, which parseWav
    // relies on when it dereferences dataLength.
    if (size < WavFile::kHeaderSize) return WavCheck::TooShort;
    // An empty tag compares unequal, and the first missing tag in this order decides the result.
    if (header.riff != "RIFF") return WavCheck::NoRiff;
    if (header.wave != "WAVE") return WavCheck::NoWave;
    if (header.fmt != "fmt ") return WavCheck::NoFmt;
    if (header.data != "data") return WavCheck::NoData;
    return WavCheck::Valid;
}

// A tag as it is shown: its characters, anything unprintable as a dot.
QString tagText(const std::string& tag) {
    QString text;
    // Only bytes 0x20 to 0x7E are shown as they are; every other byte shows as a dot, whether char
    // is signed or not.
    for (const char c : tag)
        text += c >= 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QLatin1Char('.');
    return text;
}
} // namespace

std::uint8_t WavFile::silence() const {
    // Only 8-bit PCM (format 1) stores silence as the midpoint 0x80. Any other format or width, or
    // a missing field, gives 0.
    return header.format == 1 && header.bitsPerSample == 8 ? 0x80 : 0x00;
}

WavFile parseWav(const std::vector<std::uint8_t>& bytes) {
    // Every field is read even for an invalid file, so the information pane can show what the file
    // holds.
    const HeaderReader read(bytes);
    WavFile file;
    WavHeader& h = file.header;
    h.riff = read.tag(kRiffAt);
    h.size = read.number<std::uint32_t>(kSizeAt);
    h.wave = read.tag(kWaveAt);
    h.fmt = read.tag(kFmtAt);
    h.fmtChunkSize = read.number<std::uint32_t>(kFmtSizeAt);
    h.format = read.number<std::uint16_t>(kFormatAt);
    h.channels = read.number<std::uint16_t>(kChannelsAt);
    h.sampleRate = read.number<std::uint32_t>(kRateAt);
    h.bytesPerSecond = read.number<std::uint32_t>(kBytesPerSecondAt);
    h.bytesPerSample = read.number<std::uint16_t>(kBlockAt);
    h.bitsPerSample = read.number<std::uint16_t>(kBitsAt);
    h.data = read.tag(kDataAt);
    h.dataLength = read.number<std::uint32_t>(kDataLengthAt);
    file.check = checkHeader(h, bytes.size());
    if (file.check == WavCheck::Valid) {
        const std::size_t held = bytes.size() - WavFile::kHeaderSize;
        // For example, 1000 bytes with a data length of 2000 take 956 bytes and set soundCut. A
        // data length of 500 takes 500 bytes and ignores the rest.
        const std::size_t taken = std::min<std::size_t>(held, *h.dataLength);
        file.sound.assign(bytes.begin() + WavFile::kHeaderSize,
                          bytes.begin() + static_cast<std::ptrdiff_t>(WavFile::kHeaderSize + taken));
        file.soundCut = taken < *h.dataLength;
    }
    return file;
}

WavFile readWavFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened, or a read error below, gives the default WavFile, whose check
    // is CannotOpen.
    if (!in) return {};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad()) return {};
    return parseWav(bytes);
}

QString wavCheckText(WavCheck check, int language) {
    // The default is the CannotOpen meaning, so the CannotOpen case needs no assignment.
    const ScreenText* meaning = &txt::WavCannotOpen;
    switch (check) {
    case WavCheck::Valid:
        meaning = &txt::WavValid;
        break;
    case WavCheck::CannotOpen:
        break;
    case WavCheck::TooShort:
        meaning = &txt::WavTooShort;
        break;
    case WavCheck::NoRiff:
        meaning = &txt::WavNoRiff;
        break;
    case WavCheck::NoWave:
        meaning = &txt::WavNoWave;
        break;
    case WavCheck::NoFmt:
        meaning = &txt::WavNoFmt;
        break;
    case WavCheck::NoData:
        meaning = &txt::WavNoData;
        break;
    }
    // The text is the check's number, " - " and the meaning in the chosen language, e.g. NoData
    // gives "9 - " followed by the no "data" tag text.
    return QString::number(static_cast<int>(check)) + QStringLiteral(" - ") + (*meaning)[language];
}

QStringList wavInfoLines(const WavFile& file, int language) {
    QStringList lines{txt::WavCheckCaption[language] + wavCheckText(file.check, language)};
    const WavHeader& h = file.header;
    // Absent tags and fields are skipped, so a short file lists only the fields it holds.
    const auto tag = [&](const std::optional<std::string>& value) {
        if (value) lines << tagText(*value);
    };
    const auto field = [&](const char* caption, const auto& value) {
        if (value) lines << QString::fromLatin1(caption) + QString::number(*value);
    };
    tag(h.riff);
    field("Size: ", h.size);
    tag(h.wave);
    tag(h.fmt);
    field("Fmt chunk size: ", h.fmtChunkSize);
    field("PCM (1-TAK): ", h.format);
    field("Channels: ", h.channels);
    field("Sample rate: ", h.sampleRate);
    field("Bytes per second: ", h.bytesPerSecond);
    field("Bytes per sample: ", h.bytesPerSample);
    field("Bites per sample: ", h.bitsPerSample);
    tag(h.data);
    field("Data length: ", h.dataLength);
    return lines;
}

} // namespace fdx
