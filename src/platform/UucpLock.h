#pragma once
// The lock files by which terminal programs (cu, minicom, the programs built on lockdev) claim a
// serial device without keeping others out of it: "LCK..<device name>" in the lock folder, and
// lockdev's "LCK.<major>.<minor>" by the device's numbers, holding the claiming process's ID as ten
// ASCII digits and a line feed (older programs write it as four binary bytes). A lock whose process
// is gone claims nothing, nor, as lockdev takes it, one that names no process a few seconds after
// it was written (its maker was killed as it wrote it). A port honours the claims of others, and
// while it is open makes its own under both names where the folder lets it, as those programs
// expect; where the folder takes no file, it only looks.
#include <optional>
#include <string>
#include <vector>

#include "platform/SerialPort.h"

namespace platform {

inline constexpr const char* kUucpLockDir = "/var/lock";
inline constexpr const char* kDeviceRoot = "/dev";

class UucpLock {
 public:
  UucpLock() = default;
  ~UucpLock() { Release(); }
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;

  // Looks at the locks of `device` in `dir`, under each name the programs that claim devices may
  // give it: that of the device it stands for, of the path it is given by, and of the links to it
  // in `devRoot`/serial/by-id and by-path, as the last part of each or as its path in `devRoot`
  // ("pts_0"), and under its numbers. Returns the claim of the live process that one of them names.
  // Where none claims it, the stale locks under those names go, and this process's own lock is
  // made, under the device's own name and its numbers, where the folder takes it.
  std::optional<PortClaim> Take(const std::string& dir, const std::string& device,
                                const std::string& devRoot = kDeviceRoot);
  // Removes the locks this process made, while they still name this process.
  void Release();
  // The lock files made, none when none.
  const std::vector<std::string>& Paths() const { return paths_; }

 private:
  std::vector<std::string> paths_;
};

}  // namespace platform
