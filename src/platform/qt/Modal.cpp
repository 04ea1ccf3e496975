/*
 * ShowModal prepares the dialog (user choices, title width, screen fit, tabbing), then either runs
 * exec or, when a test handler is set, shows it modally and lets the handler give the result. The
 * depth counter makes the closed hook fire only when the outermost call returns.
 */
#include "platform/qt/Modal.h"

#include "platform/qt/QtControls.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "platform/qt/UserChoice.h"

namespace platform {
namespace {
ModalHandler& Handler() {
  static ModalHandler handler;
  return handler;
}
std::function<void()>& ClosedHook() {
  static std::function<void()> hook;
  return hook;
}
int depth = 0;
}  // namespace

void SetModalHandler(ModalHandler handler) { Handler() = std::move(handler); }
void SetModalClosedHook(std::function<void()> hook) { ClosedHook() = std::move(hook); }

int ShowModal(QDialog& dialog) {
  FollowUsersChoices();
  FitTitle(dialog);
  FitWindowToScreen(dialog);
  TabToChosenOptions(dialog);
  ++depth;
  int r;
  if (Handler()) {
    // The handler and the hook are copied before being called, so a call that replaces them does
    // not destroy the function while it runs.
    ModalHandler h = Handler();
    dialog.setModal(true);
    dialog.show();
    r = h(dialog);
    dialog.hide();
  } else {
    r = dialog.exec();
  }
  if (--depth == 0 && ClosedHook()) {
    std::function<void()> hook = ClosedHook();
    hook();
  }
  return r;
}

}  // namespace platform
