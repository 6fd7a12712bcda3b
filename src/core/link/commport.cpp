/*
 * Drives one POSIX serial device for the welder link. OpenCommPort opens it non-blocking, takes an
 * advisory lock and puts it into raw mode with the stored rate, data bits and parity; the other
 * public calls except the setters first require an open port. Reads go through an in-process
 * queue, the bytes of queue_ from head_ to tail_. fillQueue tops it up with one non-blocking read,
 * takeQueued drains it, and pollFor sleeps until the device is ready or a steady-clock deadline
 * passes. Writes loop over partial writes in the same way. Failures raise ECommError with an
 * operation code, errno and an English message from failureText.
 */
#include "core/link/commport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace fdx {
namespace {
using std::chrono::milliseconds;

// Only the listed rates are accepted; any other, such as 250000, gives no speed, and
// applyLineSettings then raises with EINVAL before touching the device.
std::optional<speed_t> speedFor(int baud) {
    static constexpr std::pair<int, speed_t> kSpeeds[] = {
        {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},     {4800, B4800},
        {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
        {230400, B230400}, {460800, B460800}, {500000, B500000}, {921600, B921600}, {1000000, B1000000},
    };
    for (const auto& [rate, speed] : kSpeeds)
        if (rate == baud) return speed;
    return std::nullopt;
}

// Only 5 to 8 data bits map to a termios size flag; anything else makes applyLineSettings fail
// with EINVAL.
std::optional<tcflag_t> sizeFlag(int bits) {
    switch (bits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    case 8:
        return CS8;
    default:
        return std::nullopt;
    }
}

// Errors raised without an errno (passed as 0) read "no system error" instead of the system's text
// for 0.
std::string systemText(int err) {
    return err ? std::string(std::strerror(err)) : std::string("no system error");
}

// Opening failures get practical advice chosen by errno; the lock conflict in OpenCommPort is
// passed as EBUSY so that it lands on the "in use" text.
std::string openFailureText(const std::string& port, int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        return "Cannot open serial port " + port +
               ": permission denied. Add your user to the 'dialout' group "
               "(sudo usermod -aG dialout $USER), then log out and in again.";
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return "Serial port " + port + " does not exist (is the cable or adapter plugged in?).";
    case EBUSY:
        return "Serial port " + port + " is in use by another program.";
    case EISDIR:
        return port + " is a folder, not a serial port.";
    default:
        return "Cannot open serial port " + port + ": " + systemText(err) + ".";
    }
}

// The where suffix is built for every code, but only some messages use it; codes without a case
// fall to the default, which shows the number.
std::string failureText(int code, const std::string& port, int err) {
    const std::string where = " (serial port " + port + "): " + systemText(err) + ".";
    switch (code) {
    case ECommError::BadBaudRate:
        return "The baud rate cannot be set" + where;
    case ECommError::BadParity:
        return "The parity cannot be set" + where;
    case ECommError::BadByteSize:
        return "The number of data bits cannot be set" + where;
    case ECommError::PortAlreadyOpen:
        return "The port cannot be changed while serial port " + port + " is open.";
    case ECommError::PortNotOpen:
        return "The serial port " + port + " is not open.";
    case ECommError::OpenFailed:
        return openFailureText(port, err);
    case ECommError::WriteFailed:
        return "Sending to the welder failed; check the cable" + where;
    case ECommError::ReadFailed:
        return "Receiving from the welder failed; check the cable" + where;
    case ECommError::CloseFailed:
        return "Closing the port failed" + where;
    case ECommError::PurgeFailed:
        return "Clearing the port's buffers failed" + where;
    case ECommError::GetStateFailed:
        return port + " is not a serial port (" + systemText(err) + ").";
    case ECommError::SetStateFailed:
        return "The line settings cannot be applied" + where;
    case ECommError::InQueueFailed:
        return "Asking for received bytes failed; check the cable" + where;
    default:
        return "Serial port error " + std::to_string(code) + where;
    }
}
} // namespace

ECommError::ECommError(int code, int lastError, const std::string& message)
    : std::runtime_error(message), code_(code), lastError_(lastError) {}

// The queue is sized once to kInputQueueSize bytes and never resized, so fillQueue can read
// straight into its storage.
TCommPort::TCommPort() : name_("/dev/ttyS4"), queue_(kInputQueueSize) {}

// Closes without throwing or reporting, unlike CloseCommPort.
TCommPort::~TCommPort() {
    if (fd_ >= 0) ::close(fd_);
}

