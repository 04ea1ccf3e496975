#pragma once
// Doubles of the platform's file dialogs, help viewer and working directory.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"
#include "platform/HelpViewer.h"
#include "platform/WorkingDir.h"

namespace testsupport {

// Answers each dialog from a script (a path, or nullopt for Cancel) and records what it was
// asked. A dialog the test did not script fails the test.
class FakeFileDialogs : public platform::FileDialogs {
 public:
  ~FakeFileDialogs() override;
  FakeFileDialogs& AnswerOpen(std::optional<std::string> path);
  FakeFileDialogs& AnswerSave(std::optional<std::string> path);
  // The answers scripted and not yet given are given no more.
  void ForgetAnswers() {
    open_.clear();
    save_.clear();
  }

  std::optional<std::string> OpenFile(const platform::FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const platform::FileDialogSpec& spec) override;
  platform::PrinterSetupResult PrinterSetup(const platform::PrinterSetupSpec& spec) override;

  std::vector<platform::FileDialogSpec> opened, saved;  // the dialogs shown
  platform::PrinterSetupResult printerSetup;
  int printerSetups = 0;
  platform::PrinterSetupSpec printerSetupSpec;  // the last one shown

 private:
  std::deque<std::optional<std::string>> open_, save_;
};

class FakeHelpViewer : public platform::HelpViewer {
 public:
  bool Open(const std::string& path, std::string* error) override;
  std::vector<std::string> shown;
  std::string failWith;  // not empty: the viewer cannot start, for this reason
};

// A working directory that only records: tests never move the process.
class FakeWorkingDir : public platform::WorkingDir {
 public:
  explicit FakeWorkingDir(std::string dir = "/start") : dir_(std::move(dir)) {}
  std::string Get() const override { return dir_; }
  // Folders that exist for this double: those the disk has, through its links, and every name the
  // disk lacks but one that contains "missing", a NUL byte or a name too long for the system (which
  // no folder name holds); a file is no folder, and one this user may not search is entered by no
  // one. A relative name is entered from the folder it is in.
  bool Set(const std::string& dir) override;

 private:
  std::string dir_;
};

}  // namespace testsupport
