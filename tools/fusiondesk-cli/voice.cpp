// The voice command: one voice message uploaded into the welder's sound memory.
#include "cli.h"

#include "core/service/servicelink.h"
#include "core/service/voiceupload.h"

#include <cstdio>

namespace fdx::cli {

int runVoice(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "--message", "FILE"});
    // --message is required, and it must be an integer from 1 to kLastVoiceMessage. toInt failing
    // counts as out of range.
    const auto message = options.values.find("--message");
    if (message == options.values.end()) throw UsageError("which message? --message N");
    bool ok = false;
    const int number = QString::fromStdString(message->second).toInt(&ok);
    if (!ok || number < 1 || number > kLastVoiceMessage)
        throw UsageError("--message '" + message->second + "' is not a number from 1 to " +
                         std::to_string(kLastVoiceMessage));
    if (!options.input) throw UsageError("which file? FILE.wav");
    // The file is checked before the welder is looked for: a refused one sends nothing.
    const WavFile file = readWavFile(*options.input);
    if (const auto fault = voiceFileFault(file))
        throw SetupError(*options.input + ": " + fault->en.toStdString());
    const std::vector<std::uint8_t> pages = voicePages(file);

    const TSettings settings = loadSettings(options);
    // link is declared before service and upload, and both of those hold parts of it. All three
    // are locals that live until the upload has returned.
    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    ServiceLink service(link);
    VoiceUpload upload(service.channel, link.jobs);
    // Each progress text is printed in English and flushed at once, so the lines appear while the
    // upload runs. No abort and no event pump are given.
    const VoiceUploadResult result = upload.upload(number, pages,
                                                   {.progress =
                                                        [](const LocalText& text) {
                                                            std::printf("%s\n", qPrintable(text.en));
                                                            std::fflush(stdout);
                                                        },
                                                    .abortRequested = {},
                                                    .pumpEvents = {}});
    if (result.outcome == ServiceOutcome::Done) {
        // The reported page range comes from the message number alone, through firstVoicePage and
        // lastVoicePage.
        std::printf("message %d programmed (pages %d to %d)\n", number, firstVoicePage(number),
                    lastVoicePage(number));
        return 0;
    }
    if (result.outcome == ServiceOutcome::PortLost)
        std::fprintf(stderr, "fusiondesk-cli voice: the connection to the welder was lost: %s\n",
                     result.detail.c_str());
    else
        std::fprintf(stderr,
                     "fusiondesk-cli voice: the welder did not acknowledge page %d (V5 0x08) with OK\n",
                     result.failedPage);
    return kExitIncomplete;
}

} // namespace fdx::cli
