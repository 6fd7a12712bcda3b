// gps-sim: the service panel's GPS simulator without the window, for a welder on the bench.
#include "cli.h"

#include "core/service/gpssimulator.h"

#include <QRegularExpression>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace fdx::cli {
namespace {
// Only requestStop sets this flag; the run loop and sleepUntil read it. Because it is volatile
// sig_atomic_t, the write from a signal handler is well defined.
volatile std::sig_atomic_t stopRequested = 0;

// Has C linkage so it can be passed to std::signal. It only sets the flag and leaves the closing
// of the port to the normal path in runGpsSim.
extern "C" void requestStop(int) {
    stopRequested = 1;
}

struct SetName {
    const char* name;
    int tag;
};
// These are the --set names that are accepted, each paired with the simulator's sentence-set tag.
constexpr SetName kSets[] = {{"cold", kGpsColdStart},
                             {"time", kGpsTimeAndDate},
                             {"medium", kGpsMediumSignal},
                             {"good", kGpsGoodSignal},
                             {"date", kGpsDateOnly}};

std::optional<std::string> value(const Options& options, const char* name) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

// The match against kSets is exact and case-sensitive, so "Good" is refused with the list of valid
// names.
int setTag(const std::string& name) {
    for (const SetName& set : kSets)
        if (name == set.name) return set.tag;
    throw UsageError("--set '" + name + "' is none of cold, time, medium, good, date");
}

// An angle ddmm.mmmmm (latitude, degreeDigits 2) or dddmm.mmmmm (longitude, 3), up to five
// decimals of minutes, at most the limit in degrees.
QString angle(const char* option, const std::string& text, int degreeDigits, int limit) {
    // For latitude the pattern becomes ^(\d{2})(\d\d)\.(\d{1,5})$. For example, "5213.79826" gives
    // degrees 52, minutes 13 and fraction 79826. The minutes need exactly two digits and the
    // fraction one to five.
    const QRegularExpression shape(QStringLiteral("^(\\d{%1})(\\d\\d)\\.(\\d{1,5})$").arg(degreeDigits));
    const QRegularExpressionMatch match = shape.match(QString::fromStdString(text));
    const int degrees = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    // Only whether the fraction is above zero is kept, because that alone decides whether a value
    // sitting on the limit goes past it.
    const bool fraction = match.captured(3).toInt() > 0;
    // hasMatch is tested first, so the zeros read from a failed match never let text through. At
    // the limit only zero minutes and a zero fraction pass: "9000.00000" is accepted as a latitude
    // and "9000.1" is refused.
    if (!match.hasMatch() || minutes > 59 || degrees > limit ||
        (degrees == limit && (minutes > 0 || fraction)))
        throw UsageError(std::string(option) + " '" + text + "' is no " +
                         (degreeDigits == 2 ? "latitude ddmm.mmmmm (0 to 90 degrees)"
                                            : "longitude dddmm.mmmmm (0 to 180 degrees)"));
    // The whole match is the text as given, so leading zeros and every fraction digit are kept.
    return match.captured(0);
}

QString hemisphere(const char* option, const std::string& text, const char* a, const char* b) {
    // The comparison is exact and case-sensitive, so "n" or "North" is refused.
    if (text != a && text != b)
        throw UsageError(std::string(option) + " '" + text + "' is neither " + a + " nor " + b);
    return QString::fromStdString(text);
}

QString utcTime(const std::string& text) {
    const QTime time = QTime::fromString(QString::fromStdString(text), QStringLiteral("HHmmss"));
    // The text must be exactly six digits forming a valid clock time: "120000" passes and "246000"
    // does not.
    if (text.size() != 6 || !time.isValid()) throw UsageError("--utc '" + text + "' is no time HHMMSS");
    return QString::fromStdString(text);
}

// Sleeps until the time point, or less when a signal asks the run to end.
void sleepUntil(std::chrono::steady_clock::time_point at) {
    // The wait is cut into slices of at most 50 ms, so SIGINT or SIGTERM ends it within about that
    // time instead of after a whole second.
    while (!stopRequested && std::chrono::steady_clock::now() < at)
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(50), at - std::chrono::steady_clock::now()));
}
} // namespace

