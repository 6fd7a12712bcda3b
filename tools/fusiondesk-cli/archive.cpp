/*
 * Runs the archive command of fusiondesk-cli: import of weld files into the archive, queries that
 * print JSON or TSV or write weld files, grouped statistics, and storing the archive server's
 * password. runArchive picks the subcommand from the first argument; each one checks its options
 * against an allowed set, loads settings and opens the archive through openArchiveOf, which
 * fetches the keyring vault only for a Postgres location. ArchiveError from any subcommand becomes
 * the kExitArchive exit code, while usage and setup errors are thrown to the caller. Import goes
 * on past bad files and reports them through kExitIncomplete.
 */
#include "archivevault.h"
#include "cli.h"
#include "jsonwriter.h"
#include "weldfile.h"

#include "core/archive/archiveerror.h"
#include "core/archive/archiveimport.h"
#include "core/archive/archivequery.h"
#include "core/archive/archivesettings.h"
#include "core/common/cp1250.h"
#include "core/files/datsignature.h"
#include "core/files/datwriter.h"
#include "core/files/filewriteerror.h"
#include "core/files/weldspreadsheet.h"
#include "core/files/xlsfile.h"
#include "core/gps/gisweld.h"
#include "core/welds/gridmanager.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <termios.h>
#include <unistd.h>

namespace fdx::cli {
namespace {

// An --archive option is parsed against the working directory; without it the location comes from
// the settings.
ArchiveLocation locationOf(const Options& options, const TSettings& settings) {
    try {
        return options.archive ? parseArchiveLocation(QString::fromStdString(*options.archive),
                                                      TSettings::GetWorkingDirectory())
                               : archiveLocation(settings);
    } catch (const ArchiveError& e) {
        // Rethrown as a setup error, so a bad location does not go through runArchive's
        // ArchiveError handler.
        throw SetupError(e.what());
    }
}

// For example added 3, kept 2, conflicts 1 gives "3 new, 2 already kept, 1 in conflict"; the
// sample note is added only when samplesAdded is above zero.
std::string countsText(const ImportCounts& counts) {
    std::string text = std::to_string(counts.added) + " new, " + std::to_string(counts.kept) +
                       " already kept, " + std::to_string(counts.conflicts) + " in conflict";
    if (counts.samplesAdded > 0)
        text += " (sample series added to " + std::to_string(counts.samplesAdded) + " kept welds)";
    return text;
}

int runImport(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"FILE...", "--archive", "--settings", "--partial"});
    // With no input file, nothing is opened and the command fails with a usage error.
    if (options.inputs.empty()) throw UsageError("no weld file given (report files .dat, weld tables .xls)");
    const TSettings settings = loadSettings(options);
    const auto archive = openArchiveOf(options, settings);
    ImportCounts total;
    int exitCode = 0;
    for (const std::string& path : options.inputs) {
        // A fresh manager per file keeps one file's welds out of the next file's import.
        TGridManager manager;
        WeldFile file;
        try {
            file = openWeldFile(path, settings, manager);
            requireWholeUnlessPartial(file, options, manager);
        } catch (const ReadError& e) {
            std::fprintf(stderr, "fusiondesk-cli archive: %s\n", e.what());
            exitCode = kExitIncomplete;
            continue;
        }
        // Welds are identified by the welder's serial, so a file whose welder line lacks one is
        // skipped whole.
        if (!file.welder || file.welder->serial.empty()) {
            std::fprintf(stderr,
                         "fusiondesk-cli archive: %s: its welder line names no serial number, so its welds "
                         "cannot be told from other welders'; nothing of it was archived\n",
                         path.c_str());
            exitCode = kExitIncomplete;
            continue;
        }
        const ImportSource source{.kind = ImportSource::Kind::File,
                                  .name = QFileInfo(QString::fromStdString(path)).fileName(),
                                  .complete = !file.damaged(),
                                  .user = computerUser()};
        const ImportCounts counts = importWelds(*archive, fromCp1250(file.welder->model),
                                                fromCp1250(file.welder->serial), manager, source);
        std::printf("%s: %s%s\n", path.c_str(), countsText(counts).c_str(),
                    file.damaged() ? " (the file is damaged: only the welds before the damage)" : "");
        total.added += counts.added;
        total.kept += counts.kept;
        total.conflicts += counts.conflicts;
        total.samplesAdded += counts.samplesAdded;
    }
    // The total line appears only when more than one file was given, since with one it would
    // repeat that file's line.
    if (options.inputs.size() > 1) std::printf("Total: %s\n", countsText(total).c_str());
    std::fflush(stdout);
    return exitCode;
}

