#pragma once
// The touch-screen editor: the order of a screen's rooms and, per item kind and room, of its
// items, which of them are shown and which are password-protected. It works on a copy of one
// touch-screen record; OK writes the copy back, Cancel drops it.
#include <array>
#include <optional>
#include <vector>

#include "editors/FormInteractie.h"
#include "modules/PalvenLists.h"

class QCheckBox;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace modules {

class FrmPalven : public editors::EditorForm {
 public:
  FrmPalven(editors::FormInteractie& dispatcher, QWidget* parent);
  void Load() override;

  const model::PalvenRecord& Working() const { return record_; }

 protected:
  void WriteRecord() override;
  bool CancelRemovesNewItem() const override { return false; }
  bool CancelClearsResult() const override { return false; }

 private:
  void IconChk_Click(int kind);
  void ChkSel_Click();
  void RefreshList();
  void CmdRoom_Click();
  void StepRoom(int step);
  void ListRoom_ItemClick(int row);
  void ListItem_ItemClick(int row);
  void CheckRoomUpDown();
  void UpdateRooms();
  void UpdateList();
  void ChkPW_Click();
  void Move(int delta);
  void RowChecked(QTreeWidget& list, int row);

  bool SelectedOnly() const;
  void ItemsToFront();
  void Show(QTreeWidget& list, const std::vector<PalvenRow>& rows, bool checkable);
  void Select(QTreeWidget& list, int row);
  static int SelectedRow(const QTreeWidget& list);

  model::PalvenRecord record_;
  bool valid_ = false;
  int selKind_ = 0;
  int selRoom_ = 0;
  std::optional<bool> itemsInFront_;
  std::vector<PalvenRow> roomRows_;
  std::vector<PalvenRow> itemRows_;
  bool busy_ = false;
  bool filling_ = false;

  std::array<QToolButton*, 8> iconChk_{};
  QTreeWidget* listRoom_;
  QTreeWidget* listItem_;
  QStackedWidget* stack_;
  QPushButton* cmdRoom_;
  QPushButton* cmdUp_;
  QPushButton* cmdDown_;
  QCheckBox* chkSel_;
  QCheckBox* chkPW_;
};

}  // namespace modules
