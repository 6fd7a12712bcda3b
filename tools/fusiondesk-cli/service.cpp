// The service commands of an end-of-line bench: provision, adc and key.
#include "cli.h"

#include "core/app/screentext.h"
#include "core/service/diagnosticsexchange.h"
#include "core/service/diagnosticvalues.h"
#include "core/service/identityexchange.h"
#include "core/service/keypadexchange.h"
#include "core/service/servicelink.h"

#include <QDate>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace fdx::cli {
namespace {
// The welder's link with the service panel's exchange over it, once a welder answered.
struct ServiceSession {
    // The members are built in the order they are declared. service takes link, and runner takes
    // service.channel and link.jobs, so reordering the members would hand out references to
    // members not yet constructed.
    WelderLink link;
    ServiceLink service{link};
    ServiceCommandRunner runner{service.channel, link.jobs};
};

// One step of a run: what it is called and its exchange.
struct Step {
    std::string name;
    // The exchange is called only when runSteps reaches this step. It returns the welder's outcome
    // and reply.
    std::function<CommandResult()> run;
    // This flag only changes the printed line. result.done() still decides whether the step
    // succeeded.
    bool answered = true; // the welder answers it
};

// Runs the steps in order, one line each with the welder's answer; the first one without an
// answer or with a lost port ends the run (exit 3) naming it.
int runSteps(const char* command, const std::vector<Step>& steps) {
    // Steps run strictly one after another, and each is printed and flushed before the next one
    // starts. A log cut short therefore still shows every step that succeeded.
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        CommandResult result;
        // A thrown ECommError is turned into a PortLost result, so a thrown failure and a returned
        // one are reported in the same way.
        try {
            result = step.run();
        } catch (const ECommError& e) {
            result.outcome = ServiceOutcome::PortLost;
            result.detail = e.what();
        }
        if (result.done()) {
            std::printf("%s: %s\n", step.name.c_str(),
                        step.answered ? ("answered \"" + result.reply + "\"").c_str()
                                      : "sent (no answer expected)");
            std::fflush(stdout);
            continue;
        }
        const std::string why =
            result.outcome == ServiceOutcome::PortLost
                ? "the connection to the welder was lost at " + step.name + ": " + result.detail
                : "the welder did not answer " + step.name;
        std::fprintf(stderr, "fusiondesk-cli %s: %s.", command, why.c_str());
        // Lists the steps that were never sent. For example, with steps A, B, C and D failing at B
        // (k=1), this prints " Not sent: C, D." When the last step fails, nothing is listed and
        // only the line break follows.
        if (k + 1 < steps.size()) std::fprintf(stderr, " Not sent: %s", steps[k + 1].name.c_str());
        for (std::size_t later = k + 2; later < steps.size(); ++later)
            std::fprintf(stderr, ", %s", steps[later].name.c_str());
        std::fprintf(stderr, k + 1 < steps.size() ? ".\n" : "\n");
        return kExitIncomplete;
    }
    return 0;
}

// A date DD.MM.YYYY of the calendar, or 00.00.0000 where none is allowed.
ServiceDate parseDate(const std::string& option, const std::string& text, bool noneAllowed) {
    // "00.00.0000" is checked before QDate, which would reject a day or month of zero. It gives an
    // empty ServiceDate {}.
    if (noneAllowed && text == "00.00.0000") return {};
    // A date that is not on the calendar, such as 31.02 of any year, gives an invalid QDate and is
    // refused below.
    const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("dd.MM.yyyy"));
    if (!date.isValid())
        throw UsageError(option + " '" + text + "' is not a date DD.MM.YYYY" +
                         (noneAllowed ? " (or 00.00.0000 for none)" : ""));
    return {date.day(), date.month(), date.year()};
}

// toInt fails on text that is not a number or that does not fit an int, and both cases end up in
// the same UsageError. The bounds are inclusive, so "--count 0" is refused with low 1.
int parseInteger(const std::string& option, const std::string& text, int low, int high) {
    bool ok = false;
    const int value = QString::fromStdString(text).toInt(&ok);
    if (!ok || value < low || value > high)
        throw UsageError(option + " '" + text + "' is not a number from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

// Returns a copy of the option's value, or nullopt when the option was not given. An empty value
// therefore stays distinct from an absent one.
std::optional<std::string> value(const Options& options, const char* name) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// Always returns at least one part. "" gives one empty part, "1,,3" gives "1", "", "3", and a
// trailing comma gives a trailing empty part. When no comma is left, comma - at is very large, so
// substr takes the rest of the text.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = text.find(',', at);
        parts.push_back(text.substr(at, comma - at));
        if (comma == std::string::npos) return parts;
        at = comma + 1;
    }
}

std::string modelList() {
    std::string list;
    // The loop stops one short of kWelderModelCount, so the last entry of kWelderModels is not
    // listed. The names are quoted and joined with ", ".
    for (int k = 0; k + 1 < kWelderModelCount; ++k)
        list += (list.empty() ? "\"" : ", \"") + std::string(kWelderModels[k]) + "\"";
    return list;
}
} // namespace

