#pragma once
// Which device "COM n" stands for. The settings file's [Ports] section can pin a port
// ("COM3=/dev/ttyUSB1"); the numbers not pinned go, in order, to the serial devices present:
// USB and ACM adapters first, by their stable /dev/serial/by-id names where those exist, then
// the /dev/ttyS* ports that have a UART behind them (most of those are phantoms).
#include <functional>
#include <string>
#include <vector>

#include "platform/IniFile.h"

namespace platform {

inline constexpr int kComPortCount = 16;

struct DeviceScan {
  std::string devRoot = "/dev";
  std::string sysRoot = "/sys";
  // Whether a /dev/ttyS* has hardware behind it; the default asks sysfs for the UART type.
  std::function<bool(const std::string& name)> uartPresent;
};

// The serial devices present, in the order they take the free COM numbers.
std::vector<std::string> DetectSerialDevices(const DeviceScan& scan = {});

class ComPortMap {
 public:
  ComPortMap() = default;
  ComPortMap(const IniFile& settings, const std::vector<std::string>& detected);

  // The device of COM n, "" when none.
  std::string DeviceFor(int n) const;
  // The entry of a port list: "COM1" and, when a device is assigned, the device beside it.
  std::string Label(int n) const;

 private:
  std::vector<std::string> devices_ = std::vector<std::string>(kComPortCount);
};

// The ports as the settings file at `settingsPath` and the devices present give them at the call.
ComPortMap PortsNow(const std::string& settingsPath);
// The device of COM n so. A port that looks its device up with this as it opens finds what was
// plugged in, or in again, after the port was made, as a window opened afresh would.
std::string DeviceForNow(const std::string& settingsPath, int n);

}  // namespace platform
