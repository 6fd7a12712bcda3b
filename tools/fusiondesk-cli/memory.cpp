// The memory command: a weld, a memory page or a weld's page read from the welder's memory.
#include "cli.h"

#include "core/service/memoryexchange.h"
#include "core/service/servicelink.h"

#include <QString>
#include <cstdio>

namespace fdx::cli {
namespace {
// Selects which of the exchange's reads runMemory makes.
enum class MemoryRead { Page, WeldPage, Weld };

struct MemoryRequest {
    MemoryRead read;
    long long number;
};

// Needs exactly two words: the kind, then a whole number from 0. Each kind has its own upper
// bound. A page is checked against the ARM limit here; the smaller AVR limit (255) is checked in
// runMemory, once the controller is known.
MemoryRequest parseRequest(const std::vector<std::string>& arguments) {
    if (arguments.size() != 2) throw UsageError("what to read? page N, weld-page W or weld W");
    const std::string& kind = arguments[0];
    bool ok = false;
    // toLongLong sets ok to false on letters, an empty word or overflow. "-3" parses, but the
    // negative check below refuses it.
    const long long number = QString::fromStdString(arguments[1]).toLongLong(&ok);
    if (!ok || number < 0) throw UsageError("'" + arguments[1] + "' is not a number from 0");
    if (kind == "page") {
        if (number > kLastArmPage)
            throw UsageError("page " + arguments[1] + " is too large: the highest page is " +
                             std::to_string(kLastArmPage));
        return {MemoryRead::Page, number};
    }
    if (kind == "weld-page") {
        if (number > kLastWeldOfPage)
            throw UsageError("weld " + arguments[1] + " is too large for a weld page: the highest is " +
                             std::to_string(kLastWeldOfPage));
        return {MemoryRead::WeldPage, number};
    }
    if (kind == "weld") {
        if (number > kLastWeld)
            throw UsageError("weld " + arguments[1] + " is too large: the highest is " +
                             std::to_string(kLastWeld));
        return {MemoryRead::Weld, number};
    }
    throw UsageError("'" + kind + "' is none of page, weld-page, weld");
}
} // namespace

// Usage errors and settings errors are raised before connectWelder, so a mistyped command never
// opens the port. Exit codes: 0 when the read is done, 1 when there is no connection, 2 when the
// request does not fit the controller, and kExitIncomplete when the link is lost or the welder
// does not answer.
int runMemory(const std::vector<std::string>& args) {
    const Options options = parseOptions(args, {"--port", "--settings", "ARGS"});
    const MemoryRequest request = parseRequest(options.arguments);
    const TSettings settings = loadSettings(options);
    WelderLink link;
    ServiceLink service{link};
    ServiceCommandRunner runner{service.channel, link.jobs};
    if (!connectWelder(options, settings, link)) return 1;

    const bool arm = link.connection.armController;
    // Which controller the welder has is known only after connecting. Both refusals return 2
    // before any request is sent.
    if (!arm && request.read == MemoryRead::WeldPage) {
        std::fprintf(stderr, "fusiondesk-cli memory: a weld page is read from an ARM controller only; this "
                             "welder has an AVR controller. Nothing was sent.\n");
        return 2;
    }
    if (!arm && request.read == MemoryRead::Page && request.number > 255) {
        std::fprintf(
            stderr,
            "fusiondesk-cli memory: page %lld is too large for this welder's AVR controller (0 to 255). "
            "Nothing was sent.\n",
            request.number);
        return 2;
    }
    // The welder's lines to standard output, what the exchange says about them to standard error.
    service.terminal.setSink([](TerminalKind kind, const QString& text) {
        // Received lines are flushed one by one, so a program reading the pipe sees each one as it
        // arrives. Empty notes from the exchange are dropped.
        if (kind == TerminalKind::Received) {
            std::printf("%s\n", text.toUtf8().constData());
            std::fflush(stdout);
        } else if (!text.isEmpty()) {
            std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        }
    });
    MemoryExchange memory(runner);
    const int number = static_cast<int>(request.number);
    CommandResult result;
    // The Weld case does not set step, so the start value names it. Both error messages say which
    // exchange failed.
    const char* step = "the weld read (O)";
    try {
        switch (request.read) {
        case MemoryRead::Page:
            step = "the page read (J)";
            // The page number goes as an unsigned 32-bit value, unnarrowed; the other reads take
            // the int copy.
            result = memory.readPage(static_cast<std::uint32_t>(request.number), arm, 0, false);
            break;
        case MemoryRead::WeldPage:
            step = "the weld page read (J)";
            result = memory.readWeldPage(number, arm, false);
            break;
        case MemoryRead::Weld:
            result = memory.readWeld(number, false);
            break;
        }
    } catch (const ECommError& e) {
        // A communication exception is folded into the PortLost outcome, so a thrown loss and a
        // reported loss print the same message.
        result.outcome = ServiceOutcome::PortLost;
        result.detail = e.what();
    }
    switch (result.outcome) {
    case ServiceOutcome::Done:
        return 0;
    case ServiceOutcome::PortLost:
        std::fprintf(stderr, "fusiondesk-cli memory: the connection to the welder was lost at %s: %s\n", step,
                     result.detail.c_str());
        return kExitIncomplete;
    // Every outcome other than Done and PortLost is reported as no answer.
    default:
        std::fprintf(stderr, "fusiondesk-cli memory: the welder did not answer %s\n", step);
        return kExitIncomplete;
    }
}

} // namespace fdx::cli
