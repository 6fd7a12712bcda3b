#pragma once
#include "core/app/screentext.h"
#include "core/service/servicecommand.h"
#include "core/service/servicejob.h"
#include "core/service/wavfile.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fdx {

// The welder keeps voice message n on 84 pages of 528 bytes of its sound memory, from page
// 84 × n − 83 on. Page numbers travel in 16 bits, which bounds the message number.
inline constexpr std::size_t kVoicePageSize = 528;
inline constexpr int kVoicePagesPerMessage = 84;
inline constexpr std::size_t kVoiceMessageSize = kVoicePageSize * kVoicePagesPerMessage;
inline constexpr int kLastVoiceMessage = 0xFFFF / kVoicePagesPerMessage;

int firstVoicePage(int message);
int lastVoicePage(int message);

// Why the file cannot be uploaded (a failed header check, sound data cut short or longer than a
// message); nothing when it can.
std::optional<LocalText> voiceFileFault(const WavFile& file);
// The message's 84 pages: the file's sound data padded with its format's silence. The file must
// have no fault.
std::vector<std::uint8_t> voicePages(const WavFile& file);

// One .wav file of the sounds folder as the grid lists it.
struct VoiceMessageFile {
    int number = 0;       // the file name's leading digits, or its place in the list (from 1)
    std::string fileName; // as it lies in the folder
    std::string text;     // the name without its number, separators and extension
};
// The .wav files of the folder (any letter case of the extension), by name; none when the folder
// is missing.
std::vector<VoiceMessageFile> listVoiceMessages(const std::filesystem::path& folder);

struct VoiceUploadResult {
    // Done; NotResponding: a page was not acknowledged; PortLost; Busy.
    ServiceOutcome outcome = ServiceOutcome::Done;
    bool aborted = false;
    int failedPage = 0;
    std::string detail;
};

// The upload of one voice message: for each page the "V5" 0x08 frame with the page number
// (high byte first at positions 5 and 6), the welder's "OK" within the page reply wait, the
// page's 528 bytes one at a time through the data port switch, and "OK" again. A page without
// its "OK" ends the upload. The whole upload is one welder job.
class VoiceUpload {
  public:
    struct Events {
        // The message row's progress text.
        std::function<void(const LocalText& text)> progress;
        // Asked before each page: true ends the upload there.
        std::function<bool()> abortRequested;
        // Lets the window paint and take clicks between pages and while the bytes go out.
        std::function<void()> pumpEvents;
    };

    VoiceUpload(ServiceChannel& channel, WelderJobs& jobs) : channel_(channel), jobs_(jobs) {}

    // pages: voicePages() of the message's file. std::out_of_range for a message number outside
    // 1 to kLastVoiceMessage or pages of another size; nothing is sent then.
    VoiceUploadResult upload(int message, const std::vector<std::uint8_t>& pages, const Events& events);

    // The row's final text for the result.
    static LocalText outcomeText(const VoiceUploadResult& result);

  private:
    ServiceChannel& channel_;
    WelderJobs& jobs_;
};

} // namespace fdx
