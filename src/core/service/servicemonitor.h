#pragma once
#include "core/link/commport.h"
#include "core/service/serviceterminal.h"

#include <string>
#include <vector>

namespace fdx {

// The work of the service panel's TMonitorRS232 timer: what the welder sends on its own while
// the panel is shown goes to the terminal as information lines (or to the cloud client window).
// The window's timer calls tick() while the monitor is enabled; every service exchange stops
// the monitor before it sends, so the monitor never takes a reply away, and starts it again
// when the exchange ends.
class MonitorRS232 {
  public:
    static constexpr std::size_t kReadBlock = 10000;

    struct Tick {
        // Bytes were waiting: the main window's had-data flag follows this.
        bool hadData = false;
        // Lines (without CR and the LF after it) for the cloud client window's receive list.
        std::vector<std::string> cloudLines;
    };

    MonitorRS232(TCommPort& port, TerminalLog& terminal);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // One tick: nothing while disabled or while the port is closed. Lines end at CR; a line
    // goes to the terminal as information, or, when cloudClientListening (its window is shown
    // and not paused), to Tick::cloudLines without the LF that follows the CR. A terminal line
    // keeps that LF at the front of the next line, as the panel always showed it; a line for the
    // cloud client drops it. A port error ends the tick quietly.
    Tick tick(bool cloudClientListening = false);
    // Received text that does not yet end in CR.
    const std::string& pending() const { return accumulator_; }

  private:
    TCommPort& port_;
    TerminalLog& terminal_;
    bool enabled_ = false;
    std::string accumulator_;
    std::vector<std::uint8_t> buffer_;
};

// The work of the service panel's Timer2, which the relay commands start after a reply: bytes
// the welder sends afterwards are collected into the last reply text, and each line (ended by
// CR; the byte after the CR is skipped) is logged as received text.
class RelayMonitor {
  public:
    static constexpr std::size_t kReadBlock = 2000;

    RelayMonitor(TCommPort& port, std::string& lastReply, TerminalLog& terminal);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // One tick: nothing while disabled, while the port is closed or while nothing waits. A port
    // error ends the tick quietly.
    void tick();

  private:
    TCommPort& port_;
    std::string& lastReply_;
    TerminalLog& terminal_;
    bool enabled_ = false;
    bool skipNext_ = false;
    std::vector<std::uint8_t> buffer_;
};

} // namespace fdx
