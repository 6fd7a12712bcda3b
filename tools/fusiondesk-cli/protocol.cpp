// fusiondesk-cli protocol: the welding protocol of a weld file, as the window's preview exports it.
#include "cli.h"
#include "weldfile.h"

#include "core/common/cp1250.h"
#include "core/files/filewriteerror.h"
#include "core/print/preparedfile.h"
#include "core/print/protocoltemplate.h"
#include "core/reports/textreport.h"
#include "ui/print/reportpainter.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

namespace fdx::cli {
namespace {

// --lang overrides the interface language from the settings. Only pl and en are accepted for a
// protocol.
int protocolLanguage(const Options& options, const TSettings& settings) {
    if (!options.lang) return interfaceLanguage(settings);
    if (*options.lang == "pl") return kPolish;
    if (*options.lang == "en") return kEnglish;
    throw UsageError("unknown language '" + *options.lang + "' (pl or en)");
}

// The check ignores case, so "out.FP3" is a prepared report, and every other name, such as
// "out.txt", gets a PDF.
bool preparedReportName(const std::string& path) {
    return QString::fromStdString(path).endsWith(QLatin1String(".fp3"), Qt::CaseInsensitive);
}

// The PDF goes through QSaveFile, which replaces the target only on commit. A failed open or a
// failed drawing leaves an existing file as it was.
void writeProtocol(const std::string& path, const PreparedReport& report, const QString& title) {
    const QString name = QString::fromStdString(path);
    if (preparedReportName(path)) {
        try {
            savePreparedReport(name, report);
        } catch (const FileWriteError& e) {
            throw std::runtime_error("cannot write " + path + ": " + e.detail());
        }
        return;
    }
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !writePdf(report, file, title) || !file.commit())
        throw std::runtime_error("cannot write " + path + ": " + file.errorString().toStdString());
}

} // namespace

std::unique_ptr<QCoreApplication> protocolApplication(int& argc, char** argv) {
    // The pages are measured and drawn with the system's fonts, which need the GUI library but no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

// All usage checks, including checkOutputPath, come before the weld file is opened, so a wrong
// command reads and writes nothing.
int runProtocol(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, {"FILE", "--lang", "--output", "--settings", "--landscape", "--partial"});
    if (!options.input) throw UsageError("no weld file given (a report file .dat or a weld table .xls)");
    if (!options.output) throw UsageError("-o FILE is needed (a .pdf, or a .fp3 for the window's preview)");
    checkOutputPath(*options.output, commandInputs(options));
    TSettings settings = loadSettings(options);
    const int language = protocolLanguage(options, settings);
    // Landscape is set only on this loaded copy of the settings, which applyProtocolSettings then
    // carries into the template.
    if (options.landscape) settings.SetValue(QStringLiteral("ReportPageLandscape"), QStringLiteral("True"));

    TGridManager manager;
    const WeldFile file = openWeldFile(*options.input, settings, manager);
    requireWholeUnlessPartial(file, options, manager);
    const QString welder = fromCp1250(file.welderPanel);
    // A file holds no welder configuration word, so the table always has its traceability column.
    const QStringList table =
        buildTextReport(TextReportKind::Full, {manager, language, welder, true, std::nullopt});
    // The order matters: the template takes the settings, then the weld rows from the text table,
    // then the language texts and the welder name.
    ReportTemplate protocol = makeProtocolTemplate();
    applyProtocolSettings(protocol, settings);
    loadProtocolWelds(protocol, table);
    applyProtocolLanguage(protocol, language, welder);
    // A protocol of a damaged file says so on its first page, under the title.
    if (file.damaged()) markProtocolIncomplete(protocol, incompleteNote(file, manager, language));
    const PreparedReport report = prepareReport(protocol, QtTextMeasure());
    // The first line of the TitleLabel object is passed on as the title. value(0) gives an empty
    // string when the label has no lines.
    writeProtocol(*options.output, report, protocol.findObject(QStringLiteral("TitleLabel"))->lines.value(0));

    // A damaged file leaves through reportPartialOutput, so the page summary is printed only for a
    // whole file.
    if (file.damaged()) return reportPartialOutput("protocol", file, manager);
    std::fprintf(stderr,
                 "fusiondesk-cli protocol: %d welds on %zu pages (without the map page, which needs the "
                 "window's map view)\n",
                 manager.RecordCount(), report.pages.size());
    return 0;
}

} // namespace fdx::cli