std::optional<QDate> dateOption(const std::optional<std::string>& text, const char* name) {
    if (!text) return std::nullopt;
    // Only day.month.year is accepted, such as 05.03.2021; 2021-03-05 is not a valid date in this
    // form and gives a usage error naming the option.
    const QDate date = QDate::fromString(QString::fromStdString(*text), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw UsageError(std::string(name) + " takes a date as DD.MM.YYYY, not '" + *text + "'");
    return date;
}

ArchiveFilter filterOf(const Options& options) {
    ArchiveFilter filter;
    filter.from = dateOption(options.from, "--from");
    filter.to = dateOption(options.to, "--to");
    // An absent option gives an empty string, and a given one is trimmed, so a value of only
    // spaces is empty too.
    const auto text = [](const std::optional<std::string>& value) {
        return value ? QString::fromStdString(*value).trimmed() : QString();
    };
    filter.welderSerial = text(options.welder);
    filter.operatorName = text(options.operatorName);
    filter.location = text(options.location);
    filter.reference = text(options.reference);
    // Without --faulty the result filter stays at its default.
    if (options.faulty) filter.result = ArchiveFilter::Result::Faulty;
    return filter;
}

const std::set<std::string> kFilterOptions = {"--from",     "--to",        "--welder", "--operator",
                                              "--location", "--reference", "--faulty"};

// Takes the set by value, so the caller's list of options is not changed.
std::set<std::string> withFilters(std::set<std::string> allowed) {
    allowed.insert(kFilterOptions.begin(), kFilterOptions.end());
    return allowed;
}

std::string welderText(const ArchivedWeld& weld) {
    return (weld.welderType + QLatin1Char(' ') + weld.welderSerial).toStdString();
}

const char* fieldName(RevisedField field) {
    switch (field) {
    case RevisedField::Operator:
        return "operator";
    case RevisedField::Location:
        return "location";
    case RevisedField::Reference:
        return "reference";
    }
    // Reached only for a value outside the three cases of the switch.
    return "";
}

// The corrections of a revised weld, oldest first.
std::string revisionsJson(ArchiveDatabase& archive, const ArchivedWeld& weld) {
    // Starts with a comma because it is appended inside a weld object, after its record array.
    std::string out = ", \"revisions\": [";
    // The history is looked up by the weld's welder serial and its record fields.
    const auto history = weldHistory(archive, weldIdentity(weld.welderSerial.toStdString(), weld.record));
    for (std::size_t k = 0; k < history.size(); ++k) {
        const Revision& r = history[k];
        out += std::string(k == 0 ? "" : ", ") + "{\"field\": \"" + fieldName(r.field) +
               "\", \"old\": " + jsonString(r.oldValue.toStdString()) +
               ", \"new\": " + jsonString(r.newValue.toStdString()) +
               ", \"when\": " + jsonString(r.when.toStdString()) +
               ", \"user\": " + jsonString(r.user.toStdString()) + "}";
    }
    return out + "]";
}

std::string queryJson(ArchiveDatabase& archive, const std::vector<ArchivedWeld>& welds) {
    std::string out = "{\"welds\": [";
    for (std::size_t k = 0; k < welds.size(); ++k) {
        const ArchivedWeld& weld = welds[k];
        // Each weld opens on its own indented line, with a comma before every weld but the first.
        out += k == 0 ? "\n  " : ",\n  ";
        out += "{\"welder\": " + jsonString(welderText(weld)) +
               ", \"source\": " + jsonString(weld.source.toStdString()) + ", \"layout\": \"" +
               (weld.layout == Layout::Xls ? "XLS" : "DAT") +
               "\", \"conflict\": " + (weld.conflict ? "true" : "false") +
               ", \"complete\": " + (weld.fromIncompleteImport ? "false" : "true") + ", \"record\": [";
        for (std::size_t f = 0; f < weld.record.size(); ++f)
            out += (f == 0 ? "" : ", ") + jsonString(cp1250ToUtf8(weld.record[f]));
        out += "]";
        if (weld.revised) out += revisionsJson(archive, weld);
        out += "}";
    }
    // An empty result closes on the same line, giving {"welds": []}.
    out += welds.empty() ? "]}\n" : "\n]}\n";
    return out;
}

// Tabs and line breaks become spaces so that a field cannot split a cell or a row.
std::string tsvCell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string queryTsv(const std::vector<ArchivedWeld>& welds, int language) {
    // The column count is the longest record; a shorter record just ends with fewer cells.
    std::set<Layout> layouts;
    std::size_t width = 0;
    for (const ArchivedWeld& weld : welds) {
        layouts.insert(weld.layout);
        width = std::max(width, weld.record.size());
    }
    std::string out = "Welder\tSource\tLayout";
    for (std::size_t f = 0; f < width; ++f) {
        // Titles are used only when every weld has the same layout, since the two layouts put
        // different fields at the same position; otherwise, or when a title is empty, the header
        // is the field's index.
        const QString title =
            layouts.size() == 1 ? columnTitle(*layouts.begin(), static_cast<int>(f), language) : QString();
        out += '\t' + tsvCell((title.isEmpty() ? QString::number(f) : title).toStdString());
    }
    out += '\n';
    for (const ArchivedWeld& weld : welds) {
        out += tsvCell(welderText(weld)) + '\t' + tsvCell(weld.source.toStdString()) + '\t' +
               (weld.layout == Layout::Xls ? "XLS" : "DAT");
        for (const std::string& field : weld.record)
            out += '\t' + tsvCell(cp1250ToUtf8(field));
        out += '\n';
    }
    return out;
}

// A .dat or .xls of the query's welds in that layout, one welder per file as every weld file; an
// .xlsx workbook of the welds of report files (or, without any, of weld tables), one welder too,
// as its welder sheet names one.
int writeWeldFile(const std::string& format, const Options& options, const TSettings& settings,
                  std::vector<ArchivedWeld> welds) {
    // These formats cannot go to standard output, so an output path is required.
    if (!options.output) throw UsageError("--format " + format + " writes a file: give it with -o FILE");
    const bool anyDat = std::any_of(welds.begin(), welds.end(),
                                    [](const ArchivedWeld& weld) { return weld.layout == Layout::Dat; });
    // dat always writes report layout and xls always weld-table layout; xlsx takes report layout
    // when any matching weld is in it, and weld-table layout only when none is.
    const Layout layout = format == "dat" || (format == "xlsx" && anyDat) ? Layout::Dat : Layout::Xls;
    std::set<QString> welders;
    // Welders are counted only among the welds of the chosen layout, so welds in the other layout
    // cannot make the query ambiguous.
    for (const ArchivedWeld& weld : welds)
        if (weld.layout == layout) welders.insert(weld.welderType + QLatin1Char(' ') + weld.welderSerial);
    if (welders.size() > 1) {
        QStringList names(welders.begin(), welders.end());
        throw UsageError("the query takes welds of " + std::to_string(welders.size()) + " welders (" +
                         names.join(QStringLiteral(", ")).toStdString() +
                         "); a weld file holds one welder's welds: name it with --welder SERIAL");
    }
    // No weld of the chosen layout matched; nothing is written and the exit code shows it.
    if (welders.empty()) {
        std::fprintf(
            stderr,
            "fusiondesk-cli archive: no archived weld in the %s layout matches; nothing was written\n",
            format == "dat" ? "report file (.dat)" : "weld table (.xls)");
        return kExitIncomplete;
    }
    TGridManager manager;
    fillManager(welds, layout, manager);
    // The single welder's type and serial, converted to CP1250, identify the file.
    const std::string identification = toCp1250(*welders.begin());
    try {
        if (format == "xlsx")
            writeOutput(options.output,
                        weldSpreadsheet(manager, allRecords(manager), interfaceLanguage(settings),
                                        {.welder = identification,
                                         .source = QStringLiteral("archive"),
                                         .exportedAt = QDateTime::currentDateTime(),
                                         .incomplete = std::nullopt})
                            .toStdString());
        else if (layout == Layout::Dat)
            DatWriter(DatSignature::fromSettings(settings), linkKey(settings))
                .write(QString::fromStdString(*options.output), manager, identification);
        else
            writeXlsFile(QString::fromStdString(*options.output), manager, identification);
    } catch (const FileWriteError& e) {
        // A write failure is turned into a plain runtime error naming the output path.
        throw std::runtime_error("cannot write " + *options.output + ": " + e.detail());
    }
    // The welds given that did not end up as records in the manager; the message names them as
    // welds from the other layout's files.
    const auto other = static_cast<int>(welds.size()) - manager.RecordCount();
    std::fprintf(stderr, "fusiondesk-cli archive: %d welds written to %s", manager.RecordCount(),
                 options.output->c_str());
    if (other > 0)
        std::fprintf(stderr, "; %d matching welds kept from %s files are not in it", other,
                     layout == Layout::Dat ? ".xls" : ".dat");
    std::fprintf(stderr, "\n");
    return 0;
}

int runQuery(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, withFilters({"--archive", "--settings", "--format", "--output"}));
    // The format is checked before any settings or archive are opened, so a wrong one fails at
    // once.
    const std::string format = options.format.value_or("json");
    if (format != "json" && format != "tsv" && format != "dat" && format != "xls" && format != "xlsx")
        throw UsageError("unknown format '" + format + "' (json, tsv, dat, xls or xlsx)");
    // The output path is checked against the command's inputs before anything is read.
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    const ArchiveFilter filter = filterOf(options);
    const TSettings settings = loadSettings(options);
    const auto archive = openArchiveOf(options, settings);
    std::vector<ArchivedWeld> welds = queryWelds(*archive, filter);
    // The file formats return from writeWeldFile; only json and tsv are written here, and the
    // count goes to standard error so it stays out of the output.
    if (format == "dat" || format == "xls" || format == "xlsx")
        return writeWeldFile(format, options, settings, std::move(welds));
    writeOutput(options.output,
                format == "json" ? queryJson(*archive, welds) : queryTsv(welds, interfaceLanguage(settings)));
    std::fprintf(stderr, "fusiondesk-cli archive: %zu welds\n", welds.size());
    return 0;
}