void TCommPort::requireOpen() const {
    if (fd_ < 0) throw ECommError(ECommError::PortNotOpen, 0, failureText(ECommError::PortNotOpen, name_, 0));
}

void TCommPort::OpenCommPort() {
    if (fd_ >= 0) return;
    // O_NOCTTY keeps the device from becoming the process's controlling terminal, O_NONBLOCK lets
    // reads answer EAGAIN instead of waiting, and O_CLOEXEC keeps child programs from inheriting
    // the port.
    const int fd = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        throw ECommError(ECommError::OpenFailed, err, failureText(ECommError::OpenFailed, name_, err));
    }
    // Not shared with another program. An advisory lock, unlike the terminal's exclusive mode,
    // goes with the process, so a program that was killed leaves the port usable.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        throw ECommError(ECommError::OpenFailed, EBUSY, failureText(ECommError::OpenFailed, name_, EBUSY));
    }
    // Stored before the settings are applied because applyLineSettings works on fd_; the catch
    // below undoes this so a failed open leaves the port closed.
    fd_ = fd;
    try {
        termios current{};
        // Fails on a device that is not a terminal, which failureText reports as "is not a serial
        // port".
        if (::tcgetattr(fd_, &current) != 0) {
            const int err = errno;
            throw ECommError(ECommError::GetStateFailed, err,
                             failureText(ECommError::GetStateFailed, name_, err));
        }
        applyLineSettings(ECommError::SetStateFailed);
    } catch (...) {
        ::close(fd_);
        fd_ = -1;
        throw;
    }
    // Starts with an empty input queue, so no bytes from an earlier session are read.
    head_ = tail_ = 0;
}

void TCommPort::CloseCommPort() {
    if (fd_ < 0) return;
    const int rc = ::close(fd_);
    // Taken at once, before anything else can overwrite errno.
    const int err = errno;
    // The descriptor is gone even when close() reports an error, so the port counts as closed.
    fd_ = -1;
    head_ = tail_ = 0;
    // An interrupted close is not reported, since the descriptor is already released.
    if (rc != 0 && err != EINTR)
        throw ECommError(ECommError::CloseFailed, err, failureText(ECommError::CloseFailed, name_, err));
}

// Only a closed port can be renamed; the new path is used at the next OpenCommPort.
void TCommPort::SetCommPort(const std::string& name) {
    if (fd_ >= 0)
        throw ECommError(ECommError::PortAlreadyOpen, 0, failureText(ECommError::PortAlreadyOpen, name_, 0));
    name_ = name;
}

// Reads the current attributes, makes them raw, sets size and parity, applies them and reads them
// back. failCode lets each caller raise its own code: 1, 4, 5, or 15 from OpenCommPort. fail
// always throws, so the dereferences below are reached only with both values present.
void TCommPort::applyLineSettings(int failCode) {
    const auto fail = [&](int err) { throw ECommError(failCode, err, failureText(failCode, name_, err)); };
    const auto speed = speedFor(baud_);
    const auto size = sizeFlag(byteSize_);
    if (!speed || !size) fail(EINVAL);
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) fail(errno);
    ::cfmakeraw(&tio);
    // Without software flow control and input parity checking, every received byte, flow-control
    // characters included, arrives as ordinary data.
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
    // One stop bit and no hardware flow control, so no modem-control line is needed, as on a
    // pseudo-terminal.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // CREAD turns the receiver on; CLOCAL ignores modem status lines.
    tio.c_cflag |= CREAD | CLOCAL | *size;
    switch (parity_) {
    case Parity::None:
        break;
    case Parity::Odd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case Parity::Even:
        tio.c_cflag |= PARENB;
        break;
    case Parity::Mark:
        // With CMSPAR the parity bit is fixed: set when PARODD is present (mark), clear without it
        // (space).
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case Parity::Space:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    }
    // With O_NONBLOCK, VMIN 1 makes an empty read answer EAGAIN, so a read of 0 means hang-up.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    if (::cfsetispeed(&tio, *speed) != 0 || ::cfsetospeed(&tio, *speed) != 0) fail(errno);
    if (::tcsetattr(fd_, TCSANOW, &tio) != 0) fail(errno);
    // tcsetattr succeeds when any part applies: check the rate really took.
    termios applied{};
    if (::tcgetattr(fd_, &applied) != 0) fail(errno);
    // Only the output speed and the data bits are checked; the parity as applied is not read back.
    if (::cfgetospeed(&applied) != *speed || (applied.c_cflag & CSIZE) != *size) fail(EINVAL);
}

