#include "app/FrmSelectAct.h"

#include <QGroupBox>
#include <QPushButton>

#include "app/FrmSelectActCaptions.h"
#include "app/FrmTramelo.h"
#include "app/MainScreen.h"
#include "ui/ModelNames.h"
#include "ui/SetLanguage.h"
#include "ui/Twips.h"
#include "platform/qt/FormWidgets.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtUi.h"

namespace app {
namespace {

constexpr double kFrameLeft = 120, kFrameTop = 60;
constexpr double kButtonLeft = 240, kButtonWidth = 2655;
constexpr double kFrameWidth = kButtonLeft * 2 + kButtonWidth;
// The dialog's height counts its title bar and borders; the client area is this much smaller.
constexpr double kNonClientHeight = 405;

}  // namespace

FrmSelectAct::FrmSelectAct(ui::AppContext& ctx, FrmTramelo& main) : QDialog(&main), ctx_(ctx), main_(main) {
  platform::Named(this, selectact::kWindow);
  setWindowTitle("VANTORIX Domotic System");
  frame_ = platform::Named(new QGroupBox("Select Action:", this), selectact::fraSelectA);
  open_ = platform::Named(new QPushButton("Open file...", frame_), selectact::cmdOpenF);
  open_->setGeometry(ui::Px(kButtonLeft), ui::Px(360), ui::Px(kButtonWidth), ui::Px(615));
  open_->setDefault(true);
  open_->setAutoDefault(true);
  connect(open_, &QPushButton::clicked, this, &FrmSelectAct::cmdOpenF_Click);
  // The new-system buttons are auto-default buttons, as Qt makes them: Enter presses the one that
  // has the focus, and Open, the default, while none has.
  for (int model : ui::kModelElements) {
    auto* b = platform::Named(new QPushButton(frame_), selectact::CmdNewSystem[model]);
    b->setGeometry(ui::Px(kButtonLeft), 0, ui::Px(kButtonWidth), ui::Px(495));
    connect(b, &QPushButton::clicked, this, [this, model] { CmdNewSystem_Click(model); });
    newSystem_[size_t(model)] = b;
  }
  // The cancel button: the dialog takes Esc itself, so the button stays hidden and out of the
  // Tab order.
  auto* cancel = platform::Named(new QPushButton("Cancel", this), selectact::CmdCancel);
  cancel->setAutoDefault(false);
  cancel->hide();
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Form_Load();
}

void FrmSelectAct::Form_Load() {
  ui::SetLanguage(ctx_.env, *this, selectact::Captions(ctx_.env, std::nullopt));
  ctx_.SetChanged(false);
  std::vector<QPushButton*> shown;
  for (int model : {0, 1, 3}) shown.push_back(newSystem_[size_t(model)]);
  newSystem_[4]->hide();
  SelectActLayout layout = LayOutSelectAct(int(shown.size()));
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->move(ui::Px(kButtonLeft), ui::Px(layout.buttonTops[i]));
  main_.Commands().FileNew(3);
  double clientHeight = layout.dialogHeight - kNonClientHeight;
  setFixedSize(ui::Px(kFrameLeft * 2 + kFrameWidth), ui::Px(clientHeight));
  // The title is wider than the designed dialog: the frame and its buttons widen with it.
  platform::FitTitle(*this);
  const int frameWidth = width() - 2 * ui::Px(kFrameLeft);
  frame_->setGeometry(ui::Px(kFrameLeft), ui::Px(kFrameTop), frameWidth, ui::Px(layout.frameHeight));
  for (QPushButton* b : frame_->findChildren<QPushButton*>())
    b->resize(frameWidth - 2 * ui::Px(kButtonLeft), b->height());
}

void FrmSelectAct::cmdOpenF_Click() {
  hide();
  main_.Commands().FileOpen();
  accept();
}

void FrmSelectAct::CmdNewSystem_Click(int model) {
  main_.Commands().NewSystem(model);
  hide();
  accept();
}

void ShowStartDialog(ui::AppContext& ctx, FrmTramelo& main) {
  FrmSelectAct dlg(ctx, main);
  platform::ShowModal(dlg);
}

}  // namespace app
