#pragma once
#include <QWidget>
#include <functional>

#include "platform/Codepage.h"
#include "platform/Ui.h"

class QDialog;
class QMessageBox;

namespace platform {

// The width a window needs for its title bar to show `title` whole: the title in the desktop's
// title font (where its theme names none, the application font in bold, as window managers draw
// titles) beside the window manager's icon and buttons, which grow with the font.
int TitleBarWidth(const QString& title);
// The height of a title bar in that font, as a window manager draws it.
int TitleBarHeight();
// Widens a window to TitleBarWidth of its title, so that the title bar shows it whole in every
// language and font: a window with a layout through the layout (message boxes and prompts size
// themselves when shown), a window of fixed size by its width, any other by its minimum width. A
// window laid out for a short text alone would cut its title to "VANTOR…System". Every modal
// window passes here as it is shown (ShowModal); calling it again only widens.
void FitTitle(QWidget& window);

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
