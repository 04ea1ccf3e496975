#pragma once
// A folder of the test's own on a file system of its own, a tmpfs of a few kilobytes, as a
// temporary folder that fills up; or one mounted read-only, as a temporary folder that takes no
// file. Mounting needs the administrator's rights: where the test has none, `problem` says so
// and the test skips.
#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace printtest {

class SmallFolder {
 public:
  SmallFolder(std::string path, size_t bytes, bool readOnly = false) : path_(std::move(path)) {
    if (mkdir(path_.c_str(), 0777) != 0 && errno != EEXIST) {
      problem = path_ + ": " + std::strerror(errno);
      return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (mount("tramelo-test", path_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) != 0)
      problem = "no file system of the test's own can be mounted at " + path_ + ": " + std::strerror(errno);
    else mounted_ = true;
  }
  ~SmallFolder() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFolder(const SmallFolder&) = delete;
  SmallFolder& operator=(const SmallFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string problem;

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace printtest
