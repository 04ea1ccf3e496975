/*
 * Builds the condition editor's window in twips: the name field, a frame of function rows each
 * with a comparison and a logic button, a schematic frame and OK and Cancel. In each row the
 * controls from the level list on move right by kLevelGap, and the comparison button takes the
 * level's old place. Row changes, button clicks, Load and OK go to the CondEditor functions, which
 * share edit_ and work on the window through Name, SetName, Row and SetOperator.
 */
#include "editors/FrmCond.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmCondCaptions.h"
#include "editors/FncSelectorRow.h"
#include "editors/MoodForm.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"
#include "ui/Twips.h"

namespace editors {

namespace {
// The comparison sits between the option and the level, the logic link after the level: the
// level list and what follows it move on by the gap.
constexpr int kCondWidth = 525, kLevelGap = kCondWidth + 45, kLogWidth = 615;
// Wide enough for a row's right edge plus the gap and a 120-twip margin; the form adds 240 more.
constexpr int kFrameWidth = kFncRowRight + kLevelGap + 120;
constexpr int kFormWidth = kFrameWidth + 240;
constexpr int kFrameTop = 1020;
}  // namespace

FrmCond::FrmCond(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, cond::kWindow);
  MakeControl<QLabel>(this, cond::LblName, 120, 180, 1320, 255);
  txtName_ = MakeControl<QLineEdit>(this, cond::TxtName, 1500, 120, 4935, 315);
  // At most 50 characters as stored in the project's code page.
  platform::LimitStoredText(*txtName_, env_.codePage, 50, env_.ui);
  // The frame's height grows with the number of condition rows.
  const int rowsHeight = kFunctionRowsTop + kFunctionRowStep * kConditionRows;
  auto* fraFormule = MakeControl<QGroupBox>(this, cond::fraFormule, 120, kFrameTop, kFrameWidth, rowsHeight);
  MakeFunctionRows(dispatcher, *fraFormule, rows_, [this, fraFormule](int i, FncSelectorRow& row) {
    // The level's place is read before the shift: the comparison button is put there.
    const TwipsRect level = row.Geometry(RowPart::CboLvl);
    for (RowPart p : {RowPart::CboLvl, RowPart::TxtDelay, RowPart::SpnDelay, RowPart::LblTotal}) {
      TwipsRect r = row.Geometry(p);
      r.left += kLevelGap;
      row.SetGeometry(p, r);
    }
    cmdCond_[size_t(i)] = MakeControl<QPushButton>(fraFormule, cond::CmdCond[i], level.left, level.top, kCondWidth,
                                                   315);
    // The logic button starts 45 twips past the shifted level list: a level at left 4000, width
    // 1000 moves to 4570 and ends at 5570, so the button sits at 5615.
    cmdLog_[size_t(i)] = MakeControl<QPushButton>(fraFormule, cond::CmdLog[i],
                                                  level.left + kLevelGap + level.width + 45, level.top, kLogWidth, 315);
    row.onChanged = [this, i](RowPart part) {
      // Only a new function or load changes what the row's buttons offer; other parts are the
      // selector's alone.
      if (part == RowPart::CboFnc || part == RowPart::CboLoad) ConditionRowRefresh(env_, *this, edit_, i);
    };
    connect(cmdCond_[size_t(i)], &QPushButton::clicked, this, [this, i] { CondClick(env_, *this, edit_, i); });
    connect(cmdLog_[size_t(i)], &QPushButton::clicked, this, [this, i] { LogClick(env_, *this, edit_, i); });
  });
  const int shemaTop = kFrameTop + rowsHeight + 120;
  MakeControl<QGroupBox>(this, cond::fraShema, 120, shemaTop, kFrameWidth, 495);
  // OK and Cancel are right-aligned 240 twips in from the form's edge.
  AddOkCancel(kFormWidth - 1035 - 240, 120, 540);
  // The height ends 120 twips below the schematic frame.
  setFixedSize(ui::Px(kFormWidth), ui::Px(shemaTop + 495 + 120));
}

FrmCond::~FrmCond() { platform::EndWindowHandlers(*this); }

void FrmCond::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, cond::Captions(env_, NewFnc));
  // Reset first so nothing of an earlier load remains; index is set before LoadCondition reads it.
  edit_ = {};
  edit_.index = NewLd;
  LoadCondition(env_, *this, edit_);
  if (env_.ui) env_.ui->SetBusy(false);
}

std::string FrmCond::Name() const { return platform::FromQt(env_.codePage, txtName_->text()); }

void FrmCond::SetName(const std::string& name) { txtName_->setText(platform::ToQt(env_.codePage, name)); }

void FrmCond::SetOperator(int row, bool logic, bool enabled, const std::string& caption) {
  // at() throws for a row outside 0 to kConditionRows - 1.
  QPushButton* b = (logic ? cmdLog_ : cmdCond_).at(size_t(row));
  b->setEnabled(enabled);
  b->setText(QString::fromStdString(caption));
}

}  // namespace editors
