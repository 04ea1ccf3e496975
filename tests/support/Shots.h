#pragma once
// Pictures of windows and printed documents for a look, as an installer would see them: kept only
// where TRAMELO_SHOTS names a folder (made if need be), never anywhere else. A test runs the same
// with or without it; a folder named that takes no file fails the test.
#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace testsupport {

// The folder TRAMELO_SHOTS names, or none.
inline std::optional<std::filesystem::path> ShotsFolder() {
  const char* dir = std::getenv("TRAMELO_SHOTS");
  if (!dir || !*dir) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return std::filesystem::path(dir);
}

// Saves `shot` as `name` (a PNG) in the shots folder, where there is one.
inline void SaveShot(const QPixmap& shot, const std::string& name) {
  const std::optional<std::filesystem::path> folder = ShotsFolder();
  if (!folder) return;
  const std::string path = (*folder / name).string();
  EXPECT_TRUE(shot.save(QString::fromStdString(path), "PNG")) << "no picture saved as " << path;
}

// Saves what `widget` shows.
inline void SaveShot(QWidget& widget, const std::string& name) {
  if (ShotsFolder()) SaveShot(widget.grab(), name);
}

// Copies the file at `path` into the shots folder as `name`, where there is one.
inline void KeepFile(const std::string& path, const std::string& name) {
  const std::optional<std::filesystem::path> folder = ShotsFolder();
  if (!folder) return;
  std::error_code ec;
  std::filesystem::copy_file(path, *folder / name, std::filesystem::copy_options::overwrite_existing, ec);
  EXPECT_FALSE(ec) << "not kept as " << (*folder / name).string() << ": " << ec.message();
}

}  // namespace testsupport
