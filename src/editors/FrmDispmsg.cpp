/*
 * Lays out the display message editor in twips and wires its controls to the DispmsgEditor
 * functions, which share state_ and reach the widgets through the control names of the
 * QtFormControls view. Load applies the captions and lets LoadDispmsg read record NewLd; OK checks
 * only the name before WriteDispmsg stores it back into the same record. The two alarm options,
 * the beeps field and its spin buttons each call their own handler as the user works.
 */
#include "editors/FrmDispmsg.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "platform/qt/QtControls.h"
#include "ui/Twips.h"

namespace editors {

using namespace dispmsg;

namespace {
constexpr int kNameLength = 50;
constexpr int kLineLength = 16;
}  // namespace

FrmDispmsg::FrmDispmsg(FormInteractie& dispatcher, QWidget* parent)
    : EditorForm(dispatcher, parent), QtFormControls(*this, env_.codePage) {
  platform::Named(this, kWindow);
  setFixedSize(ui::Px(7260), ui::Px(3990));
  auto* frame = Placed(Make<QGroupBox>(this, fraName), 120, 120, 5595, 915);
  auto* name = Placed(Make<QLineEdit>(frame, txtFunction), 120, 420, 5355, 315);
  platform::LimitStoredText(*name, env_.codePage, kNameLength, env_.ui);

  auto* formule = Placed(Make<QGroupBox>(this, fraFormule), 120, 1200, 7035, 2655);
  auto* picture = Placed(Make<QFrame>(formule, Picture1), 660, 300, 3675, 975);
  picture->setFrameShape(QFrame::StyledPanel);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // lines counts from 0, LblLine from 1, hence lines[i - 1] in the loop.
  const C::Text lines[] = {Txt1, Txt2};
  for (int i = 1; i <= 2; ++i) {
    // Each line sits 360 twips below the one before: labels at 150 and 510, fields at 120 and 480.
    Placed(Make<QLabel>(picture, LblLine[i]), 120, 150 + 360 * (i - 1), 1020, 255);
    auto* line = Placed(Make<QLineEdit>(picture, lines[i - 1]), 1170, 120 + 360 * (i - 1), 2355, 330);
    line->setFont(fixed);
    // Each display line holds at most 16 characters in the stored code page.
    platform::LimitStoredText(*line, env_.codePage, kLineLength, env_.ui);
  }
  auto* alarm = Placed(Make<QRadioButton>(formule, OptAlarm[0]), 120, 1440, 6795, 255);
  // The list and the beeps box begin a little further right than designed: our fonts are
  // wider, and the option's caption needs the room.
  auto* single = Placed(Make<QRadioButton>(formule, OptAlarm[1]), 120, 1740, 3255, 255);
  Placed(Make<QComboBox>(formule, CmbTp), 3420, 1740, 3495, 315);
  Placed(Make<QLabel>(formule, LblBeeps), 120, 2250, 3255, 255);
  auto* beeps = Placed(Make<QLineEdit>(formule, TxtBeeps), 3420, 2220, 1215, 315);
  auto* spin = Placed(Make<platform::UpDown>(formule, SpnBeeps), 4635, 2220, 255, 315);
  const OkCancel buttons = AddOkCancel(6000, 180, 660);
  Adopt(buttons.ok, CmdOK);
  Adopt(buttons.cancel, CmdCancel);

  // A key that moves the choice checks the other button as a click does: toggled covers both.
  for (QRadioButton* b : {alarm, single}) connect(b, &QRadioButton::toggled, this, [this] { OptAlarmClick(*this); });
  // The beeps value is checked when the field loses the focus, not on each key.
  platform::OnLostFocus(*beeps, [this] { BeepsLostFocus(env_, *this, state_); });
  connect(spin, &platform::UpDown::upClicked, this, [this] { BeepsSpin(env_, *this, state_, true); });
  connect(spin, &platform::UpDown::downClicked, this, [this] { BeepsSpin(env_, *this, state_, false); });
}

FrmDispmsg::~FrmDispmsg() { platform::EndWindowHandlers(*this); }

void FrmDispmsg::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, Captions(env_, NewFnc));
  LoadDispmsg(env_, *this, state_, NewLd);
  if (env_.ui) env_.ui->SetBusy(false);
}

bool FrmDispmsg::CheckInput() { return NameGiven(Text(txtFunction)); }

void FrmDispmsg::WriteRecord() { WriteDispmsg(env_, *this, state_, NewLd); }

}  // namespace editors