// A closed port only stores the rate for the next open; an open port applies it now and keeps the
// old value if that fails.
void TCommPort::SetBaudRate(int baud) {
    const int old = baud_;
    baud_ = baud;
    if (fd_ < 0) return;
    try {
        applyLineSettings(ECommError::BadBaudRate);
    } catch (const ECommError&) {
        baud_ = old;
        throw;
    }
}

void TCommPort::SetParity(Parity parity) {
    const Parity old = parity_;
    parity_ = parity;
    if (fd_ < 0) return;
    try {
        applyLineSettings(ECommError::BadParity);
    } catch (const ECommError&) {
        parity_ = old;
        throw;
    }
}

void TCommPort::SetByteSize(int bits) {
    const int old = byteSize_;
    byteSize_ = bits;
    if (fd_ < 0) return;
    try {
        applyLineSettings(ECommError::BadByteSize);
    } catch (const ECommError&) {
        byteSize_ = old;
        throw;
    }
}

// The remaining time is rounded up to whole milliseconds, so poll does not wake a fraction early
// and spin: a deadline 2.3 ms away waits 3 ms. A passed deadline becomes 0 and polls once. A
// signal restarts the wait with the recomputed remainder.
short TCommPort::pollFor(short events, Clock::time_point deadline, int failCode) {
    for (;;) {
        const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
        pollfd p{fd_, events, 0};
        const int n = ::poll(&p, 1, static_cast<int>(std::max<milliseconds::rep>(0, left.count())));
        if (n > 0) return p.revents;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            throw ECommError(failCode, err, failureText(failCode, name_, err));
        }
        if (Clock::now() >= deadline) return 0;
    }
}

// Returns the bytes added, or 0 when nothing was waiting or the queue is full. An empty queue
// rewinds to the start. A queue filled to its end with a consumed front is compacted first: with
// head 30000 and tail 32768, 2768 bytes move to the front, leaving head 0 and tail 2768.
std::size_t TCommPort::fillQueue(int failCode) {
    if (head_ == tail_) head_ = tail_ = 0;
    if (tail_ == queue_.size() && head_ > 0) {
        std::copy(queue_.begin() + static_cast<std::ptrdiff_t>(head_),
                  queue_.begin() + static_cast<std::ptrdiff_t>(tail_), queue_.begin());
        tail_ -= head_;
        head_ = 0;
    }
    if (tail_ == queue_.size()) return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, queue_.data() + tail_, queue_.size() - tail_);
        if (n > 0) {
            tail_ += static_cast<std::size_t>(n);
            return static_cast<std::size_t>(n);
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing is waiting right now; the caller decides whether to poll.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        // 0: the line hung up (the adapter was pulled or the other side closed).
        const int err = n == 0 ? EIO : errno;
        throw ECommError(failCode, err, failureText(failCode, name_, err));
    }
}

// Copies as many queued bytes as fit in out and consumes them.
std::size_t TCommPort::takeQueued(std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), tail_ - head_);
    std::copy_n(queue_.begin() + static_cast<std::ptrdiff_t>(head_), n, out.begin());
    head_ += n;
    return n;
}

// Bytes already queued are handed over first. Until the first byte the read may last until total,
// for example 100 bytes give 100 + 250 = 350 ms. After a byte, it ends 15 ms after the latest
// byte, but never after total.
std::size_t TCommPort::ReadBytes(std::span<std::uint8_t> buffer) {
    requireOpen();
    const auto start = Clock::now();
    const auto total = start + milliseconds(buffer.size()) + kTotalTimeoutConstant;
    auto lastByte = start;
    std::size_t got = takeQueued(buffer);
    while (got < buffer.size()) {
        if (fillQueue(ECommError::ReadFailed) > 0) {
            got += takeQueued(buffer.subspan(got));
            lastByte = Clock::now();
            continue;
        }
        const auto deadline = got == 0 ? total : std::min(total, lastByte + kInterByteTimeout);
        const short events = pollFor(POLLIN, deadline, ECommError::ReadFailed);
        if (events == 0) break;
        // On hang-up or error, the fillQueue in the condition either throws on end of file or must
        // bring bytes; otherwise the read ends with code 10 and EIO.
        if ((events & (POLLHUP | POLLERR | POLLNVAL)) && fillQueue(ECommError::ReadFailed) == 0)
            throw ECommError(ECommError::ReadFailed, EIO, failureText(ECommError::ReadFailed, name_, EIO));
    }
    // A full buffer gets no terminator; there is no room after its last byte.
    if (got < buffer.size()) buffer[got] = 0;
    return got;
}