int runProvision(const std::vector<std::string>& args) {
    const Options options =
        parseOptions(args, {"--port", "--settings", "--model", "--serial", "--mode", "--calibrated", "--sold",
                            "--first-weld", "--period", "--zero-counters"});
    // Every value is checked before the welder is looked for: a refused one sends nothing.
    std::vector<std::function<Step(IdentityExchange&)>> plan;
    if (const auto model = value(options, "--model")) {
        const auto index = welderModelIndex(*model);
        // An empty --model is refused even where welderModelIndex gives it an index.
        if (!index || model->empty())
            throw UsageError("--model '" + *model + "' is not a model of the list: " + modelList());
        // The outer lambda copies model and index. The inner one holds id by reference, which
        // works because identity lives in runProvision until runSteps returns.
        plan.push_back([=](IdentityExchange& id) {
            return Step{"N " + *model + " (" + std::to_string(*index) + ")",
                        [&id, i = *index] { return id.setModel(i); }};
        });
    }
    if (const auto serial = value(options, "--serial")) {
        const QString text = QString::fromStdString(*serial);
        // The serial number is checked with the English fault text, and that text becomes the
        // usage message.
        if (const auto fault = serialNumberFault(text, kEnglish))
            throw UsageError("--serial '" + *serial + "': " + fault->toStdString());
        plan.push_back([=](IdentityExchange& id) {
            return Step{"VH " + *serial, [&id, text] { return id.setSerialNumber(text); }};
        });
    }
    if (const auto mode = value(options, "--mode")) {
        if (*mode != "std" && *mode != "max")
            throw UsageError("--mode '" + *mode + "' is neither std nor max");
        const bool max = *mode == "max";
        plan.push_back([=](IdentityExchange& id) {
            return Step{max ? "VXP (MAX)" : "VXE (STD)", [&id, max] { return id.setEdition(max); }};
        });
    }
    if (const auto calibrated = value(options, "--calibrated")) {
        const ServiceDate date = parseDate("--calibrated", *calibrated, false);
        plan.push_back([=](IdentityExchange& id) {
            return Step{"VI " + *calibrated, [&id, date] { return id.setCalibrationDate(date); }};
        });
    }
    const auto sold = value(options, "--sold");
    const auto firstWeld = value(options, "--first-weld");
    // --first-weld is accepted only together with --sold.
    if (firstWeld && !sold) throw UsageError("--first-weld goes with --sold (both travel in one command)");
    if (sold) {
        const ServiceDate sale = parseDate("--sold", *sold, false);
        // Without --first-weld, the command sends "VK <sold> 00.00.0000", meaning that no first
        // weld is given.
        const std::string firstText = firstWeld.value_or("00.00.0000");
        const ServiceDate first = parseDate("--first-weld", firstText, true);
        plan.push_back([=](IdentityExchange& id) {
            return Step{"VK " + *sold + " " + firstText,
                        [&id, sale, first] { return id.setSaleDates(sale, first); }};
        });
    }
    if (const auto period = value(options, "--period")) {
        // Allowed values run from 1 to kCalibrationPeriodLimit months. The step is marked as not
        // answered, so it is reported as sent.
        const int months = parseInteger("--period", *period, 1, kCalibrationPeriodLimit);
        plan.push_back([=](IdentityExchange& id) {
            return Step{"V5 0x06 " + std::to_string(months) + " months",
                        [&id, months] { return id.setCalibrationPeriod(months); }, false};
        });
    }
    if (options.zeroCounters)
        plan.push_back([](IdentityExchange& id) { return Step{"VJ", [&id] { return id.zeroCounters(); }}; });
    // When no option was given, the command fails here, before any settings are loaded or any port
    // is opened.
    if (plan.empty()) throw UsageError("nothing to provision: give at least one option");

    const TSettings settings = loadSettings(options);
    ServiceSession session;
    // connectWelder returning false ends the command with 1. At that point nothing has been sent.
    if (!connectWelder(options, settings, session.link)) return 1;
    IdentityExchange identity(session.runner);
    std::vector<Step> steps;
    for (const auto& make : plan)
        steps.push_back(make(identity));
    return runSteps("provision", steps);
}

int runKey(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "ARGS"});
    // Every key name is turned into a code before connecting, so one unknown name means no key is
    // sent.
    if (options.arguments.empty())
        throw UsageError("which keys? (0-9, left, right, menu, ok, start, stop, exit, 0-255)");
    std::vector<std::pair<std::string, int>> keys;
    for (const std::string& name : options.arguments) {
        const auto code = keyCode(name);
        if (!code)
            throw UsageError("'" + name +
                             "' is no key: 0-9, left, right, menu, ok, start, stop, exit or a code 0-255");
        keys.emplace_back(name, *code);
    }
    const TSettings settings = loadSettings(options);
    ServiceSession session;
    if (!connectWelder(options, settings, session.link)) return 1;
    KeypadExchange keypad(session.runner);
    std::vector<Step> steps;
    for (const auto& [name, code] : keys)
        steps.push_back({"key " + name + " (" + std::to_string(code) + ")",
                         [&keypad, c = code] { return keypad.WyslijKodKlawisza(c); }});
    return runSteps("key", steps);
}

