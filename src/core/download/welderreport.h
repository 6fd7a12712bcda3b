#pragma once
#include "core/link/linkchannel.h"

#include <functional>

namespace fdx {

enum class WelderReportKind {
    Full,       // TZC1, "Pobierz raport pełny"
    Simplified, // TZC2, "Pobierz raport uproszczony"
};

enum class ReportOutcome {
    Sent,        // the report command went out; the lines come through the line receiver
    NoAnswer,    // TZF got no reply line
    BadCount,    // TZF answered something other than a number of welds
    EmptyMemory, // "Welder memory is empty!"
    PortLost,    // the serial port failed: the window starts the search
};

struct ReportCallbacks {
    // The full report lets the windows process messages before its wait after a bad count. The
    // command runs as a welder job, whose end starts the status monitor again.
    std::function<void()> pumpEvents;
};

// The welder report commands from their exchange on (the window has made room in its text
// area): drains stale input in 30-byte reads, asks TZF, and when the welder holds welds sends
// TZC1 or TZC2 and returns at once; the welder then prints the report on its own. No answer
// and a reply that is not a number wait 2000 ms before returning.
ReportOutcome requestWelderReport(LinkChannel& channel, WelderReportKind kind,
                                  const ReportCallbacks& callbacks = {});

} // namespace fdx
