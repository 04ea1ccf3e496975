#pragma once
// A box script that notes whether a progress box (FrmPrinting) was still on the screen when a
// message box came: the message must come once the box is gone. And the user's Cancel in the
// progress box that is shown.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "support/ScriptedUi.h"

namespace testsupport {

struct ProgressWatchingUi : ScriptedUi {
  bool progressShown = false;
  platform::Answer MsgBox(const platform::Box& box) override {
    for (QWidget* w : QApplication::topLevelWidgets())
      progressShown |= w->objectName() == "FrmPrinting" && w->isVisible();
    return ScriptedUi::MsgBox(box);
  }
};

// Clicks Cancel in the progress box on the screen, as the user does while it shows.
inline void CancelProgressBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "FrmPrinting" && w->isVisible()) w->findChild<QPushButton*>("CmdCancel")->click();
}

}  // namespace testsupport
