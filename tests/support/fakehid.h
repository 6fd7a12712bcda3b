#pragma once
// A USB HID device of the tests' own behind the HID backend: the interfaces it lists, which opens
// fail, the input reports it sends and the output reports it was sent.
#include "core/link/hidbackend.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fdx::test {
using Report = std::array<std::uint8_t, HidBackend::kReportSize>;

// An input report as the welder sends it: byte 1 the count, the data from byte 2.
inline Report inputReport(const std::string& data) {
    Report report{};
    report[1] = static_cast<std::uint8_t>(data.size());
    std::copy(data.begin(), data.end(), report.begin() + 2);
    return report;
}

// The device side: the interfaces it lists, which opens fail, the reports it will send and the
// reports it was sent. Shared with the handles it gives out.
struct FakeDevice {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<HidBackend::Interface> interfaces;
    int failOpen = 0; // the first (1) or second (2) open of the path fails
    int opens = 0;
    std::deque<Report> input;
    std::vector<Report> written;
    int writeError = 0;
    std::size_t reportsTaken = 0;

    void send(const Report& report) {
        const std::lock_guard lock(mutex);
        input.push_back(report);
        arrived.notify_all();
    }
    std::size_t taken() {
        const std::lock_guard lock(mutex);
        return reportsTaken;
    }
};

class FakeHandle final : public HidBackend::Handle {
  public:
    explicit FakeHandle(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
    int readReport(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) override {
        std::unique_lock lock(device_->mutex);
        if (!device_->arrived.wait_for(lock, timeout, [&] { return !device_->input.empty(); })) return 0;
        std::copy(device_->input.front().begin(), device_->input.front().end(), report.begin());
        device_->input.pop_front();
        ++device_->reportsTaken;
        return static_cast<int>(HidBackend::kReportSize);
    }
    int writeReport(std::span<const std::uint8_t> report) override {
        const std::lock_guard lock(device_->mutex);
        if (device_->writeError != 0) return -1;
        Report kept{};
        std::copy(report.begin(), report.end(), kept.begin());
        device_->written.push_back(kept);
        return static_cast<int>(report.size());
    }
    int lastError() const override { return device_->writeError; }

  private:
    std::shared_ptr<FakeDevice> device_;
};

class FakeBackend final : public HidBackend {
  public:
    explicit FakeBackend(std::shared_ptr<FakeDevice> device) : device_(std::move(device)) {}
    std::vector<Interface> enumerate() override {
        const std::lock_guard lock(device_->mutex);
        return device_->interfaces;
    }
    std::unique_ptr<Handle> open(const std::string& path, int& error) override {
        const std::lock_guard lock(device_->mutex);
        ++device_->opens;
        const bool known = std::any_of(device_->interfaces.begin(), device_->interfaces.end(),
                                       [&](const Interface& i) { return i.path == path; });
        if (!known || device_->failOpen == device_->opens) {
            error = known ? EACCES : ENOENT;
            return nullptr;
        }
        error = 0;
        return std::make_unique<FakeHandle>(device_);
    }

  private:
    std::shared_ptr<FakeDevice> device_;
};

} // namespace fdx::test
