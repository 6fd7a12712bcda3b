#include "cli.h"

#include <QFileInfo>

namespace fdx::cli {

namespace {
std::optional<std::string>& valueSlot(Options& options, const std::string& name) {
    if (name == "--port") return options.port;
    if (name == "--settings") return options.settings;
    return options.output;
}
} // namespace

Options parseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed) {
    Options options;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string name = args[k];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "-o" && allowed.contains("--output")) name = "--output";
        if (!name.starts_with("--") || !allowed.contains(name))
            throw UsageError(name.starts_with("-") ? "unknown option '" + name + "'"
                                                   : "unexpected argument '" + name + "'");
        if (name == "--samples") {
            if (value) throw UsageError("option '--samples' takes no value");
            options.samples = true;
            continue;
        }
        if (!value) {
            if (k + 1 >= args.size()) throw UsageError("option '" + name + "' needs a value");
            value = args[++k];
        }
        if (value->empty()) throw UsageError("option '" + name + "' needs a value");
        valueSlot(options, name) = *value;
    }
    return options;
}

TSettings loadSettings(const Options& options) {
    if (!options.settings) {
        TSettings settings(TSettings::defaultIniPath());
        settings.OdczytajKonfiguracje();
        return settings;
    }
    const QString path = QFileInfo(QString::fromStdString(*options.settings)).absoluteFilePath();
    TSettings settings(path);
    if (!settings.OdczytajKonfiguracje())
        throw SetupError("cannot read settings file " + path.toStdString() +
                         " (it must exist and hold a [Settings] section)");
    return settings;
}

} // namespace fdx::cli
