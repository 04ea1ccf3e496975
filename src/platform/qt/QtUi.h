#pragma once
#include <QWidget>
#include <functional>

#include "platform/Codepage.h"
#include "platform/Ui.h"

class QDialog;
class QMessageBox;

namespace platform {

// The width a window needs for its title bar to show `title` whole: the title in a bold
// application font beside the window manager's icon and buttons, which grow with the font.
int TitleBarWidth(const QString& title);
// Widens a message box or prompt to TitleBarWidth of its title; a box laid out for a short text
// alone would cut the title to "VANTOR…ystems".
void FitTitle(QDialog& box);

// Makes a message box whose text would run past the screen fit it: the text (a list of dozens of
// entries) scrolls inside the box, and the buttons stay in sight. A box that fits keeps its form.
void FitScreen(QMessageBox& box);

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
