#pragma once
#include "core/link/commport.h"
#include "core/link/welderjobs.h"
#include "core/service/servicechannel.h"

#include <optional>
#include <string>

namespace fdx {

enum class ServiceOutcome {
    Done,
    NotResponding, // the welder left a request unanswered: the window gives its not-responding signal
    PortLost,      // the serial port failed: the window closes its progress window and starts the search
    Refused,       // a text the welder cannot take; nothing was sent
    Busy,          // another welder job runs; nothing was sent
};

// Restarts the panel's monitor when a command ends, whichever way.
class MonitorBack {
  public:
    explicit MonitorBack(MonitorRS232& monitor) : monitor_(monitor) {}
    ~MonitorBack() { monitor_.setEnabled(true); }
    MonitorBack(const MonitorBack&) = delete;
    MonitorBack& operator=(const MonitorBack&) = delete;

  private:
    MonitorRS232& monitor_;
};

// Runs one service command as a welder job: with another job running it returns a result whose
// outcome is Busy and sends nothing; the monitor starts again when the command ends. A port
// error becomes PortLost (with the port's text in detail) unless portErrorPasses, when it
// reaches the caller. Result needs the members outcome and detail.
template <typename Result, typename Command>
Result runServiceJob(WelderJobs& jobs, ServiceChannel& channel, Command&& command, bool portErrorPasses) {
    const auto job = jobs.tryStart();
    if (!job) {
        Result busy;
        busy.outcome = ServiceOutcome::Busy;
        return busy;
    }
    const MonitorBack monitorBack(channel.monitor());
    try {
        return command();
    } catch (const ECommError& e) {
        if (portErrorPasses) throw;
        Result lost;
        lost.outcome = ServiceOutcome::PortLost;
        lost.detail = e.what();
        return lost;
    }
}

} // namespace fdx