int runAdc(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "--output", "--count",
                                                "--interval-ms", "--channels", "--multipliers"});
    // The output path is checked before any reading, so a path that would be refused costs no
    // welder traffic.
    if (options.output) checkOutputPath(*options.output, commandInputs(options));
    // Defaults: one read, and 300 ms between reads. --interval-ms 0 reads back to back.
    const int count = parseInteger("--count", value(options, "--count").value_or("1"), 1, 1000000);
    const int interval =
        parseInteger("--interval-ms", value(options, "--interval-ms").value_or("300"), 0, 3600000);
    // Value-initialised to all false. Duplicate channels in --channels just set the same flag
    // again.
    std::array<bool, kChannelCount> chosen{};
    if (const auto channels = value(options, "--channels")) {
        for (const std::string& part : splitCommas(*channels)) {
            const int channel = parseInteger("--channels", part, 1, kChannelCount);
            // Channel numbers start at 1 and the array index at 0, so channel 3 sets chosen[2].
            chosen[static_cast<std::size_t>(channel - 1)] = true;
        }
    } else {
        chosen.fill(true);
    }
    std::array<std::optional<double>, kChannelCount> multipliers;
    for (std::size_t k = 0; k < kChannelCount; ++k)
        multipliers[k] = parseDecimal(QString::fromLatin1(kDefaultMultipliers[k]));
    if (const auto given = value(options, "--multipliers")) {
        const auto parts = splitCommas(*given);
        // Exactly kChannelCount values are needed. An empty part, as in "1,,2", fails the
        // parseDecimal check below.
        if (parts.size() != kChannelCount)
            throw UsageError("--multipliers needs 8 values, one a channel, separated by commas");
        for (std::size_t k = 0; k < kChannelCount; ++k) {
            const QString text = QString::fromStdString(parts[k]);
            if (text.contains(QLatin1Char(',')) || !parseDecimal(text))
                throw UsageError("--multipliers: '" + parts[k] +
                                 "' is not a number (write a '.' before decimals)");
            multipliers[k] = parseDecimal(text);
        }
    }

    const TSettings settings = loadSettings(options);
    ServiceSession session;
    if (!connectWelder(options, settings, session.link)) return 1;
    DiagnosticsExchange diagnostics(session.runner);
    std::string csv = "read";
    // The header has "read" followed by two columns for each chosen channel. For example,
    // --channels 2,5 gives "read,ch2_raw,ch2_volts,ch5_raw,ch5_volts".
    for (int k = 1; k <= kChannelCount; ++k)
        if (chosen[static_cast<std::size_t>(k - 1)])
            csv += ",ch" + std::to_string(k) + "_raw,ch" + std::to_string(k) + "_volts";
    csv += '\n';
    int exitCode = 0;
    for (int read = 1; read <= count; ++read) {
        // The pause comes only between reads, never before the first one.
        if (read > 1) std::this_thread::sleep_for(std::chrono::milliseconds(interval));
        CommandResult result;
        try {
            result = diagnostics.readChannels();
        } catch (const ECommError& e) {
            result.outcome = ServiceOutcome::PortLost;
            result.detail = e.what();
        }
        // A failed read ends the loop but does not throw. The rows already read stay in csv and
        // are still written at the end, and the exit code marks the run as incomplete.
        if (!result.done()) {
            std::fprintf(stderr,
                         "fusiondesk-cli adc: %s at read %d of %d (I); the %d read(s) before are written.\n",
                         result.outcome == ServiceOutcome::PortLost
                             ? ("the connection to the welder was lost: " + result.detail).c_str()
                             : "the welder did not answer the channel read",
                         read, count, read - 1);
            exitCode = kExitIncomplete;
            break;
        }
        const auto channels = parseChannelLine(result.reply, chosen, multipliers);
        csv += std::to_string(read);
        for (const auto& channel : channels) {
            // Channels that have no entry are skipped, so a row gets columns only for the channels
            // parseChannelLine returned.
            if (!channel) continue;
            // Volts are written with three decimals, or as ERR when the channel has a raw value
            // but no voltage.
            csv += ',' + channel->raw + ',' +
                   (channel->volts ? QString::number(*channel->volts, 'f', 3).toStdString()
                                   : std::string("ERR"));
        }
        csv += '\n';
    }
    // Runs after both a full run and an interrupted one, so the rows before a failure are always
    // written.
    writeOutput(options.output, csv);
    return exitCode;
}

} // namespace fdx::cli
