#pragma once
#include "core/link/commport.h"
#include "core/link/identification.h"
#include "core/link/linkchannel.h"
#include "core/link/usbhiddevice.h"
#include "core/link/welderjobs.h"
#include "core/link/zwrotnicadanych.h"

namespace fdx {

// The program-wide link objects, built once before the main window and alive for the whole
// run: the serial port, the USB HID device, the data port switch routing to either, the channel that frames
// commands and reads replies, the connection state the search sets, and the one-job-at-a-time guard every
// welder command takes.
struct WelderLink {
    explicit WelderLink(LinkKey key = LinkKey()) : channel(zwrotnica, std::move(key)) {}
    WelderLink(const WelderLink&) = delete;
    WelderLink& operator=(const WelderLink&) = delete;

    TCommPort port;
    UsbHidDevice hid{hidapiBackend()};
    TZwrotnicaPortuDanych zwrotnica{port, &hid};
    LinkChannel channel;
    WelderConnection connection;
    WelderJobs jobs;
};

} // namespace fdx
