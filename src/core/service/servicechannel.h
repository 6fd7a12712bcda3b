#pragma once
#include "core/link/linkchannel.h"
#include "core/service/servicemonitor.h"
#include "core/service/serviceterminal.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fdx {

// What a service command does with stale input before it sends.
enum class Drain {
    None,
    Bounded, // read and discard in blocks of 300 bytes until none waits or 600 ms have passed
    All,     // the same without the time limit
    Brief,   // as Bounded, for at most 100 ms
    Purge,   // clear the serial port's input (serial route only)
};

// How the 30 frame bytes go out.
enum class Transmit {
    Whole,      // one write of 30 bytes (a failing serial port shows as silence)
    ByteByByte, // 30 single-byte writes (a failing serial port raises ECommError)
};

// The service panel's command exchange: builds and sends its frames and waits for their replies
// in the panel's own ways, logging to the terminal. It talks through the program's link channel
// (the data port switch and the one last reply text). The caller holds a welder job for the
// length of its command; a lost port raises ECommError where the line says so (a single-byte
// send or read, a purge) and shows as silence elsewhere.
class ServiceChannel {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kShortQuiet{200};
    static constexpr std::chrono::milliseconds kSingleLineQuiet{600};
    static constexpr std::chrono::milliseconds kRelayQuiet{100};
    static constexpr std::chrono::milliseconds kCrQuiet{1200};
    static constexpr std::chrono::milliseconds kPageQuiet{1200};
    static constexpr std::chrono::milliseconds kMultiLinePause{600};
    static constexpr std::chrono::milliseconds kMultiLineQuiet{600};
    static constexpr std::chrono::milliseconds kDrainLimit{600};
    static constexpr std::chrono::milliseconds kBriefDrainLimit{100};
    static constexpr std::chrono::milliseconds kLfLinesQuiet{600};
    static constexpr std::size_t kDrainBlock = 300;
    static constexpr std::size_t kMultiLineBlock = 300;
    // The longest reply line kept; further bytes of the line are dropped.
    static constexpr std::size_t kMaxReplyLine = 1000;

    // Told each line of a multi-line read; the whole text received so far for the line.
    using LineHandler = std::function<void(const std::string& line)>;

    ServiceChannel(LinkChannel& channel, TerminalLog& terminal, MonitorRS232& monitor, RelayMonitor& timer2);

    // The sending steps: the stale input handled as asked, the monitor stopped, the frame (the
    // template with its payload, as plainFrame() gives it) sealed and sent.
    void send(LinkFrame frame, Drain drain = Drain::None, Transmit transmit = Transmit::Whole);

    // Reply waits. Each empties the last reply text first and stores a received line in it
    // without its line end; quiet times count from the call or from the last byte received.
    // Short: CR LF, 200 ms; the line is logged as received text; the monitor starts again
    // whatever came. Returns whether a line came.
    bool awaitShortReply();
    // Single line: CR LF, 600 ms; the line is not logged (its command says what it shows); on
    // silence the red line ":Brak odpowiedzi zgrzewarki!".
    bool awaitSingleLine();
    // Relay: CR LF, 100 ms; the line is logged as received text and Timer2 starts; on silence
    // the red line and Timer2 stays stopped. The relay commands stop Timer2 before sending.
    bool awaitRelayReply();
    // CR: the line ends at CR, 1200 ms; logged as received text.
    bool awaitCrReply();
    // Page: CR LF, 1200 ms; logged as received text.
    bool awaitPageReply();
    // Multi-line read: a fixed 600 ms pause, then blocks of up to 300 bytes until nothing waits
    // and 600 ms have passed since the last byte (or the call). CR or LF ends a line; a line
    // that is not empty is logged as received text, given to onLine and, unless keepLine, cleared;
    // at every line end pumpEvents runs. Bytes 0x20 to 0x7C are kept, any other byte becomes a
    // space. Returns whether any line was logged.
    bool readLines(const LineHandler& onLine = {}, bool keepLine = false);

    // Lines ended by LF until 600 ms pass without a byte (counted from the call): a line that is
    // not empty is logged as received text; 0x1A bytes are dropped, every other byte (CR too) is
    // kept. Returns whether any line was logged.
    bool readLfLines();

    // Text written as it is, then CR LF, without a link frame (a scanned code); the monitor is
    // stopped first, as for a frame.
    void sendRaw(std::string_view text);

    // Sleeps without reading (a command that awaits no reply before its next frame).
    void pause(std::chrono::milliseconds time);

    // Logs the frame dump of "Show Command" as information lines.
    void dumpFrame(const LinkFrame& frame);

    std::string& lastReply() { return channel_.lastReply(); }
    LinkChannel& link() { return channel_; }
    TerminalLog& terminal() { return terminal_; }
    MonitorRS232& monitor() { return monitor_; }
    RelayMonitor& timer2() { return timer2_; }

    // Lets the windows paint during a multi-line read (the window sets it once).
    void setPumpEvents(std::function<void()> pumpEvents) { pumpEvents_ = std::move(pumpEvents); }

  private:
    enum class LineEnd { CrLf, Cr };
    // The line before its end, or nothing after the quiet time without a byte.
    std::optional<std::string> awaitLine(LineEnd end, std::chrono::milliseconds quiet);
    bool storeAndLog(std::optional<std::string> line);

    LinkChannel& channel_;
    TerminalLog& terminal_;
    MonitorRS232& monitor_;
    RelayMonitor& timer2_;
    std::function<void()> pumpEvents_;
};

} // namespace fdx
