/*
 * Turns a command's words into an Options record, checked against the set of names that command
 * allows, and loads the settings the command runs with. Before any output is written, it refuses
 * an output path that names one of the command's inputs or that cannot be written. It then writes
 * the text to that file or to standard output. A command calls parseOptions first, then
 * loadSettings with its result, and calls checkOutputPath before it opens anything, so a wrong
 * path stops the command early.
 */
#include "cli.h"
#include "core/app/screentext.h"
#include "core/files/filestexts.h"
#include "core/files/filewriteerror.h"
#include "core/files/savefile.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fdx::cli {

namespace {
// Called only after parseOptions has matched the name against the allowed set and found a
// non-empty value. Names with a field of their own go there, and any other allowed name lands in
// the values map. A name given twice keeps its last value, so "--port A --port B" leaves B.
void setValue(Options& options, const std::string& name, const std::string& value) {
    if (name == "--port")
        options.port = value;
    else if (name == "--settings")
        options.settings = value;
    else if (name == "--format")
        options.format = value;
    else if (name == "--kind")
        options.kind = value;
    else if (name == "--lang")
        options.lang = value;
    else if (name == "--archive")
        options.archive = value;
    else if (name == "--from")
        options.from = value;
    else if (name == "--to")
        options.to = value;
    else if (name == "--welder")
        options.welder = value;
    else if (name == "--operator")
        options.operatorName = value;
    else if (name == "--location")
        options.location = value;
    else if (name == "--reference")
        options.reference = value;
    else if (name == "--by")
        options.by = value;
    else if (name == "--output")
        options.output = value;
    else
        options.values[name] = value;
}
} // namespace

// Besides option names, the allowed set can hold the entries "FILE...", "FILE", "ARGS" and
// "--archive?". These decide what happens to bare words and to a bare "--archive". A bare word
// that none of them takes ends in the "unexpected argument" error below.
Options parseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed) {
    Options options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        // With "FILE..." allowed, every bare word is an input and the first one is also
        // options.input: "a.dat b.dat" gives input a.dat and inputs [a.dat, b.dat].
        if (!name.starts_with("-") && allowed.contains("FILE...")) {
            if (!options.input) options.input = name;
            options.inputs.push_back(name);
            continue;
        }
        // With "FILE" allowed, only the first bare word becomes the input. A later one is kept
        // only if "ARGS" is also allowed; otherwise it is refused.
        if (!name.starts_with("-") && allowed.contains("FILE") && !options.input) {
            options.input = name;
            continue;
        }
        if (!name.starts_with("-") && allowed.contains("ARGS")) {
            options.arguments.push_back(name);
            continue;
        }
        std::optional<std::string> value;
        // Only the "--name=value" form is split, so "--port=COM3" gives the name --port and the
        // value COM3. A short "-o=x" stays whole and is refused as an unknown option.
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        // "-o" means "--output" only for commands that allow --output; elsewhere it is refused
        // below.
        if (name == "-o" && allowed.contains("--output")) name = "--output";
        // When "--archive?" is allowed, a bare "--archive" only sets archiveDownload and does not
        // take the next word. "--archive=NAME" also sets the name, and "--archive=" is refused.
        if (name == "--archive" && allowed.contains("--archive?")) {
            options.archiveDownload = true;
            if (!value) continue;
            if (value->empty()) throw UsageError("option '--archive=' needs a value");
            options.archive = *value;
            continue;
        }
        if (!name.starts_with("--") || !allowed.contains(name))
            throw UsageError(name.starts_with("-") ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + name + "'");
        // These switches never take the next word as a value, and "--faulty=1" is refused.
        if (name == "--samples" || name == "--landscape" || name == "--partial" ||
            name == "--zero-counters" || name == "--faulty" || name == "--utc-now") {
            if (value) throw UsageError("option '" + name + "' takes no value");
            (name == "--samples"         ? options.samples
             : name == "--landscape"     ? options.landscape
             : name == "--partial"       ? options.partial
             : name == "--zero-counters" ? options.zeroCounters
             : name == "--utc-now"       ? options.utcNow
                                         : options.faulty) = true;
            continue;
        }
        // Without an inline value, the next word is the value and is skipped over by the loop.
        // Running out of words is an error.
        if (!value) {
            if (k + 1 >= args.size()) throw UsageError("option '" + name + "' needs a value");
            value = args[++k];
        }
        // The inline form "--port=" is refused here, and so is an empty next word.
        if (value->empty()) throw UsageError("option '" + name + "' needs a value");
        setValue(options, name, *value);
    }
    return options;
}

