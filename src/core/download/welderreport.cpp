/*
 * Asks the welder through TZF whether it holds welds and, only for a positive count, sends the
 * report command without reading any of the report. An empty memory, a negative count and a lost
 * port return at once.
 */
#include "core/download/welderreport.h"

#include "core/common/textutil.h"
#include "core/link/commport.h"

#include <thread>

namespace fdx {
namespace {
constexpr std::size_t kDrainBlock = 30;
constexpr std::chrono::milliseconds kNoAnswerWait{2000};

ReportOutcome waitAndEnd(ReportOutcome outcome) {
    // Blocks the calling thread for the whole wait.
    std::this_thread::sleep_for(kNoAnswerWait);
    return outcome;
}
} // namespace

ReportOutcome requestWelderReport(LinkChannel& channel, WelderReportKind kind,
                                  const ReportCallbacks& callbacks) {
    try {
        channel.drain(kDrainBlock);
        channel.sendCommand(cmd::TZF);
        channel.readReplyLine();
        if (channel.lastReply().empty()) return waitAndEnd(ReportOutcome::NoAnswer);
        const auto count = toInteger(channel.lastReply());
        if (!count) {
            if (kind == WelderReportKind::Full && callbacks.pumpEvents) callbacks.pumpEvents();
            return waitAndEnd(ReportOutcome::BadCount);
        }
        if (*count == 0) return ReportOutcome::EmptyMemory;
        // A negative count asks for nothing.
        if (*count < 0) return ReportOutcome::BadCount;
        // The second drain clears anything sent after the count line, so the report lines start
        // clean.
        channel.drain();
        channel.sendCommand(kind == WelderReportKind::Full ? cmd::TZC1 : cmd::TZC2);
        return ReportOutcome::Sent;
    } catch (const ECommError&) {
        return ReportOutcome::PortLost;
    }
}

} // namespace fdx
