#pragma once
#include <QPrinter>
#include <functional>
#include <memory>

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
  QPrinter& Printer();

 private:
  std::function<CodePage()> codePage_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
