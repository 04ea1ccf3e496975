#pragma once
// Every modal window is shown through ShowModal, so that a test can act on each window as it
// opens (nested editors included) and close it.
#include <QDialog>
#include <functional>

namespace platform {

// Shows `dialog` modally, as wide as its title needs (FitTitle) and inside its screen
// (FitWindowToScreen), and returns its result.
int ShowModal(QDialog& dialog);

// Tests: while set, ShowModal calls this instead of running the dialog's own loop. The handler
// drives the dialog (it is shown) and returns the result it should have.
using ModalHandler = std::function<int(QDialog&)>;
void SetModalHandler(ModalHandler handler);

// Called when the outermost window shown through ShowModal has closed: the main window becomes
// active again then (message boxes and file dialogs do not pass here, so they never call it).
void SetModalClosedHook(std::function<void()> hook);

}  // namespace platform