// A queued byte is returned without a clock reading or poll; otherwise a one-byte ReadBytes waits
// at most 1 + 250 = 251 ms.
std::optional<std::uint8_t> TCommPort::GetByte() {
    requireOpen();
    if (head_ < tail_) return queue_[head_++];
    std::uint8_t byte = 0;
    if (ReadBytes(std::span<std::uint8_t>(&byte, 1)) == 1) return byte;
    return std::nullopt;
}

// Reads from the driver only when the queue is empty, and never blocks, because the descriptor is
// non-blocking.
std::size_t TCommPort::BytesAvailable() {
    requireOpen();
    if (head_ == tail_) fillQueue(ECommError::InQueueFailed);
    return tail_ - head_;
}

// Input already queued counts as waiting without polling. A wake-up whose read brings nothing and
// shows no hang-up returns false.
bool TCommPort::waitForInput(Clock::time_point deadline) {
    requireOpen();
    if (head_ < tail_) return true;
    const short events = pollFor(POLLIN, deadline, ECommError::ReadFailed);
    if (events == 0) return false;
    if (fillQueue(ECommError::ReadFailed) > 0) return true;
    if (events & (POLLHUP | POLLERR | POLLNVAL))
        throw ECommError(ECommError::ReadFailed, EIO, failureText(ECommError::ReadFailed, name_, EIO));
    return false;
}

// The whole call shares one deadline, for example 64 bytes get 64 + 250 = 314 ms. A partial write
// goes on from where it stopped, and EAGAIN waits for room.
void TCommPort::WriteBuffer(std::span<const std::uint8_t> data) {
    requireOpen();
    if (data.empty()) return;
    const auto deadline = Clock::now() + milliseconds(data.size()) + kTotalTimeoutConstant;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const short events = pollFor(POLLOUT, deadline, ECommError::WriteFailed);
            if (events == 0) return;
            // Woken without POLLOUT means only error or hang-up flags were set, reported as EIO.
            if ((events & POLLOUT) == 0)
                throw ECommError(ECommError::WriteFailed, EIO,
                                 failureText(ECommError::WriteFailed, name_, EIO));
            continue;
        }
        // A write that takes 0 bytes is treated as a failure to avoid looping without progress.
        const int err = n == 0 ? EIO : errno;
        throw ECommError(ECommError::WriteFailed, err, failureText(ECommError::WriteFailed, name_, err));
    }
}

// Each byte gets its own write time-out and then tcdrain, which waits until that byte has been
// sent; at 115200 baud with 8N1 framing a byte is 10 bits, about 87 µs. A drain interrupted by a
// signal is passed over.
void TCommPort::WriteBufferSlowly(std::span<const std::uint8_t> data) {
    requireOpen();
    for (std::size_t k = 0; k < data.size(); ++k) {
        WriteBuffer(data.subspan(k, 1));
        if (::tcdrain(fd_) != 0 && errno != EINTR) {
            const int err = errno;
            throw ECommError(ECommError::WriteFailed, err, failureText(ECommError::WriteFailed, name_, err));
        }
    }
}

void TCommPort::PutByte(std::uint8_t value) {
    WriteBuffer(std::span<const std::uint8_t>(&value, 1));
}

void TCommPort::PurgeCommPort() {
    requireOpen();
    // The queue is cleared before the system flush, so even a failed flush leaves no read-ahead
    // bytes behind.
    head_ = tail_ = 0;
    if (::tcflush(fd_, TCIOFLUSH) != 0) {
        const int err = errno;
        throw ECommError(ECommError::PurgeFailed, err, failureText(ECommError::PurgeFailed, name_, err));
    }
}

void TCommPort::PurgeInput() {
    requireOpen();
    // Drops read-ahead and pending input; bytes written but not yet sent are kept.
    head_ = tail_ = 0;
    if (::tcflush(fd_, TCIFLUSH) != 0) {
        const int err = errno;
        throw ECommError(ECommError::PurgeFailed, err, failureText(ECommError::PurgeFailed, name_, err));
    }
}

bool TCommPort::FlushCommPort() {
    requireOpen();
    // Blocks until output has drained, with no time-out of its own.
    return ::tcdrain(fd_) == 0;
}

} // namespace fdx
