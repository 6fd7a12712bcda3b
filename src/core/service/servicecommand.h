#pragma once
#include "core/link/linkframe.h"
#include "core/link/welderjobs.h"
#include "core/service/servicechannel.h"
#include "core/service/servicejob.h"

#include <functional>
#include <string>
#include <string_view>

namespace fdx {

// How a service command takes the welder's answer.
enum class ReplyWait {
    None,       // nothing is awaited
    Short,      // CR LF within 200 ms of quiet, logged
    SingleLine, // CR LF within 600 ms of quiet; silence writes the red line
    Relay,      // CR LF within 100 ms of quiet; Timer2 is stopped before and starts after a line
    MultiLine,  // the multi-line read
    LfLines,    // lines ended by LF until 600 ms of quiet
};

// One framed command of the service panel: its template (as many characters as given, then
// spaces to the 28 of a frame before its CR LF), what is done with stale input first, how the
// frame goes out and how its answer is awaited.
struct ServiceCommand {
    std::string_view name; // as the terminal and the command line name it ("TZVH", "TZV6 0x17")
    std::string_view text;
    Drain drain = Drain::None;
    ReplyWait wait = ReplyWait::Short;
    Transmit transmit = Transmit::Whole;
};

// The frame of a command's template, before its payload.
LinkFrame serviceFrame(const ServiceCommand& command);
// A 16-bit value high byte first at the position and the next.
void putWord(LinkFrame& frame, std::size_t position, unsigned value);
// Bytes from the position on; std::length_error when they would reach the CRC.
void putBytes(LinkFrame& frame, std::size_t position, std::string_view bytes);

// std::out_of_range naming the value and its range when it lies outside low..high.
void checkRange(std::string_view name, long long value, long long low, long long high);

// The value's decimal digits as byte values 0 to 9, the highest first, into places bytes from
// out on; std::out_of_range naming the value when it is negative or has more digits.
void putDigitValues(std::uint8_t* out, std::string_view name, int value, int places);

struct CommandResult {
    ServiceOutcome outcome = ServiceOutcome::Done;
    std::string reply;  // the answer line, when one was awaited and came
    std::string detail; // PortLost: the port's error text
    bool done() const { return outcome == ServiceOutcome::Done; }
};

// Runs service commands, each as one welder job: the payload written into the template's frame,
// the frame sent as the command says, its answer awaited. A command whose answer does not come is
// NotResponding (the window shows what the command's wait shows; the command line names it).
class ServiceCommandRunner {
  public:
    using Payload = std::function<void(LinkFrame& frame)>;
    // Told the frame in plain form before it goes (the panel's "Show Command" dump).
    using FrameObserver = std::function<void(const LinkFrame& frame)>;

    ServiceCommandRunner(ServiceChannel& channel, WelderJobs& jobs);

    // A serial-port error becomes PortLost unless portErrorPasses, when it reaches the caller.
    CommandResult run(const ServiceCommand& command, const Payload& payload = {},
                      bool portErrorPasses = true);
    // The same inside a job the caller already holds (a command of several frames).
    CommandResult exchange(const ServiceCommand& command, const Payload& payload = {});
    // Runs several frames as one job; body gets exchange() to call.
    template <typename Body> CommandResult runSeveral(Body&& body, bool portErrorPasses = true) {
        return runServiceJob<CommandResult>(jobs_, channel_, std::forward<Body>(body), portErrorPasses);
    }

    void setFrameObserver(FrameObserver observer) { observer_ = std::move(observer); }
    ServiceChannel& channel() { return channel_; }

  private:
    ServiceChannel& channel_;
    WelderJobs& jobs_;
    FrameObserver observer_;
};

} // namespace fdx
