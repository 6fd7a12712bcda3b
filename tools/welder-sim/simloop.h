#pragma once
#include "frameassembler.h"
#include "pseudoterminal.h"
#include "simwelder.h"
#include "transmitschedule.h"

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace fdx::sim {

struct LineSettings {
    int baud = 115200;
    std::chrono::milliseconds latency{0};
    std::string linkKey;
    bool verbose = false;
    bool logFrames = false;
};

// The welder at work: reads frames from the line, answers them through the schedule, and
// sleeps in poll() between the two. Ends on a signal read from signalFd or when the welder
// hangs up.
class SimLoop {
  public:
    SimLoop(PseudoTerminal& line, SimWelder& welder, LineSettings settings, std::ostream& log);

    void run(int signalFd);

    std::uint64_t bytesSent() const { return sent_; }
    std::uint64_t bytesReceived() const { return received_; }

  private:
    void transmit(Clock::time_point now);
    void receive(Clock::time_point now);
    void handle(const ReceivedFrame& frame);
    void handleRaw(const std::string& block);
    // Queues the answer's pieces after the welder has taken what came before.
    void answer(const Reply& reply);

    PseudoTerminal& line_;
    SimWelder& welder_;
    LineSettings settings_;
    std::ostream& log_;
    FrameAssembler frames_;
    // Answers the codes the program sent as if scanned.
    void scanned();
    TransmitSchedule schedule_;
    Clock::time_point receiverFreeAt_{};
    bool stalled_ = false;
    bool hangUpPending_ = false;
    std::uint64_t sent_ = 0;
    std::uint64_t received_ = 0;
};

} // namespace fdx::sim
