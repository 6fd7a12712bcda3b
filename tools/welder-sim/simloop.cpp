/*
 * Runs the simulated welder as one event loop on the pseudo-terminal's master side. Each turn
 * first writes whatever the TransmitSchedule has due, then blocks in ppoll on the signal
 * descriptor and the line until the next bytes fall due, input arrives or a stalled write can go
 * on. Received bytes go to the FrameAssembler, complete frames are deciphered and answered by the
 * SimWelder, and the reply's pieces are queued no earlier than receiverFreeAt_ plus the configured
 * latency. A reply can switch the assembler to a raw block, and a hang-up reply ends the loop once
 * the schedule is empty.
 */
#include "simloop.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <poll.h>
#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>

namespace fdx::sim {
namespace {
// Turns the time left until wake into a ppoll timeout, clamped at zero so a wake time already past
// polls without sleeping; 1.5 s left gives {1, 500000000}.
timespec until(Clock::time_point wake, Clock::time_point now) {
    const auto left = std::max(Clock::duration::zero(), wake - now);
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    return timespec{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

} // namespace

SimLoop::SimLoop(PseudoTerminal& line, SimWelder& welder, LineSettings settings, std::ostream& log)
    : line_(line), welder_(welder), settings_(std::move(settings)), log_(log), schedule_(settings_.baud) {}

void SimLoop::run(int signalFd) {
    while (true) {
        Clock::time_point now = Clock::now();
        // While stalled, another write would only meet EAGAIN again; the stall is cleared below
        // once POLLOUT reports the port writable.
        if (!stalled_) transmit(now);
        // The line is hung up only after every queued byte has been written, so the last answer
        // reaches the program first.
        if (hangUpPending_ && schedule_.empty()) {
            line_.hangUp();
            log_ << "welder-sim: line hung up" << std::endl;
            return;
        }
        std::array<pollfd, 2> watched = {
            {{signalFd, POLLIN, 0},
             {line_.masterFd(), static_cast<short>(POLLIN | (stalled_ ? POLLOUT : 0)), 0}}};
        // While stalled, or when the schedule gives no wake time, ppoll gets a null timeout and
        // waits only for the signal or the line.
        const auto wake = stalled_ ? std::nullopt : schedule_.wakeAt(now);
        timespec timeout{};
        // The timeout is measured from a fresh clock reading, since transmit may have taken time
        // since now was read.
        if (wake) timeout = until(*wake, Clock::now());
        if (ppoll(watched.data(), watched.size(), wake ? &timeout : nullptr, nullptr) < 0) {
            // A signal that interrupts ppoll only restarts the turn; any other failure ends the
            // run with an exception.
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("waiting on the line failed: ") + std::strerror(errno));
        }
        // A signal ends the loop even with bytes still queued; its name is logged only when
        // reading the signalfd returned data.
        if (watched[0].revents & POLLIN) {
            signalfd_siginfo info{};
            if (::read(signalFd, &info, sizeof info) > 0)
                log_ << "welder-sim: " << strsignal(static_cast<int>(info.ssi_signo)) << ", ending"
                     << std::endl;
            return;
        }
        // A fresh time after the wait, used to resume the schedule and to stamp the bytes read
        // now.
        now = Clock::now();
        const short events = watched[1].revents;
        if ((events & POLLOUT) && stalled_) {
            stalled_ = false;
            schedule_.resumeAt(now);
        }
        // Input is read first even when the same wake also reports POLLHUP or POLLERR; those end
        // the run only when no data came.
        if (events & POLLIN)
            receive(now);
        else if (events & (POLLHUP | POLLERR | POLLNVAL))
            throw std::runtime_error("the pseudo-terminal failed");
    }
}

void SimLoop::transmit(Clock::time_point now) {
    while (true) {
        // Writes due bytes until nothing more is due now or the port stops taking them.
        const std::string_view due = schedule_.due(now);
        if (due.empty()) return;
        const ssize_t written = ::write(line_.masterFd(), due.data(), due.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                // The program is not reading: wait until the port takes bytes again.
                stalled_ = true;
                return;
            }
            throw std::runtime_error(std::string("writing to the line failed: ") + std::strerror(errno));
        }
        // Only the bytes write accepted are counted and removed from the schedule, so after a
        // partial write the next call starts at the first unwritten byte.
        sent_ += static_cast<std::uint64_t>(written);
        schedule_.sent(static_cast<std::size_t>(written));
        // A short write means the port's buffer is full, so it is treated like EAGAIN and the loop
        // waits for POLLOUT.
        if (static_cast<std::size_t>(written) < due.size()) {
            stalled_ = true;
            return;
        }
    }
}

void SimLoop::receive(Clock::time_point now) {
    std::array<std::uint8_t, 4096> buffer{};
    while (true) {
        // Reads until EAGAIN, so the whole burst is taken in one wake; a count of zero, end of
        // file, throws like an error.
        const ssize_t count = ::read(line_.masterFd(), buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno == EAGAIN) break;
        if (count <= 0)
            throw std::runtime_error(std::string("reading from the line failed: ") + std::strerror(errno));
        received_ += static_cast<std::uint64_t>(count);
        // Every chunk read in this wake is stamped with the same time now.
        frames_.feed(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(count)), now);
    }
    // After a reply announces a raw block, the assembler's next bytes are taken as that block
    // instead of as frames; each handled frame may announce another, so the loop checks again on
    // every pass.
    for (;;) {
        if (frames_.rawExpected()) {
            const auto block = frames_.nextRaw();
            if (!block) break;
            handleRaw(*block);
            continue;
        }
        const auto frame = frames_.next();
        if (!frame) break;
        // Skipped bytes are logged before the frame that follows them, keeping the log in the
        // order the bytes came.
        if (const std::size_t skipped = frames_.takeSkipped(); skipped > 0)
            log_ << "welder-sim: skipped " << skipped << " byte(s) that start no frame" << std::endl;
        // Codes and raw blocks met while assembling are logged and answered before the frame after
        // them.
        scanned();
        handle(*frame);
    }
    // Skipped bytes and codes found after the last complete frame are reported here, when no frame
    // is left.
    if (const std::size_t skipped = frames_.takeSkipped(); skipped > 0)
        log_ << "welder-sim: skipped " << skipped << " byte(s) that start no frame" << std::endl;
    scanned();
}

