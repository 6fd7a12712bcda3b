#include "cli.h"
#include "jsonwriter.h"

#include "core/common/cp1250.h"
#include "core/download/configword.h"
#include "core/download/tabledownload.h"
#include "core/link/linkchannel.h"
#include "core/welds/cellgrid.h"
#include "core/welds/gridmanager.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fdx::cli {
namespace {
// Exit status of a download that started and did not finish.
constexpr int kDownloadFailed = 3;

// A progress line on a terminal, rewritten in place; nothing when standard error is redirected.
class ProgressLine {
  public:
    ProgressLine() : shown_(::isatty(STDERR_FILENO) == 1) {}

    void update(const Progress& progress) {
        if (!shown_ || progress.number == 0) return;
        const char* what = progress.stage == ProgressStage::LoadingSamples ? "samples" : "welds";
        std::fprintf(stderr, "\rDownloading %s: %d/%d ", what, progress.number, progress.count);
        used_ = true;
    }
    void end() {
        if (used_) std::fprintf(stderr, "\n");
        used_ = false;
    }

  private:
    bool shown_;
    bool used_ = false;
};

void writeOutput(const std::optional<std::string>& path, const std::string& json) {
    if (!path) {
        std::fwrite(json.data(), 1, json.size(), stdout);
        std::fflush(stdout);
        return;
    }
    std::FILE* file = std::fopen(path->c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + *path + ": " + std::strerror(errno));
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + *path + ": " + std::strerror(errno));
}

int failure(const std::string& message) {
    std::fprintf(stderr, "fusiondesk-cli download: %s\n", message.c_str());
    return kDownloadFailed;
}
} // namespace

int runDownload(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "--output", "--samples"});
    const TSettings settings = loadSettings(options);
    const int language =
        settings.valueOr(QStringLiteral("Language"), QStringLiteral("0")).trimmed() == QLatin1String("1")
            ? kEnglish
            : kPolish;

    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    const WelderConnection& connection = link.connection;
    // As status bar panel 1 shows a welder that names itself in the handshake; the window shows
    // others by their serial number alone, the JSON names them by type too.
    const std::string welder = connection.serialText.empty()
                                   ? connection.typeText
                                   : connection.typeText + " " + connection.serialText;

    MemoryCellGrid grid;
    TGridManager manager(&grid);
    ConfigurationWord configurationWord;
    ProgressLine progressLine;
    DownloadCallbacks callbacks;
    callbacks.progressText = [&](const Progress& progress) { progressLine.update(progress); };
    TableDownload download(link.channel, manager, configurationWord, callbacks);
    const auto start = std::chrono::steady_clock::now();
    const DownloadResult result = download.run(options.samples, language);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    progressLine.end();

    switch (result.outcome) {
    case DownloadOutcome::Done:
    case DownloadOutcome::Cancelled:
        writeOutput(options.output, weldTableJson(welder, manager));
        std::fprintf(stderr, "fusiondesk-cli download: %d of %d welds downloaded%s in %.3f s\n",
                     manager.RecordCount(), result.count, options.samples ? " with samples" : "",
                     elapsed.count());
        return 0;
    case DownloadOutcome::EmptyMemory:
        writeOutput(options.output, weldTableJson(welder, manager));
        std::fprintf(stderr, "fusiondesk-cli download: Welder memory is empty!\n");
        return 0;
    case DownloadOutcome::NoAnswer:
        return failure("the welder did not say how many welds it holds (no answer to TZF). Welder is not "
                       "responding!");
    case DownloadOutcome::BadCount:
        return failure("the welder answered \"" + cp1250ToUtf8(result.detail) +
                       "\" for the number of stored welds (0 to 3999 expected). Welder is not responding!");
    case DownloadOutcome::AttemptsExhausted:
        return failure(
            "no answer for weld " + std::to_string(result.number) + " of " + std::to_string(result.count) +
            " after 4 attempts. Welder is not responding. Check the cable or turn off/on the welder!");
    case DownloadOutcome::PortLost:
        return failure("the connection to the welder was lost: " + result.detail);
    case DownloadOutcome::Failed:
        return failure("the download failed: " + result.detail);
    }
    return failure("the download ended in an unknown way");
}

} // namespace fdx::cli
