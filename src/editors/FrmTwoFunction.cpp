#include "editors/FrmTwoFunction.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/NamedControls.h"
#include "model/Codes.h"
#include "platform/qt/QtControls.h"

namespace editors {

namespace {
constexpr int kNameLength = 50;
constexpr int kRowTop = 360;

void Place(QWidget& w, const TwipsRect& r) { PlaceTwips(w, r.left, r.top, r.width, r.height); }
}  // namespace

FrmTwoFunction::FrmTwoFunction(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  setObjectName("FrmTwoFunction");
  setFixedSize(kTwoFunctionWidth / 15, kTwoFunctionHeight / 15);
  auto* fraName = MakeControl<QGroupBox>(this, "FraName", 120, 120, 13920, 1155);
  MakeControl<QLabel>(fraName, "LblName", 180, 360, 4935, 255);
  txtName_ = MakeControl<QLineEdit>(fraName, "TxtName", 180, 600, 4935, 315);
  platform::LimitStoredText(*txtName_, env_.codePage, kNameLength, env_.ui);
  MakeControl<QLabel>(fraName, "LblRoom", 5400, 360, 3000, 255);
  MakeControl<QComboBox>(fraName, "CmbRoom", 5400, 600, 3000, 315)->setEnabled(false);
  MakeControl<QLabel>(fraName, "LblIcon", 8640, 360, 3000, 255);
  MakeControl<QComboBox>(fraName, "CmbIcon", 8640, 600, 3000, 315)->setEnabled(false);
  // OK and Cancel side by side at the right of the window, wide enough for their translations.
  constexpr int kButton = 1215, kCancelLeft = kTwoFunctionWidth - 120 - kButton, kOkLeft = kCancelLeft - 150 - kButton;
  AddOkCancel(kOkLeft, 480, 480);
  PlaceTwips(*findChild<QPushButton*>("CmdOK"), kOkLeft, 480, kButton, 495);
  PlaceTwips(*findChild<QPushButton*>("CmdCancel"), kCancelLeft, 480, kButton, 495);

  const TwoFunctionLayout designed = LayoutFunctionFrames(model::fnc::Process);
  for (int i = 0; i < 2; ++i) {
    fraOutp_[size_t(i)] = new QGroupBox(this);
    fraOutp_[size_t(i)]->setObjectName(QString("FraOutp_%1").arg(i));
    Place(*fraOutp_[size_t(i)], designed.fraOutp[i]);
  }
  fraOpt_ = new QGroupBox(this);
  fraOpt_->setObjectName("FraOpt");
  Place(*fraOpt_, designed.fraOpt);
  for (int i = 0; i < 2; ++i) {
    MakeControl<QLabel>(fraOpt_, QString("LblOpt_%1").arg(i), 240, 390 + 420 * i, 3360, 255)->hide();
    auto* setting = MakeControl<QComboBox>(fraOpt_, QString("CboSetting_%1").arg(i), 3720, 360 + 420 * i,
                                           designed.fraOpt.width - 3720 - 135, 315);
    setting->hide();
    lists_.emplace(setting->objectName().toStdString(), platform::ComboList(*setting, env_.codePage));
  }
  // The third row sits where the first setting row is; its columns line up with the others.
  fraIf_ = MakeControl<QFrame>(fraOpt_, "FraIf", 0, 360, designed.fraOpt.width, 375);
  for (int i = 0; i < 3; ++i) {
    QWidget& container = i < 2 ? *static_cast<QWidget*>(fraOutp_[size_t(i)]) : *fraIf_;
    rows_[size_t(i)] = std::make_unique<FncSelectorRow>(env_, container, i, i < 2 ? kRowTop : 30, &dispatcher_);
    FncSelectorRow& row = *rows_[size_t(i)];
    row.onChanged = [this, i](RowPart part) { TwoFunctionRowChanged(env_, *this, state_, NewFnc, i, part); };
  }
  for (const char* name : {"CmbRoom", "CmbIcon"})
    lists_.emplace(name, platform::ComboList(*findChild<QComboBox*>(name), env_.codePage));
}

FrmTwoFunction::~FrmTwoFunction() { platform::EndWindowHandlers(*this); }

void FrmTwoFunction::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, NewFnc);
  LoadTwoFunction(env_, *this, state_, NewFnc, NewLd);
  ApplyLayout(LayoutFunctionFrames(NewFnc));
  if (env_.ui) env_.ui->SetBusy(false);
}

void FrmTwoFunction::ApplyLayout(const TwoFunctionLayout& l) {
  setFixedSize(kTwoFunctionWidth / 15, l.formHeight / 15);
  for (int i = 0; i < 2; ++i) Place(*fraOutp_[size_t(i)], l.fraOutp[i]);
  Place(*fraOpt_, l.fraOpt);
  fraOutp_[1]->setVisible(l.outp1Visible);
  fraOpt_->setVisible(l.optVisible);
  fraIf_->setVisible(l.ifVisible);
  for (int i = 0; i < 2; ++i) {
    findChild<QWidget*>(QString("LblOpt_%1").arg(i))->setVisible(l.settingVisible[i]);
    findChild<QWidget*>(QString("CboSetting_%1").arg(i))->setVisible(l.settingVisible[i]);
  }
  if (l.hideRoom)
    for (const char* name : {"LblRoom", "CmbRoom", "LblIcon", "CmbIcon"}) SetVisible(name, false);
}

bool FrmTwoFunction::CheckInput() { return NameGiven(Text("TxtName")); }

void FrmTwoFunction::WriteRecord() { WriteTwoFunction(env_, *this, NewFnc, NewLd); }

platform::ListControl& FrmTwoFunction::List(const std::string& name) { return lists_.at(name); }

std::string FrmTwoFunction::Text(const std::string& name) const { return TextOf(*this, name, env_.codePage); }

void FrmTwoFunction::SetText(const std::string& name, const std::string& text) {
  SetTextOf(*this, name, text, env_.codePage);
}

void FrmTwoFunction::SetVisible(const std::string& name, bool visible) { SetVisibleOf(*this, name, visible); }

}  // namespace editors
