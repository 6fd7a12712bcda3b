/*
 * Checks candidatePorts, which builds the list of serial ports to try. It scans a tty folder for
 * entries that have a device subfolder and a name of a known prefix followed by a number, orders
 * adapters before built-in ports, puts a configured ModemCOM port first and caps the list at
 * fifty. A fixture builds a throwaway tty tree in a temporary folder for each test.
 */
#include "core/app/settings.h"
#include "core/link/portlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

using namespace fdx;
namespace fs = std::filesystem;

namespace {
// A stand-in for /sys/class/tty: one folder per terminal, with a device entry for real ports.
class PortListTest : public ::testing::Test {
  protected:
    // Only with withDevice does the folder get the device subfolder that marks a real port.
    void add(const std::string& name, bool withDevice = true) {
        fs::create_directories(sys / name);
        if (withDevice) fs::create_directories(sys / name / "device");
    }
    // Turns bare names into the /dev paths that candidatePorts returns.
    std::vector<std::string> dev(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const char* n : names)
            out.push_back("/dev/" + std::string(n));
        return out;
    }
    QTemporaryDir dir;
    // Declared after dir, so dir.path() is valid when this is initialised.
    fs::path sys = fs::path(dir.path().toStdString()) / "tty";
};
} // namespace

// Expected order is ttyUSB, then ttyACM, then ttyS by number, so ttyS2 precedes ttyS10. tty0 and
// ttyS3 lack a device folder; ttyprintk and ttyUSBx are dropped despite having one.
TEST_F(PortListTest, AdaptersFirstThenBuiltInPortsInNumberOrder) {
    for (const char* n : {"ttyS10", "ttyS2", "ttyS0", "ttyUSB1", "ttyACM0", "ttyUSB0"})
        add(n);
    add("tty0", false);
    add("ttyS3", false); // no device behind it
    add("ttyprintk");
    add("ttyUSBx");
    EXPECT_EQ(candidatePorts(QString(), sys),
              dev({"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyS0", "ttyS2", "ttyS10"}));
}

TEST_F(PortListTest, ModemComSettingComesFirstOnce) {
    add("ttyUSB0");
    add("ttyS0");
    EXPECT_EQ(candidatePorts("ttyS0", sys), dev({"ttyS0", "ttyUSB0"}));
    // The setting is trimmed and may carry /dev/; either way that port is listed once, at the
    // front.
    EXPECT_EQ(candidatePorts(" /dev/ttyUSB0 ", sys), dev({"ttyUSB0", "ttyS0"}));
    // A path outside /dev is kept as given, ahead of the scanned ports.
    EXPECT_EQ(candidatePorts("/tmp/welder", sys),
              (std::vector<std::string>{"/tmp/welder", "/dev/ttyUSB0", "/dev/ttyS0"}));
}

// Sixty ttyS ports plus the setting are cut to fifty: the setting, then ttyS0 to ttyS48.
TEST_F(PortListTest, AtMostFiftyPorts) {
    for (int k = 0; k < 60; ++k)
        add("ttyS" + std::to_string(k));
    const auto ports = candidatePorts("ttyUSB5", sys);
    ASSERT_EQ(ports.size(), 50u);
    EXPECT_EQ(ports.front(), "/dev/ttyUSB5");
    EXPECT_EQ(ports.back(), "/dev/ttyS48");
}

// Without the folder only the setting is returned; with no setting the list is empty.
TEST_F(PortListTest, MissingSystemFolderLeavesTheSetting) {
    EXPECT_EQ(candidatePorts("ttyUSB3", sys / "absent"), dev({"ttyUSB3"}));
    EXPECT_TRUE(candidatePorts(QString(), sys / "absent").empty());
}

// TSettings reads ModemCOM from the Settings group of the ini file, and candidatePorts(settings)
// puts that value first.
TEST(PortListSettings, ReadsModemComFromTheIniFile) {
    QTemporaryDir dir;
    QFile ini(dir.filePath("FusiondeskX.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\nModemCOM=/tmp/welder-sim-pty\n");
    ini.close();
    TSettings settings(ini.fileName());
    ASSERT_TRUE(settings.OdczytajKonfiguracje());
    EXPECT_EQ(candidatePorts(settings).front(), "/tmp/welder-sim-pty");
}
