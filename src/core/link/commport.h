#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace fdx {

// A serial port failure: the class's error code (which operation failed) and errno at the moment.
class ECommError : public std::runtime_error {
  public:
    // Codes of the failing operation; 2, 3 and 13 are not used.
    enum Code : int {
        BadBaudRate = 1,
        BadParity = 4,
        BadByteSize = 5,
        PortAlreadyOpen = 6,
        PortNotOpen = 7,
        OpenFailed = 8,
        WriteFailed = 9,
        ReadFailed = 10,
        CloseFailed = 11,
        PurgeFailed = 12,
        GetStateFailed = 14,
        SetStateFailed = 15,
        SetupCommFailed = 16,
        SetTimeoutsFailed = 17,
        InQueueFailed = 18,
    };

    ECommError(int code, int lastError, const std::string& message);

    int code() const { return code_; }
    int lastError() const { return lastError_; }

  private:
    int code_;
    int lastError_;
};

enum class Parity { None, Odd, Even, Mark, Space };

// One serial port: a POSIX terminal device in raw mode (8N1 unless told otherwise), with the read
// and write time-outs the welder link relies on. Works on pseudo-terminals: it never asks for
// modem-control lines. Used from one thread only.
class TCommPort {
  public:
    using Clock = std::chrono::steady_clock;

    // Time-outs: a read ends 15 ms after the last byte once a byte came, and at the latest after
    // 1 ms per requested byte + 250 ms; a write gives up after 1 ms per byte + 250 ms.
    static constexpr std::chrono::milliseconds kInterByteTimeout{15};
    static constexpr std::chrono::milliseconds kTotalTimeoutConstant{250};
    static constexpr std::size_t kInputQueueSize = 32768;

    TCommPort();
    ~TCommPort();
    TCommPort(const TCommPort&) = delete;
    TCommPort& operator=(const TCommPort&) = delete;

    // Opening an open port does nothing; closing a closed one likewise.
    void OpenCommPort();
    void CloseCommPort();
    bool GetConnected() const { return fd_ >= 0; }

    // The device path (e.g. /dev/ttyUSB0). Raises code 6 while the port is open.
    void SetCommPort(const std::string& name);
    const std::string& GetCommPort() const { return name_; }

    // Stored, and applied at once to an open port; a failure puts the old value back and raises 1, 4 or 5.
    void SetBaudRate(int baud);
    int GetBaudRate() const { return baud_; }
    void SetParity(Parity parity);
    Parity GetParity() const { return parity_; }
    void SetByteSize(int bits);
    int GetByteSize() const { return byteSize_; }

    // One system write (repeated while the driver takes part of it) within the write time-out;
    // bytes not taken by then are dropped, as the caller is not told the count.
    void WriteBuffer(std::span<const std::uint8_t> data);
    // One byte per write, each waited out on the line before the next.
    void WriteBufferSlowly(std::span<const std::uint8_t> data);
    void PutByte(std::uint8_t value);

    // Up to buffer.size() bytes within the read time-outs; returns the count. When fewer arrived
    // a zero byte is stored just after them.
    std::size_t ReadBytes(std::span<std::uint8_t> buffer);
    // One byte, or none when nothing arrived within the read time-out (callers first ask
    // BytesAvailable, so this normally returns at once).
    std::optional<std::uint8_t> GetByte();

    // Bytes received and not yet read. Bytes are taken from the driver into an input queue of
    // our own, so reading many single bytes costs no system call each.
    std::size_t BytesAvailable();
    // Discards both directions, the input queue included.
    void PurgeCommPort();
    // Discards the input only (read ahead and pending); what was written still goes out.
    void PurgeInput();
    // Waits until everything written has left; false when the system refuses.
    bool FlushCommPort();

    // Sleeps in poll() until input is waiting or the deadline passes: true when input is waiting.
    // A port that hung up raises code 10.
    bool waitForInput(Clock::time_point deadline);

    // For a socket notifier. Input already in our queue does not wake it: see hasQueuedInput().
    int fileDescriptor() const { return fd_; }
    bool hasQueuedInput() const { return head_ < tail_; }

  private:
    void requireOpen() const;
    void applyLineSettings(int failCode);
    std::size_t fillQueue(int failCode);
    std::size_t takeQueued(std::span<std::uint8_t> out);
    // The events seen, or 0 when the deadline passed first.
    short pollFor(short events, Clock::time_point deadline, int failCode);

    std::string name_;
    int fd_ = -1;
    int baud_ = 115200;
    int byteSize_ = 8;
    Parity parity_ = Parity::None;
    std::vector<std::uint8_t> queue_;
    std::size_t head_ = 0;
    std::size_t tail_ = 0;
};

} // namespace fdx
