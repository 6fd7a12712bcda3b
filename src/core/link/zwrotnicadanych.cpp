/*
 * Forwards each call to the serial port when route_ is kRouteSerial and to the HID device for any
 * other value; with no HID device, that route sends nothing and reads 0, empty or false.
 */
#include "core/link/zwrotnicadanych.h"

#include <algorithm>
#include <thread>

namespace fdx {

TZwrotnicaPortuDanych::TZwrotnicaPortuDanych(TCommPort& port, THID_Device* hid) : port_(port), hid_(hid) {}

void TZwrotnicaPortuDanych::Send(std::span<const std::uint8_t> data) {
    if (serial()) {
        try {
            port_.WriteBuffer(data);
        } catch (const ECommError&) {
        }
        return;
    }
    // Empty data is skipped, and longer data is cut to kMaxReportData bytes before it reaches the
    // device.
    if (hid_ && !data.empty()) hid_->Write(data.first(std::min(data.size(), THID_Device::kMaxReportData)));
}

void TZwrotnicaPortuDanych::SendByte(std::uint8_t value) {
    if (serial()) {
        port_.PutByte(value);
        return;
    }
    if (hid_) hid_->Write(std::span<const std::uint8_t>(&value, 1));
}

std::size_t TZwrotnicaPortuDanych::BytesWaiting() {
    if (!serial()) return hid_ ? hid_->BytesWaiting() : 0;
    try {
        return port_.BytesAvailable();
    } catch (const ECommError&) {
        return 0;
    }
}

std::size_t TZwrotnicaPortuDanych::Read(std::span<std::uint8_t> buffer) {
    if (!serial()) return hid_ ? hid_->Read(buffer) : 0;
    try {
        return port_.ReadBytes(buffer);
    } catch (const ECommError&) {
        return 0;
    }
}

std::optional<std::uint8_t> TZwrotnicaPortuDanych::ReadByte() {
    // An ECommError from GetByte reaches the caller here.
    if (serial()) return port_.GetByte();
    std::uint8_t byte = 0;
    if (hid_ && hid_->Read(std::span<std::uint8_t>(&byte, 1)) == 1) return byte;
    return std::nullopt;
}

bool TZwrotnicaPortuDanych::waitForInput(Clock::time_point deadline) {
    if (serial()) {
        try {
            // A successful wait returns at once; an ECommError falls through to the plain sleep
            // below.
            return port_.waitForInput(deadline);
        } catch (const ECommError&) {
        }
    } else if (hid_) {
        return hid_->waitForInput(deadline);
    }
    // Reached by a failing serial port or a missing HID device: both wait out the deadline.
    std::this_thread::sleep_until(deadline);
    return false;
}

} // namespace fdx
