#pragma once
#include "core/link/identification.h"
#include "core/link/linkchannel.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fdx {

// What the search tells its window.
enum class SearchEvent {
    Started,          // the search begins
    WelderFound,      // an identification found a welder (the connection says what it is)
    NoWelder,         // an identification found none on the open port
    SerialUnanswered, // the welder told its type but not its serial number (TZ4); it stays connected
    Finished,         // the search ended: found, aborted or given up
};

// What the search asks of the window. Every member may be left empty: the search then goes on
// as if the user had answered OK to the first box and Cancel to the box between cycles.
struct SearchCallbacks {
    // The box before the search (OK/Cancel): false leaves the connection as it was.
    std::function<bool()> confirmStart;
    // One line of the search log for the search window's memo (the event log gets its own);
    // UTF-8, as port names and system error texts are.
    std::function<void(const std::string&)> logLine;
    // The abort flag, asked before each port.
    std::function<bool()> abortRequested;
    // The box after a cycle without a welder: true (OK) starts another cycle, false (Cancel) stops.
    std::function<bool()> continueAfterCycle;
    // Lets the windows repaint and the Abort button work: at the start, before each port and
    // every 100 ms of the identification's fixed waits. A window that pumps here keeps its
    // unsolicited-line receiver stopped, as that would take the welder's answers.
    std::function<void()> pumpEvents;
    // An unexpected error while opening a port (UTF-8), for a message box; the search goes on.
    std::function<void(const std::string&)> showError;
    // The port could not be opened (ECommError): its name and the port's own text saying why.
    std::function<void(const std::string& port, const std::string& reason)> portNotOpened;
    // What happened, for the window to show; the connection state tells what was found.
    std::function<void(SearchEvent)> event;
};

// The welder search and identification: sweeps the given ports at 19200 and then 115200 baud,
// asks each opened port who is there, and leaves the first welder's port open. The port, the
// switch and the connection state belong to the caller.
class WelderSearch {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::array<int, 2> kPassBaudRates{19200, 115200};
    static constexpr int kAttemptsPerPort = 2;
    static constexpr std::chrono::milliseconds kIdentificationDrain{600};
    static constexpr std::chrono::milliseconds kAnswerWait{1500};
    static constexpr std::chrono::milliseconds kTypeLineWait{600};
    static constexpr std::chrono::milliseconds kSerialQuestionPause{700};
    static constexpr std::size_t kMaxAnswer = 100;

    WelderSearch(LinkChannel& channel, WelderConnection& connection, SearchCallbacks callbacks);

    // The whole search over ports (device paths, tried in this order); true when a welder was found.
    bool run(const std::vector<std::string>& ports);

    // One identification attempt on the open port; an empty name stands for the USB link. A failed
    // last attempt closes the port. Raises nothing: a missing answer leaves the welder unconnected.
    bool identify(const std::string& portName, bool lastAttempt = true);

  private:
    void log(const std::string& line, bool toEventLog);
    void pause(std::chrono::milliseconds duration);
    void sweepPort(const std::string& name, int baud);
    void identifyOnce(const std::string& portName);
    void identifyOldUnit(const std::string& portName);
    void identifyNewUnit(const std::string& portName, const IdentificationAnswer& answer);
    std::optional<std::string> askType();
    void reportPortOk(const std::string& portName, bool oldUnit);
    void closePort();
    bool aborted() const;
    void tell(SearchEvent event);

    LinkChannel& channel_;
    WelderConnection& connection_;
    SearchCallbacks callbacks_;
    bool tz4Unanswered_ = false;
};

} // namespace fdx
