/*
 * Shows and stores a flag's name and, for a screen project, its room and icon. The constructor
 * builds every control with the room and icon widgets hidden. Load fills the name from flag NewLd
 * and lets LoadFlagBoxes fill both boxes and report whether there is a screen interface; the name
 * box is then narrowed and the room and icon shown only in that case. WriteRecord passes the typed
 * name and both boxes to WriteFlag.
 */
#include "editors/FrmName.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmNameCaptions.h"
#include "editors/NameRoomRecords.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"
#include "ui/Twips.h"

namespace editors {

using namespace flagname;

namespace {
// The name box's width when the room and icon are hidden: it then spans the frame.
constexpr int kFullNameWidth = 6015;
constexpr int kNarrowNameWidth = 1635;  // the room box begins at 2160
}  // namespace

FrmName::FrmName(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, kWindow);
  setFixedSize(ui::Px(7920), ui::Px(1290));
  auto* fra = MakeControl<QGroupBox>(this, fraName, 120, 120, 6315, 1035);
  MakeControl<QLabel>(fra, LblOutpName, 120, 300, 1995, 255);
  txtFunction_ = MakeControl<QLineEdit>(fra, txtFunction, 120, 540, kFullNameWidth, 315);
  // setMaxLength caps the typed characters at 50, and LimitStoredText is given the same limit
  // together with the project's code page.
  txtFunction_->setMaxLength(50);
  platform::LimitStoredText(*txtFunction_, env_.codePage, 50, env_.ui);
  lblRoom_ = MakeControl<QLabel>(fra, LblRoom, 2160, 300, 2055, 255);
  cmbRoom_ = MakeControl<QComboBox>(fra, CmbRoom, 2160, 540, 1695, 315);
  lblLoad_ = MakeControl<QLabel>(fra, LblLoad, 4200, 300, 2055, 255);
  cmbIcon_ = MakeControl<QComboBox>(fra, CmbIcon, 4200, 540, 1695, 315);
  for (QWidget* w : {static_cast<QWidget*>(lblRoom_), static_cast<QWidget*>(cmbRoom_), static_cast<QWidget*>(lblLoad_),
                     static_cast<QWidget*>(cmbIcon_)})
    w->hide();
  AddOkCancel(6720, 240, 660);
}

void FrmName::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, Captions(env_, NewFnc));
  txtFunction_->setText(platform::ToQt(env_.codePage, std::string(env_.prj.Flags[size_t(NewLd)].Name.RightTrimmed())));
  platform::ComboList rooms(*cmbRoom_, env_.codePage);
  platform::ComboList icons(*cmbIcon_, env_.codePage);
  const bool screen = LoadFlagBoxes(env_, NewLd, rooms, icons);
  // Narrowed to 1635 twips, the name box ends before the room box at 2160; without a screen it
  // takes the full 6015.
  txtFunction_->resize(ui::Px(screen ? kNarrowNameWidth : kFullNameWidth), txtFunction_->height());
  for (QWidget* w : {static_cast<QWidget*>(lblRoom_), static_cast<QWidget*>(cmbRoom_), static_cast<QWidget*>(lblLoad_),
                     static_cast<QWidget*>(cmbIcon_)})
    w->setVisible(screen);
  if (env_.ui) env_.ui->SetBusy(false);
}

// Only a name is required; the room and icon boxes are not checked.
bool FrmName::CheckInput() { return NameGiven(platform::FromQt(env_.codePage, txtFunction_->text())); }

void FrmName::WriteRecord() {
  platform::ComboList rooms(*cmbRoom_, env_.codePage);
  platform::ComboList icons(*cmbIcon_, env_.codePage);
  WriteFlag(env_, NewLd, platform::FromQt(env_.codePage, txtFunction_->text()), rooms, icons);
}

}  // namespace editors
