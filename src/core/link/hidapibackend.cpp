/*
 * Implements HidBackend on top of the hidapi library. HidapiBackend initialises hidapi once per
 * process, lists HID interfaces with a hardware identifier built from their vendor and product
 * ids, and opens one by path into an HidapiHandle. The handle owns the hid_device and closes it on
 * destruction. Failures come back as -1 or null, with errno, or EIO, kept as the error code.
 */
#include "core/link/hidbackend.h"

#include <hidapi.h>

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace fdx {
namespace {
// The code of the failure hidapi just reported, or EIO where the system left none.
int systemError() {
    // Callers clear errno before each hidapi call, so a nonzero value here belongs to that call.
    return errno != 0 ? errno : EIO;
}

class HidapiHandle final : public HidBackend::Handle {
  public:
    explicit HidapiHandle(hid_device* device) : device_(device) {}
    ~HidapiHandle() override { hid_close(device_); }
    HidapiHandle(const HidapiHandle&) = delete;
    HidapiHandle& operator=(const HidapiHandle&) = delete;

    // Byte 0 of the report is the report number, so data is read from index 1 and byte 0 is set to
    // 0. A read of 10 bytes returns 11, a time-out returns 0, and a too-small buffer returns -1
    // without changing lastError.
    int readReport(std::span<std::uint8_t> report, std::chrono::milliseconds timeout) override {
        if (report.size() < HidBackend::kReportSize) return -1;
        // hidraw gives a device without numbered reports its data without the report number.
        errno = 0;
        const int read = hid_read_timeout(device_, report.data() + 1, HidBackend::kReportSize - 1,
                                          static_cast<int>(timeout.count()));
        if (read < 0) {
            error_ = systemError();
            return -1;
        }
        if (read == 0) return 0;
        report[0] = 0;
        return read + 1;
    }

    int writeReport(std::span<const std::uint8_t> report) override {
        errno = 0;
        // The report goes out as given, with its first byte as the report number.
        const int written = hid_write(device_, report.data(), report.size());
        if (written < 0) error_ = systemError();
        return written;
    }

    int lastError() const override { return error_; }

  private:
    hid_device* device_;
    int error_ = 0;
};

class HidapiBackend final : public HidBackend {
  public:
    HidapiBackend() {
        static std::once_flag once;
        // hid_init runs once, even when several backends are made or they are made from different
        // threads.
        std::call_once(once, [] { hid_init(); });
    }

    std::vector<Interface> enumerate() override {
        std::vector<Interface> found;
        hid_device_info* all = hid_enumerate(0, 0);
        for (const hid_device_info* d = all; d; d = d->next) {
            // The hardware identifier as the system names a HID interface: bus, vendor and product.
            char id[64];
            // Vendor 0x1234 and product 0xABCD give "HID\VID_1234&PID_ABCD": four upper-case hex
            // digits each.
            std::snprintf(id, sizeof id, "HID\\VID_%04X&PID_%04X", d->vendor_id, d->product_id);
            // An interface without a path gets an empty one.
            found.push_back({.path = d->path ? d->path : "", .hardwareId = id});
        }
        // Freed only after the path and identifier have been copied into found.
        hid_free_enumeration(all);
        return found;
    }

    std::unique_ptr<Handle> open(const std::string& path, int& error) override {
        errno = 0;
        hid_device* device = hid_open_path(path.c_str());
        if (!device) {
            error = systemError();
            return nullptr;
        }
        // Success also resets the caller's error to 0.
        error = 0;
        return std::make_unique<HidapiHandle>(device);
    }
};
} // namespace

std::unique_ptr<HidBackend> hidapiBackend() {
    return std::make_unique<HidapiBackend>();
}

} // namespace fdx
