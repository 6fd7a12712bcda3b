/*
 * Opens a report file (.dat) or a weld table (.xls) into a TGridManager and returns a WeldFile.
 * The WeldFile holds the path, the welder and, for a damaged file, the failure text in Polish and
 * English. openedFileKind chooses the reader, and a reader error that leaves no usable records
 * throws before anything is written. A command then calls requireWholeUnlessPartial, which stops a
 * damaged file unless --partial was given. With --partial it uses incompleteNote for the note in
 * the output and reportPartialOutput for the message on stderr. wrappedLines is a plain word
 * wrapper for text of a given width.
 */
#include "weldfile.h"

#include "core/files/datreader.h"
#include "core/files/filenames.h"
#include "core/files/xlsfile.h"

#include <QFileInfo>
#include <cstdio>

namespace fdx::cli {
namespace {

WeldFile openReportFile(const QString& path, const TSettings& settings, TGridManager& manager) {
    DatSignature signature;
    try {
        // A signature that cannot be built from the settings throws a runtime_error. It is turned
        // into SetupError because the settings are at fault, not the file.
        signature = DatSignature::fromSettings(settings);
    } catch (const std::runtime_error& e) {
        throw SetupError(e.what());
    }
    const DatReadResult result = DatReader(signature, linkKey(settings)).read(path, manager);
    // The read throws only when the records were not replaced. A DataError that kept the welds
    // read before the damage goes on as a damaged file.
    if (!result.recordsReplaced())
        throw ReadError(path.toStdString() + ": " + datReadMessage(result, kEnglish).toStdString());
    WeldFile file;
    file.welder = result.welder;
    if (result.welder) file.welderPanel = result.welder->panelText();
    // Only DataError fills the failure texts, with one for each language. Every other outcome that
    // got this far leaves them empty.
    if (result.outcome == DatReadOutcome::DataError)
        for (const int language : {kPolish, kEnglish})
            file.failureTexts[static_cast<std::size_t>(language)] = datReadMessage(result, language);
    return file;
}

WeldFile openTableFile(const QString& path, TGridManager& manager) {
    const XlsReadResult result = readXlsFile(path, manager);
    // A failure with no records at all is an error. A failure after some records makes a damaged
    // file, and the same reader text goes into both language slots.
    if (!result.failure.empty() && manager.RecordCount() == 0)
        throw ReadError(path.toStdString() + ": " + result.failure);
    WeldFile file;
    file.welder = result.welder;
    if (result.welder) file.welderPanel = result.welder->panelText();
    if (!result.failure.empty())
        for (const int language : {kPolish, kEnglish})
            file.failureTexts[static_cast<std::size_t>(language)] = QString::fromStdString(result.failure);
    return file;
}

} // namespace

WeldFile openWeldFile(const std::string& path, const TSettings& settings, TGridManager& manager) {
    const QString name = QString::fromStdString(path);
    const QFileInfo info(name);
    if (!info.isFile()) throw UsageError("cannot read " + path + ": no such file");
    WeldFile file;
    switch (openedFileKind(name)) {
    case OpenedFileKind::ReportFile:
        file = openReportFile(name, settings, manager);
        break;
    case OpenedFileKind::WeldTable:
        file = openTableFile(name, manager);
        break;
    default:
        throw UsageError("cannot read " + path +
                         ": File format unknown! (a report file .dat or a weld table .xls)");
    }
    file.path = path;
    return file;
}

void requireWholeUnlessPartial(const WeldFile& file, const Options& options, const TGridManager& manager) {
    // Returns when the file is whole, or when --partial allows a damaged one.
    if (!file.damaged() || options.partial) return;
    // The message mentions the output file only if it already exists, since only then is there an
    // old file that was left as it was.
    const bool kept = options.output && QFileInfo::exists(QString::fromStdString(*options.output));
    throw ReadError(file.path + ": " + *file.failure() + "\nThe file is damaged: nothing was written" +
                    (kept ? " (" + *options.output + " is as it was)" : std::string()) +
                    ". --partial writes what was read before the damage (" +
                    std::to_string(manager.RecordCount()) + " welds), marked incomplete.");
}

int reportPartialOutput(const char* command, const WeldFile& file, const TGridManager& manager) {
    std::fprintf(stderr, "fusiondesk-cli %s: %s: %s\n", command, file.path.c_str(), file.failure()->c_str());
    std::fprintf(stderr,
                 "fusiondesk-cli %s: --partial: only the %d welds read before the damage were written, "
                 "marked incomplete\n",
                 command, manager.RecordCount());
    return kExitIncomplete;
}

QString incompleteNote(const WeldFile& file, const TGridManager& manager, int language) {
    static constexpr ScreenText kNote{
        "NIEKOMPLETNE: plik %1 jest uszkodzony. Tu są tylko zgrzewy odczytane przed uszkodzeniem: %2.",
        "INCOMPLETE: the file %1 is damaged. Only the welds read before the damage are here: %2."};
    // Any language other than Polish gets the English note.
    const int shown = language == kPolish ? kPolish : kEnglish;
    return kNote[shown]
               .arg(QFileInfo(QString::fromStdString(file.path)).fileName())
               .arg(manager.RecordCount()) +
           QLatin1Char(' ') + file.failureTexts[static_cast<std::size_t>(shown)];
}

// Greedy word wrap done paragraph by paragraph. Runs of spaces collapse, an empty paragraph gives
// an empty line, and a word longer than width gets a line to itself. For example, "ab cd ef" at
// width 5 gives "ab cd" and "ef", because 5 + 1 + 2 = 8 is more than 5.
QStringList wrappedLines(const QString& text, int width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
                lines << line;
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        lines << line;
    }
    return lines;
}

} // namespace fdx::cli
