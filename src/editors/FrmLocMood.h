#pragma once
// The local mood editor (codes 8 and 9): a name, a room and an icon for the screens, the
// Toggle (Repeat) box and ten function rows; a timed local mood shows each row's delay and the
// running total. Its logic is LocMoodEditor's; this window holds the widgets.
#include <array>

#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "editors/LocMoodEditor.h"
#include "editors/RoomIconControls.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace editors {

class FrmLocMood : public EditorForm, public LocalMoodView {
 public:
  FrmLocMood(FormInteractie& dispatcher, QWidget* parent);
  ~FrmLocMood() override;
  void Load() override;

  platform::ListControl& Rooms() override { return roomIcon_->Rooms(); }
  platform::ListControl& Icons() override { return roomIcon_->Icons(); }
  std::string Name() const override;
  void SetName(const std::string& name) override;
  bool Toggle() const override;
  void SetToggle(bool on) override;
  FncSelector& Row(int row) override { return rows_.at(size_t(row))->Selector(); }
  void SetTotal(int row, const std::string& text) override;
  void SetRoomEditEnabled(bool enabled) override { roomIcon_->SetRoomEditEnabled(enabled); }

 protected:
  bool CheckInput() override;
  void WriteRecord() override;

 private:
  LocalMoodEdit edit_;
  QLineEdit* txtName_;
  QCheckBox* chkToggle_;
  RoomIconControls* roomIcon_;
  std::array<FncSelectorRow*, kLocalMoodRows> rows_{};  // children of fraOutput
};

}  // namespace editors
