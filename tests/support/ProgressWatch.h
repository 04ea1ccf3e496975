#pragma once
// A box script that notes whether a progress box (FrmPrinting) was still on the screen when a
// message box came: the message must come once the box is gone.
#include <QApplication>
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

}  // namespace testsupport