int runStats(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, withFilters({"--by", "--archive", "--settings", "--format", "--output"}));
    if (!options.by)
        throw UsageError(
            "say what to count by: --by day|week|month|operator|welder|error|fitting|temperature");
    // An unknown dimension name gives no value, which is caught just below.
    const auto by = statsDimensionByName(QString::fromStdString(*options.by));
    if (!by)
        throw UsageError("unknown --by '" + *options.by +
                         "' (day, week, month, operator, welder, error, fitting or temperature)");
    // Statistics default to TSV, unlike queries, which default to JSON.
    const std::string format = options.format.value_or("tsv");
    if (format != "json" && format != "tsv")
        throw UsageError("unknown format '" + format + "' (tsv or json)");
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    const ArchiveFilter filter = filterOf(options);
    const TSettings settings = loadSettings(options);
    const auto archive = openArchiveOf(options, settings);
    const std::vector<StatsRow> rows = weldStatistics(*archive, *by, filter);
    std::string out;
    if (format == "json") {
        out = "{\"by\": " + jsonString(*options.by) + ", \"rows\": [";
        for (std::size_t k = 0; k < rows.size(); ++k)
            out += std::string(k == 0 ? "\n  " : ",\n  ") +
                   "{\"key\": " + jsonString(rows[k].key.toStdString()) +
                   ", \"welds\": " + std::to_string(rows[k].welds) +
                   ", \"faulty\": " + std::to_string(rows[k].faulty) + "}";
        // An empty result closes the array on the same line.
        out += rows.empty() ? "]}\n" : "\n]}\n";
    } else {
        out = "key\twelds\tfaulty\n";
        for (const StatsRow& row : rows)
            out += tsvCell(row.key.toStdString()) + '\t' + std::to_string(row.welds) + '\t' +
                   std::to_string(row.faulty) + '\n';
    }
    writeOutput(options.output, out);
    return 0;
}

