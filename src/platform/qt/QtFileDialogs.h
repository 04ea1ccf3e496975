#pragma once
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "platform/Codepage.h"
#include "platform/FileDialogs.h"

namespace platform {

// File dialogs over the active window, and the printer the printer set-up chooses (the
// documentation printing prints on it).
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(std::function<CodePage()> codePage);
  ~QtFileDialogs() override;
  std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
  PrinterSetupResult PrinterSetup(const PrinterSetupSpec& spec) override;
  // Made at the first use: a printer loads the print support, which a start need not wait for.
  // Its making asks the print server for its default printer without a limit: where the server
  // does not answer a question within the time limit first, there is none yet, and
  // `silentServer` names the server.
  QPrinter* Printer(std::string* silentServer = nullptr);

 private:
  std::function<CodePage()> codePage_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
