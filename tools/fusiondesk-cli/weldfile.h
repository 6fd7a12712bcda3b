#pragma once
#include "cli.h"
#include "core/app/screentext.h"
#include "core/app/settings.h"
#include "core/files/welderidentification.h"
#include "core/welds/gridmanager.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>

namespace fdx::cli {

// A weld file read into the records as the window opens it.
struct WeldFile {
    // The file's name as the command line gave it.
    std::string path;
    // What status bar panel 1 shows for the file's welder (Windows-1250): model, a space and the
    // serial number, the first two words of the file's welder line.
    std::string welderPanel;
    // The welder the file names; empty when its welder line has no word.
    std::optional<WelderIdentification> welder;
    // Why reading stopped before the end of the file, the window's message in Polish and English
    // (indexed by kPolish, kEnglish); empty when the whole file was read. The welds before the
    // damage stay in the records.
    std::array<QString, 2> failureTexts;

    bool damaged() const { return !failureTexts[kEnglish].isEmpty(); }
    // The English message (UTF-8), nothing for a file read whole.
    std::optional<std::string> failure() const {
        return damaged() ? std::optional(failureTexts[kEnglish].toStdString()) : std::nullopt;
    }
};

// Reads a report file (.dat, with the settings' DatSignature and LinkKey) or a weld table file
// (.xls) into the manager; the extension decides as it does for the window's Open. UsageError
// for a file that does not exist or has another extension, ReadError when the file gives no welds
// at all (not a report file, written over, its identification block damaged, unreadable).
WeldFile openWeldFile(const std::string& path, const TSettings& settings, TGridManager& manager);

// A damaged file gives its output only with --partial: without it this throws ReadError (exit
// code 3, nothing written, an existing output file kept) saying why and what --partial would do.
void requireWholeUnlessPartial(const WeldFile& file, const Options& options, const TGridManager& manager);

// After a --partial output of a damaged file: the damage and what the output holds, on standard
// error; the exit code kExitIncomplete.
int reportPartialOutput(const char* command, const WeldFile& file, const TGridManager& manager);

// The note a --partial output carries in itself: "INCOMPLETE: the file NAME is damaged. Only the
// welds read before the damage are here: N." followed by the damage's message, in Polish or
// English.
QString incompleteNote(const WeldFile& file, const TGridManager& manager, int language);

// The note as lines of at most width characters (broken between words), for text reports.
QStringList wrappedLines(const QString& text, int width);

} // namespace fdx::cli