// Without --settings, the user's default file is used. A missing file is silent, and a file that
// is there but fails to load gives a warning while the built-in defaults are kept. A file named by
// --settings must load, or a SetupError ends the command.
TSettings loadSettings(const Options& options) {
    if (!options.settings) {
        TSettings settings(TSettings::defaultIniPath());
        // The user's own file may be missing (built-in defaults); one that is there and does not
        // load is said here, not only in the event log, and the command goes on with the defaults.
        if (!settings.OdczytajKonfiguracje() && QFileInfo::exists(settings.iniPath()))
            std::fprintf(stderr,
                         "fusiondesk-cli: warning: the settings file %s is not read (%s); the built-in "
                         "settings are used\n",
                         settings.iniPath().toStdString().c_str(),
                         settings.loadFailure().toStdString().c_str());
        return settings;
    }
    // The given path is made absolute, so the error message names the full path of the file that
    // failed.
    const QString path = QFileInfo(QString::fromStdString(*options.settings)).absoluteFilePath();
    TSettings settings(path);
    if (!settings.OdczytajKonfiguracje())
        throw SetupError("cannot read settings file " + path.toStdString() + ": " +
                         settings.loadFailure().toStdString());
    return settings;
}

// Only the value "1", after trimming, means English. Anything else, or a missing key (default
// "0"), gives Polish.
int interfaceLanguage(const TSettings& settings) {
    return settings.valueOr(QStringLiteral("Language"), QStringLiteral("0")).trimmed() == QLatin1String("1")
               ? kEnglish
               : kPolish;
}

namespace {
// Whether the two names are one file: the same file on the disk (symbolic and hard links, bind
// mounts), or, for a file not yet there, the same path once ".", ".." and links are resolved.
bool sameFile(const std::string& a, const std::string& b) {
    // The error_code overload does not throw. When either file does not exist, equivalent reports
    // false, and the comparison falls back to resolved paths.
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    const auto resolvedA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
    // A failure to resolve either name counts as two different files, so the write is not refused
    // on this ground.
    if (error) return false;
    const auto resolvedB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
    return !error && resolvedA == resolvedB;
}
} // namespace

// Either entry may be empty, and checkOutputPath skips empty ones.
std::vector<std::optional<std::string>> commandInputs(const Options& options) {
    return {options.input, options.settings};
}

// Throws UsageError before anything is written. It first checks the inputs, then an existing
// target (it must not be a folder and must be writable), then, for a new file, the folder it would
// be made in.
void checkOutputPath(const std::string& path, const std::vector<std::optional<std::string>>& inputs) {
    const auto refuse = [&](const std::string& why) {
        throw UsageError("cannot write " + path + ": " + why);
    };
    for (const auto& input : inputs)
        if (input && sameFile(path, *input))
            refuse(*input == path ? std::string("it is the command's input; nothing was written")
                                  : "it is the command's input " + *input + "; nothing was written");
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) refuse("it is a folder");
        if (::access(path.c_str(), W_OK) != 0) refuse(std::strerror(errno));
        return;
    }
    // ENOTDIR (a file used as a folder on the path) goes on to the folder check. For
    // "notes.txt/out.pdf" the parent is notes.txt, which exists, so the message says "notes.txt is
    // not a folder".
    if (errno != ENOENT && errno != ENOTDIR) refuse(std::strerror(errno));
    const std::string parent = std::filesystem::path(path).parent_path().string();
    // A bare name such as "out.pdf" has an empty parent, so the current folder is checked.
    const std::string folder = parent.empty() ? "." : parent;
    if (::stat(folder.c_str(), &info) != 0)
        refuse(errno == ENOENT ? "the folder " + folder + " does not exist"
                               : std::string(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode)) refuse(folder + " is not a folder");
    // Creating a file needs both write and search permission on the folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        refuse("the folder " + folder + " is not writable (" + std::strerror(errno) + ")");
}

// With no path, the text goes to standard output and is flushed. A file write error is rethrown as
// a runtime_error that names the path.
void writeOutput(const std::optional<std::string>& path, const std::string& text) {
    if (!path) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return;
    }
    try {
        saveWholeFile(QString::fromStdString(*path), text, txt::FileOpenForWriteFailed, txt::FileWriteFailed);
    } catch (const FileWriteError& e) {
        throw std::runtime_error("cannot write " + *path + ": " + e.detail());
    }
}

} // namespace fdx::cli