int runGpsSim(const std::vector<std::string>& args) {
    const Options options = parseOptions(
        args, {"--port", "--set", "--utc", "--utc-now", "--lat", "--ns", "--lon", "--ew", "--seconds"});
    // Every value is checked before the port is opened: a refused one opens nothing.
    if (!options.port) throw UsageError("--port is needed");
    const auto set = value(options, "--set");
    if (!set) throw UsageError("--set is needed");
    TerminalLog terminal;
    // Error lines go to standard error and all other lines to standard output, which is flushed
    // after each line so a pipe sees every line as soon as it is logged.
    terminal.setSink([](TerminalKind kind, const QString& text) {
        std::fprintf(kind == TerminalKind::Error ? stderr : stdout, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stdout);
    });
    TGPSSim sim(terminal);
    // The set is chosen before the port is opened, so an unknown --set throws a UsageError with
    // nothing opened.
    sim.choose(setTag(*set));
    const auto utc = value(options, "--utc");
    // Giving both options is refused; giving neither leaves kParamUtcTime as the simulator already
    // has it.
    if (utc && options.utcNow) throw UsageError("--utc and --utc-now exclude each other");
    if (utc) sim.parameters().set(kParamUtcTime, utcTime(*utc));
    // This runs every time, so UTC updating is off unless --utc-now was given.
    sim.setUtcUpdate(options.utcNow);
    // Each position part is optional and set on its own; a part that is not given keeps whatever
    // value the parameter already holds.
    if (const auto lat = value(options, "--lat"))
        sim.parameters().set(kParamLat, angle("--lat", *lat, 2, 90));
    if (const auto lon = value(options, "--lon"))
        sim.parameters().set(kParamLon, angle("--lon", *lon, 3, 180));
    if (const auto ns = value(options, "--ns"))
        sim.parameters().set(kParamNs, hemisphere("--ns", *ns, "N", "S"));
    if (const auto ew = value(options, "--ew"))
        sim.parameters().set(kParamEw, hemisphere("--ew", *ew, "E", "W"));
    std::optional<int> seconds;
    if (const auto text = value(options, "--seconds")) {
        bool ok = false;
        seconds = QString::fromStdString(*text).toInt(&ok);
        // toInt fails on text such as "1.5" or "abc", and the bound refuses 0 and negative
        // numbers.
        if (!ok || *seconds < 1)
            throw UsageError("--seconds '" + *text + "' is no whole number of seconds above 0");
    }

    // The flag is cleared before the handlers are installed, so a stop left over from an earlier
    // run in the same process cannot end this one at once.
    stopRequested = 0;
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    sim.open(*options.port);
    // If the port does not open, the run ends with the incomplete status and no sentence is sent.
    if (!sim.isOpen()) return kExitIncomplete;
    const auto start = std::chrono::steady_clock::now();
    int bursts = 0;
    bool failed = false;
    // Each tick is timed from start rather than from the previous tick, so a slow write does not
    // push later bursts back: the first tick comes at once, the next at 1 s, then 2 s, and so on.
    // Without --seconds the loop runs until a signal or a failed write.
    for (int second = 0; !stopRequested && !failed && (!seconds || second < *seconds); ++second) {
        sleepUntil(start + std::chrono::seconds(second));
        if (stopRequested) break;
        const TGPSSim::Tick tick = sim.tick();
        failed = tick.writeFailed;
        // Only ticks that actually sent something are counted.
        bursts += tick.sent ? 1 : 0;
    }
    // With --seconds 3 the ticks come at 0, 1 and 2 s; this wait carries on to 3 s, so the run
    // lasts the whole time asked before the port is closed. After a failed write there is no wait.
    if (!failed && seconds) sleepUntil(start + std::chrono::seconds(*seconds));
    sim.close();
    // The default handlers are restored after the port is closed, so a later signal ends the
    // process the usual way.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::fprintf(stderr, "fusiondesk-cli gps-sim: %d burst%s sent\n", bursts, bursts == 1 ? "" : "s");
    return failed ? kExitIncomplete : 0;
}

} // namespace fdx::cli
