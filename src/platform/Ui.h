#pragma once
// The user-facing services that the core may ask for: message boxes, the masked password
// prompt, the beep and the busy cursor. The core never talks to a widget; it asks through
// this interface. The programs hand it a Qt backend, tests a scripted double.
#include <optional>
#include <string>

namespace platform {

enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// One message box. Texts are in the project's single-byte code page (see Codepage.h);
// the backend decodes them for display. A box that names a file of the desktop or gives the
// system's reason has them in UTF-8 instead, so that a name reaches the screen whole whatever
// letters the page holds. A line break written as LF CR shows as one break.
struct Box {
  std::string text;
  Buttons buttons = Buttons::OK;
  Icon icon = Icon::None;
  int defaultButton = 1;             // 1, 2 or 3: which button has the focus
  std::optional<std::string> title;  // nullopt: the application title
  bool utf8 = false;                 // text and title are UTF-8, not the page's bytes
};

inline constexpr const char* kAppTitle = "VANTORIX";

class Ui {
 public:
  virtual ~Ui() = default;
  // The button pressed; Cancel, whatever the buttons, for a box closed unanswered (the program
  // ended by a shutdown while it was up, or shown once it is ending): the user has read nothing.
  virtual Answer MsgBox(const Box& box) = 0;
  // Masked entry; nullopt when the user cancels.
  virtual std::optional<std::string> PromptPassword(const std::string& title, const std::string& prompt) = 0;
  virtual void Beep() = 0;
  virtual void SetBusy(bool busy) = 0;
};

// Title a box shows: its own, or the application title when it gives none.
inline std::string ShownTitle(const Box& box) { return box.title ? *box.title : std::string(kAppTitle); }

// The hourglass for as long as the object lives; no Ui, no pointer.
class BusyCursor {
 public:
  explicit BusyCursor(Ui* ui) : ui_(ui) {
    if (ui_) ui_->SetBusy(true);
  }
  ~BusyCursor() {
    if (ui_) ui_->SetBusy(false);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Ui* ui_;
};

// The answer a box gets when its default button is pressed (Enter, or no one to ask).
Answer DefaultAnswer(const Box& box);

// The text as one line break per LF CR (or lone LF/CR) pair, for display.
std::string DisplayText(const std::string& text);

}  // namespace platform
