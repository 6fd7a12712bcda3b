#pragma once
#include "core/link/welderlink.h"
#include "core/service/servicechannel.h"
#include "core/service/servicemonitor.h"
#include "core/service/serviceterminal.h"

namespace fdx {

// The service panel's side of the welder link, made once with the panel: its terminal log, the
// work of its two monitor timers (TMonitorRS232 and Timer2) and its command exchange, all over
// the program's link objects. The window sets the terminal's sink and calls the monitors from
// its timers; the commands (ConfigurationExchange) run over channel with link.jobs.
struct ServiceLink {
    explicit ServiceLink(WelderLink& welderLink)
        : link(welderLink), monitor(welderLink.port, terminal),
          timer2(welderLink.port, welderLink.channel.lastReply(), terminal),
          channel(welderLink.channel, terminal, monitor, timer2) {}
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    WelderLink& link;
    TerminalLog terminal;
    MonitorRS232 monitor;
    RelayMonitor timer2;
    ServiceChannel channel;
};

} // namespace fdx
