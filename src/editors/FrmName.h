#pragma once
// The flag editor: a flag's name and, when the project has a screen interface, the room and
// icon it is offered under on the screens.
#include "editors/FormInteractie.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace editors {

class FrmName : public EditorForm {
 public:
  FrmName(FormInteractie& dispatcher, QWidget* parent);
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  QLineEdit* txtFunction_;
  QLabel* lblRoom_;
  QComboBox* cmbRoom_;
  QLabel* lblLoad_;
  QComboBox* cmbIcon_;
};

}  // namespace editors
