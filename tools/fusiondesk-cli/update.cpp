/*
 * Holds the verify-update and make-release commands. Both first split their arguments into
 * positional files and options, because parseOptions is given only the option part. verify-update
 * parses the manifest and then runs three checks: the signature, the archive address and the
 * archive against the manifest. It prints a summary, or gives a refusal exit with the first
 * problem found. make-release reads a PEM signing key, collects the program's files plus any extra
 * files, and has MakeZipBundleAndManifest write the archive and its manifest into the output
 * folder.
 */
#include "cli.h"

#include "core/online/weldnetaddress.h"
#include "core/update/archivecheck.h"
#include "core/update/fusiondeskmanifest.h"
#include "core/update/releasebundle.h"
#include "core/update/updatesignature.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace fdx::cli {

namespace {

// Returns the whole file. If it cannot be opened, it throws a ReadError that names what the file
// is for, its path and Qt's error text.
QByteArray readWhole(const std::string& path, const char* what) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ReadError("cannot read the " + std::string(what) + " " + path + ": " +
                        file.errorString().toStdString());
    return file.readAll();
}

// The arguments that are no options, in their order; the options go to parseOptions.
std::vector<std::string> splitArguments(const std::vector<std::string>& args,
                                        std::vector<std::string>& options,
                                        const std::set<std::string>& optionsWithValue) {
    // Every argument that starts with "-" counts as an option, including a lone "-". An option
    // listed in optionsWithValue takes the next argument as its value even if that argument starts
    // with "-". For example, {m.json, --settings, s.ini, a.zip} gives the positional m.json and
    // a.zip, and the options --settings s.ini. When such an option comes last, it is passed on
    // alone and parseOptions decides what to do with it.
    std::vector<std::string> positional;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (!args[k].starts_with("-")) {
            positional.push_back(args[k]);
            continue;
        }
        options.push_back(args[k]);
        if (optionsWithValue.contains(args[k]) && k + 1 < args.size()) options.push_back(args[++k]);
    }
    return positional;
}

} // namespace

int runVerifyUpdate(const std::vector<std::string>& args) {
    std::vector<std::string> optionArgs;
    const auto files = splitArguments(args, optionArgs, {"--settings"});
    // The order is fixed: the manifest comes first and the archive second.
    if (files.size() != 2) throw UsageError("give the manifest and the archive, in this order");
    const Options options = parseOptions(optionArgs, {"--settings"});
    const TSettings settings = loadSettings(options);
    const QByteArray publicKey = updatePublicKey(settings);

    FusiondeskManifest manifest;
    try {
        // Parse errors are thrown again as ReadError with the manifest's path in front, so the
        // user sees which file failed.
        manifest = ParseFusiondeskManifest(readWhole(files[0], "manifest"));
    } catch (const ManifestError& e) {
        throw ReadError(files[0] + ": " + e.what());
    }
    if (!QFileInfo(QString::fromStdString(files[1])).isFile()) throw ReadError("no archive file " + files[1]);
    // What the program checks before fetching the archive, then before installing it.
    QString problem;
    try {
        // The checks run in this order, and the first one that throws ends the run. The result of
        // updateArchiveAddress is thrown away, so only whether it throws matters here.
        verifyUpdateManifest(manifest, publicKey);
        updateArchiveAddress(manifest, weldnetHost(settings));
        // An empty English problem text means the archive passed.
        problem = checkUpdateArchive(manifest, QString::fromStdString(files[1]), publicKey).problem.en;
    } catch (const ManifestError& e) {
        problem = QString::fromStdString(e.what());
    }
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "fusiondesk-cli verify-update: %s is refused: %s\n", files[1].c_str(),
                     problem.toStdString().c_str());
        // Each refusal comes here. The summary below is printed only when every check passed.
        return kExitRefused;
    }
    // The size and hash are printed trimmed and the hash in lower case, so the output does not
    // depend on how the manifest spaces or cases them.
    std::printf("%s is good: version %s, archive %s, %s bytes, SHA-256 %s, signed with the UpdatePublicKey "
                "key\n",
                files[1].c_str(), manifest.currentVersion.toStdString().c_str(),
                manifest.application.toStdString().c_str(),
                manifest.applicationSize.trimmed().toStdString().c_str(),
                manifest.sha256.trimmed().toLower().toStdString().c_str());
    return 0;
}

int runMakeRelease(const std::vector<std::string>& args) {
    std::vector<std::string> optionArgs;
    const auto positional = splitArguments(args, optionArgs, {"--settings", "--bin"});
    // The first two positional arguments are the key and the output folder. Any further ones are
    // extra files added to the bundle.
    if (positional.size() < 2) throw UsageError("give the signing key (PEM) and the output folder");
    std::optional<std::string> bin;
    std::vector<std::string> rest;
    // --bin is taken out here in both its "--bin=path" and "--bin path" forms, so parseOptions
    // sees only --settings. When "--bin" is the last argument, splitArguments had no value to
    // attach, and that case is refused on the next line.
    for (std::size_t k = 0; k < optionArgs.size(); ++k) {
        if (optionArgs[k].starts_with("--bin=")) {
            bin = optionArgs[k].substr(6);
        } else if (optionArgs[k] == "--bin") {
            if (k + 1 >= optionArgs.size()) throw UsageError("option '--bin' needs a value");
            bin = optionArgs[++k];
        } else {
            rest.push_back(optionArgs[k]);
        }
    }
    // Refuses "--bin=" with nothing after the equals sign.
    if (bin && bin->empty()) throw UsageError("option '--bin' needs a value");
    const Options options = parseOptions(rest, {"--settings"});
    const TSettings settings = loadSettings(options);

    ReleaseBundleRequest request;
    request.privateKeyPem = readWhole(positional[0], "signing key");
    request.outputFolder = QString::fromStdString(positional[1]);
    request.serviceHost = weldnetHost(settings);
    try {
        // Without --bin, the program files are taken from the folder of the running executable.
        request.files =
            releaseProgramFiles(bin ? QString::fromStdString(*bin) : QCoreApplication::applicationDirPath());
        for (std::size_t k = 2; k < positional.size(); ++k) {
            // Each extra file must exist before anything is bundled. This UsageError is not a
            // ReleaseBundleError, so it passes through the catch below unchanged.
            if (!QFile::exists(QString::fromStdString(positional[k])))
                throw UsageError("no such file to bundle: " + positional[k]);
            request.files << QString::fromStdString(positional[k]);
        }
        const ReleaseBundle bundle = MakeZipBundleAndManifest(request);
        // The archive path and the manifest path are printed on two lines, in that order.
        std::printf("%s\n%s\n", bundle.archivePath.toStdString().c_str(),
                    bundle.manifestPath.toStdString().c_str());
    } catch (const ReleaseBundleError& e) {
        throw SetupError(e.what());
    }
    return 0;
}

} // namespace fdx::cli
