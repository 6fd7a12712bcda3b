// Voice-message files: the header check, the information pane and the pages an upload would send.
#include "core/service/voiceupload.h"
#include "core/service/wavfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const fdx::WavFile file = fdx::parseWav(bytes);
    for (int language : {fdx::kPolish, fdx::kEnglish})
        fdx::wavInfoLines(file, language);
    // A file the upload accepts fills exactly one message's pages.
    if (!fdx::voiceFileFault(file) && fdx::voicePages(file).size() != fdx::kVoiceMessageSize) std::abort();
    return 0;
}
