#pragma once
// The file dialogs and the printer set-up, as the file commands ask for them. The programs
// hand a Qt backend, tests a scripted double.
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FileFilter {
  std::string description;  // shown text, in the project's code page
  std::string pattern;      // "*.vuv"; matched without regard to case
};

struct FileDialogSpec {
  std::string fileName;  // the name proposed; its folder, when it has one, is where the dialog opens
  std::vector<FileFilter> filters;
  std::string defaultExtension;   // added to a typed name without one ("vuv")
  bool fileMustExist = false;     // open: only an existing file can be chosen
  bool confirmOverwrite = false;  // save: ask before an existing file is replaced
};

// The printer set-up chooses where documents go and prints nothing: its title and its two
// buttons say so, in the project's code page. `noAnswer` is what it shows below the server's
// address where the print server does not answer, "%1" standing for the seconds it was given.
struct PrinterSetupSpec {
  std::string title, ok, cancel;
  std::string noAnswer;
};

struct PrinterSetupResult {
  bool ok = true;  // false: the dialog could not run; `error` says why
  std::string error;
  // Where the print server did not answer within `answerSeconds`, its address. The set-up then
  // lists none of its printers, and says so, but a PDF file can be chosen; where the server
  // stopped answering while the set-up was open, the set-up was closed with nothing chosen
  // (`closed`).
  std::string silentServer;
  int answerSeconds = 0;
  bool closed = false;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The full path chosen, or nullopt when the user cancelled.
  virtual std::optional<std::string> OpenFile(const FileDialogSpec& spec) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogSpec& spec) = 0;
  virtual PrinterSetupResult PrinterSetup(const PrinterSetupSpec& spec) = 0;
};

}  // namespace platform
