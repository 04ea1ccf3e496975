#include "editors/FrmLocMood.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmLocMoodCaptions.h"
#include "editors/FncSelectorRow.h"
#include "model/Codes.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/TextQt.h"
#include "platform/qt/QtControls.h"

namespace editors {

namespace {
constexpr int kFormWidth = kFncRowRight + 480;  // the rows' frame, 180 in from each side
constexpr int kFormHeight = 6555;
constexpr int kRowsTop = 360;
constexpr int kRowStep = 480;
}  // namespace

FrmLocMood::FrmLocMood(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, locmood::kWindow);
  setFixedSize(kFormWidth / 15, kFormHeight / 15);
  auto* fraName = MakeControl<QGroupBox>(this, locmood::fraName, 120, 60, 10815, 1035);
  roomIcon_ = new RoomIconControls(dispatcher, *fraName, {240, 480, 300, 1755, 2880, 1695});
  txtName_ = MakeNameBox(env_, *fraName, 4800, 1635);
  chkToggle_ = MakeControl<QCheckBox>(fraName, locmood::chkToggle, 7020, 480, 1800, 375);
  chkToggle_->setChecked(true);
  auto* fraOutput = MakeControl<QGroupBox>(this, locmood::fraOutput, 180, 1200, kFormWidth - 360, 5235);
  for (int i = 0; i < kLocalMoodRows; ++i) {
    rows_[size_t(i)] = new FncSelectorRow(env_, *fraOutput, i, kRowsTop + kRowStep * i, &dispatcher);
  }
  AddOkCancel(kFormWidth - 1035 - 240, 180, 660);

  roomIcon_->onRoomChanged = [this] { LocalMoodRoomChanged(*this); };
  connect(chkToggle_, &QCheckBox::toggled, this, [this] { LocalMoodToggleClick(*this); });
  for (FncSelectorRow* row : rows_) {
    row->onChanged = [this](RowPart part) {
      if (NewFnc == model::fnc::TimedLocalMood && (part == RowPart::TxtDelay || part == RowPart::SpnDelay))
        UpdateTotalDelay(env_, *this);
    };
  }
}

FrmLocMood::~FrmLocMood() { platform::EndWindowHandlers(*this); }

void FrmLocMood::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, locmood::Captions(env_, NewFnc));
  edit_ = {};
  edit_.kind = NewFnc;
  edit_.index = NewLd;
  edit_.existing = Action != action::New;
  LoadLocalMood(env_, *this, edit_);
  if (env_.ui) env_.ui->SetBusy(false);
}

std::string FrmLocMood::Name() const { return platform::FromQt(env_.codePage, txtName_->text()); }

void FrmLocMood::SetName(const std::string& name) { txtName_->setText(platform::ToQt(env_.codePage, name)); }

bool FrmLocMood::Toggle() const { return chkToggle_->isChecked(); }

void FrmLocMood::SetToggle(bool on) { chkToggle_->setChecked(on); }

void FrmLocMood::SetTotal(int row, const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(rows_.at(size_t(row))->Control(RowPart::LblTotal)))
    label->setText(QString::fromStdString(text));
}

bool FrmLocMood::CheckInput() { return LocalMoodRoomGiven(env_, *this, edit_) && NameGiven(Name()); }

void FrmLocMood::WriteRecord() { StoreLocalMood(env_, *this, edit_); }

}  // namespace editors
