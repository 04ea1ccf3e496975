/*
 * Moves flag and room records between the project and the editors' list boxes. A flag gets a
 * screen room and icon only when the project holds a screen interface, and this is checked both on
 * load and on write. A room stores its audio zone and sensors as numbers one above the picker's
 * item data, so FillZoneBox and ZoneNumber shift by one in opposite directions, with 0 standing
 * for none.
 */
#include "editors/NameRoomRecords.h"

#include "model/CleanUp.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Pickers.h"

namespace editors {

bool LoadFlagBoxes(const model::Env& env, int index, platform::ListControl& rooms, platform::ListControl& icons) {
  if (!model::HasScreenInterface(env.prj)) return false;
  // The index must name a stored flag; operator[] does no range check.
  const model::FlagRecord& flag = env.prj.Flags[size_t(index)];
  model::FillIconTypeList(env, model::fnc::Flag, icons);
  model::FillFunctionPicker(env, rooms, model::fnc::Room, env.SortMode);
  platform::SelectByItemData(rooms, flag.Room, 255);
  platform::SelectByItemData(icons, flag.Icon, 255);
  return true;
}

void WriteFlag(model::Env& env, int index, const std::string& name, const platform::ListControl& rooms,
               const platform::ListControl& icons) {
  model::FlagRecord& flag = env.prj.Flags[size_t(index)];
  flag.Name = name;
  // Asked again now: the boxes were filled only when a screen interface was there at load.
  const bool screen = model::HasScreenInterface(env.prj);
  flag.Room = screen ? uint8_t(platform::ItemDataLow(rooms)) : 0;
  flag.Icon = screen ? uint8_t(platform::ItemDataLow(icons)) : 0;
}

namespace {

void FillZoneBox(const model::Env& env, platform::ListControl& box, int kind, uint8_t stored) {
  model::FillFunctionPicker(env, box, kind, (env.SortMode + model::pickflag::WithNone) | model::nameflag::Details);
  // A stored 0 asks for -1, the "None" entry.
  platform::SelectByItemData(box, int32_t(stored) - 1, 255);
}

// "None" carries -1 and gives 0; the zone of index k gives k + 1.
uint8_t ZoneNumber(const platform::ListControl& box) {
  const int i = box.ListIndex();
  // With item data 2 selected this gives zone 3. The "None" entry's -1 gives 0, and so does an
  // empty selection.
  return i < 0 ? 0 : uint8_t((box.ItemData(i) + 1) & 255);
}

}  // namespace

void LoadRoomBoxes(const model::Env& env, const model::RoomRecord& room, platform::ListControl& audio,
                   const SensorBoxes& sensors) {
  FillZoneBox(env, audio, model::fnc::AudioZone, room.AudioZone);
  // Sensor box i shows room.Sensor[i]; only as many sensors as SensorBoxes holds, five, are
  // filled.
  for (size_t i = 0; i < sensors.size(); ++i) FillZoneBox(env, *sensors[i], model::fnc::Sensor, room.Sensor[i]);
}

void ReadRoomBoxes(model::RoomRecord& room, const std::string& name, const platform::ListControl& audio,
                   const SensorBoxes& sensors) {
  room.Name = name;
  room.AudioZone = ZoneNumber(audio);
  // Only five entries are written, so any later sensor keeps its value.
  for (size_t i = 0; i < sensors.size(); ++i) room.Sensor[i] = ZoneNumber(*sensors[i]);
}

}  // namespace editors
