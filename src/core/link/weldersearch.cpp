/*
 * Searches for a welder and identifies it. run clears the connection state, closes the port and
 * sweeps every port at each baud rate in turn; sweepPort configures and opens a port and makes up
 * to kAttemptsPerPort identification attempts. identify resets the connection and calls
 * identifyOnce, which sends TZA, parses the answer and takes the old-unit or new-unit path; both
 * ask TZB for the type line, and the new unit may also be asked TZ4 for its serial number. All
 * results land in the caller's WelderConnection, and the callbacks let the window confirm, log,
 * pump events and abort.
 */
#include "core/link/weldersearch.h"

#include "core/app/eventlog.h"
#include "core/common/cp1250.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace fdx {
namespace {
constexpr auto kPumpInterval = std::chrono::milliseconds(100);
constexpr const char* kNotRespondingLog =
    "Welder is not responding. Check the cable or turn off/on the welder!";

// The TZB line without its line end.
std::string withoutLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}
} // namespace

WelderSearch::WelderSearch(LinkChannel& channel, WelderConnection& connection, SearchCallbacks callbacks)
    : channel_(channel), connection_(connection), callbacks_(std::move(callbacks)) {}

void WelderSearch::log(const std::string& line, bool toEventLog) {
    if (callbacks_.logLine) callbacks_.logLine(line);
    if (toEventLog) EventLog::line(line);
}

void WelderSearch::pause(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    // Without a pump callback the wait is one plain sleep.
    if (!callbacks_.pumpEvents) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    // Pumps, then sleeps at most kPumpInterval, so a 1500 ms wait pumps about 15 times; a zero
    // duration neither pumps nor sleeps.
    while (Clock::now() < deadline) {
        callbacks_.pumpEvents();
        std::this_thread::sleep_until(std::min(deadline, Clock::now() + kPumpInterval));
    }
}

void WelderSearch::tell(SearchEvent event) {
    if (callbacks_.event) callbacks_.event(event);
}

bool WelderSearch::aborted() const {
    // An empty callback means the search is never aborted.
    return callbacks_.abortRequested && callbacks_.abortRequested();
}

void WelderSearch::closePort() {
    try {
        // Only ECommError is swallowed; any other exception reaches the caller.
        channel_.zwrotnica().port().CloseCommPort();
    } catch (const ECommError&) {
        // The descriptor is released either way; nothing is left to undo.
    }
}

bool WelderSearch::run(const std::vector<std::string>& ports) {
    // A declined search changes nothing and reports the state as it was.
    if (callbacks_.confirmStart && !callbacks_.confirmStart()) return connection_.connected;
    tell(SearchEvent::Started);
    connection_.connected = false;
    connection_.fullFeature = false;
    // The port's name cannot change while it is open.
    closePort();
    if (callbacks_.pumpEvents) callbacks_.pumpEvents();

    bool stopped = false;
    while (!connection_.connected && !stopped) {
        // One cycle is baud-major: with ports {A, B} it tries A and B at 19200, then A and B at
        // 115200. Abort is asked only before each port, so an abort during an identification takes
        // effect after that port's attempts.
        for (const int baud : kPassBaudRates) {
            for (const auto& name : ports) {
                if (connection_.connected) break;
                if (aborted()) {
                    stopped = true;
                    break;
                }
                if (callbacks_.pumpEvents) callbacks_.pumpEvents();
                sweepPort(name, baud);
            }
            if (connection_.connected || stopped) break;
        }
        if (connection_.connected || stopped) break;
        // An empty callback ends the search after the first cycle, as Cancel would.
        if (callbacks_.continueAfterCycle && callbacks_.continueAfterCycle()) {
            EventLog::line(kNotRespondingLog);
            continue;
        }
        stopped = true;
    }
    // Only a search that stopped without a welder closes the port; a found welder keeps its port
    // open.
    if (stopped) closePort();
    tell(SearchEvent::Finished);
    return connection_.connected;
}

void WelderSearch::sweepPort(const std::string& name, int baud) {
    TCommPort& port = channel_.zwrotnica().port();
    // All settings are applied before the open, so each port opens at this pass's baud rate.
    port.SetBaudRate(baud);
    port.SetCommPort(name);
    port.SetParity(Parity::None);
    port.SetByteSize(8);
    log("Serial port " + name + " ?", false);
    // The memo line leaves out the baud rate, while the event log gets it.
    EventLog::line("Serial port " + name + " ? Baud:" + std::to_string(baud));
    // Each kind of open failure skips this port and lets the search go on with the next one.
    try {
        port.OpenCommPort();
    } catch (const ECommError& e) {
        log(name + " cannot open port.", true);
        // Lack of rights is the one cause the user can fix here: say how.
        if (e.lastError() == EACCES || e.lastError() == EPERM) log(e.what(), true);
        if (callbacks_.portNotOpened) callbacks_.portNotOpened(name, e.what());
        return;
    } catch (const std::exception& e) {
        if (callbacks_.showError) callbacks_.showError(e.what());
        return;
    } catch (...) {
        return;
    }
    log(name + " opened.", false);
    log("Baud " + std::to_string(baud) + ".Port open.", true);
    for (int attempt = 1; attempt <= kAttemptsPerPort; ++attempt) {
        // The first attempt never closes the port, so the second attempt reuses the open port; a
        // failed second attempt closes it.
        if (identify(name, attempt == kAttemptsPerPort)) return;
        log("Welder not found.", true);
    }
}

