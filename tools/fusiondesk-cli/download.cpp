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
#include <filesystem>
#include <sys/stat.h>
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

// -o FILE is checked before the search touches a port: a mistyped path costs no download.
void checkOutputPath(const std::string& path) {
    const auto refuse = [&](const std::string& why) {
        throw UsageError("cannot write " + path + ": " + why);
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) refuse("it is a folder");
        if (::access(path.c_str(), W_OK) != 0) refuse(std::strerror(errno));
        return;
    }
    if (errno != ENOENT && errno != ENOTDIR) refuse(std::strerror(errno));
    const std::string parent = std::filesystem::path(path).parent_path().string();
    const std::string folder = parent.empty() ? "." : parent;
    if (::stat(folder.c_str(), &info) != 0)
        refuse(errno == ENOENT ? "the folder " + folder + " does not exist"
                               : std::string(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode)) refuse(folder + " is not a folder");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        refuse("the folder " + folder + " is not writable (" + std::strerror(errno) + ")");
}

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

// What went wrong, as standard error and the JSON's "reason" say it; nothing for a download that
// ended well.
std::optional<std::string> failureText(const DownloadResult& result) {
    switch (result.outcome) {
    case DownloadOutcome::Done:
    case DownloadOutcome::EmptyMemory:
        return std::nullopt;
    case DownloadOutcome::Cancelled:
        return "the download was cancelled";
    case DownloadOutcome::NoAnswer:
        return "the welder did not say how many welds it holds (no answer to TZF). Welder is not responding!";
    case DownloadOutcome::BadCount:
        return "the welder answered \"" + cp1250ToUtf8(result.detail) +
               "\" for the number of stored welds (0 to 3999 expected). Welder is not responding!";
    case DownloadOutcome::AttemptsExhausted:
        return "no answer for weld " + std::to_string(result.number) + " of " + std::to_string(result.count) +
               " after 4 attempts. Welder is not responding. Check the cable or turn off/on the welder!";
    case DownloadOutcome::PortLost:
        return "the connection to the welder was lost: " + result.detail;
    case DownloadOutcome::Failed:
        return "the download failed: " + result.detail;
    }
    return "the download ended in an unknown way";
}
} // namespace

int runDownload(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "--output", "--samples"});
    if (options.output) checkOutputPath(*options.output);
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

    const std::optional<std::string> failure = failureText(result);
    if (!failure) {
        writeOutput(options.output, weldTableJson(welder, manager, std::nullopt));
        if (result.outcome == DownloadOutcome::EmptyMemory)
            std::fprintf(stderr, "fusiondesk-cli download: Welder memory is empty!\n");
        else
            std::fprintf(stderr, "fusiondesk-cli download: %d of %d welds downloaded%s in %.3f s\n",
                         manager.RecordCount(), result.count, options.samples ? " with samples" : "",
                         elapsed.count());
        return 0;
    }
    std::fprintf(stderr, "fusiondesk-cli download: %s\n", failure->c_str());
    // The welds that came before the failure are written; a failure before the first one leaves
    // nothing to write.
    if (manager.RecordCount() > 0) {
        writeOutput(options.output, weldTableJson(welder, manager, failure));
        std::fprintf(stderr,
                     "fusiondesk-cli download: the %d welds received before the failure were written with "
                     "\"complete\": false\n",
                     manager.RecordCount());
    }
    return kDownloadFailed;
}

} // namespace fdx::cli
