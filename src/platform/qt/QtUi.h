#pragma once
#include <QWidget>
#include <functional>

#include "platform/Codepage.h"
#include "platform/Ui.h"

namespace platform {

// Message boxes and prompts as Qt dialogs over the active window.
class QtUi : public Ui {
 public:
  explicit QtUi(std::function<CodePage()> codePage) : codePage_(std::move(codePage)) {}
  Answer MsgBox(const Box& box) override;
  std::optional<std::string> PromptPassword(const std::string& title, const std::string& prompt) override;
  void Beep() override;
  void SetBusy(bool busy) override;

 private:
  std::function<CodePage()> codePage_;
  int busyDepth_ = 0;
};

}  // namespace platform
