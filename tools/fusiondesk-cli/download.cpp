#include "cli.h"
#include "jsonwriter.h"

#include "core/archive/archiveerror.h"
#include "core/archive/archiveimport.h"
#include "core/common/cp1250.h"
#include "core/download/configword.h"
#include "core/download/tabledownload.h"
#include "core/files/datwriter.h"
#include "core/files/filewriteerror.h"
#include "core/link/linkchannel.h"
#include "core/welds/cellgrid.h"
#include "core/welds/gridmanager.h"

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace fdx::cli {
namespace {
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

// -o NAME.dat (any letter case) saves a report file as the window does; any other name gets JSON.
bool isReportFileName(const std::optional<std::string>& output) {
    return output && QString::fromStdString(*output).endsWith(QLatin1String(".dat"), Qt::CaseInsensitive);
}

// Writes the downloaded welds as JSON (failure: what stopped the download) or as a report file.
class DownloadOutput {
  public:
    DownloadOutput(const Options& options, const TSettings& settings) : path_(options.output) {
        if (isReportFileName(path_)) datWriter_.emplace(datSignature(settings), linkKey(settings));
    }

    void write(const std::string& welder, TGridManager& manager,
               const std::optional<std::string>& failure) const {
        if (!datWriter_) {
            writeOutput(path_, weldTableJson(welder, manager, failure));
            return;
        }
        // A port error leaves the records without a layout, as the window's table is then (Part
        // 3.1); they arrived as DAT records all the same.
        if (manager.RecordCount() > 0) manager.SetLayout(Layout::Dat);
        try {
            datWriter_->write(QString::fromStdString(*path_), manager, welder);
        } catch (const FileWriteError& e) {
            throw std::runtime_error("cannot write " + *path_ + ": " + e.detail());
        }
    }
    // How the welds of a failed download were written.
    std::string partialForm() const {
        const std::string where = path_ ? " to " + *path_ : std::string();
        return datWriter_ ? where + " (a report file has no mark of completeness: it holds these welds only)"
                          : where + " with \"complete\": false";
    }

  private:
    static DatSignature datSignature(const TSettings& settings) {
        try {
            return DatSignature::fromSettings(settings);
        } catch (const std::runtime_error& e) {
            throw SetupError(e.what());
        }
    }

    std::optional<std::string> path_;
    std::optional<DatWriter> datWriter_;
};
} // namespace

int runDownload(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, {"--port", "--settings", "--output", "--samples", "--archive?"});
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    const TSettings settings = loadSettings(options);
    const int language = interfaceLanguage(settings);
    const DownloadOutput output(options, settings);
    // The archive is opened before the welder is asked, so a download never waits on an archive
    // that cannot be used.
    std::unique_ptr<ArchiveDatabase> archive;
    if (options.archiveDownload) {
        try {
            archive = openArchiveOf(options, settings);
        } catch (const ArchiveError& e) {
            std::fprintf(stderr, "fusiondesk-cli download: %s\n", e.what());
            return kExitArchive;
        }
    }

    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    const WelderConnection& connection = link.connection;
    // The welder as status bar panel 1 shows one that names itself in the handshake (the window
    // shows others by their serial number alone): the type, a space and the serial number. A
    // report file keeps it as its identification line.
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
    // The welds that arrived are archived (marked incomplete when the download failed) after
    // they are written, so a failing archive never costs the output.
    const auto archiveWelds = [&](int exitCode) {
        if (!archive || manager.RecordCount() == 0) return exitCode;
        if (manager.GetLayout() != Layout::Dat) manager.SetLayout(Layout::Dat);
        try {
            const ImportCounts counts = importWelds(*archive, QString::fromStdString(connection.typeText),
                                                    QString::fromStdString(connection.serialText), manager,
                                                    {.kind = ImportSource::Kind::Download,
                                                     .name = {},
                                                     .complete = !failure,
                                                     .user = computerUser()});
            std::fprintf(stderr,
                         "fusiondesk-cli download: archived: %d new, %d already kept, %d in conflict%s\n",
                         counts.added, counts.kept, counts.conflicts,
                         failure ? " (marked as from a download that ended early)" : "");
            return exitCode;
        } catch (const ArchiveError& e) {
            std::fprintf(stderr, "fusiondesk-cli download: the welds were not archived: %s\n", e.what());
            return exitCode == 0 ? kExitArchive : exitCode;
        }
    };
    if (!failure) {
        output.write(welder, manager, std::nullopt);
        if (result.outcome == DownloadOutcome::EmptyMemory)
            std::fprintf(stderr, "fusiondesk-cli download: Welder memory is empty!\n");
        else
            std::fprintf(stderr, "fusiondesk-cli download: %d of %d welds downloaded%s in %.3f s\n",
                         manager.RecordCount(), result.count, options.samples ? " with samples" : "",
                         elapsed.count());
        return archiveWelds(0);
    }
    std::fprintf(stderr, "fusiondesk-cli download: %s\n", failure->c_str());
    // The welds that came before the failure are written; a failure before the first one leaves
    // nothing to write.
    if (manager.RecordCount() > 0) {
        output.write(welder, manager, failure);
        std::fprintf(stderr,
                     "fusiondesk-cli download: %d welds of the %d the welder holds were received before the "
                     "failure and written%s\n",
                     manager.RecordCount(), result.count, output.partialForm().c_str());
    } else if (result.count > 0) {
        std::fprintf(
            stderr,
            "fusiondesk-cli download: none of the %d welds the welder holds arrived; nothing was written\n",
            result.count);
    }
    return archiveWelds(kExitIncomplete);
}

} // namespace fdx::cli
