/*
 * Builds the single two-function window and reshapes it for each kind. The constructor places
 * every frame at the process layout, creates the two setting rows hidden, and makes three function
 * rows: one in each output frame and a third in the condition strip FraIf inside the option frame.
 * Every row change goes to TwoFunctionRowChanged with that row's number. Load sets the captions,
 * lets LoadTwoFunction fill the view and state_, and then applies the kind's layout, which sizes
 * the window and moves, orders and shows the frames. The QtFormControls base supplies the
 * named-control calls used throughout: Make, Widget, SetVisible and Text.
 */
#include "editors/FrmTwoFunction.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "model/Codes.h"
#include "platform/qt/QtControls.h"
#include "ui/Twips.h"

namespace editors {

using namespace twofunction;

namespace {
constexpr int kNameLength = 50;
constexpr int kRowTop = 360;

// Places a widget at a layout rectangle given in twips.
void Place(QWidget& w, const TwipsRect& r) { PlaceTwips(w, r.left, r.top, r.width, r.height); }
}  // namespace

FrmTwoFunction::FrmTwoFunction(FormInteractie& dispatcher, QWidget* parent)
    : EditorForm(dispatcher, parent), QtFormControls(*this, env_.codePage) {
  platform::Named(this, kWindow);
  setFixedSize(ui::Px(kTwoFunctionWidth), ui::Px(kTwoFunctionHeight));
  auto* fraName = Placed(Make<QGroupBox>(this, FraName), 120, 120, 13920, 1155);
  Placed(Make<QLabel>(fraName, LblName), 180, 360, 4935, 255);
  auto* txtName = Placed(Make<QLineEdit>(fraName, TxtName), 180, 600, 4935, 315);
  platform::LimitStoredText(*txtName, env_.codePage, kNameLength, env_.ui);
  Placed(Make<QLabel>(fraName, LblRoom), 5400, 360, 3000, 255);
  // The room and icon boxes stay disabled here; ApplyLayout can also hide them.
  Placed(Make<QComboBox>(fraName, CmbRoom), 5400, 600, 3000, 315)->setEnabled(false);
  Placed(Make<QLabel>(fraName, LblIcon), 8640, 360, 3000, 255);
  Placed(Make<QComboBox>(fraName, CmbIcon), 8640, 600, 3000, 315)->setEnabled(false);
  // OK and Cancel side by side at the right of the window, wide enough for their translations.
  constexpr int kButton = 1215, kCancelLeft = kTwoFunctionWidth - 120 - kButton, kOkLeft = kCancelLeft - 150 - kButton;
  // The buttons are positioned twice. The two PlaceTwips calls replace AddOkCancel's placement
  // with the 1215-twip width, leaving 150 twips between the buttons and 120 at the right edge.
  const OkCancel buttons = AddOkCancel(kOkLeft, 480, 480);
  // The buttons are registered under their control names so that the captions and SetVisible can
  // reach them.
  Adopt(buttons.ok, CmdOK);
  Adopt(buttons.cancel, CmdCancel);
  PlaceTwips(*buttons.ok, kOkLeft, 480, kButton, 495);
  PlaceTwips(*buttons.cancel, kCancelLeft, 480, kButton, 495);

  // The frames start at the process layout; each Load replaces it with the layout of the kind
  // being edited.
  const TwoFunctionLayout designed = LayoutFunctionFrames(model::fnc::Process);
  for (int i = 0; i < 2; ++i) Place(*Make<QGroupBox>(this, FraOutp[i]), designed.fraOutp[i]);
  auto* fraOpt = Make<QGroupBox>(this, FraOpt);
  Place(*fraOpt, designed.fraOpt);
  for (int i = 0; i < 2; ++i) {
    Placed(Make<QLabel>(fraOpt, LblOpt[i]), 240, 390 + 420 * i, 3360, 255)->hide();
    // Each combo box runs from 3720 twips to 135 twips short of the option frame's right edge.
    const int width = designed.fraOpt.width - 3720 - 135;
    Placed(Make<QComboBox>(fraOpt, CboSetting[i]), 3720, 360 + 420 * i, width, 315)->hide();
  }
  // The third row sits where the first setting row is; its columns line up with the others.
  auto* fraIf = Placed(Make<QFrame>(fraOpt, FraIf), 0, 360, designed.fraOpt.width, 375);
  for (int i = 0; i < 3; ++i) {
    QWidget& container = i < 2 ? static_cast<QWidget&>(Widget(FraOutp[i])) : *fraIf;
    // Rows 0 and 1 sit kRowTop down inside their output frames; row 2 sits 30 twips down inside
    // the 375-twip strip.
    rows_[size_t(i)] = std::make_unique<FncSelectorRow>(env_, container, i, i < 2 ? kRowTop : 30, &dispatcher_);
    FncSelectorRow& row = *rows_[size_t(i)];
    // i is captured by value, so each row reports its own number.
    row.onChanged = [this, i](RowPart part) { TwoFunctionRowChanged(env_, *this, state_, NewFnc, i, part); };
  }
}

FrmTwoFunction::~FrmTwoFunction() { platform::EndWindowHandlers(*this); }

void FrmTwoFunction::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, Captions(env_, NewFnc));
  LoadTwoFunction(env_, *this, state_, NewFnc, NewLd);
  // The layout is applied on every load, because the kind can differ from one load to the next.
  ApplyLayout(LayoutFunctionFrames(NewFnc));
  if (env_.ui) env_.ui->SetBusy(false);
}

void FrmTwoFunction::ApplyLayout(const TwoFunctionLayout& l) {
  // Only the height changes with the kind; the width is always kTwoFunctionWidth.
  setFixedSize(ui::Px(kTwoFunctionWidth), ui::Px(l.formHeight));
  for (int i = 0; i < 2; ++i) Place(Widget(FraOutp[i]), l.fraOutp[i]);
  Place(Widget(FraOpt), l.fraOpt);
  // Tab goes down the frames as they now stand: the condition row of an if-then-else above the
  // others, the settings of a process below them.
  std::vector<std::pair<int, QWidget*>> frames = {{l.fraOutp[0].top, &Widget(FraOutp[0])},
                                                  {l.fraOutp[1].top, &Widget(FraOutp[1])},
                                                  {l.fraOpt.top, &Widget(FraOpt)}};
  // stable_sort keeps the listed order for frames that share a top, so ties go output 0, output 1,
  // then options.
  std::stable_sort(frames.begin(), frames.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  platform::TabThroughFrames({frames[0].second, frames[1].second, frames[2].second});
  SetVisible(FraOutp[1], l.outp1Visible);
  SetVisible(FraOpt, l.optVisible);
  SetVisible(FraIf, l.ifVisible);
  for (int i = 0; i < 2; ++i) {
    SetVisible(LblOpt[i], l.settingVisible[i]);
    SetVisible(CboSetting[i], l.settingVisible[i]);
  }
  // This method only hides the room and icon; it does not show them again when hideRoom is false.
  if (l.hideRoom)
    for (C::Any c : kRoomAndIcon) SetVisible(c, false);
}

bool FrmTwoFunction::CheckInput() { return NameGiven(Text(TxtName)); }

void FrmTwoFunction::WriteRecord() { WriteTwoFunction(env_, *this, NewFnc, NewLd); }

}  // namespace editors
