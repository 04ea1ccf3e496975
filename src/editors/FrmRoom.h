#pragma once
// The room editor: a room's name, its audio zone and up to five sensor zones. The record is
// edited in a working copy, so that the bytes the window does not show are written back as they were.
#include <array>

#include "editors/FormInteractie.h"
#include "model/ZoneRecords.h"

class QComboBox;
class QLineEdit;

namespace editors {

class FrmRoom : public EditorForm {
 public:
  FrmRoom(FormInteractie& dispatcher, QWidget* parent);
  void Load() override;

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  model::RoomRecord editRoom_;
  QLineEdit* txtFunction_;
  QComboBox* cboAudio_;
  std::array<QComboBox*, 5> cboSens_{};
};

}  // namespace editors