// Reads the password from standard input, without echo on a terminal.
std::string readSecretLine() {
    // Echo is switched off only on a terminal; piped input is read as it is.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "Password of the archive server: ");
        ::tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    // Echo is switched back on before returning, and a newline is printed because the Enter key
    // was not echoed.
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    // Drops a trailing carriage return left by input with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

int runPassword(const std::vector<std::string>& args) {
    // Options are parsed only to reject any that this command does not take.
    parseOptions(args, {"--settings"});
    const std::string password = readSecretLine();
    const auto vault = archivePasswordVault();
    try {
        vault->writePassword(QString::fromStdString(password));
    } catch (const std::runtime_error& e) {
        throw SetupError(std::string("the password was not stored: ") + e.what());
    }
    // An empty line is stored too, and the message then says the password was removed.
    std::fprintf(stderr, "fusiondesk-cli archive: %s\n",
                 password.empty() ? "the archive server's password was removed from the system keyring"
                                  : "the archive server's password is in the system keyring");
    return 0;
}

} // namespace

// File archives get no vault, and a null pointer is passed to openArchive.
std::unique_ptr<ArchiveDatabase> openArchiveOf(const Options& options, const TSettings& settings) {
    const ArchiveLocation location = locationOf(options, settings);
    std::unique_ptr<PasswordVault> vault;
    if (location.isPostgres()) vault = archivePasswordVault();
    return openArchive(location, vault.get());
}

int runArchive(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("say what to do: import, query, stats or password");
    // The options of the subcommand, without its name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    try {
        if (args[0] == "import") return runImport(rest);
        if (args[0] == "query") return runQuery(rest);
        if (args[0] == "stats") return runStats(rest);
        if (args[0] == "password") return runPassword(rest);
    } catch (const ArchiveError& e) {
        std::fprintf(stderr, "fusiondesk-cli archive: %s\n", e.what());
        return kExitArchive;
    }
    // Reached only when no subcommand name matched.
    throw UsageError("unknown archive command '" + args[0] + "' (import, query, stats or password)");
}

} // namespace fdx::cli