void SimLoop::scanned() {
    for (const std::string& block : frames_.takeRawBlocks())
        log_ << "welder-sim: raw " << hexText(block) << std::endl;
    for (const std::string& code : frames_.takeCodes()) {
        // The welder takes a code as its scanner would and shows that it read it.
        log_ << "welder-sim: scanned code " << code << std::endl;
        // Once a hang-up is pending, codes are still logged but nothing more is queued.
        if (hangUpPending_) continue;
        // Each enqueue returns the time the next piece may start from, so the pieces of the code's
        // reply follow one another with their delays.
        Clock::time_point notBefore = receiverFreeAt_ + settings_.latency;
        for (const auto& piece : replyLineInPieces("CODE " + code + " OK").pieces)
            notBefore = schedule_.enqueue(piece.bytes, notBefore + piece.delay);
    }
}

void SimLoop::handle(const ReceivedFrame& frame) {
    // The frame is in once its 30 bytes have crossed the line, counted from its first byte.
    receiverFreeAt_ = std::max(frame.firstByteAt, receiverFreeAt_) + schedule_.transferTime(kFrameLength);
    if (hangUpPending_) return;
    const int clientBaud = line_.clientBaud();
    // The welder only understands a port set to its own rate; frames sent at another rate are
    // dropped with a note.
    if (clientBaud != settings_.baud) {
        log_ << "welder-sim: frame ignored: the port is set to " << clientBaud
             << " baud, the welder talks at " << settings_.baud << std::endl;
        return;
    }
    const DecodedFrame decoded = decodeFrame(frame.bytes, settings_.linkKey);
    if (decoded.status == DecodedFrame::Status::BadCrc) {
        log_ << "welder-sim: frame with a wrong CRC ignored" << std::endl;
        return;
    }
    if (settings_.logFrames) {
        // Every frame as it came, for tests that check what the program sent.
        log_ << "welder-sim: frame " << hexText(decoded.body) << std::endl;
    }
    if (decoded.status == DecodedFrame::Status::Unknown) {
        log_ << "welder-sim: unknown command ignored: " << printable(decoded.body) << std::endl;
        return;
    }
    // When dropReports says this command cut a report short, the log names the command that did
    // it.
    if (schedule_.dropReports())
        log_ << "welder-sim: report cut short by " << commandName(decoded.command) << std::endl;
    const Reply reply = welder_.answer(decoded.command);
    if (settings_.verbose) log_ << "welder-sim: " << commandName(decoded.command) << std::endl;
    if (!reply.note.empty()) log_ << "welder-sim: " << reply.note << std::endl;
    // A hang-up reply queues nothing; run() closes the line once the bytes already queued are out.
    if (reply.hangUp) {
        hangUpPending_ = true;
        return;
    }
    // The reply tells the assembler which raw block to expect next, before its answer is queued.
    frames_.expectRaw(reply.rawBlock);
    answer(reply);
}

void SimLoop::handleRaw(const std::string& block) {
    // A raw block has no first-byte time, so it counts as received now unless an earlier frame is
    // still being taken in.
    receiverFreeAt_ = std::max(Clock::now(), receiverFreeAt_);
    const Reply reply = welder_.takeRawBlock(block);
    if (!reply.note.empty()) log_ << "welder-sim: " << reply.note << std::endl;
    answer(reply);
}

void SimLoop::answer(const Reply& reply) {
    // Pieces marked as a report are queued with that flag, so a later command can cut them short.
    Clock::time_point notBefore = receiverFreeAt_ + settings_.latency;
    for (const auto& piece : reply.pieces)
        notBefore = schedule_.enqueue(piece.bytes, notBefore + piece.delay, reply.report);
}

} // namespace fdx::sim
