#pragma once
// The display message editor: name, two display lines of 16 characters in a fixed-pitch font,
// an alarm on every LCD interface or a message on one interface, and the number of beeps.
// The logic is DispmsgEditor's.
#include "editors/DispmsgEditor.h"
#include "editors/FormInteractie.h"
#include "platform/qt/FormWidgets.h"

namespace editors {

class FrmDispmsg : public EditorForm, private platform::QtFormControls<DispmsgView> {
 public:
  FrmDispmsg(FormInteractie& dispatcher, QWidget* parent);
  ~FrmDispmsg() override;
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  DispmsgState state_;
};

}  // namespace editors
