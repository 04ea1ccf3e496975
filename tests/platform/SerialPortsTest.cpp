// Which device each COM number stands for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/SerialPorts.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

struct FakeDevices : ::testing::Test {
  FakeDevices() {
    for (const char* n : {"ttyUSB0", "ttyUSB1", "ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyS1", "ttyS10", "tty1"})
      Touch(root / "dev" / n);
    fs::create_directories(root / "dev" / "serial" / "by-id");
    fs::create_symlink("../../ttyUSB0", root / "dev" / "serial" / "by-id" / "usb-FTDI_FT232R-if00");
    // Only ttyS0 has a UART behind it.
    Write(root / "sys" / "class" / "tty" / "ttyS0" / "type", "4\n");
    Write(root / "sys" / "class" / "tty" / "ttyS1" / "type", "0\n");
    scan.devRoot = (root / "dev").string();
    scan.sysRoot = (root / "sys").string();
  }
  static void Touch(const fs::path& p) { Write(p, ""); }
  static void Write(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string Dev(const std::string& rel) const { return (root / "dev" / rel).string(); }

  testsupport::TempDir folder;
  fs::path root{folder.path()};
  DeviceScan scan;
};

TEST_F(FakeDevices, AdaptersFirstByStableNameThenPortsWithHardware) {
  EXPECT_EQ(DetectSerialDevices(scan),
            (std::vector<std::string>{Dev("serial/by-id/usb-FTDI_FT232R-if00"), Dev("ttyUSB1"), Dev("ttyUSB2"),
                                      Dev("ttyUSB10"), Dev("ttyACM0"), Dev("ttyS0")}));
}

TEST_F(FakeDevices, PinnedPortsKeepTheirDeviceAndTheRestFillInOrder) {
  IniFile ini;
  ini.Parse("[Ports]\nCOM2=/dev/ttyS5\ncom3=" + Dev("ttyUSB2") + "\n");
  ComPortMap map(ini, DetectSerialDevices(scan));
  EXPECT_EQ(map.DeviceFor(1), Dev("serial/by-id/usb-FTDI_FT232R-if00"));
  EXPECT_EQ(map.DeviceFor(2), "/dev/ttyS5");
  EXPECT_EQ(map.DeviceFor(3), Dev("ttyUSB2"));
  EXPECT_EQ(map.DeviceFor(4), Dev("ttyUSB1"));  // ttyUSB2 is pinned to COM3, so not offered again
  EXPECT_EQ(map.DeviceFor(5), Dev("ttyUSB10"));
  EXPECT_EQ(map.DeviceFor(7), Dev("ttyS0"));
  EXPECT_EQ(map.DeviceFor(8), "");
  EXPECT_EQ(map.DeviceFor(0), "");
  EXPECT_EQ(map.DeviceFor(17), "");
  EXPECT_EQ(map.Label(2), "COM2  (/dev/ttyS5)");
  EXPECT_EQ(map.Label(16), "COM16");
}

// A port that looks its device up as it opens finds the settings and the devices as they are then,
// as a window opened afresh would: what was unplugged and came back under another name.
TEST_F(FakeDevices, TheDeviceForNowReadsTheSettingsAtEachCall) {
  const std::string settings = (root / "Tramelo.ini").string();
  for (const char* dev : {"/dev/ttyUSB0", "/dev/ttyUSB1"}) {
    Write(settings, std::string("[Ports]\nCOM1=") + dev + "\n");
    EXPECT_EQ(DeviceForNow(settings, 1), dev);
  }
}

}  // namespace
