#pragma once
// A file system of a test's own: an image file, made by the machine's mkfs (ext4, btrfs), on a
// loop device, mounted in a folder of the test's. Only root can set one up, and only where the
// loop devices and the tools are there: Problem() then says what was missing, for the test to
// skip with. RemountElsewhere mounts the same file system again from another loop device, as a
// disk plugged in again comes back on another device number with the same inodes.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class LoopDisk {
 public:
  // `type` "ext4" or "btrfs", of `mib` MiB, made with mkfs's `options` as well; the image and the
  // mount point go into `folder`.
  LoopDisk(const std::string& folder, const std::string& type, int mib, const std::string& options = "")
      : image_(folder + "/disk.img"), root_(folder + "/disk"), type_(type) {
    if (geteuid() != 0) {
      problem_ = "needs root to mount a disk image";
      return;
    }
    std::filesystem::create_directory(root_);
    if (!Run("truncate -s " + std::to_string(mib) + "M '" + image_ + "'")) return;
    const std::string mkfs = type == "btrfs" ? "mkfs.btrfs -q -f --mixed" : "mkfs.ext4 -q -F";
    if (!Run(mkfs + " " + options + " '" + image_ + "'")) return;
    Mount();
  }
  ~LoopDisk() {
    if (mounted_) umount2(root_.c_str(), MNT_DETACH);
    for (const std::string& device : devices_) Run("losetup -d " + device);
  }
  LoopDisk(const LoopDisk&) = delete;
  LoopDisk& operator=(const LoopDisk&) = delete;

  const std::string& Problem() const { return problem_; }
  const std::string& Root() const { return root_; }

  // Unmounted and mounted again from a new loop device (the old one stays attached, so the new
  // one is another); false with Problem() set where that could not be done.
  bool RemountElsewhere() {
    if (mounted_ && umount2(root_.c_str(), 0) != 0) {
      problem_ = std::string("no unmount: ") + std::strerror(errno);
      return false;
    }
    mounted_ = false;
    return Mount();
  }

 private:
  bool Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
    problem_ = "could not run: " + command;
    return false;
  }
  bool Mount() {
    FILE* out = popen(("losetup -f --show '" + image_ + "' 2>/dev/null").c_str(), "r");
    char line[256]{};
    const bool read = out && std::fgets(line, sizeof line, out);
    if (out) pclose(out);
    std::string device = read ? line : "";
    while (!device.empty() && (device.back() == '\n' || device.back() == ' ')) device.pop_back();
    if (device.empty()) {
      problem_ = "no loop device";
      return false;
    }
    devices_.push_back(device);
    if (mount(device.c_str(), root_.c_str(), type_.c_str(), 0, nullptr) != 0) {
      problem_ = "no " + type_ + " mount: " + std::strerror(errno);
      return false;
    }
    mounted_ = true;
    return true;
  }

  std::string image_, root_, type_, problem_;
  std::vector<std::string> devices_;
  bool mounted_ = false;
};

}  // namespace testsupport
