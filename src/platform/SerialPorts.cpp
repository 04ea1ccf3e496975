/*
 * Finds the serial devices present and assigns them to COM 1..16. DetectSerialDevices scans by-id
 * links, then ttyUSB and ttyACM nodes, then the ttyS nodes whose UART sysfs reports, each folder
 * in natural order. It lists a device once by its canonical path, so a by-id link hides the ttyUSB
 * node it leads to. ComPortMap first takes the pins in the settings' [Ports] section, then hands
 * the detected devices, in that order and skipping pinned ones, to the free numbers; PortsNow
 * builds a map afresh from the file and a new scan at each call.
 */
#include "platform/SerialPorts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/AtomicFile.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

// ttyUSB2 before ttyUSB10.
bool NaturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
      // Leading zeros go but one digit stays, so "007" and "7" both become "7" and "000" becomes
      // "0"; a longer digit run is then the larger number, as with 10 against 2.
      na.erase(0, std::min(na.find_first_not_of('0'), na.size() - 1));
      nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size() - 1));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name is a prefix of the other: the one with less left sorts first, so "ttyS" precedes
  // "ttyS1".
  return a.size() - i < b.size() - j;
}

std::vector<std::string> Entries(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  std::error_code ec;
  // A missing or unreadable folder, or an error partway through the listing, just ends the list
  // early; nothing throws.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

std::string Canonical(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::canonical(p, ec);
  // A path that cannot be resolved, such as a dangling link, serves as its own key.
  return ec ? p.string() : c.string();
}

}  // namespace

std::vector<std::string> DetectSerialDevices(const DeviceScan& scan) {
  std::vector<std::string> found;
  std::set<std::string> seen;  // canonical paths already listed
  fs::path dev(scan.devRoot);

  for (const std::string& name : Entries(dev / "serial" / "by-id", "")) {
    fs::path p = dev / "serial" / "by-id" / name;
    if (seen.insert(Canonical(p)).second) found.push_back(p.string());
  }
  for (const char* prefix : {"ttyUSB", "ttyACM"})
    for (const std::string& name : Entries(dev, prefix)) {
      fs::path p = dev / name;
      if (seen.insert(Canonical(p)).second) found.push_back(p.string());
    }
  auto present = scan.uartPresent;
  if (!present) {
    present = [&scan](const std::string& name) {
      // sysfs reports UART type 0 for a port with nothing behind it; an attribute holds a page at most.
      auto type = ReadFileUpTo((fs::path(scan.sysRoot) / "class" / "tty" / name / "type").string(), 4096).data;
      return type && !type->empty() && type->front() != '0';
    };
  }
  for (const std::string& name : Entries(dev, "ttyS")) {
    fs::path p = dev / name;
    // present is asked first, so a port with no UART never enters seen.
    if (present(name) && seen.insert(Canonical(p)).second) found.push_back(p.string());
  }
  return found;
}

ComPortMap::ComPortMap(const IniFile& settings, const std::vector<std::string>& detected) {
  std::set<std::string> pinned;
  for (int n = 1; n <= kComPortCount; ++n) {
    std::string dev = settings.GetString("Ports", "COM" + std::to_string(n), "");
    if (dev.empty()) continue;
    devices_[n - 1] = dev;
    // Pins are keyed by canonical path, so a detected link to a pinned device is skipped as well.
    pinned.insert(Canonical(dev));
  }
  size_t next = 0;
  for (int n = 1; n <= kComPortCount; ++n) {
    if (!devices_[n - 1].empty()) continue;
    while (next < detected.size() && pinned.count(Canonical(detected[next]))) ++next;
    if (next < detected.size()) devices_[n - 1] = detected[next++];
  }
}

std::string ComPortMap::DeviceFor(int n) const {
  if (n < 1 || n > kComPortCount) return {};
  return devices_[n - 1];
}

ComPortMap PortsNow(const std::string& settingsPath) {
  IniFile settings(settingsPath);
  settings.Load();
  return ComPortMap(settings, DetectSerialDevices());
}

// Loads the settings and rescans the devices on every call.
std::string DeviceForNow(const std::string& settingsPath, int n) { return PortsNow(settingsPath).DeviceFor(n); }

std::string ComPortMap::Label(int n) const {
  std::string label = "COM" + std::to_string(n);
  std::string dev = DeviceFor(n);
  if (!dev.empty()) label += "  (" + dev + ")";
  return label;
}

}  // namespace platform
