#pragma once
// The clock-line dialog: time, reference date, clock table, repeat rule and the one function
// of a clock line, edited in place on the line the main window has selected.
#include <QDialog>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "clock/ClockContext.h"
#include "editors/EditAction.h"
#include "messages/MessageIds.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace platform {
class DateTimeBox;
class LineField;
class UpDown;
}  // namespace platform
namespace editors {
class FncSelectorRow;
}

namespace clk {

class FrmClkEdit : public QDialog {
 public:
  // `selectedClk`: the main window's selection (line + 1, 0 for none). `action`: 1 new, 3 edit.
  FrmClkEdit(ClockContext& ctx, int selectedClk, editors::EditAction action, QWidget* parent = nullptr);
  ~FrmClkEdit() override;

  // Fills the dialog from the line; false when no line is selected (nothing to show).
  bool Load();
  void ShowSetting();
  void CmdOK_Click();
  void CmdCancel_Click();
  void CboRepeat_Click();
  void UpdRepeat_Click(bool up);
  void TxtRepeat_LostFocus();

  int NewLd = -1;
  editors::EditAction Action = editors::action::None;
  // Told the clock table of a stored line, so the week view shows that table.
  std::function<void(int table)> onTableStored;

 protected:
  // OK and Cancel stand below the function row that Load makes: Tab reaches them after it.
  void showEvent(QShowEvent* e) override;
  // Escape and the close box press Cancel, so a new line closed either way goes again.
  void reject() override;

 private:
  int SelectedTable() const;
  void ParseRepeat();
  // A time or date typed that its box could not take: the box says why, `message` filled in with
  // `values` (UTF-8), what was typed first.
  void SayRefused(msg::Id message, std::initializer_list<std::string_view> values);

  ClockContext& ctx_;
  int selectedClk_;
  int loadHour_ = 0, loadMinute_ = 0;  // the time of day the reference date keeps
  std::array<QRadioButton*, 5> optTabel_{};
  QLabel* lblTabel_;
  QLabel* lblTijd_;
  QLabel* lblDate_;
  QLabel* lblRepeat_;
  platform::DateTimeBox* timePic_;
  platform::DateTimeBox* datePic_;
  QComboBox* cboRepeat_;
  QLineEdit* txtRepeat_;
  std::unique_ptr<platform::LineField> repeatField_;
  platform::UpDown* updRepeat_;
  QLabel* vlag_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  std::unique_ptr<editors::FncSelectorRow> row_;
};

class FrmKlokken;

// Edit > New and Edit of the main window: shows the dialog modally on line selectedClk - 1.
void RunClkEditor(ClockContext& ctx, int selectedClk, editors::EditAction action, QWidget* parent,
                  std::function<void(int table)> showTable);
// Makes the dialog the main window's clock-line editor.
void AttachClkEditor(FrmKlokken& main, ClockContext& ctx);

}  // namespace clk
