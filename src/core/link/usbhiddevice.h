#pragma once
#include "core/link/hidbackend.h"
#include "core/link/hiddevice.h"
#include "core/link/hidreceivestore.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

namespace fdx {

// The welder on USB (HID_Device): found among the system's HID interfaces by its hardware
// identifier, opened once for reading and once for writing, its input reports collected into the
// receive store by a reader thread (HID_Read_Thread) that lives from Open to Close.
class UsbHidDevice final : public THID_Device {
  public:
    // Found by this text in the hardware identifier, in any letter case.
    static constexpr const char* kHardwareMatch = "vid_16c0&pid_0480";
    // How long one read of the reader thread waits for a report before it looks whether to end.
    static constexpr std::chrono::milliseconds kReadSlice{100};
    // A report whose byte 1 reads this carries no data.
    static constexpr std::uint8_t kNoData = 255;

    enum OpenResult : int {
        Opened = 0,
        AlreadyOpen = 1,
        CannotOpenForReading = 2,
        CannotOpenForWriting = 3,
        CannotCreateThread = 4,
    };

    // Starts the reader thread; std::system_error when the system cannot (as std::jthread does).
    using ThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)>)>;

    explicit UsbHidDevice(std::unique_ptr<HidBackend> backend, ThreadStarter starter = {});
    ~UsbHidDevice() override;
    UsbHidDevice(const UsbHidDevice&) = delete;
    UsbHidDevice& operator=(const UsbHidDevice&) = delete;

    // Looks for the device: found and not present before, it is opened and marked present; gone
    // after it was present, it is closed and marked not present. Whether it is present.
    bool CheckPresence();
    int Open();
    void Close();

    // One output report: byte 1 the count (1 to 63), the data from byte 2, all 65 bytes in one
    // write. 0, or the system's error code (EBADF while not open); std::length_error for an empty
    // or longer data.
    int WriteReport(std::span<const std::uint8_t> data);

    void Write(std::span<const std::uint8_t> data) override;
    std::size_t BytesWaiting() const override;
    std::size_t Read(std::span<std::uint8_t> buffer) override;
    bool waitForInput(Clock::time_point deadline) override;

    bool present() const { return present_; }
    bool isOpen() const { return open_; }
    const std::string& devicePath() const { return devicePath_; }
    int lastReadError() const { return lastReadError_; }
    int lastWriteError() const { return lastWriteError_; }
    // The reader thread's two flags: it runs and no received byte waits; received bytes wait.
    bool readerTicking() const { return ticking_; }
    bool inReportHasData() const { return hasData_; }

  private:
    void readReports(std::stop_token stop);

    std::unique_ptr<HidBackend> backend_;
    ThreadStarter starter_;
    bool present_ = false;
    std::atomic<bool> open_ = false;
    std::string devicePath_;
    int lastReadError_ = 0;
    int lastWriteError_ = 0;
    std::unique_ptr<HidBackend::Handle> readHandle_;
    std::unique_ptr<HidBackend::Handle> writeHandle_;
    HidReceiveStore store_;
    std::atomic<bool> ticking_ = false;
    std::atomic<bool> hasData_ = false;
    std::mutex stateMutex_;
    std::condition_variable_any stateChanged_;
    std::jthread reader_;
};

} // namespace fdx