bool WelderSearch::identify(const std::string& portName, bool lastAttempt) {
    // Everything is reset first, so no field of an earlier welder says connected if this attempt
    // finds nothing.
    tz4Unanswered_ = false;
    connection_.connected = false;
    connection_.fullFeature = false;
    connection_.kind = WelderKind::None;
    connection_.identityInHandshake = false;
    try {
        identifyOnce(portName);
    } catch (const ECommError&) {
        // The port failed under the identification: no welder here.
        connection_.connected = false;
        connection_.fullFeature = false;
    }
    if (connection_.connected) {
        connection_.portName = portName;
        // An empty name is the USB link, which has no baud rate, so it records 0.
        connection_.baudRate = portName.empty() ? 0 : channel_.zwrotnica().port().GetBaudRate();
        // With the serial number unanswered the welder stays connected, but the SerialUnanswered
        // event was told instead of WelderFound, and no "connected" line is logged.
        if (tz4Unanswered_) return true;
        EventLog::line("Welder connected");
        tell(SearchEvent::WelderFound);
        return true;
    }
    // The search makes a second attempt on the same open port, so only the last one closes it.
    if (lastAttempt) closePort();
    tell(SearchEvent::NoWelder);
    return false;
}

void WelderSearch::identifyOnce(const std::string& portName) {
    TZwrotnicaPortuDanych& zwrotnica = channel_.zwrotnica();
    // Drained first so bytes left on the line are not taken as part of the answer.
    channel_.drainFor(kIdentificationDrain);
    channel_.sendCommand(cmd::TZA);
    pause(kAnswerWait);
    const std::size_t waiting = zwrotnica.BytesWaiting();
    // Too short an answer leaves the connection unset, which identify reads as no welder.
    if (waiting < kMinIdentificationAnswer) return;
    const auto buffer = channel_.receiveBuffer();
    // At most kMaxAnswer bytes are read: with 130 waiting only 100 are taken, and only the bytes
    // actually read are parsed.
    const std::size_t got = zwrotnica.Read(buffer.first(std::min(waiting, kMaxAnswer)));
    const IdentificationAnswer answer = parseIdentificationAnswer(buffer.first(got));
    // An answer of any other kind sets nothing, so no welder is found.
    if (answer.kind == WelderKind::OldUnit) identifyOldUnit(portName);
    if (answer.kind == WelderKind::NewUnit) identifyNewUnit(portName, answer);
}

std::optional<std::string> WelderSearch::askType() {
    channel_.sendCommand(cmd::TZB);
    // Empty when no line arrives within kTypeLineWait.
    return channel_.readLineUntil(Clock::now() + kTypeLineWait);
}

void WelderSearch::reportPortOk(const std::string& portName, bool oldUnit) {
    // A named port is a serial port; an empty name is USB, and each unit kind logs its own
    // wording.
    if (!portName.empty())
        log("Serial port " + portName + "  OK!", true);
    else
        log(oldUnit ? "Port USB OK!" : "USB Port OK!", true);
}

void WelderSearch::identifyOldUnit(const std::string& portName) {
    connection_.typeText.clear();
    // An old unit reports no serial number: keep none from an earlier welder.
    connection_.serialText.clear();
    const auto line = askType();
    // Without a type line, kind stays None and connected stays false.
    if (!line) return;
    connection_.typeText = withoutLineEnd(*line);
    connection_.kind = WelderKind::OldUnit;
    connection_.connected = true;
    reportPortOk(portName, true);
}

void WelderSearch::identifyNewUnit(const std::string& portName, const IdentificationAnswer& answer) {
    // Taken from the handshake even if the type question later goes unanswered.
    connection_.memoryCapacity = answer.memoryCapacity;
    connection_.armController = answer.armController;
    // A handshake that carries the identity connects at once, with no further question and no "OK"
    // line logged.
    if (answer.hasIdentity) {
        connection_.typeText = answer.typeText;
        connection_.serialText = answer.serialText;
        connection_.identityInHandshake = true;
        connection_.kind = WelderKind::NewUnit;
        connection_.connected = true;
        connection_.fullFeature = true;
        return;
    }
    connection_.typeText.clear();
    // Drained again so the tail of the TZA answer is not read as the type line.
    channel_.drainFor(kIdentificationDrain);
    const auto line = askType();
    if (!line) return;
    connection_.typeText = withoutLineEnd(*line);
    connection_.kind = WelderKind::NewUnit;
    // Connected before the serial question, so a silent TZ4 still leaves a connected welder.
    connection_.connected = true;
    connection_.fullFeature = true;
    reportPortOk(portName, false);

    pause(kSerialQuestionPause);
    // After the pause, leftovers of the type exchange are drained so they are not read as the TZ4
    // reply.
    channel_.drain();
    channel_.sendCommand(cmd::TZ4);
    channel_.readReplyLine();
    if (channel_.lastReply().empty()) {
        tz4Unanswered_ = true;
        tell(SearchEvent::SerialUnanswered);
        return;
    }
    connection_.serialText = channel_.lastReply();
    // The stored serial keeps its CP1250 bytes; only the logged copy is converted to UTF-8.
    EventLog::line(cp1250ToUtf8(connection_.serialText));
}

} // namespace fdx
