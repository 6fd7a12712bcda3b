/*
 * Reads the welder's configuration lists into JSON, or writes a checked JSON file back to them,
 * over a service link opened on the connected welder. runConfig picks read or write and parses the
 * options each one allows. readConfig asks for every list in kConfigLists order and writes output
 * only when all of them answered. writeConfig checks the whole file before connecting, then writes
 * the lists in map order and stops at the first unconfirmed one, reporting what was and was not
 * written. A missing welder exits with 1 and a failed exchange with kExitIncomplete.
 */
#include "cli.h"
#include "configfile.h"

#include "core/link/linktexts.h"
#include "core/service/configexchange.h"
#include "core/service/servicelink.h"

#include <cstdio>

namespace fdx::cli {
namespace {
// What a failed exchange means for the user, in English.
std::string failureText(const ServiceResult& result, ConfigList list) {
    // A lost port is reported with its own detail; any other outcome names what went unanswered or
    // unconfirmed.
    if (result.outcome == ServiceOutcome::PortLost)
        return "the connection to the welder was lost: " + result.detail;
    // A non-negative entry names that entry; otherwise the whole list, with owner and inventory
    // given their own wording.
    const std::string what = result.entry >= 0               ? entryName(list, result.entry)
                             : list == ConfigList::Owner     ? std::string("the owner lines")
                             : list == ConfigList::Inventory ? std::string("the inventory number")
                                                             : std::string(memberName(list));
    return std::string(txt::WelderNotResponding[kEnglish].toStdString()) +
           (result.writing ? " The welder did not confirm " : " The welder did not answer the read of ") +
           what + ".";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// What a write that stopped at the list's entry left unwritten: that entry and those after it,
// then the lists that were still to come.
std::vector<std::string> notWritten(const ConfigTexts& texts, ConfigList failed, int entry) {
    std::vector<std::string> names;
    const int count = entryCount(failed);
    // The entry is the zero-based index of the failed one. For operators (5 entries), entry 2
    // gives "operators entries 3 to 5", entry 4 gives "operators entry 5", and entry 0 names the
    // whole list.
    if (entry > 0 && entry < count - 1)
        names.push_back(std::string(memberName(failed)) + " entries " + std::to_string(entry + 1) + " to " +
                        std::to_string(count));
    else if (entry == count - 1 && entry > 0)
        names.push_back(entryName(failed, entry));
    else
        names.push_back(memberName(failed));
    // Lists ordered after the failed one in the map are exactly those writeConfig had not reached,
    // since it walks the same map in order.
    for (const auto& [list, entries] : texts)
        if (list > failed) names.push_back(memberName(list));
    return names;
}

int readConfig(const Options& options) {
    // The output is checked before the settings are loaded or a port is opened.
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    const TSettings settings = loadSettings(options);
    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    ServiceLink service(link);
    ConfigurationExchange exchange(service.channel, link.jobs);
    ConfigTexts texts;
    for (const ConfigList list : kConfigLists) {
        std::vector<QString> entries;
        const ServiceResult result = exchange.readList(list, entries);
        // One failed list ends the command before anything is written, so the JSON never holds
        // only some of the lists.
        if (!result.done()) {
            std::fprintf(stderr, "fusiondesk-cli config: %s Nothing was written.\n",
                         failureText(result, list).c_str());
            return kExitIncomplete;
        }
        texts[list] = std::move(entries);
    }
    writeOutput(options.output, configJson(texts));
    return 0;
}

int writeConfig(const Options& options) {
    if (!options.input) throw UsageError("config write needs the configuration file (FILE.json)");
    const TSettings settings = loadSettings(options);
    // Any refusal in the file throws SetupError here, before a port is opened, so a bad file sends
    // nothing to the welder.
    const ConfigTexts texts = readConfigFile(*options.input);
    // An object without any list member returns 0 without connecting.
    if (texts.empty()) {
        std::fprintf(stderr, "fusiondesk-cli config: %s names no list; nothing to write\n",
                     options.input->c_str());
        return 0;
    }
    WelderLink link;
    if (!connectWelder(options, settings, link)) return 1;
    ServiceLink service(link);
    ConfigurationExchange exchange(service.channel, link.jobs);
    std::vector<std::string> written;
    for (const auto& [list, entries] : texts) {
        const ServiceResult result = exchange.writeList(list, entries);
        if (result.done()) {
            written.push_back(memberName(list));
            continue;
        }
        std::fprintf(stderr, "fusiondesk-cli config: %s\n", failureText(result, list).c_str());
        if (!written.empty()) std::fprintf(stderr, "  written: %s\n", joined(written).c_str());
        // A positive entry means the entries before it were confirmed: entry 2 prints "entries 1
        // to 2".
        if (result.entry > 0)
            std::fprintf(stderr, "  written: %s entries 1 to %d\n", memberName(list), result.entry);
        std::fprintf(stderr, "  not written: %s\n", joined(notWritten(texts, list, result.entry)).c_str());
        return kExitIncomplete;
    }
    std::fprintf(stderr, "fusiondesk-cli config: written: %s\n", joined(written).c_str());
    return 0;
}
} // namespace

int runConfig(const std::vector<std::string>& args) {
    if (args.empty() || (args[0] != "read" && args[0] != "write"))
        throw UsageError(args.empty() ? "read or write?"
                                      : "unknown config command '" + args[0] + "' (read or write)");
    const bool reading = args[0] == "read";
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Read allows --output but no FILE; write takes FILE and has no --output, since it prints only
    // to standard error.
    const Options options = reading ? parseOptions(rest, {"--port", "--settings", "--output"})
                                    : parseOptions(rest, {"FILE", "--port", "--settings"});
    return reading ? readConfig(options) : writeConfig(options);
}

} // namespace fdx::cli
