#pragma once
#include "core/app/screentext.h"

#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fdx {

// The result of the voice-message file check, by the number the workshop knows it by.
enum class WavCheck : int {
    Valid = 0,
    CannotOpen = 1,
    TooShort = 2, // fewer than the 44 header bytes
    NoRiff = 3,
    NoWave = 4,
    NoFmt = 5,
    NoData = 9,
};

// The 44-byte header of a WAV file (little-endian numbers), as far as the file holds it: a field
// whose bytes lie past the end of a short file stays empty.
struct WavHeader {
    std::optional<std::string> riff;
    std::optional<std::uint32_t> size; // file size less 8
    std::optional<std::string> wave;
    std::optional<std::string> fmt;
    std::optional<std::uint32_t> fmtChunkSize;
    std::optional<std::uint16_t> format; // 1 for PCM
    std::optional<std::uint16_t> channels;
    std::optional<std::uint32_t> sampleRate;
    std::optional<std::uint32_t> bytesPerSecond;
    std::optional<std::uint16_t> bytesPerSample; // bytes of one sample frame, all channels
    std::optional<std::uint16_t> bitsPerSample;
    std::optional<std::string> data;
    std::optional<std::uint32_t> dataLength;
};

// A voice-message file as read: its check, its header fields and the sound data after the header.
struct WavFile {
    static constexpr std::size_t kHeaderSize = 44;

    WavCheck check = WavCheck::CannotOpen;
    WavHeader header;
    // The bytes after the header (at most the header's data length).
    std::vector<std::uint8_t> sound;
    // The file holds fewer sound bytes than its header's data length.
    bool soundCut = false;

    // The byte of silence of the file's sample format: 0x80 for 8-bit (unsigned) PCM, 0 otherwise.
    std::uint8_t silence() const;
};

WavFile readWavFile(const std::filesystem::path& path);
// The same for bytes already read.
WavFile parseWav(const std::vector<std::uint8_t>& bytes);

// The check's number and its meaning ("0 - plik poprawny").
QString wavCheckText(WavCheck check, int language);
// The lines of the information pane: the check, then every header field read, each with its value.
QStringList wavInfoLines(const WavFile& file, int language);

} // namespace fdx
