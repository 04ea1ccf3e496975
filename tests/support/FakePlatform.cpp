#include "support/FakePlatform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

namespace testsupport {

FakeFileDialogs::~FakeFileDialogs() {
  if (!open_.empty()) ADD_FAILURE() << open_.size() << " open dialog(s) scripted but not shown";
  if (!save_.empty()) ADD_FAILURE() << save_.size() << " save dialog(s) scripted but not shown";
}

FakeFileDialogs& FakeFileDialogs::AnswerOpen(std::optional<std::string> path) {
  open_.push_back(std::move(path));
  return *this;
}

FakeFileDialogs& FakeFileDialogs::AnswerSave(std::optional<std::string> path) {
  save_.push_back(std::move(path));
  return *this;
}

std::optional<std::string> FakeFileDialogs::OpenFile(const platform::FileDialogSpec& spec) {
  opened.push_back(spec);
  if (open_.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    return std::nullopt;
  }
  auto a = open_.front();
  open_.pop_front();
  return a;
}

std::optional<std::string> FakeFileDialogs::SaveFile(const platform::FileDialogSpec& spec) {
  saved.push_back(spec);
  if (save_.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return std::nullopt;
  }
  auto a = save_.front();
  save_.pop_front();
  return a;
}

platform::PrinterSetupResult FakeFileDialogs::PrinterSetup(const platform::PrinterSetupSpec& spec) {
  ++printerSetups;
  printerSetupSpec = spec;
  return printerSetup;
}

bool FakeHelpViewer::Open(const std::string& path, std::string* error) {
  shown.push_back(path);
  if (failWith.empty()) return true;
  if (error) *error = failWith;
  return false;
}

// As the process's: a relative name is entered from the folder it is in, step by step, and the
// folder entered is named as the system names it (no ".", "..", doubled or closing slash; a link
// followed, so ".." after it leaves the folder it named). A name the disk has is what the disk
// has: a link is followed (and one that names nothing, or no folder, is entered by no one), a file
// is no folder, and a folder this user may not search is neither entered nor stepped through; any
// other is a folder of the double's own, but for one holding "missing" and a name longer than
// the system takes.
bool FakeWorkingDir::Set(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty() || dir.size() >= PATH_MAX || dir.find("missing") != std::string::npos ||
      dir.find('\0') != std::string::npos)
    return false;
  fs::path now = dir.front() == '/' ? fs::path("/") : fs::path(dir_);
  for (const fs::path& step : fs::path(dir).relative_path()) {
    if (step.native().size() > NAME_MAX) return false;
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      now = now.parent_path();
      continue;
    }
    now /= step;
    std::error_code error;
    const fs::file_status is = fs::symlink_status(now, error);
    if (!fs::exists(is)) continue;
    if (fs::is_symlink(is)) {
      now = fs::canonical(now, error);
      if (error) return false;
    }
    if (!fs::is_directory(now, error) || faccessat(AT_FDCWD, now.c_str(), X_OK, AT_EACCESS) != 0) return false;
  }
  dir_ = now.lexically_normal().string();
  while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
  return true;
}

}  // namespace testsupport
