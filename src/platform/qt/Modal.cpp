#include "platform/qt/Modal.h"

namespace platform {
namespace {
ModalHandler& Handler() {
  static ModalHandler handler;
  return handler;
}
}  // namespace

void SetModalHandler(ModalHandler handler) { Handler() = std::move(handler); }

int ShowModal(QDialog& dialog) {
  if (Handler()) {
    ModalHandler h = Handler();
    dialog.setModal(true);
    dialog.show();
    int r = h(dialog);
    dialog.hide();
    return r;
  }
  return dialog.exec();
}

}  // namespace platform
