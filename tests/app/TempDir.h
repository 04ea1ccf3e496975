/*
 * Creates a uniquely named folder in the system's temporary folder when constructed and deletes it
 * with its contents when destroyed. Write puts a file in it byte for byte, and ReadFile reads a
 * file back whole.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its contents at the end.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace testsupport {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tramelo-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of tmpl in place, so tmpl then holds the created path.
    path_ = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(path_, ec);
  }
  // Copies are deleted so only one object removes the folder.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& text) const {
    std::string p = *this / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace testsupport
