/*
 * Writes a weld file's report as a simplified, full or 80-column text file. It checks the kind,
 * the language and the output path before loading settings and opening the weld file. A damaged
 * file gets a wrapped note in front of the report, in the report's own language, and the exit goes
 * through reportPartialOutput. A whole file prints a weld count on standard error and returns 0.
 */
#include "cli.h"
#include "weldfile.h"

#include "core/common/cp1250.h"
#include "core/files/filewriteerror.h"
#include "core/reports/columnreport.h"
#include "core/reports/reportfile.h"
#include "core/reports/textreport.h"

#include <array>
#include <cstdio>

namespace fdx::cli {
namespace {

// The position in this array is the language number, so "cs" gives 2 and "ro" gives 3.
constexpr std::array<const char*, 4> kLanguages = {"pl", "en", "cs", "ro"};

// The --lang option as a report language (0 pl, 1 en, 2 cs, 3 ro).
std::optional<int> chosenLanguage(const Options& options) {
    if (!options.lang) return std::nullopt;
    for (std::size_t k = 0; k < kLanguages.size(); ++k)
        if (*options.lang == kLanguages[k]) return static_cast<int>(k);
    throw UsageError("unknown language '" + *options.lang + "' (pl, en, cs or ro)");
}

// Kind "80" builds the column report. Without --lang, its language comes from
// reportLanguageFromSettings, with the interface language passed to it. Any other kind builds the
// full or simplified table in the interface language. Kinds other than "full" and "80" give the
// simplified one, so the caller must have checked the kind.
QStringList reportLines(const std::string& kind, std::optional<int> language, const TSettings& settings,
                        const TGridManager& manager, const QString& welderPanel) {
    if (kind == "80")
        return buildColumnReport(
            manager, language.value_or(reportLanguageFromSettings(settings, interfaceLanguage(settings))),
            welderPanel);
    // A file holds no welder configuration word, so the full report always has its traceability
    // column.
    return buildTextReport(
        kind == "full" ? TextReportKind::Full : TextReportKind::Simplified,
        {manager, language.value_or(interfaceLanguage(settings)), welderPanel, true, std::nullopt});
}

} // namespace

int runReport(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, {"FILE", "--kind", "--lang", "--output", "--settings", "--partial"});
    if (!options.input) throw UsageError("no weld file given (a report file .dat or a weld table .xls)");
    if (!options.kind) throw UsageError("--kind is needed: simplified, full or 80");
    const std::string& kind = *options.kind;
    if (kind != "simplified" && kind != "full" && kind != "80")
        throw UsageError("unknown report kind '" + kind + "' (simplified, full or 80)");
    const std::optional<int> language = chosenLanguage(options);
    // Languages past English in the table are refused except for kind 80: "--kind full --lang cs"
    // stops here.
    if (kind != "80" && language && *language > kEnglish)
        throw UsageError("--lang " + *options.lang + " is only for --kind 80; the " + kind +
                         " report is Polish or English");
    if (!options.output) throw UsageError("-o FILE is needed");
    // Checked before the settings load and the file opens, so a bad path costs no reading.
    checkOutputPath(*options.output, commandInputs(options));
    const TSettings settings = loadSettings(options);

    TGridManager manager;
    const WeldFile file = openWeldFile(*options.input, settings, manager);
    requireWholeUnlessPartial(file, options, manager);
    QStringList lines = reportLines(kind, language, settings, manager, fromCp1250(file.welderPanel));
    if (file.damaged()) {
        // The report says on its first lines that it lacks the welds after the damage, in its own
        // language (Polish or English; English for the Czech and Romanian 80-column report).
        const int noteLanguage =
            kind == "80"
                ? language.value_or(reportLanguageFromSettings(settings, interfaceLanguage(settings)))
                : language.value_or(interfaceLanguage(settings));
        // The note is wrapped to the report's width, 80 or 98 columns, and followed by one empty
        // line before the report lines.
        QStringList note = wrappedLines(incompleteNote(file, manager, noteLanguage), kind == "80" ? 80 : 98);
        note << QString();
        lines = note + lines;
    }
    try {
        // The writer follows the kind. Either one's FileWriteError becomes a runtime_error that
        // names the output path.
        if (kind == "80")
            writeColumnReport(QString::fromStdString(*options.output), lines);
        else
            writeTextReport(QString::fromStdString(*options.output), lines);
    } catch (const FileWriteError& e) {
        throw std::runtime_error("cannot write " + *options.output + ": " + e.detail());
    }
    if (file.damaged()) return reportPartialOutput("report", file, manager);
    std::fprintf(stderr, "fusiondesk-cli report: %d welds in the %s report\n", manager.RecordCount(),
                 kind.c_str());
    return 0;
}

} // namespace fdx::cli
