#pragma once
// The general mood editor (code 10): the level of every named relay and dimmer output on two
// tabs of lists with multiple selection, five function rows on a third, and a name, room and
// icon. Its logic is GenMoodEditor's; this window holds the widgets.
#include <array>

#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "editors/GenMoodEditor.h"
#include "editors/RoomIconControls.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;

namespace editors {

class FrmGenMood : public EditorForm, public GeneralMoodView {
 public:
  FrmGenMood(FormInteractie& dispatcher, QWidget* parent);
  ~FrmGenMood() override;
  void Load() override;

  void ClearLines(int set) override;
  void AddLine(int set, const std::string& text, int32_t data) override;
  int LineCount(int set) const override;
  int32_t LineData(int set, int line) const override;
  bool LineSelected(int set, int line) const override;
  void SetLineText(int set, int line, const std::string& text) override;
  platform::ValueField& LevelField(int set) override { return *levelFields_.at(size_t(set)); }
  void SetUncoupled(int set, bool on) override;
  void SetOutputLabel(int set, const std::string& text) override;
  void SetLevelControlsEnabled(int set, bool enabled) override;
  void FocusLevelField(int set) override;
  void ShowTab(int tab) override;
  std::string Name() const override;
  void SetName(const std::string& name) override;
  platform::ListControl& Rooms() override { return roomIcon_->Rooms(); }
  platform::ListControl& Icons() override { return roomIcon_->Icons(); }
  void SetRoomEditEnabled(bool enabled) override { roomIcon_->SetRoomEditEnabled(enabled); }
  FncSelector& Row(int row) override { return rows_.at(size_t(row))->Selector(); }

 protected:
  bool CheckInput() override;
  void WriteRecord() override { StoreGeneralMood(env_, *this, edit_); }
  // Alt+S, seen before the controls see it; and the level fields losing the focus.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeLevelPage(int set);
  void TabClicked(int shown);

  GeneralMoodEdit edit_;
  QLineEdit* txtName_;
  RoomIconControls* roomIcon_;
  QTabWidget* fraOutput_;
  int shownTab_ = 0;
  std::array<QListWidget*, 2> lstOutput_{};
  std::array<QLineEdit*, 2> txtLevel_{};
  std::array<std::unique_ptr<platform::LineField>, 2> levelFields_;
  std::array<QCheckBox*, 2> chkUncoupled_{};
  std::array<QWidget*, 2> spnLevel_{};
  std::array<QLabel*, 2> lblOutput_{};
  std::array<FncSelectorRow*, kGeneralMoodRows> rows_{};  // children of the third tab
};

}  // namespace editors
