#include "cli.h"
#include "core/gps/geojsonwriter.h"
#include "core/gps/gisweld.h"
#include "core/gps/kmlwriter.h"
#include "jsonwriter.h"
#include "tsvwriter.h"
#include "weldfile.h"

#include <QFileInfo>
#include <cstdio>

namespace fdx::cli {

namespace {

// The welds with a position as GeoJSON or KML; those without one are counted on standard error.
std::string mapText(const std::string& format, const std::string& input, const TGridManager& manager,
                    const TSettings& settings) {
    const GisWelds gis = gisWelds(manager, allRecords(manager), interfaceLanguage(settings));
    std::fprintf(stderr, "fusiondesk-cli export: %zu welds with a position, %d without GPS data left out\n",
                 gis.welds.size(), gis.leftOut);
    const QByteArray text = format == "geojson"
                                ? geoJson(gis.welds)
                                : kml(gis.welds, QFileInfo(QString::fromStdString(input)).fileName());
    return text.toStdString();
}

} // namespace

int runExport(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"FILE", "--format", "--output", "--settings"});
    if (!options.input) throw UsageError("no weld file given (a report file .dat or a weld table .xls)");
    const std::string format = options.format.value_or("json");
    if (format != "json" && format != "tsv" && format != "geojson" && format != "kml")
        throw UsageError("unknown format '" + format + "' (json, tsv, geojson or kml)");
    if (options.output) checkOutputPath(*options.output);
    const TSettings settings = loadSettings(options);

    TGridManager manager;
    const WeldFile file = openWeldFile(*options.input, settings, manager);
    const bool map = format == "geojson" || format == "kml";
    writeOutput(options.output, map                ? mapText(format, *options.input, manager, settings)
                                : format == "json" ? weldTableJson(file.welderPanel, manager, file.failure)
                                                   : weldTableTsv(manager, interfaceLanguage(settings)));
    if (file.failure) {
        std::fprintf(stderr, "fusiondesk-cli export: %s: %s\n", options.input->c_str(),
                     file.failure->c_str());
        std::fprintf(stderr,
                     "fusiondesk-cli export: only the %d welds read before the error were written%s\n",
                     manager.RecordCount(), format == "json" ? ", with \"complete\": false" : "");
        return kExitIncomplete;
    }
    if (!map) std::fprintf(stderr, "fusiondesk-cli export: %d welds written\n", manager.RecordCount());
    return 0;
}

} // namespace fdx::cli
