/*
 * Checks TZwrotnicaPortuDanych, which sends Send, SendByte, Read, ReadByte, BytesWaiting and
 * waitForInput either to a TCommPort or to a THID_Device, chosen by setRoute. On the serial route
 * a closed or dead port reads as silence and Send does not throw, while SendByte throws
 * ECommError. On the HID route with no device every call is silent, and with a device each send
 * becomes one report. MemoryHid stands in for a device.
 */
#include "core/link/zwrotnicadanych.h"
#include "link_testpeer.h"

#include <gtest/gtest.h>

using namespace fdx;
using namespace std::chrono_literals;

namespace {
// Returns the ECommError code from one SendByte, or 0 when nothing was thrown, so tests can
// compare codes.
int sendByteError(TZwrotnicaPortuDanych& zwrotnica) {
    try {
        zwrotnica.SendByte('T');
    } catch (const ECommError& e) {
        return e.code();
    }
    return 0;
}

// Stands in for the HID link until the device code exists: keeps what was sent and hands out
// what it was given.
class MemoryHid : public THID_Device {
  public:
    void Write(std::span<const std::uint8_t> data) override {
        reports.emplace_back(data.begin(), data.end());
    }
    std::size_t BytesWaiting() const override { return store.size(); }
    // Hands out up to buffer-size bytes from the front of store and removes them, so a later read
    // sees only what is left.
    std::size_t Read(std::span<std::uint8_t> buffer) override {
        const std::size_t n = std::min(buffer.size(), store.size());
        std::copy_n(store.begin(), n, buffer.begin());
        store.erase(0, n);
        return n;
    }
    // Ready only when store already holds bytes; the deadline is not used.
    bool waitForInput(Clock::time_point) override { return !store.empty(); }

    std::vector<std::vector<std::uint8_t>> reports;
    std::string store;
};
} // namespace

// A new router starts on the serial route. With the port never opened, SendByte fails with code 7
// and ReadByte throws, while the other calls report nothing.
TEST(Zwrotnica, ClosedSerialPortIsSilentExceptForSingleByteSends) {
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica(port);
    std::vector<std::uint8_t> buffer(8);
    EXPECT_EQ(zwrotnica.route(), TZwrotnicaPortuDanych::kRouteSerial);
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);
    EXPECT_EQ(zwrotnica.Read(buffer), 0u);
    EXPECT_NO_THROW(zwrotnica.Send(buffer));
    EXPECT_FALSE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 20ms));
    EXPECT_EQ(sendByteError(zwrotnica), 7);
    EXPECT_THROW(zwrotnica.ReadByte(), ECommError);
}

// Once the far end hangs up, the port is still open, but SendByte now fails with code 9 instead of
// 7.
TEST(Zwrotnica, DeadSerialLineShowsAsSilenceButForSingleByteSends) {
    test::PtyPeer peer;
    TCommPort port;
    port.SetCommPort(peer.path());
    port.OpenCommPort();
    TZwrotnicaPortuDanych zwrotnica(port);
    peer.hangUp();
    std::vector<std::uint8_t> buffer(8);
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);
    EXPECT_EQ(zwrotnica.Read(buffer), 0u);
    EXPECT_NO_THROW(zwrotnica.Send(buffer));
    EXPECT_FALSE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 20ms));
    EXPECT_EQ(sendByteError(zwrotnica), 9);
}

// Send and SendByte reach the far end in order; ReadByte then takes the first reply byte and Read
// takes the rest.
TEST(Zwrotnica, SerialRouteCarriesBytesBothWays) {
    test::PtyPeer peer;
    TCommPort port;
    port.SetCommPort(peer.path());
    port.OpenCommPort();
    TZwrotnicaPortuDanych zwrotnica(port);
    const std::vector<std::uint8_t> frame = {'T', 'Z', 'A'};
    zwrotnica.Send(frame);
    zwrotnica.SendByte('!');
    EXPECT_EQ(peer.read(4), "TZA!");
    peer.write("OK\r\n");
    ASSERT_TRUE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 2s));
    EXPECT_EQ(zwrotnica.ReadByte(), 'O');
    std::vector<std::uint8_t> rest(3);
    EXPECT_EQ(zwrotnica.Read(rest), 3u);
    EXPECT_EQ(std::string(rest.begin(), rest.end()), "K\r\n");
}

// Without a device every call succeeds and yields nothing, and ReadByte gives an empty optional
// rather than throwing.
TEST(Zwrotnica, HidRouteWithoutADeviceIsASilentLine) {
    TCommPort port;
    TZwrotnicaPortuDanych zwrotnica(port);
    zwrotnica.setRoute(TZwrotnicaPortuDanych::kRouteHid);
    std::vector<std::uint8_t> buffer(8);
    EXPECT_NO_THROW(zwrotnica.Send(buffer));
    EXPECT_NO_THROW(zwrotnica.SendByte(1));
    EXPECT_EQ(zwrotnica.BytesWaiting(), 0u);
    EXPECT_EQ(zwrotnica.Read(buffer), 0u);
    EXPECT_FALSE(zwrotnica.ReadByte().has_value());
    EXPECT_FALSE(zwrotnica.waitForInput(TZwrotnicaPortuDanych::Clock::now() + 20ms));
}

// A 100-byte Send gives one 63-byte report and the other 37 bytes are in no report; SendByte gives
// a separate one-byte report.
TEST(Zwrotnica, HidRouteSendsOneReportOfAtMost63Bytes) {
    TCommPort port;
    MemoryHid hid;
    TZwrotnicaPortuDanych zwrotnica(port, &hid);
    zwrotnica.setRoute(TZwrotnicaPortuDanych::kRouteHid);
    const std::vector<std::uint8_t> big(100, 'x');
    zwrotnica.Send(big);
    zwrotnica.SendByte('y');
    ASSERT_EQ(hid.reports.size(), 2u);
    EXPECT_EQ(hid.reports[0].size(), 63u);
    EXPECT_EQ(hid.reports[1], std::vector<std::uint8_t>{'y'});
    // Bytes put into store are seen by BytesWaiting and read back one by one until ReadByte finds
    // nothing.
    hid.store = "AB";
    EXPECT_EQ(zwrotnica.BytesWaiting(), 2u);
    EXPECT_EQ(zwrotnica.ReadByte(), 'A');
    EXPECT_EQ(zwrotnica.ReadByte(), 'B');
    EXPECT_FALSE(zwrotnica.ReadByte().has_value());
}
