/*
 * Turns checked WAV files into the welder's page image of one voice message, lists the sound
 * folder's .wav files with a number and text taken from their names, and uploads one message page
 * by page. voiceFileFault gates voicePages, which throws unless the file has no fault. upload
 * needs exactly kVoiceMessageSize bytes and runs the whole transfer in one runServiceJob with the
 * channel's monitor disabled. Each page gets a frame carrying its number, an "OK" reply, its raw
 * bytes through the data port switch, and a second "OK". Callbacks report progress, allow an abort
 * between pages and pump the window.
 */
#include "core/service/voiceupload.h"

#include "core/service/voicetexts.h"

#include <QString>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <system_error>

namespace fdx {
namespace {
using namespace std::string_view_literals;

// This is the template of the page announcement. upload copies it into a fresh frame for each page
// and writes the page number into the copy.
constexpr ServiceCommand kVoicePage{"TZV5 0x08", "TZV5\x08HL"sv};
// putWord writes the 16-bit page number at this position in the frame.
constexpr std::size_t kPageNumberAt = 5;
// Bytes written between two looks at the window while a page goes out.
constexpr std::size_t kBytesBetweenPumps = 48;
} // namespace

int firstVoicePage(int message) {
    // Pages are numbered from 1 and messages are contiguous: message 1 starts at 84 − 83 = 1 and
    // message 2 at 85.
    return kVoicePagesPerMessage * message - (kVoicePagesPerMessage - 1);
}

int lastVoicePage(int message) {
    // Message 1 ends at page 84. Message 780, the highest allowed, ends at 65520, which still fits
    // 16 bits.
    return kVoicePagesPerMessage * message;
}

std::optional<LocalText> voiceFileFault(const WavFile& file) {
    // Faults are checked in order (header, cut sound, too much sound) and only the first is
    // reported. The header text is the check's number and meaning in both languages.
    if (file.check != WavCheck::Valid)
        return filled(txt::VoiceBadHeader,
                      LocalText{wavCheckText(file.check, kPolish), wavCheckText(file.check, kEnglish)});
    if (file.soundCut)
        return filled(txt::VoiceCut, QString::number(file.sound.size()),
                      QString::number(file.header.dataLength.value_or(0)));
    // Exactly 44352 sound bytes still fit; 44353 are refused.
    if (file.sound.size() > kVoiceMessageSize)
        return filled(txt::VoiceTooLong, QString::number(file.sound.size()),
                      QString::number(kVoiceMessageSize));
    return std::nullopt;
}

std::vector<std::uint8_t> voicePages(const WavFile& file) {
    // The fault is checked again here, so a faulty file is never padded into pages.
    if (voiceFileFault(file)) throw std::invalid_argument("the voice file cannot be uploaded");
    // Every byte starts as the format's silence and the sound then overwrites the front. For
    // example, 10000 sound bytes leave 34352 silence bytes at the end.
    std::vector<std::uint8_t> pages(kVoiceMessageSize, file.silence());
    std::copy(file.sound.begin(), file.sound.end(), pages.begin());
    return pages;
}

std::vector<VoiceMessageFile> listVoiceMessages(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overloads, a missing or unreadable folder gives an empty loop and no
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // Directories and other non-regular entries are skipped, and so is any entry whose type
        // cannot be read.
        if (!entry.is_regular_file(error)) continue;
        const std::string name = entry.path().filename().string();
        // The extension is compared without case, so "A.WAV" is listed too.
        if (QString::fromStdString(entry.path().extension().string())
                .compare(QLatin1String(".wav"), Qt::CaseInsensitive) == 0)
            names.push_back(name);
    }
    // Names sort byte by byte, so "10_x.wav" comes before "2_y.wav". The fallback number is the
    // place in this order.
    std::sort(names.begin(), names.end());
    std::vector<VoiceMessageFile> files;
    for (const std::string& name : names) {
        VoiceMessageFile file{.number = static_cast<int>(files.size()) + 1, .fileName = name, .text = {}};
        // Every kept name ends in a four-character ".wav" in some case, so this cuts exactly the
        // extension.
        const std::string stem = name.substr(0, name.size() - 4);
        std::size_t digits = 0;
        // At most nine leading digits are read, so std::stoi stays within int range.
        while (digits < stem.size() && digits < 9 && std::isdigit(static_cast<unsigned char>(stem[digits])))
            ++digits;
        // For example, "012_Start_welding.wav" gives number 12. The separator is then skipped and
        // the underscores become spaces, giving the text "Start welding".
        if (digits > 0) file.number = std::stoi(stem.substr(0, digits));
        std::size_t textAt = digits;
        // Without a number, textAt starts at 0, so leading separators are still dropped:
        // "_hello.wav" gives "hello".
        while (textAt < stem.size() &&
               (stem[textAt] == '_' || stem[textAt] == '-' || stem[textAt] == ' ' || stem[textAt] == '.'))
            ++textAt;
        file.text = stem.substr(textAt);
        std::replace(file.text.begin(), file.text.end(), '_', ' ');
        files.push_back(std::move(file));
    }
    return files;
}

