/*
 * Manages the welder's HID interface and its reader thread. CheckPresence scans the backend's
 * interfaces, opens the device when it appears and closes it when it goes. Open takes two handles
 * and starts a reader thread that fills the receive store, while Read, BytesWaiting and
 * waitForInput read back from that store. The reader sleeps on stateChanged_ under stateMutex_
 * while open_ is false and ends through its stop token, which Close requests and joins before it
 * releases the handles.
 */
#include "core/link/usbhiddevice.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace fdx {
namespace {
// The starter used when the constructor gets an empty one; a std::system_error from whichever
// starter is used becomes CannotCreateThread in Open.
std::jthread startThread(std::function<void(std::stop_token)> body) {
    return std::jthread(std::move(body));
}
} // namespace

UsbHidDevice::UsbHidDevice(std::unique_ptr<HidBackend> backend, ThreadStarter starter)
    : backend_(std::move(backend)), starter_(starter ? std::move(starter) : ThreadStarter(startThread)) {}

UsbHidDevice::~UsbHidDevice() {
    Close();
}

bool UsbHidDevice::CheckPresence() {
    bool found = false;
    // The first interface whose hardware identifier contains kHardwareMatch wins, and its path is
    // taken on every call, even while the device stays present.
    for (const HidBackend::Interface& candidate : backend_->enumerate()) {
        if (!QString::fromStdString(candidate.hardwareId)
                 .contains(QLatin1String(kHardwareMatch), Qt::CaseInsensitive))
            continue;
        devicePath_ = candidate.path;
        found = true;
        break;
    }
    // Only a change acts: a device found while already present is left as it is.
    if (found && !present_) {
        Open();
        present_ = true;
    } else if (!found && present_) {
        // The device was pulled: its handles are worth nothing now and its reader would only
        // read errors, so both go.
        Close();
        present_ = false;
    }
    return present_;
}

int UsbHidDevice::Open() {
    // Any step that fails releases the handles taken before it, so a failed Open holds nothing.
    if (open_) return AlreadyOpen;
    int error = 0;
    readHandle_ = backend_->open(devicePath_, error);
    if (!readHandle_) {
        lastReadError_ = error;
        return CannotOpenForReading;
    }
    writeHandle_ = backend_->open(devicePath_, error);
    if (!writeHandle_) {
        lastWriteError_ = error;
        readHandle_.reset();
        return CannotOpenForWriting;
    }
    // Cleared before the reader starts, so no byte from an earlier opening is read as new.
    store_.clear();
    try {
        // The thread starts while open_ is still false, so it sleeps in its wait until the lines
        // below set open_.
        reader_ = starter_([this](std::stop_token stop) { readReports(stop); });
    } catch (const std::system_error&) {
        readHandle_.reset();
        writeHandle_.reset();
        return CannotCreateThread;
    }
    {
        // Set under the mutex so the reader cannot check the predicate, miss the change and then
        // sleep.
        const std::lock_guard lock(stateMutex_);
        open_ = true;
    }
    stateChanged_.notify_all();
    return Opened;
}

void UsbHidDevice::Close() {
    {
        const std::lock_guard lock(stateMutex_);
        // Cleared first so the reader goes back to sleep instead of reading; this also makes Close
        // harmless when nothing is open, as from the destructor.
        open_ = false;
    }
    if (reader_.joinable()) {
        reader_.request_stop();
        stateChanged_.notify_all();
        // Joined before the handles are reset, so the reader never uses a released handle; the
        // flags are cleared after the join so the thread cannot set them again.
        reader_.join();
    }
    reader_ = std::jthread();
    ticking_ = false;
    hasData_ = false;
    readHandle_.reset();
    writeHandle_.reset();
}

void UsbHidDevice::readReports(std::stop_token stop) {
    ticking_ = true;
    std::array<std::uint8_t, HidBackend::kReportSize> report{};
    while (!stop.stop_requested()) {
        {
            // Until it is opened (or asked to end) the thread sleeps rather than loops.
            std::unique_lock lock(stateMutex_);
            // The wait returns false only when a stop was requested, which ends the thread.
            if (!stateChanged_.wait(lock, stop, [&] { return open_.load(); })) break;
        }
        const int read = readHandle_->readReport(report, kReadSlice);
        if (read < 0) {
            // A failing device would fail again at once: the next try waits out a read's time.
            std::unique_lock lock(stateMutex_);
            stateChanged_.wait_for(lock, stop, kReadSlice, [] { return false; });
            continue;
        }
        // Zero means the read slice passed without a report: loop to look at the stop token again.
        if (read == 0) continue;
        // A report shorter than kReportSize is ignored, and so is one marked kNoData. Otherwise
        // byte 1 is the count, clipped to kMaxReportData: byte 1 reading 5 appends bytes 2 to 6. A
        // false from append ends the thread.
        if (static_cast<std::size_t>(read) == HidBackend::kReportSize && report[1] != kNoData) {
            const std::size_t count = std::min<std::size_t>(report[1], kMaxReportData);
            if (!store_.append(std::span<const std::uint8_t>(report).subspan(2, count), stop)) break;
        }
        // The two flags are always opposites once a report has been handled.
        const bool waiting = store_.waiting() > 0;
        ticking_ = !waiting;
        hasData_ = waiting;
    }
}

int UsbHidDevice::WriteReport(std::span<const std::uint8_t> data) {
    // Checked before the open state, so bad lengths throw even while the device is closed.
    if (data.empty() || data.size() > kMaxReportData)
        throw std::length_error("an output report carries 1 to 63 bytes, not " + std::to_string(data.size()));
    if (!open_ || !writeHandle_) return EBADF;
    // Zero-filled: for 3 data bytes, byte 0 stays 0, byte 1 is 3, bytes 2 to 4 hold the data and
    // the rest are 0.
    std::array<std::uint8_t, HidBackend::kReportSize> report{};
    report[1] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), report.begin() + 2);
    if (writeHandle_->writeReport(report) < 0) return writeHandle_->lastError();
    return 0;
}

void UsbHidDevice::Write(std::span<const std::uint8_t> data) {
    // The switch does not hear of a failed write: the welder's silence shows it.
    if (!data.empty()) WriteReport(data.first(std::min(data.size(), kMaxReportData)));
}

std::size_t UsbHidDevice::BytesWaiting() const {
    return store_.waiting();
}

// Runs on the caller's thread while the reader appends; the store is the only thing the two
// threads share here.
std::size_t UsbHidDevice::Read(std::span<std::uint8_t> buffer) {
    return store_.read(buffer);
}

bool UsbHidDevice::waitForInput(Clock::time_point deadline) {
    return store_.waitForData(deadline);
}

} // namespace fdx
