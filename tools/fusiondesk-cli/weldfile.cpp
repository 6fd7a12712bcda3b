#include "weldfile.h"

#include "cli.h"
#include "core/files/datreader.h"
#include "core/files/filenames.h"
#include "core/files/xlsfile.h"

#include <QFileInfo>

namespace fdx::cli {
namespace {

WeldFile openReportFile(const QString& path, const TSettings& settings, TGridManager& manager) {
    DatSignature signature;
    try {
        signature = DatSignature::fromSettings(settings);
    } catch (const std::runtime_error& e) {
        throw SetupError(e.what());
    }
    const DatReadResult result = DatReader(signature, linkKey(settings)).read(path, manager);
    if (!result.recordsReplaced())
        throw ReadError(path.toStdString() + ": " + datReadMessage(result.outcome, kEnglish).toStdString());
    WeldFile file;
    if (result.welder) file.welderPanel = result.welder->panelText();
    if (result.outcome == DatReadOutcome::DataError)
        file.failure = datReadMessage(result.outcome, kEnglish).toStdString();
    return file;
}

WeldFile openTableFile(const QString& path, TGridManager& manager) {
    const XlsReadResult result = readXlsFile(path, manager);
    if (!result.failure.empty() && manager.RecordCount() == 0)
        throw ReadError(path.toStdString() + ": " + result.failure);
    WeldFile file;
    if (result.welder) file.welderPanel = result.welder->panelText();
    if (!result.failure.empty()) file.failure = result.failure;
    return file;
}

} // namespace

WeldFile openWeldFile(const std::string& path, const TSettings& settings, TGridManager& manager) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (!info.isFile()) throw UsageError("cannot read " + path + ": no such file");
    switch (openedFileKind(name)) {
    case OpenedFileKind::ReportFile:
        return openReportFile(name, settings, manager);
    case OpenedFileKind::WeldTable:
        return openTableFile(name, manager);
    default:
        break;
    }
    throw UsageError("cannot read " + path +
                     ": File format unknown! (a report file .dat or a weld table .xls)");
}

} // namespace fdx::cli
