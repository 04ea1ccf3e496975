/*
 * The dialog that edits one clock line. The constructor lays out the widgets at fixed places and
 * connects their signals. Load fills them from the selected line and must succeed before the
 * dialog is shown. ShowSetting keeps the icon, and the repeat, count and date controls, in step
 * with the chosen function, table and unit through ClkEditControls. OK gathers the controls into a
 * ClkEdit that StoreClkEdit writes into the line; Cancel on a new or copied line sets its function
 * to None. RunClkEditor and AttachClkEditor hook it to the main window's Edit command.
 */
#include "clock/FrmClkEdit.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "ui/SetLanguage.h"
#include "clock/FrmClkEditCaptions.h"
#include "platform/qt/FormWidgets.h"
#include "clock/ClkDates.h"
#include "clock/ClkPictures.h"
#include "clock/ClkTexts.h"
#include "clock/FrmKlokken.h"
#include "editors/FncSelectorRow.h"
#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "model/TextTables.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"
#include "platform/qt/DateTimeBox.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"

namespace clk {
namespace {

constexpr int kRowTopTwips = 2250;

// A date as the box shows its own: digits and separators alone, in every language.
std::string Shown(const platform::DateTimeBox& box, QDate date) { return date.toString(box.Format()).toStdString(); }

}  // namespace

FrmClkEdit::FrmClkEdit(ClockContext& ctx, int selectedClk, editors::EditAction action, QWidget* parent)
    : QDialog(parent), Action(action), ctx_(ctx), selectedClk_(selectedClk) {
  platform::Named(this, clkedit::kWindow);
  setModal(true);
  // The labels' column is wide enough for the longer captions of the translations.
  constexpr int kLabelWidth = 120, kField = 10 + kLabelWidth;
  lblTabel_ = Named(new QLabel(this), clkedit::LblTabel);
  lblTabel_->setGeometry(10, 10, kLabelWidth, 20);
  auto* group = new QButtonGroup(this);
  for (int k = 0; k < kClkTableCount; ++k) {
    optTabel_[size_t(k)] = Named(new QRadioButton(this), clkedit::OptTabel[k]);
    optTabel_[size_t(k)]->setGeometry(kField + 70 * k, 10, 68, 20);
    // The button ids are the table numbers, so SelectedTable's index is the table stored.
    group->addButton(optTabel_[size_t(k)], k);
  }
  lblTijd_ = Named(new QLabel(this), clkedit::LblTijd);
  lblTijd_->setGeometry(10, 45, kLabelWidth, 20);
  timePic_ = Named(new platform::DateTimeBox(platform::DateTimeBox::Kind::Time, this), clkedit::TimePic);
  timePic_->setGeometry(kField, 42, 80, 24);
  timePic_->OnRefused([this](const QString& typed, bool) {
    SayRefused(msg::ThereIsNoSuchTime, {typed.toStdString(), timePic_->Shown().toStdString()});
  });
  lblDate_ = Named(new QLabel(this), clkedit::LblDate);
  lblDate_->setGeometry(10, 80, kLabelWidth, 20);
  datePic_ = Named(new platform::DateTimeBox(platform::DateTimeBox::Kind::Date, this), clkedit::DatePic);
  datePic_->setGeometry(kField, 77, 120, 24);
  // A date that does not exist is refused with the text alone. One that exists but lies outside
  // the box's range also names the first and last dates offered.
  datePic_->OnRefused([this](const QString& typed, bool exists) {
    const std::string t = typed.toStdString(), stays = datePic_->Shown().toStdString();
    if (!exists) return SayRefused(msg::ThereIsNoSuchDate, {t, stays});
    SayRefused(msg::TheDateLiesOutsideTheBoxsDates,
               {t, Shown(*datePic_, datePic_->First()), Shown(*datePic_, datePic_->Last()), stays});
  });
  lblRepeat_ = Named(new QLabel(this), clkedit::LblRepeat);
  lblRepeat_->setGeometry(10, 115, kLabelWidth, 20);
  txtRepeat_ = Named(new QLineEdit(this), clkedit::TxtRepeat);
  txtRepeat_->setGeometry(kField, 112, 40, 24);
  repeatField_ = std::make_unique<platform::LineField>(*txtRepeat_, ctx_.env.codePage);
  updRepeat_ = Named(new platform::UpDown(this), clkedit::UpdRepeat);
  updRepeat_->setGeometry(kField + 40, 112, 17, 24);
  cboRepeat_ = Named(new QComboBox(this), clkedit::CboRepeat);
  cboRepeat_->setGeometry(kField + 62, 112, 140, 24);
  vlag_ = Named(new QLabel(this), clkedit::VLAG);
  // 11 pixels wide, the width of the clock icons.
  vlag_->setGeometry(kField + 230, 45, 11, 20);
  cmdOK_ = Named(new QPushButton(this), clkedit::CmdOK);
  cmdCancel_ = Named(new QPushButton(this), clkedit::CmdCancel);
  cmdOK_->setDefault(true);
  cmdOK_->setAutoDefault(true);

  connect(cmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
  connect(cmdCancel_, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  // idToggled fires for the button turned off as well. Only the one turned on redraws, so a change
  // of table gives one ShowSetting.
  connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
    if (on) ShowSetting();
  });
  connect(txtRepeat_, &QLineEdit::textChanged, this, [this] { ShowSetting(); });
  platform::OnLostFocus(*txtRepeat_, [this] { TxtRepeat_LostFocus(); });
  connect(updRepeat_, &platform::UpDown::upClicked, this, [this] { UpdRepeat_Click(true); });
  connect(updRepeat_, &platform::UpDown::downClicked, this, [this] { UpdRepeat_Click(false); });
}

FrmClkEdit::~FrmClkEdit() { platform::EndWindowHandlers(*this); }

bool FrmClkEdit::Load() {
  // selectedClk_ counts from 1 and NewLd from 0. A number outside 1..kClkLineCount returns false,
  // and the dialog is not shown.
  if (selectedClk_ <= 0 || selectedClk_ > kClkLineCount) return false;
  NewLd = selectedClk_ - 1;
  model::Env& env = ctx_.env;
  if (env.ui) env.ui->SetBusy(true);
  ui::SetLanguage(env, *this, clkedit::Captions(env, std::nullopt));
  // The combo's index is taken as the unit code on loading and in OK, so the items are added in
  // code order.
  for (int u = kOnce; u <= kWeekendDays; ++u)
    cboRepeat_->addItem(platform::ToQt(env.codePage, std::string(env.tt.RepeatUnitName[size_t(u)].RightTrimmed())));
  cboRepeat_->setCurrentIndex(-1);
  // Connected only after the items are in, so filling the list does not run CboRepeat_Click.
  connect(cboRepeat_, &QComboBox::currentIndexChanged, this, [this] { CboRepeat_Click(); });

  // ShowSetting returns at once until row_ exists, so signals fired while the widgets are built
  // and filled are passed over.
  row_ = std::make_unique<editors::FncSelectorRow>(env, *this, 0, kRowTopTwips);
  row_->onChanged = [this](editors::RowPart) { ShowSetting(); };
  // What a received clock table holds and the lists cannot show is stored back as it was.
  row_->Selector().KeepUnlistedReference(true);
  row_->Selector().SetTarget(model::fnc::ClockLine, 0, 1);

  const ClkLine& line = ctx_.state.ClkLines[size_t(NewLd)];
  // A table number out of range is shown as table 0.
  optTabel_[size_t(line.Table < kClkTableCount ? line.Table : 0)]->setChecked(true);
  editors::WriteSelectorRow(row_->Selector(), line.ClkFnc);
  repeatField_->SetTag(line.RepeatCount);
  ParseRepeat();
  // An unknown unit is shown as once.
  cboRepeat_->setCurrentIndex(line.RepeatUnit <= kWeekendDays ? int(line.RepeatUnit) : int(kOnce));

  const Moment now = ctx_.Now();
  const Moment d = ClkDate(line, now);
  // The loaded hour and minute are kept for Picked in OK, apart from the time box's value.
  loadHour_ = d.hour;
  loadMinute_ = d.minute;
  // The date box offers 30 weeks back to 40 weeks ahead. A stored date outside that stays
  // reachable, so OK never stores a date the user did not see.
  const auto day = [](const Moment& t) { return QDate(t.year, t.month, t.day); };
  const QDate first = day(AddWeeks(now, -30)), last = day(AddWeeks(now, 40)), date = day(d);
  // A line stored 50 weeks back makes its own date the first one offered, instead of 30 weeks
  // back.
  datePic_->SetRange(std::min(first, date), std::max(last, date), now.year);
  datePic_->SetDate(date);
  timePic_->SetTime(QTime(d.hour, d.minute));

  // The buttons go under the lowest visible widget and end at the rightmost one. Widgets hidden on
  // purpose are not counted.
  int right = 0, bottom = 0;
  for (auto* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
    right = std::max(right, w->geometry().right());
    bottom = std::max(bottom, w->geometry().bottom());
  }
  // The two 80-pixel buttons stand 10 pixels apart. The fixed size leaves 12 pixels of margin
  // around them.
  cmdOK_->setGeometry(right - 170, bottom + 12, 80, 26);
  cmdCancel_->setGeometry(right - 80, bottom + 12, 80, 26);
  setFixedSize(right + 12, bottom + 50);
  ShowSetting();
  if (env.ui) env.ui->SetBusy(false);
  return true;
}

void FrmClkEdit::showEvent(QShowEvent* e) {
  // Set at each showing, after the selector row's widgets exist, so the tab order ends with OK and
  // Cancel.
  platform::TabEndsWith(*this, {cmdOK_, cmdCancel_});
  QDialog::showEvent(e);
}

int FrmClkEdit::SelectedTable() const {
  for (int k = 0; k < kClkTableCount; ++k)
    if (optTabel_[size_t(k)]->isChecked()) return k;
  // With no button checked, table 0.
  return 0;
}

void FrmClkEdit::ShowSetting() {
  if (!row_) return;  // still loading
  model::FncRef f;
  editors::ReadSelectorRow(row_->Selector(), f);
  // An empty function shows no icon.
  if (!f.Empty()) vlag_->setPixmap(ClkIconPicture(ClkIcon(f)));
  vlag_->setVisible(!f.Empty());
  // An index of -1, an empty choice, is taken as once.
  const int unit = std::max(0, cboRepeat_->currentIndex());
  ClkEditShown s = ClkEditControls(SelectedTable(), unit, repeatField_->Text());
  lblRepeat_->setVisible(s.repeat);
  cboRepeat_->setVisible(s.repeat);
  txtRepeat_->setVisible(s.count);
  updRepeat_->setVisible(s.count);
  lblDate_->setVisible(s.date);
  datePic_->setVisible(s.date);
}

void FrmClkEdit::CboRepeat_Click() {
  // Index 0 is once, which has no count. ShowSetting then sets the same controls again from
  // ClkEditControls.
  const bool count = cboRepeat_->currentIndex() > 0;
  txtRepeat_->setVisible(count);
  updRepeat_->setVisible(count);
  ShowSetting();
}

void FrmClkEdit::ParseRepeat() {
  // The repeat count is kept within 1..100.
  double lo = 1, hi = 100;
  model::ParseValueField(ctx_.env, *repeatField_, model::vkind::Plain, lo, hi);
}

void FrmClkEdit::TxtRepeat_LostFocus() { ParseRepeat(); }

void FrmClkEdit::UpdRepeat_Click(bool up) {
  double lo = 1, hi = 100;
  model::StepValueField(ctx_.env, up, *repeatField_, model::vkind::Plain, lo, hi);
  // Pending events are processed before the click returns.
  QCoreApplication::processEvents();
}

void FrmClkEdit::SayRefused(msg::Id message, std::initializer_list<std::string_view> values) {
  // What was typed is the user's, not a text of the project: the box quotes it whole, whatever
  // letters the code page holds.
  model::MsgBoxUtf8(ctx_.env, model::FillIn(model::InUtf8(ctx_.env, model::GetMsg(ctx_.env, message)), values),
                    platform::Buttons::OK, platform::Icon::Exclamation);
}

void FrmClkEdit::CmdOK_Click() {
  // A count, time or date typed but not yet taken over (OK by Enter, the box still focused) counts
  // too, or says why it cannot.
  platform::RunPendingLostFocus(*this);
  ParseRepeat();
  ClkEdit e;
  editors::ReadSelectorRow(row_->Selector(), e.Fnc);
  e.Table = uint8_t(SelectedTable());
  e.RepeatUnit = uint8_t(std::max(0, cboRepeat_->currentIndex()));
  // Clamped again to 1..100, so the cast to uint8_t cannot wrap.
  e.RepeatCount = uint8_t(std::clamp(repeatField_->Tag(), 1, 100));
  const QDate picked = datePic_->Date();
  // The picked date carries the hour and minute that were loaded; the time typed goes separately
  // in Hour and Minute.
  e.Picked = Moment{picked.year(), picked.month(), picked.day(), loadHour_, loadMinute_, 0};
  e.Hour = uint8_t(timePic_->Time().hour());
  e.Minute = uint8_t(timePic_->Time().minute());
  if (onTableStored) onTableStored(e.Table);
  StoreClkEdit(ctx_.state.ClkLines[size_t(NewLd)], e, ctx_.Now());
  // Marks the table modified, so New, Open and closing ask to save.
  ctx_.state.ClkModified = true;
  accept();
}

void FrmClkEdit::CmdCancel_Click() {
  // A line put in place for New or Copy and not confirmed gets its function back to None.
  if (Action == editors::action::New || Action == editors::action::Copy)
    ctx_.state.ClkLines[size_t(NewLd)].ClkFnc.Fnc = model::fnc::None;
  QDialog::reject();
}

// Escape and the close button go through Cancel, so they undo a new or copied line too.
void FrmClkEdit::reject() { CmdCancel_Click(); }

void RunClkEditor(ClockContext& ctx, int selectedClk, editors::EditAction action, QWidget* parent,
                  std::function<void(int table)> showTable) {
  FrmClkEdit dlg(ctx, selectedClk, action, parent);
  if (!dlg.Load()) return;
  // Set after Load and before the dialog shows; OK calls it with the table stored.
  dlg.onTableStored = std::move(showTable);
  platform::ShowModal(dlg);
}

void AttachClkEditor(FrmKlokken& main, ClockContext& ctx) {
  FrmKlokken* w = &main;
  // The editor holds `ctx` by reference and the window by pointer, so both must outlive it.
  main.SetEditor([&ctx, w](editors::EditAction action) {
    RunClkEditor(ctx, w->SelectedClk(), action, w, [w](int t) { w->ShowTable(t); });
  });
}

}  // namespace clk
