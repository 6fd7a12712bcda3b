#include "cli.h"
#include "jsonwriter.h"
#include "tsvwriter.h"
#include "weldfile.h"

#include <cstdio>

namespace fdx::cli {

int runExport(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"FILE", "--format", "--output", "--settings"});
    if (!options.input) throw UsageError("no weld file given (a report file .dat or a weld table .xls)");
    const std::string format = options.format.value_or("json");
    if (format != "json" && format != "tsv")
        throw UsageError("unknown format '" + format + "' (json or tsv)");
    if (options.output) checkOutputPath(*options.output);
    const TSettings settings = loadSettings(options);

    TGridManager manager;
    const WeldFile file = openWeldFile(*options.input, settings, manager);
    writeOutput(options.output, format == "json" ? weldTableJson(file.welderPanel, manager, file.failure)
                                                 : weldTableTsv(manager, interfaceLanguage(settings)));
    if (file.failure) {
        std::fprintf(stderr, "fusiondesk-cli export: %s: %s\n", options.input->c_str(),
                     file.failure->c_str());
        std::fprintf(stderr,
                     "fusiondesk-cli export: only the %d welds read before the error were written%s\n",
                     manager.RecordCount(), format == "json" ? ", with \"complete\": false" : "");
        return kExitIncomplete;
    }
    std::fprintf(stderr, "fusiondesk-cli export: %d welds written\n", manager.RecordCount());
    return 0;
}

} // namespace fdx::cli
