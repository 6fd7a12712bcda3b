/*
 * Reads one weld file and writes its welds in the format --format names: the download's JSON,
 * tab-separated text, a GeoJSON or KML map of the welds with a position, or an xlsx workbook.
 * runExport checks every option and the output path before it loads settings or opens the file. It
 * then reads the file into a TGridManager, and every writer takes its records from that manager.
 * For a damaged file the writers run only after requireWholeUnlessPartial has returned. Each
 * format then carries a note of what is missing, and the run ends through reportPartialOutput
 * instead of returning 0.
 */
#include "cli.h"
#include "core/files/weldspreadsheet.h"
#include "core/gps/geojsonwriter.h"
#include "core/gps/gisweld.h"
#include "core/gps/kmlwriter.h"
#include "jsonwriter.h"
#include "tsvwriter.h"
#include "weldfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

namespace fdx::cli {

namespace {

// The welds with a position as GeoJSON or KML; those without one are counted on standard error.
// A --partial output of a damaged file carries the note of what it lacks.
std::string mapText(const std::string& format, const WeldFile& file, const TGridManager& manager,
                    const TSettings& settings) {
    // gisWelds splits the records into welds that can be placed on a map and a count of those left
    // out. The count goes to standard error, so it never mixes with a map written to standard
    // output.
    const GisWelds gis = gisWelds(manager, allRecords(manager), interfaceLanguage(settings));
    std::fprintf(stderr, "fusiondesk-cli export: %zu welds with a position, %d without GPS data left out\n",
                 gis.welds.size(), gis.leftOut);
    std::optional<QString> incomplete;
    // The map's note is always in English, whatever the interface language; the xlsx note below
    // follows the settings instead.
    if (file.damaged()) incomplete = incompleteNote(file, manager, kEnglish);
    const QByteArray text =
        format == "geojson"
            ? geoJson(gis.welds, incomplete)
            : kml(gis.welds, QFileInfo(QString::fromStdString(file.path)).fileName(), incomplete);
    return text.toStdString();
}

} // namespace

int runExport(const std::vector<std::string>& args) {
    // Any option outside this list is refused by parseOptions; FILE is the positional input.
    const Options options = parseOptions(args, {"FILE", "--format", "--output", "--settings", "--partial"});
    if (!options.input) throw UsageError("no weld file given (a report file .dat or a weld table .xls)");
    const std::string format = options.format.value_or("json");
    if (format != "json" && format != "tsv" && format != "geojson" && format != "kml" && format != "xlsx")
        throw UsageError("unknown format '" + format + "' (json, tsv, geojson, kml or xlsx)");
    // A workbook is binary: it goes into a file, never onto a terminal.
    if (format == "xlsx" && !options.output) throw UsageError("--format xlsx needs -o FILE.xlsx");
    // The output path is checked against the command's own inputs before anything is read, so an
    // -o naming the weld file or the settings file stops the run while both are untouched.
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    const TSettings settings = loadSettings(options);

    TGridManager manager;
    const WeldFile file = openWeldFile(*options.input, settings, manager);
    // This call must come before any writer, so that nothing is written for a damaged file until
    // it has returned.
    requireWholeUnlessPartial(file, options, manager);
    const bool map = format == "geojson" || format == "kml";
    if (format == "xlsx") {
        const QByteArray workbook = weldSpreadsheet(
            manager, allRecords(manager), interfaceLanguage(settings),
            {.welder = file.welderPanel,
             .source = QFileInfo(QString::fromStdString(file.path)).fileName(),
             .exportedAt = QDateTime::currentDateTime(),
             .incomplete = file.damaged()
                               ? std::optional(incompleteNote(file, manager, interfaceLanguage(settings)))
                               : std::nullopt});
        writeOutput(options.output, workbook.toStdString());
        // For a damaged file the exit status comes from reportPartialOutput, and the "welds
        // written" line is not printed.
        if (file.damaged()) return reportPartialOutput("export", file, manager);
        std::fprintf(stderr, "fusiondesk-cli export: %d welds written\n", manager.RecordCount());
        return 0;
    }
    std::optional<std::string> tsvNote;
    // Only the tsv writer uses this note; the JSON writer takes the failure text straight from the
    // file.
    if (file.damaged()) tsvNote = incompleteNote(file, manager, kEnglish).toStdString();
    writeOutput(options.output, map ? mapText(format, file, manager, settings)
                                : format == "json"
                                    ? weldTableJson(file.welderPanel, manager, file.failure())
                                    : weldTableTsv(manager, interfaceLanguage(settings), tsvNote));
    if (file.damaged()) return reportPartialOutput("export", file, manager);
    // The map formats already printed their count in mapText, so only json and tsv report it here.
    if (!map) std::fprintf(stderr, "fusiondesk-cli export: %d welds written\n", manager.RecordCount());
    return 0;
}

} // namespace fdx::cli
