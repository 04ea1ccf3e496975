#pragma once
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "platform/Codepage.h"
#include "platform/FileDialogs.h"
#include "platform/qt/PrintQueue.h"

namespace platform {

// The name of the set-up's line that says that the print server did not answer.
inline constexpr const char* kNoAnswerLabel = "LblPrintServer";

// File dialogs over the active window, and the printer the printer set-up chooses (the
// documentation printing prints on it). The print server is given `answerSeconds` at each step.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(std::function<CodePage()> codePage, int answerSeconds = kQueueAnswerSeconds);
  ~QtFileDialogs() override;
  std::optional<std::string> OpenFile(const FileDialogSpec& spec) override;
  std::optional<std::string> SaveFile(const FileDialogSpec& spec) override;
  PrinterSetupResult PrinterSetup(const PrinterSetupSpec& spec) override;
  // Made at the first use: a printer loads the print support, which a start need not wait for.
  // Its making asks the print server for its default printer without a limit: where the server
  // does not answer a question within the time limit first, there is none yet, and
  // `silentServer` names the server.
  // A set-up's OK puts another printer in its place.
  QPrinter* Printer(std::string* silentServer = nullptr);
  int AnswerSeconds() const { return answerSeconds_; }

 private:
  std::function<CodePage()> codePage_;
  int answerSeconds_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace platform
