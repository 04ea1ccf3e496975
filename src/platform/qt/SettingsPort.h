#pragma once
// A serial port as the settings file names it, with the event loop its waits run on: what a
// window that talks to the unit or a modem holds while it does so. The port looks its device up
// each time it opens, so an adapter plugged in while the window is open is found; the port list's
// labels (`ports`) stay as the window found them.
#include <string>

#include "platform/IniFile.h"
#include "platform/PosixSerialPort.h"
#include "platform/SerialPorts.h"
#include "platform/qt/QtEventLoop.h"

namespace platform {

struct SettingsPort {
  explicit SettingsPort(const std::string& settingsPath)
      : ini(Loaded(settingsPath)),
        ports(ini, DetectSerialDevices()),
        port(loop, [settingsPath](int n) { return DeviceForNow(settingsPath, n); }) {}
  SettingsPort(const SettingsPort&) = delete;
  SettingsPort& operator=(const SettingsPort&) = delete;

  IniFile ini;
  ComPortMap ports;
  QtEventLoop loop;
  PosixSerialPort port;

 private:
  static IniFile Loaded(const std::string& path) {
    IniFile f(path);
    f.Load();
    return f;
  }
};

}  // namespace platform
