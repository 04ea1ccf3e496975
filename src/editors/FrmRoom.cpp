/*
 * Edits a room record: its name, its audio zone and five sensor zones. Load copies the project's
 * room NewLd into editRoom_, shows its trimmed name and lets LoadRoomBoxes fill the zone boxes.
 * WriteRecord reads the name and the boxes back into that copy through ReadRoomBoxes and then
 * writes the whole copy over the project's record. ZoneBoxes wraps the Qt combo boxes as the
 * core's list controls for both calls.
 */
#include "editors/FrmRoom.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/SetLanguage.h"
#include "editors/EditorWidgets.h"
#include "editors/FrmRoomCaptions.h"
#include "editors/NameRoomRecords.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TextQt.h"
#include "ui/Twips.h"

namespace editors {

namespace {
// The name length limit handed to LimitStoredText.
constexpr int kTypedNameLength = 20;

// The zone boxes as the core's lists.
struct ZoneBoxes {
  // The five sensor boxes are wrapped in order, so sensors[i] stands for CboSens[i].
  ZoneBoxes(QComboBox& audioBox, const std::array<QComboBox*, 5>& sensorBoxes, platform::CodePage page)
      : audio(audioBox, page),
        sensors{platform::ComboList(*sensorBoxes[0], page), platform::ComboList(*sensorBoxes[1], page),
                platform::ComboList(*sensorBoxes[2], page), platform::ComboList(*sensorBoxes[3], page),
                platform::ComboList(*sensorBoxes[4], page)} {}
  // The pointers point into this object's own wrappers, so they are valid only while this
  // ZoneBoxes lives.
  SensorBoxes Sensors() { return {&sensors[0], &sensors[1], &sensors[2], &sensors[3], &sensors[4]}; }

  platform::ComboList audio;
  std::array<platform::ComboList, 5> sensors;
};
}  // namespace

FrmRoom::FrmRoom(FormInteractie& dispatcher, QWidget* parent) : EditorForm(dispatcher, parent) {
  platform::Named(this, room::kWindow);
  setFixedSize(ui::Px(4605), ui::Px(3990));
  auto* fraName = MakeControl<QGroupBox>(this, room::fraName, 120, 120, 3195, 855);
  txtFunction_ = MakeControl<QLineEdit>(fraName, room::txtFunction, 120, 300, 2955, 285);
  platform::LimitStoredText(*txtFunction_, env_.codePage, kTypedNameLength, env_.ui);
  auto* fraData = MakeControl<QGroupBox>(this, room::FraData, 120, 1140, 4335, 2715);
  MakeControl<QLabel>(fraData, room::LblAudio, 120, 360, 1515, 255);
  cboAudio_ = MakeControl<QComboBox>(fraData, room::CboAudio, 1920, 300, 2295, 315);
  MakeControl<QLabel>(fraData, room::LblSens, 120, 900, 1575, 255);
  // Sensor rows are 360 twips apart: box i sits at top 840 + 360 × i, which puts the fifth at
  // 2280.
  for (int i = 0; i < 5; ++i)
    cboSens_[size_t(i)] = MakeControl<QComboBox>(fraData, room::CboSens[i], 1920, 840 + 360 * i, 2295, 315);
  AddOkCancel(3480, 180, 600);
}

void FrmRoom::Load() {
  if (env_.ui) env_.ui->SetBusy(true);
  ui::SetLanguage(env_, *this, room::Captions(env_, NewFnc));
  // WriteRecord writes editRoom_ back whole, so it depends on this copy having been taken for the
  // same NewLd.
  editRoom_ = env_.prj.Rooms[size_t(NewLd)];
  const QString name = platform::ToQt(env_.codePage, std::string(editRoom_.Name.RightTrimmed()));
  txtFunction_->setText(name);
  // The wrappers are built anew on each call and refer to the window's same combo boxes.
  ZoneBoxes boxes(*cboAudio_, cboSens_, env_.codePage);
  LoadRoomBoxes(env_, editRoom_, boxes.audio, boxes.Sensors());
  if (env_.ui) env_.ui->SetBusy(false);
}

bool FrmRoom::CheckInput() { return NameGiven(platform::FromQt(env_.codePage, txtFunction_->text())); }

void FrmRoom::WriteRecord() {
  ZoneBoxes boxes(*cboAudio_, cboSens_, env_.codePage);
  ReadRoomBoxes(editRoom_, platform::FromQt(env_.codePage, txtFunction_->text()), boxes.audio, boxes.Sensors());
  // The copy replaces the whole record, so fields the window does not touch keep the values they
  // were loaded with.
  env_.prj.Rooms[size_t(NewLd)] = editRoom_;
}

}  // namespace editors
