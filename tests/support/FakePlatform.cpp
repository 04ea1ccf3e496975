#include "support/FakePlatform.h"

#include <gtest/gtest.h>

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

// As the process's: a relative name is entered from the folder it is in, and the folder entered
// is named as the system names it (no ".", "..", doubled or closing slash; no links here).
bool FakeWorkingDir::Set(const std::string& dir) {
  if (dir.empty() || dir.find("missing") != std::string::npos || dir.find('\0') != std::string::npos) return false;
  std::string entered = (std::filesystem::path(dir_) / dir).lexically_normal().string();
  while (entered.size() > 1 && entered.back() == '/') entered.pop_back();
  dir_ = entered;
  return true;
}

}  // namespace testsupport