VoiceUploadResult VoiceUpload::upload(int message, const std::vector<std::uint8_t>& pages,
                                      const Events& events) {
    // Both range checks throw before the job starts, so nothing reaches the welder.
    if (message < 1 || message > kLastVoiceMessage)
        throw std::out_of_range("voice message " + std::to_string(message) + " outside 1.." +
                                std::to_string(kLastVoiceMessage));
    if (pages.size() != kVoiceMessageSize)
        throw std::out_of_range("a voice message takes " + std::to_string(kVoiceMessageSize) + " bytes");
    const auto pump = [&] {
        if (events.pumpEvents) events.pumpEvents();
    };
    const auto tell = [&](const LocalText& text) {
        if (events.progress) events.progress(text);
    };
    const auto acknowledged = [&] {
        // A page counts as acknowledged when the reply wait succeeds and the last reply contains
        // "OK" anywhere.
        return channel_.awaitPageReply() && channel_.lastReply().find("OK") != std::string::npos;
    };
    return runServiceJob<VoiceUploadResult>(
        jobs_, channel_,
        [&] {
            VoiceUploadResult result;
            // The window is pumped throughout: its monitor must not take the welder's answers.
            channel_.monitor().setEnabled(false);
            TZwrotnicaPortuDanych& zwrotnica = channel_.link().zwrotnica();
            const int last = lastVoicePage(message);
            for (int j = 0; j < kVoicePagesPerMessage; ++j) {
                const int page = firstVoicePage(message) + j;
                // The abort is asked only before a page, so a page already started always finishes
                // or fails. An aborted result keeps outcome Done, which is why outcomeText checks
                // aborted first.
                if (events.abortRequested && events.abortRequested()) {
                    result.aborted = true;
                    return result;
                }
                tell(filled(txt::VoicePageSending, QString::number(page), QString::number(last)));
                pump();
                LinkFrame frame = serviceFrame(kVoicePage);
                putWord(frame, kPageNumberAt, static_cast<unsigned>(page));
                channel_.send(frame);
                bool done = acknowledged();
                if (done) {
                    // Page j's bytes start at j × 528; for j = 2 that is bytes 1056 to 1583.
                    const std::size_t from = static_cast<std::size_t>(j) * kVoicePageSize;
                    for (std::size_t k = 0; k < kVoicePageSize; ++k) {
                        zwrotnica.SendByte(pages[from + k]);
                        // With 528 bytes and a pump every 48, the window is pumped 11 times during
                        // each page.
                        if ((k + 1) % kBytesBetweenPumps == 0) pump();
                    }
                    done = acknowledged();
                }
                // A missing first or second "OK" ends the upload as NotResponding. failedPage
                // holds the absolute page number, not j.
                if (!done) {
                    result.outcome = ServiceOutcome::NotResponding;
                    result.failedPage = page;
                    return result;
                }
                tell(filled(txt::VoicePageDone, QString::number(page), QString::number(last)));
                pump();
            }
            return result;
        },
        false);
}

LocalText VoiceUpload::outcomeText(const VoiceUploadResult& result) {
    // An abort takes precedence over the outcome.
    if (result.aborted) return filled(txt::VoiceAborted);
    return filled(result.outcome == ServiceOutcome::Done ? txt::VoiceProgrammed : txt::VoiceFailed);
}

} // namespace fdx
